/*
 * Looks up resolution bandwidths in an ascending table, which the binary search relies on.
 */
#include "measure/semrbwlist.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<qint64, SemRbwList::Count> entries = {
    1,    3,    5,     10,    30,    50,     100,    300,    500,    1000,
    3000, 5000, 10000, 30000, 50000, 100000, 300000, 500000, 1000000};

} // namespace

double SemRbwList::value(int index)
{
    return double(entries[std::size_t(std::clamp(index, 0, LastIndex))]);
}

int SemRbwList::indexFor(double hz, int current)
{
    if (!(hz >= 1.0))
        return current;
    // Also keeps huge values away from the cast to qint64.
    if (hz >= double(entries.back()))
        return LastIndex;
    const qint64 whole = qint64(hz);
    // 2999.7 Hz becomes 2999; the first larger entry is 3000 at index 10, so index 9, 1000 Hz,
    // results.
    const auto above = std::upper_bound(entries.begin(), entries.end(), whole);
    return int(above - entries.begin()) - 1;
}

int SemRbwList::moved(int index, int count)
{
    return int(std::clamp<qint64>(qint64(index) + count, 0, LastIndex));
}
