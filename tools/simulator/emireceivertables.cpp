/*
 * Holds the receiver's scan segments and signal list, both numbered from 1 for callers and from 0
 * in storage. Lookups return pointers into the vectors, so a pointer must not be kept across a
 * preset, removal or sort. The sort reads its key and order from the public settings each time it
 * runs.
 */
#include "emireceivertables.h"

#include <algorithm>
#include <cmath>

EmiReceiverTables::EmiReceiverTables()
{
    preset();
}

void EmiReceiverTables::preset()
{
    segments.clear();
    for (const Segment &band :
         {Segment{9e3, 150e3, 200}, Segment{150e3, 30e6, 9e3}, Segment{30e6, 1e9, 120e3}}) {
        segments.append(band);
        segments.last().used = true;
    }
    // Fills up to 100 with default segments not in use, so segment(4) is valid although
    // segmentsInUse() gives 3.
    segments.resize(segmentCapacity);
    entries.clear();
    std::fill(std::begin(detectorOn), std::end(detectorOn), true);
    std::fill(std::begin(detectorDwell), std::end(detectorDwell), 5e-3);
    measuredSignals = QStringLiteral("CurrentSignal");
    sortKey = QStringLiteral("Frequency");
    sortOrder = QStringLiteral("DESC");
}

const QVector<double> &EmiReceiverTables::bandwidths()
{
    static const QVector<double> list = {200, 9e3, 120e3, 1e6};
    return list;
}

double EmiReceiverTables::nearestBandwidth(double hz)
{
    double best = bandwidths().first();
    for (double bw : bandwidths()) {
        // The list ascends, so <= lets the wider one win a tie: 64.5 kHz is 55.5 kHz from both 9
        // and 120 kHz and gives 120 kHz.
        if (std::fabs(bw - hz) <= std::fabs(best - hz))
            best = bw;
    }
    return best;
}

EmiReceiverTables::Segment *EmiReceiverTables::segment(int n)
{
    return n >= 1 && n <= segments.size() ? &segments[n - 1] : nullptr;
}

int EmiReceiverTables::segmentsInUse() const
{
    return int(
        std::count_if(segments.cbegin(), segments.cend(), [](const Segment &s) { return s.used; }));
}

EmiReceiverTables::Signal *EmiReceiverTables::signal(int n)
{
    return n >= 1 && n <= entries.size() ? &entries[n - 1] : nullptr;
}

void EmiReceiverTables::removeSignal(int n)
{
    // Later signals move down one number, so remove several from the highest number down.
    if (signal(n))
        entries.removeAt(n - 1);
}

void EmiReceiverTables::removeMarked()
{
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const Signal &s) { return s.marked; }),
        entries.end());
}

double EmiReceiverTables::Signal::sortValue(const QString &key) const
{
    if (key == QLatin1String("Frequency"))
        return frequency;
    const double levels[detectorCount] = {level, qpeakLevel, averageLevel};
    // The last digit picks the detector: "DetecRes2" gives index 1, the QPeak level. A key without
    // a digit there gives -1 and sorts as 0.
    const int detector = key.right(1).toInt() - 1;
    if (detector < 0 || detector >= detectorCount)
        return 0;
    return key.startsWith(QLatin1String("DiffRes")) ? limitDistance[detector] : levels[detector];
}

void EmiReceiverTables::sortSignals()
{
    const bool sortable = sortKey == QLatin1String("Frequency") ||
                          sortKey.startsWith(QLatin1String("DetecRes")) ||
                          sortKey.startsWith(QLatin1String("DiffRes"));
    if (!sortable)
        return;
    const bool descending = sortOrder == QLatin1String("DESC");
    const QString key = sortKey;
    // Equal values keep their order in both directions, because each comparison is strict and the
    // sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [=](const Signal &a, const Signal &b) {
        const double x = a.sortValue(key);
        const double y = b.sortValue(key);
        return descending ? x > y : x < y;
    });
}
