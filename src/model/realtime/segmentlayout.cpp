/*
 * Keeps counts and running starts in step: counts {3, -1, 2} give starts {0, 3, 3, 5}, whose extra
 * last entry is the total.
 */
#include "model/realtime/segmentlayout.h"

#include <algorithm>

void SegmentLayout::setSegments(const QVector<int> &counts)
{
    m_counts.resize(counts.size());
    m_starts.resize(counts.size() + 1);
    m_starts[0] = 0;
    for (int s = 0; s < counts.size(); ++s) {
        m_counts[s] = std::max(0, counts.at(s));
        m_starts[s + 1] = m_starts.at(s) + m_counts.at(s);
    }
}

qint64 SegmentLayout::lastIndexOf(int segment) const
{
    if (segment < 0 || segment >= segmentCount())
        return -1;
    // An empty segment gives the index before its start, so -1 at the front of the sweep.
    return m_starts.at(segment + 1) - 1;
}
