#pragma once

#include <QPointF>
#include <QVector>

#include <functional>

// The trace's own peak scan over plot pixels (a smaller y is a higher
// level). A maximum (or minimum) beyond the threshold is a peak when it
// stands out by more than the excursion from the foot of the flank that
// leads to it, or, failing that, when the trace falls away (rises) by more
// than the excursion behind it before it turns back.
class TracePeakScan
{
public:
    // level: the level in dB of a pixel. threshold: the y a peak must lie
    // beyond. excursion in dB.
    TracePeakScan(std::function<double(const QPointF &)> level, double thresholdY,
                  double excursionDb, bool maximum);

    // The indices into `points` of the peaks, in scan order. yBefore is the
    // y of the point just left of the scanned range, NaN when the range
    // starts at the first point of the trace.
    QVector<int> scan(const QVector<QPointF> &points, double yBefore) const;

private:
    std::function<double(const QPointF &)> m_level;
    double m_thresholdY;
    double m_excursion;
    bool m_maximum;
};
