#pragma once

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
// the software trigger and draws the waveform. The rate is the frequency of
// the tone fitted to the samples (DemodToneFrequency); it is not measured
// (NaN, shown as such) below two periods a record and where the signal's
// bandwidth by Carson's rule exceeds the IF bandwidth, which cuts the
// sidebands carrying the tone. SINAD and distortion come from the tone's
// spectrum. The value
// is read from the tone's fundamental in that spectrum: the extremes of the
// samples stand some three noise deviations beyond the tone on each side.
//
// A waveform holding a value that is not finite is not taken at all. A
// flat waveform counts as no signal: it is shown, but no result is counted,
// no table update follows and the trigger stays armed. One that varies but
// crosses its level fewer than two times holds too little of its tone: it
// reads "--" everywhere, counted nowhere, with the table told why.
// While the trigger is on and does not fire, the last waveform it fired on
// stays on the display and the measurement reports that it waits. Nothing
// derived from an empty or flat waveform (a division by zero, a value that
// is not finite) reaches a painter or an integer conversion. GUI thread only.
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
    // the crossings are counted at, the samples' mean.
    virtual double triggerThreshold(double level) const = 0;
    // The bandwidth, Hz, a signal of this rate (Hz) and value takes by
    // Carson's rule; the IF bandwidth must hold it for the rate to be read.
    virtual double occupiedBandwidth(double rate, double value) const = 0;
    // Draws the last waveform into rect, the plot's own rectangle; in scale
    // auto the axes take their scales from the last result first, which is
    // all a null painter asks for.
    virtual void paint(QPainter *painter, const QRect &rect) = 0;
    // Ignored while a single trigger holds its result, and whole when one
    // value is not a finite number.
    void processWaveform(const QVector<double> &waveform);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // The style's trace colour of the measurement's number until the user
    // picks one of their own, so that it reads on either style's plot.
    QColor color() const;
    void setColor(const QColor &color)
    {
        m_color = color;
        m_colorIndex = -1;
    }
    void setColorIndex(int index) { m_colorIndex = index; }

    DemodStatistics rateStatistics() const { return m_rate; }
    DemodStatistics valueStatistics() const { return m_value; }
    DemodStatistics sinadStatistics() const { return m_sinad; }
    DemodStatistics distortionStatistics() const { return m_distortion; }
    // The last waveform held fewer than two periods of its tone, too few to
    // read the rate from: the current values are not numbers.
    bool isRecordTooShort() const { return m_recordTooShort; }

    // The waveform as drawn, and the transform of the last result.
    QVector<double> displayData() const { return m_display; }
    // Counts each waveform taken onto the display, so a view repaints only
    // when there is something new to draw.
    quint64 displayGeneration() const { return m_displayGeneration; }
    // The trigger is on and did not fire on the last waveform.
    bool isTriggerWaiting() const { return m_triggerWaiting; }
    QVector<std::complex<double>> spectrum() const { return m_spectrum; }

    // Counts to 0; the values stay until the next result, and a record
    // too short no longer stands.
    void resetStatistics();
    void clearData();

    // Aligns the trigger, takes the samples onto the display, counts the
    // falling crossings of level in data (for AM also building the
    // transform's input from data) and measures the tone. False without a
    // result: a trigger that does not fire or fewer than two crossings. The
    // rate is NaN when the record holds too few periods to read it.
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
    // A new waveform is on the display, or the trigger began or ended waiting.
    void displayChanged();

protected:
    virtual void takeWaveform(const QVector<double> &waveform) = 0;
    // The samples become the waveform drawn.
    virtual void showSamples();
    // In single mode a captured trigger holds the last result.
    bool isHeld() const;
    void clearWorkingData();
    void recordResult(double rate, double value, double distortion, double sinad);
    // A waveform that varies but crosses its mean fewer than two times:
    // under two periods of its tone.
    void recordTooShort();
    // FM and PM: takes the phase samples of waveform, filters them and
    // measures the tone in them; false without a result.
    bool measurePhaseSamples(const QVector<double> &waveform, double *rate, double *sinad,
                             double *distortion);
    // Of the last result's spectrum: the tone's amplitude in the waveform's
    // own units, taken from the power of its two peaks.
    double fundamentalAmplitude() const;
    // Of the last transform's input: the window-weighted mean the taper took off.
    std::complex<double> removedMean() const { return m_taper.lastMean(); }
    // The IF bandwidth in force (the sample rate), Hz.
    double sampleRate() const;
    double captureTimeNs() const;

    int m_harmonics = harmonicCount;
    QColor m_color;
    int m_colorIndex = -1;
    QVector<double> m_samples;
    QVector<double> m_display;
    QVector<std::complex<double>> m_spectrum;
    QVector<std::complex<double>> m_complexInput;
    // FM and PM: the low-pass filtered samples; empty, the record is too
    // short to hold a tone.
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
    void setTriggerWaiting(bool waiting);

    DemodTaper m_taper;
    quint64 m_displayGeneration = 0;
    bool m_recordTooShort = false;
    bool m_triggerWaiting = false;
};
