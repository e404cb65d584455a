#pragma once

#include "core/values/freqvariant.h"
#include "emi/emitestsegparam.h"
#include "model/settings/frequency.h"

#include <QRect>
#include <QVariant>
#include <QVector>

struct EMIFreqParams;
struct PlotParams;
class EMITestStandardProvider;
class QPainter;

// The frequency settings of the EMI receiver. Besides the frequency group it
// holds the meter frequency (the one frequency the meters read, drawn as a
// line on the EMI plot) with the copy the running measurement applied, and
// the scan bands: the scan range cut, over the segments of the loaded test
// standard, into pieces of one sweep each. The receiver has no zero span.
// GUI thread only.
class EMIFreq : public Frequency
{
    Q_OBJECT
public:
    // The provider is not owned; null stands for "no test standard".
    explicit EMIFreq(EMITestStandardProvider *provider, QObject *parent = nullptr);

    // Never below MINFFTSPAN; a range that needs more scan bands than the
    // receiver has falls back to that of the bands already built.
    bool setSpan(const QVariant &span) override;
    void preset() override;

    FreqVariant meterFreq() const { return m_meterFreq; }
    // Clamped to the device range; always emits meterChanged. Sends nothing.
    void setMeterFreq(const QVariant &value);
    FreqVariant appliedMeterFreq() const { return m_appliedMeterFreq; }
    // Stored while acquisition is paused, so that the realtime runner never
    // reads a frequency half changed. The dwell time is the instrument's
    // business and has no effect here.
    void setAppliedMeterFreq(const QVariant &frequency, const QVariant &dwellTime = QVariant());

    // The range a measurement state (0 meter, 1 scan, 2 final measurement)
    // works on, in Hz; an invalid value for any other state.
    QVariant measureCenter(int state) const;
    QVariant measureStart(int state) const;
    QVariant measureStop(int state) const;
    QVariant measureSpan(int state) const;

    const QVector<EMITestSEGParam> &bands() const { return m_bands; }
    int bandCount() const { return m_bands.size(); }
    bool hasNoBands() const { return m_bands.isEmpty(); }
    int totalPoints() const;
    int currentBand() const { return m_currentBand; }
    // Stored as given; the scan keeps it in range.
    void setCurrentBand(int index) { m_currentBand = index; }
    // The band being scanned; an empty record when the index lies outside.
    const EMITestSEGParam &currentBandSegment() const;

    // Cuts start .. stop into bands of at most SWEEP_POINTS points over the
    // segments of the loaded standard. False, and no bands, without a
    // standard or with segments that cannot be scanned.
    bool buildBands();
    void clearBands();
    // Takes the bands as given, in place of a cut over the segments.
    void setBands(const QVector<EMITestSEGParam> &bands);

    // The scan bands a scan from start to stop (Hz) needs over the segments:
    // per segment, pieces of (SWEEP_POINTS - 1) x RBW / RBW step, a piece
    // narrower than MINFFTSPAN counting for none. -1 when a segment it
    // crosses has no positive band width.
    static int scanBandCount(double start, double stop, const QVector<EMITestSEGParam> &segments);
    // At most maxScanBands bands (no segments: true); shows a message when more.
    static bool checkScanBands(double start, double stop, const QVector<EMITestSEGParam> &segments);
    static constexpr int maxScanBands = 100;

    // x from the plot's left edge, in pixels of the last painted plot; does
    // nothing before the first paint.
    void setMeterFromPosition(double x);
    // The x of the line as last painted, from the plot's left edge.
    double meterLineX() const { return m_meterLineX; }
    // Drawn with the painter's origin at the plot's top-left corner; a meter
    // frequency outside start .. stop stands at the nearer edge.
    void paintMeterLine(QPainter *painter, const QRect &plotRect, const PlotParams &axis);

    using Frequency::applyParams;
    using Frequency::getParams;
    void getParams(EMIFreqParams &params) const;
    // Restores the frequency record and the meter frequency, and sends them.
    void applyParams(const EMIFreqParams &params);

signals:
    void meterChanged();
    void spanChanged();

public slots:
    void meterStepSlot(bool up);
    void meterWheelSlot(int count);
    // The typed value is what the display shows, offset included.
    void meterInputSlot(QString value, signed char unit);
    void meterInputSlot(QString value);

private:
    // The segment list of the loaded standard; null when none is loaded.
    const QVector<EMITestSEGParam> *segmentList() const;
    // The range a measurement state works on; false for no such state.
    bool measureRange(int state, FreqVariant *start, FreqVariant *stop) const;
    void sendMeter();

    QVector<EMITestSEGParam> m_bands;
    double m_meterLineX = 0.0;
    int m_currentBand = 0;
    QRect m_plotRect;
    FreqVariant m_meterFreq;
    FreqVariant m_appliedMeterFreq;
    EMITestStandardProvider *m_provider;
};
