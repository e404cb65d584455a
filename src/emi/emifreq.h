#pragma once

#include <QObject>
#include <QRect>

struct AmptParams;
struct FrequencyParams;
struct SweepParams;
class QPainter;

// The EMI receiver's meter frequency: the frequency the meters read, shown
// as a vertical line on the (always logarithmic) EMI plot. Only the line
// and the pixel conversion so far; applying and sending the frequency come
// with the EMI receiver.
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

signals:
    void meterChanged();

private:
    double m_meterFreq = 30e6;
    double m_lineX = -1.0;
    double m_lastStart = 1.0;
    double m_lastStop = 1.0;
    int m_lastWidth = 0;
};
