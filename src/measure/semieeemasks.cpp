/*
 * Supplies the reference channel and relative limits of each mask as ready-made rows. Each lookup
 * builds its rows with the SemMaskTable shorthand on its first call, keeps them in a
 * function-local static and hands out a reference or pointer into it, so the result stays valid
 * after the call and the caller owns nothing. In every row offset 0 starts at half the channel
 * span and each later segment starts where the one before it stops, so the segments run outwards
 * without a gap.
 */
#include "measure/semieeemasks.h"

#include "measure/semmasktable.h"

#include <array>

using namespace SemMaskTable;

namespace {

constexpr double channelRbw = 100e3;

// The offsets of these masks: relative limits only, all at 100 kHz.
SemMaskRow::Segment relative(int offset, double startMHz, double stopMHz, double start, double stop)
{
    // The empty absolute limits have written unset, so SemOffsets::write keeps the absolute limits
    // the offset already had.
    return segment(offset, startMHz, stopMHz, Rbw100k, {}, fixed(start, stop));
}

SemMaskRow withChannel(SemMaskRow r, double ibwMHz, double spanMHz)
{
    r.channel = channel(ibwMHz, spanMHz, channelRbw);
    return r;
}

// The result points into rows, so the array must outlive the call. The sign is tested before the
// cast, because a negative option would turn into a huge index.
const SemMaskRow *optionAt(const std::array<SemMaskRow, 2> &rows, int option)
{
    return option >= 0 && option < int(rows.size()) ? &rows[std::size_t(option)] : nullptr;
}

} // namespace

const SemMaskRow &SemIeeeMasks::ieee80211b()
{
    // A 22 MHz span puts the channel edge at 11 MHz, where offset 0 starts; offsets 2 to 4 have no
    // segment and stay off.
    static const SemMaskRow r = withChannel(
        row({relative(0, 11, 22, -30, -30), relative(1, 22, 24, -50, -50)}, {1, 1, 0, 0, 0}), 22,
        22);
    return r;
}

const SemMaskRow *SemIeeeMasks::ieee80211g(int modulation)
{
    static const std::array<SemMaskRow, 2> rows = {
        withChannel(row({relative(0, 9, 11, 0, -20), relative(1, 11, 20, -20, -28),
                         relative(2, 20, 30, -28, -40), relative(3, 30, 40, -40, -40)},
                        {1, 1, 1, 1, 0}),
                    18, 18),
        withChannel(
            row({relative(0, 11, 22, -30, -30), relative(1, 22, 25, -50, -50)}, {1, 1, 0, 0, 0}),
            22, 22),
    };
    return optionAt(rows, modulation);
}

const SemMaskRow *SemIeeeMasks::ieee80211n(int bandwidth)
{
    static const std::array<SemMaskRow, 2> rows = {
        withChannel(row({relative(0, 9, 11, 0, -20), relative(1, 11, 20, -20, -28),
                         relative(2, 20, 30, -28, -45), relative(3, 30, 40, -45, -45)},
                        {1, 1, 1, 1, 0}),
                    18, 18),
        withChannel(row({relative(0, 19, 21, 0, -20), relative(1, 21, 40, -20, -28),
                         relative(2, 40, 60, -28, -45), relative(3, 60, 70, -45, -45)},
                        {1, 1, 1, 1, 0}),
                    38, 38),
    };
    return optionAt(rows, bandwidth);
}

const SemMaskRow *SemIeeeMasks::ieee80216(int bandwidth)
{
    static const std::array<SemMaskRow, 2> rows = {
        withChannel(row({relative(0, 4.75, 5.45, 0, -25), relative(1, 5.45, 9.75, -25, -32),
                         relative(2, 9.75, 14.75, -32, -50), relative(3, 14.75, 16.75, -50, -50)},
                        {1, 1, 1, 1, 0}),
                    9.5, 9.5),
        withChannel(row({relative(0, 9.5, 10.9, 0, -25), relative(1, 10.9, 19.5, -25, -32),
                         relative(2, 19.5, 29.5, -32, -50), relative(3, 29.5, 31.5, -50, -50)},
                        {1, 1, 1, 1, 0}),
                    19, 19),
    };
    return optionAt(rows, bandwidth);
}
