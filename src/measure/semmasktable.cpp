/*
 * Turns the shorthand of the mask tables into SemMaskRow values, scaling edges and channel widths
 * from MHz to Hz while the channel RBW passes through in Hz.
 */
#include "measure/semmasktable.h"

#include <algorithm>

namespace SemMaskTable {

namespace {
constexpr double maskMHz = 1e6;
}

SemMaskRow::Limits fixed(double start, double stop)
{
    return {true, {start, false}, {stop, false}};
}

// The sum is left to Level::resolved: −56 at a total power of 20 dBm becomes −36 dBm.
SemMaskRow::Limits belowP(double start, double stop)
{
    return {true, {start, true}, {stop, true}};
}

SemMaskRow::Segment segment(int offset, double startMHz, double stopMHz, int rbwIndex,
                            const SemMaskRow::Limits &absolute, const SemMaskRow::Limits &relative)
{
    return {offset, startMHz * maskMHz, stopMHz * maskMHz, rbwIndex, absolute, relative};
}

SemMaskRow row(std::initializer_list<SemMaskRow::Segment> segments, std::initializer_list<bool> on)
{
    SemMaskRow result;
    result.segments = segments;
    // A shorter list leaves the remaining switches off; entries past the fifth are dropped.
    std::copy_n(on.begin(), std::min<std::size_t>(on.size(), result.on.size()), result.on.begin());
    return result;
}

SemMaskRow::Channel channel(double ibwMHz, double spanMHz, double rbwHz)
{
    return {ibwMHz * maskMHz, spanMHz * maskMHz, rbwHz};
}

} // namespace SemMaskTable
