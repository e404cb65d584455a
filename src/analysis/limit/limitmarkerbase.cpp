/*
 * Holds an editable point line in the user's row order and answers level queries from it. Edits
 * act on the selected row or a given one and then go through dropCache(), which empties the cached
 * levels and tells listeners. Queries interpolate the raw points without the shifts, whereas
 * painting works on a copy sorted by frequency. Saving numbers the stored slots, and restoring
 * relies on those numbers to find the end of the line.
 */
#include "analysis/limit/limitmarkerbase.h"

#include "analysis/limit/limitlinestate.h"
#include "core/plot/limitlevel.h"
#include "model/settings/settingnotice.h"

#include <algorithm>

LimitMarkerBase::LimitMarkerBase(QObject *parent) : SpectrumBase(parent) {}

// The tags set here are placeholders until LimitMarker::refreshPointTags() fills in domain, role
// and reference frequency.
LimitPoint LimitMarkerBase::makePoint(double frequency, double level)
{
    LimitPoint p;
    p.flag = 0;
    p.state = 1;
    p.number = 1;
    p.frequency = frequency;
    p.level = level;
    p.factor = 1.0;
    return p;
}

bool LimitMarkerBase::setSelectedFreq(double frequency)
{
    // The row can lie past the end, since clearPoints() keeps it while the points go.
    if (m_selectedRow < 0 || m_selectedRow >= m_points.size())
        return false;
    m_points[m_selectedRow].frequency = frequency;
    dropCache();
    return true;
}

void LimitMarkerBase::clear()
{
    m_points.clear();
    m_selectedRow = 0;
    dropCache();
}

void LimitMarkerBase::setPoints(const QVector<LimitPoint> &list)
{
    clear();
    m_points = list;
}

void LimitMarkerBase::selectRow(int row)
{
    if (row >= 0 && row < m_points.size())
        m_selectedRow = row;
}

double LimitMarkerBase::selectedPointFreq() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_points.size())
        return 0.0;
    return m_points.at(m_selectedRow).frequency;
}

double LimitMarkerBase::selectedPointAmpt() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_points.size())
        return 0.0;
    return m_points.at(m_selectedRow).level;
}

bool LimitMarkerBase::appendPoint(const LimitPoint &p)
{
    if (m_points.size() >= maxPoints) {
        SettingNotice::show(tr("超过最大点数"));
        return false;
    }
    m_points.append(p);
    m_selectedRow = m_points.size() - 1;
    dropCache();
    return true;
}

void LimitMarkerBase::insertPoint(const LimitPoint &p)
{
    // clearPoints keeps the row number, which may then lie past the end.
    const int row = qBound(0, m_selectedRow, m_points.size());
    // With row 1 of A, B, C selected the result is A, p, B, C, and row 1 is now p.
    m_points.insert(row, p);
    m_selectedRow = row;
    dropCache();
}

void LimitMarkerBase::removeSelectedPoint()
{
    if (m_points.isEmpty())
        return;
    if (m_selectedRow >= 0 && m_selectedRow < m_points.size())
        m_points.remove(m_selectedRow);
    // Removing row 2 of three points selects row 1; removing the last one left gives -1, which is
    // lifted to 0.
    m_selectedRow = std::max(0, std::min(m_selectedRow, int(m_points.size()) - 1));
    dropCache();
}

void LimitMarkerBase::clearPoints()
{
    m_points.clear();
    dropCache();
}

bool LimitMarkerBase::setSelectedAmpt(double level)
{
    if (m_selectedRow < 0 || m_selectedRow >= m_points.size())
        return false;
    m_points[m_selectedRow].level = level;
    dropCache();
    return true;
}

bool LimitMarkerBase::replacePoint(int row, const LimitPoint &p)
{
    if (row < 0 || row >= m_points.size())
        return false;
    m_points[row] = p;
    dropCache();
    return true;
}

void LimitMarkerBase::invalidateCache()
{
    dropCache();
}

double LimitMarkerBase::lineValue(double frequency)
{
    // The axis may have changed its scale since the values were cached.
    if (slope() != m_cachedSlope) {
        dropCache();
        m_cachedSlope = slope();
    }
    const auto hit = m_valueCache.constFind(frequency);
    if (hit != m_valueCache.constEnd())
        return hit.value();
    double value = 0.0;
    // A 0.0 from here can also be a real level of 0 dBm; valueAt() tells the two apart. The miss
    // is not cached.
    if (!valueAt(frequency, value))
        return 0.0;
    m_valueCache.insert(frequency, value);
    return value;
}

bool LimitMarkerBase::valueAt(double frequency, double &value) const
{
    return levelAtFrequency(m_points, frequency, value, slope());
}

void LimitMarkerBase::saveState(LimitLineState &state) const
{
    state.pointCount = m_points.size();
    state.selectedRow = m_selectedRow;
    const int stored = std::min<int>(m_points.size(), LimitLineState::maxPoints);
    for (int i = 0; i < stored; ++i) {
        state.points[i] = m_points.at(i);
        // The number goes into the stored copy, as restoreState() takes the run 1, 2, 3, ... as
        // the sign of filled slots.
        state.points[i].number = i + 1;
    }
}

void LimitMarkerBase::restoreState(const LimitLineState &state)
{
    m_selectedRow = state.selectedRow;
    m_points.clear();
    // The numbers mark the stored slots: the first one out of sequence ends
    // the line, so stale slots behind a shorter line are never taken.
    if (state.pointCount > 0 && state.points[0].number == 1) {
        // With a count of 5 and slot numbers 1, 2, 3, 1, 1 three points come back. The count check
        // above matters for an empty line, as a fresh state has number 1 in its first slot too.
        const int count = std::min<int>(state.pointCount, LimitLineState::maxPoints);
        for (int i = 0; i < count && state.points[i].number == i + 1; ++i)
            m_points.append(state.points[i]);
    }
    // The upper bound comes first: an empty line gives -1, which the next check turns into 0.
    if (m_selectedRow >= m_points.size())
        m_selectedRow = m_points.size() - 1;
    if (m_selectedRow < 0)
        m_selectedRow = 0;
    dropCache();
}

void LimitMarkerBase::copyFrom(const LimitMarkerBase &other)
{
    if (&other == this)
        return;
    m_selectedRow = other.m_selectedRow;
    m_freqShift = other.m_freqShift;
    m_amptShift = other.m_amptShift;
    m_points = other.m_points;
    m_sortedPoints = other.m_sortedPoints;
    m_valueCache = other.m_valueCache;
}

// Changing a shift does not need this, because cached levels come from the raw points.
void LimitMarkerBase::dropCache()
{
    m_valueCache.clear();
    emit cleared();
}

void LimitMarkerBase::sortPoints()
{
    m_sortedPoints = m_points;
    // Stable, so points at one frequency keep their row order and a vertical step is drawn the way
    // it was entered.
    std::stable_sort(m_sortedPoints.begin(), m_sortedPoints.end(), lessByFrequency);
}

void LimitMarkerBase::renumber()
{
    for (int i = 0; i < m_points.size(); ++i)
        m_points[i].number = i + 1;
}
