#pragma once

#include <QVector>

// How a sweep is divided into segments (one in spectrum analysis, one per EMI
// band): the point count of each, their cumulative starts and the total.
class SegmentLayout
{
public:
    SegmentLayout() = default;
    explicit SegmentLayout(const QVector<int> &counts) { setSegments(counts); }

    // A negative count is taken as an empty segment.
    void setSegments(const QVector<int> &counts);

    int segmentCount() const { return m_counts.size(); }
    int count(int segment) const { return m_counts.at(segment); }
    // Index of the first point of `segment`; start(segmentCount()) is the total.
    qint64 start(int segment) const { return m_starts.at(segment); }
    qint64 total() const { return m_starts.last(); }
    // Index of the last point of `segment`; -1 when there is no such segment.
    qint64 lastIndexOf(int segment) const;

private:
    QVector<int> m_counts;
    QVector<qint64> m_starts{0};
};
