#pragma once

#include "demod/demodphasesamples.h"
#include "demod/demodstatistics.h"
#include "demod/demodtaper.h"
#include "model/settings/spectrumbase.h"

#include <QColor>
#include <QVector>

#include <complex>

class DemodTimeAxis;
class DemodTrigger;
class ModulationData;
class QPainter;
class QRect;

// One demodulation type's measurement: turns each demodulated waveform into
// the modulation rate, the type's value (AM depth in %, FM deviation in Hz,
// PM phase in rad), SINAD and distortion, each a running statistic, applies
// the software trigger and draws the waveform. The rate is the IF bandwidth
// (the sample rate) over the mean spacing of the waveform's falling
// crossings; SINAD and distortion come from the tone's spectrum.
//
// A waveform without two crossings counts as no signal: rate 0, value 0,
// SINAD 0 and distortion 100 are recorded, no table update follows and the
// trigger stays armed. Nothing derived from an empty or flat waveform (a
// division by zero, a value that is not finite) reaches a painter or an
// integer conversion. GUI thread only.
class DemodMeasure : public SpectrumBase
{
    Q_OBJECT
public:
    static constexpr int harmonicCount = 7;

    // The bundle, the trigger and the time axis stay the mode's.
    DemodMeasure(ModulationData *data, DemodTrigger *trigger, DemodTimeAxis *timeAxis,
                 QObject *parent = nullptr);

    virtual QString typeName() const = 0;
    virtual QString topLabelText() const = 0;
    virtual QString bottomLabelText() const = 0;
    // The trigger level in the waveform's own units; `level` is the level
    // the crossings are counted at (the AM mean).
    virtual double triggerThreshold(double level) const = 0;
    // Draws the last waveform into rect, the plot's own rectangle; in scale
    // auto the axes take their scales from the last result first.
    virtual void paint(QPainter *painter, const QRect &rect) = 0;
    virtual void processWaveform(const QVector<double> &waveform) = 0;

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    DemodStatistics rateStatistics() const { return m_rate; }
    DemodStatistics valueStatistics() const { return m_value; }
    DemodStatistics sinadStatistics() const { return m_sinad; }
    DemodStatistics distortionStatistics() const { return m_distortion; }

    // The waveform as drawn, and the transform of the last result.
    QVector<double> displayData() const { return m_display; }
    QVector<std::complex<double>> spectrum() const { return m_spectrum; }

    // Counts to 0; the values stay until the next result.
    void resetStatistics();
    void clearData();

    // Counts the falling crossings of level in data (for AM also building
    // the transform's input from data), aligns the trigger and measures the
    // tone. False without a result: fewer than two crossings (recorded as
    // no signal) or a trigger that does not fire (nothing recorded).
    bool findRate(const QVector<double> &data, double level, double *rate, double *sinad,
                  double *distortion);
    // Searches samples for the trigger crossing on the trigger's slope and
    // sets the trigger index, moved on by the delay but never past the last
    // sample; false, with the index kept, when the waveform never crosses.
    bool alignTrigger(const QVector<double> &samples, double level);
    // Maps the display copy from the trigger index on into rect: the time
    // axis chooses the samples, the vertical axis (div per division, axisTop
    // at the top edge) places value x scale + offset.
    void drawWaveform(QPainter *painter, const QRect &rect, double div, double axisTop,
                      double scale, double offset);

signals:
    void updateTable();

protected:
    // In single mode a captured trigger holds the last result.
    bool isHeld() const;
    void clearWorkingData();
    void recordResult(double rate, double value, double distortion, double sinad);
    void recordNoSignal();
    // FM and PM: takes the phase samples of waveform, filters them and
    // measures the tone in them; false without a result.
    bool measurePhaseSamples(const QVector<double> &waveform, DemodPhaseSamples *taken,
                             double *rate, double *sinad, double *distortion);
    // The IF bandwidth in force (the sample rate), Hz.
    double sampleRate() const;
    double captureTimeNs() const;

    int m_harmonics = harmonicCount;
    QColor m_color;
    QVector<double> m_samples;
    QVector<double> m_display;
    QVector<std::complex<double>> m_spectrum;
    QVector<std::complex<double>> m_complexInput;
    // FM and PM: the low-pass filtered samples the crossings are counted in.
    QVector<double> m_filtered;
    int m_type = 0;
    DemodStatistics m_rate;
    DemodStatistics m_value;
    DemodStatistics m_sinad;
    DemodStatistics m_distortion;
    ModulationData *m_data;
    DemodTrigger *m_trigger;
    DemodTimeAxis *m_timeAxis;

private:
    DemodTaper m_taper;
};
