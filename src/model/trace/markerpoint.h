#pragma once

#include "core/values/amptvariant.h"

#include <QObject>
#include <QPointF>
#include <QRect>

class BaseSpectrumData;

// One position on the plot of a trace with the frequency (or, in zero span,
// the time in ns) and the amplitude it stands for. The pixel position is the
// master value: frequency and amplitude are derived from it against a plot
// rectangle and the mode's settings groups, and can be turned back into it.
// x and y count from the top-left corner of the plot; a larger y is a lower
// level. Used as a value: copies never take the QObject parent.
class MarkerPoint : public QObject, public QPointF
{
    Q_OBJECT
public:
    MarkerPoint(BaseSpectrumData *modeData, QObject *parent);
    // Frequency and amplitude are left for the caller to compute.
    MarkerPoint(BaseSpectrumData *modeData, const QPointF &position);
    MarkerPoint(const MarkerPoint &other);
    // a - b in position, frequency and raw amplitude; offsets are ignored.
    MarkerPoint(const MarkerPoint &a, const MarkerPoint &b);

    MarkerPoint &operator=(const MarkerPoint &other);
    // As operator=, keeping this point's mode data.
    void assign(const MarkerPoint &other);

    double frequency() const { return m_frequency; }
    void setFrequency(double f) { m_frequency = f; }
    void setPos(const QPointF &position);
    QPointF pos() const { return QPointF(x(), y()); }

    // The raw amplitude plus the reported correction while one applies.
    AmptVariant amplitude() const;
    void setAmplitude(const AmptVariant &amplitude);
    // Raw amplitude in dBm.
    double amplitudeValue() const;

    // A correction the instrument reported; callers see raw + offset.
    void setOffset(double db);
    void clearOffset();
    bool hasOffset() const { return m_offsetOn; }
    double offset() const { return m_offset; }

    BaseSpectrumData *modeData() const { return m_modeData; }

    double calcFrequency(const QRect &plot);
    // Stores f limited to the axis; x limited to [0, width].
    void placeAtFrequency(double f, const QRect &plot);
    // ref: the reference level at the top of the plot, in dBm.
    AmptVariant calcAmplitude(const QRect &plot, double ref);
    // Not limited to the plot: a level above ref gives a negative y.
    void placeAtAmplitude(const AmptVariant &amplitude, const QRect &plot, double ref);

    // Frequency (with the frequency offset) or time, three blanks, level in dB.
    QString valueText() const;

    // Sort orders: a before b when a stands lower (larger y) / higher.
    static bool lowerFirst(const MarkerPoint &a, const MarkerPoint &b) { return a.y() > b.y(); }
    static bool higherFirst(const MarkerPoint &a, const MarkerPoint &b) { return a.y() < b.y(); }

private:
    double m_frequency = 0.0;
    AmptVariant m_amplitude;
    bool m_offsetOn = false;
    double m_offset = 0.0;
    BaseSpectrumData *m_modeData = nullptr;
};
