#pragma once

#include <QObject>
#include <QRect>
#include <QVector>

struct AmptParams;
struct FrequencyParams;
struct SweepParams;
class QPainter;
struct EMITestSEGParam;

// The EMI receiver's meter frequency: the frequency the meters read, shown
// as a vertical line on the (always logarithmic) EMI plot, and the check
// that a scan range fits into the instrument's 100 scan bands. Only the
// line, the pixel conversion and the check so far; applying and sending the
// frequency and cutting the bands come with the EMI receiver.
class EMIFreq : public QObject
{
    Q_OBJECT
public:
    explicit EMIFreq(QObject *parent = nullptr);

    // Hz.
    double appliedMeterFreq() const { return m_meterFreq; }
    void setMeterFreq(double hz) { m_meterFreq = hz; }
    // The x of the line as last drawn; -1 before the first drawing.
    double meterLineX() const { return m_lineX; }

    // The line in rgb(102,135,139) over the plot height; nothing when the
    // meter frequency lies outside start .. stop.
    void paintMeterLine(QPainter *painter, const QRect &plotRect, const FrequencyParams &freq,
                        const AmptParams &ampt, const SweepParams &sweep);
    // x in plot pixels of the last drawing's width; the start counts as 1 Hz
    // below it, where the logarithm has no value.
    void setMeterFromPixel(double x);

    // The scan bands a scan from start to stop (Hz) needs over the segments:
    // per segment, pieces of (SWEEP_POINTS - 1) x RBW / RBW step, a piece
    // narrower than MINFFTSPAN counting for none. -1 when a segment it
    // crosses has no positive band width.
    static int scanBandCount(double start, double stop, const QVector<EMITestSEGParam> &segments);
    // At most maxScanBands bands (no segments: true); shows a message when more.
    static bool checkScanBands(double start, double stop, const QVector<EMITestSEGParam> &segments);
    static constexpr int maxScanBands = 100;

signals:
    void meterChanged();

private:
    double m_meterFreq = 30e6;
    double m_lineX = -1.0;
    double m_lastStart = 1.0;
    double m_lastStop = 1.0;
    int m_lastWidth = 0;
};
