/*
 * Stores the 3GPP emission masks as constant tables and picks from them by duplex mode, base
 * station or UE, chip rate and power class. Each table is a function-local static, built on the
 * first call that reaches it and never changed afterwards, so the returned pointers and references
 * stay usable while the program runs and belong to no caller. Selectors are list positions: one
 * that doesn't fit gives a null pointer instead of a neighbouring entry, so callers must test for
 * null before reading.
 */
#include "measure/semgppmasks.h"

#include "measure/semmasktable.h"

#include <array>

using namespace SemMaskTable;

namespace {

// Chip rates are numbered 0 to 2. Raising this count also needs a new case in tddRow(), whose
// default branch would otherwise hand the new rate the table of rate 2.
constexpr int chipRateCount = 3;
constexpr int fddBsClasses = 4;
constexpr int tddBsClasses = 4;
// TDD BS classes at chip rate 0 follow the four of the other chip rates in the list.
constexpr int firstLowRateClass = 4;
constexpr int lowRateClasses = 3;

// Tests the sign before the cast, because -1, the position of a text not found in its list, would
// turn into a huge std::size_t. With four rows, 3 gives the last row and 4 gives null. The result
// points into `rows`, so pass only arrays with static storage.
template <std::size_t N> const SemMaskRow *rowAt(const std::array<SemMaskRow, N> &rows, int index)
{
    return index >= 0 && index < int(N) ? &rows[std::size_t(index)] : nullptr;
}

const SemMaskRow &fddUe()
{
    static const SemMaskRow r =
        row({segment(0, 2.5, 3.5, Rbw30k, fixed(-71.1, -71.1), fixed(-35, -50)),
             segment(1, 3.5, 7.5, Rbw1M, fixed(-55.8, -55.8), fixed(-35, -39)),
             segment(2, 7.5, 8.5, Rbw1M, fixed(-55.8, -55.8), fixed(-39, -49)),
             segment(3, 8.5, 12.5, Rbw1M, fixed(-55.8, -55.8), fixed(-49, -49))},
            {1, 1, 1, 1, 0});
    return r;
}

// Indexed by power class, so the row order must follow the option list. A surplus row fails to
// compile, but a missing one can leave an empty row at the end. Each segment starts where the
// previous one stops, which leaves no untested gap between offsets.
const std::array<SemMaskRow, fddBsClasses> &fddBs()
{
    static const std::array<SemMaskRow, fddBsClasses> rows = {
        row({segment(0, 2.5, 2.7, Rbw30k, fixed(-14, -14)),
             segment(1, 2.7, 3.5, Rbw30k, fixed(-14, -26)),
             segment(2, 3.5, 12.5, Rbw1M, fixed(-13, -13))},
            {1, 1, 1, 0, 0}),
        row({segment(0, 2.5, 2.7, Rbw30k, fixed(-14, -14)),
             segment(1, 2.7, 3.5, Rbw30k, fixed(-14, -26)),
             segment(2, 3.5, 7.5, Rbw1M, fixed(-13, -13)),
             segment(3, 7.5, 12.5, Rbw1M, belowP(-56, -56))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 2.5, 2.7, Rbw30k, belowP(-53, -53)),
             segment(1, 2.7, 3.5, Rbw30k, belowP(-53, -65)),
             segment(2, 3.5, 7.5, Rbw1M, belowP(-52, -52)),
             segment(3, 7.5, 12.5, Rbw1M, belowP(-56, -56))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 2.5, 2.7, Rbw30k, fixed(-22, -22)),
             segment(1, 2.7, 3.5, Rbw30k, fixed(-22, -34)),
             segment(2, 3.5, 7.5, Rbw1M, fixed(-25, -25)),
             segment(3, 7.5, 12.5, Rbw1M, belowP(-56, -56))},
            {1, 1, 1, 1, 0}),
    };
    return rows;
}

// Position 0 here is power class 4 of the list; tddRow() does the shift.
const std::array<SemMaskRow, lowRateClasses> &tddBsLowRate()
{
    static const std::array<SemMaskRow, lowRateClasses> rows = {
        row({segment(0, 0.8, 1.0, Rbw30k, fixed(-20, -20)),
             segment(1, 1.0, 1.8, Rbw30k, fixed(-20, -28)),
             segment(2, 1.8, 3.5, Rbw1M, fixed(-13, -13))},
            {1, 1, 1, 0, 0}),
        row({segment(0, 0.8, 1.0, Rbw30k, belowP(-54, -54)),
             segment(1, 1.0, 1.8, Rbw30k, belowP(-54, -62)),
             segment(2, 1.8, 3.5, Rbw1M, belowP(-47, -47))},
            {1, 1, 1, 0, 0}),
        row({segment(0, 0.8, 1.0, Rbw30k, fixed(-28, -28)),
             segment(1, 1.0, 1.8, Rbw30k, fixed(-28, -36)),
             segment(2, 1.8, 3.5, Rbw1M, fixed(-21, -21))},
            {1, 1, 1, 0, 0}),
    };
    return rows;
}

// The first three rows carry the levels of fddBs() but end at 12 instead of 12.5, and the fourth
// also differs in its two outer levels, so the two tables can't be merged.
const std::array<SemMaskRow, tddBsClasses> &tddBsMidRate()
{
    static const std::array<SemMaskRow, tddBsClasses> rows = {
        row({segment(0, 2.5, 2.7, Rbw30k, fixed(-14, -14)),
             segment(1, 2.7, 3.5, Rbw30k, fixed(-14, -26)),
             segment(2, 3.5, 12, Rbw1M, fixed(-13, -13))},
            {1, 1, 1, 0, 0}),
        row({segment(0, 2.5, 2.7, Rbw30k, fixed(-14, -14)),
             segment(1, 2.7, 3.5, Rbw30k, fixed(-14, -26)),
             segment(2, 3.5, 7.5, Rbw1M, fixed(-13, -13)),
             segment(3, 7.5, 12, Rbw1M, belowP(-56, -56))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 2.5, 2.7, Rbw30k, belowP(-53, -53)),
             segment(1, 2.7, 3.5, Rbw30k, belowP(-53, -65)),
             segment(2, 3.5, 7.5, Rbw1M, belowP(-52, -52)),
             segment(3, 7.5, 12, Rbw1M, belowP(-56, -56))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 2.5, 2.7, Rbw30k, fixed(-22, -22)),
             segment(1, 2.7, 3.5, Rbw30k, fixed(-22, -34)),
             segment(2, 3.5, 7.5, Rbw1M, fixed(-21, -21)),
             segment(3, 7.5, 12, Rbw1M, fixed(-25, -25))},
            {1, 1, 1, 1, 0}),
    };
    return rows;
}

// Every level is 3 dB below its counterpart in tddBsMidRate(), for instance -14 becomes -17 and
// -56 becomes -59, so an edit to one table usually concerns the other.
const std::array<SemMaskRow, tddBsClasses> &tddBsHighRate()
{
    static const std::array<SemMaskRow, tddBsClasses> rows = {
        row({segment(0, 5.0, 5.2, Rbw30k, fixed(-17, -17)),
             segment(1, 5.2, 6.0, Rbw30k, fixed(-17, -29)),
             segment(2, 6.0, 24.5, Rbw1M, fixed(-16, -16))},
            {1, 1, 1, 0, 0}),
        row({segment(0, 5.0, 5.2, Rbw30k, fixed(-17, -17)),
             segment(1, 5.2, 6.0, Rbw30k, fixed(-17, -29)),
             segment(2, 6.0, 15.0, Rbw1M, fixed(-16, -16)),
             segment(3, 15.0, 24.5, Rbw1M, belowP(-59, -59))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 5.0, 5.2, Rbw30k, belowP(-56, -56)),
             segment(1, 5.2, 6.0, Rbw30k, belowP(-56, -68)),
             segment(2, 6.0, 15.0, Rbw1M, belowP(-55, -55)),
             segment(3, 15.0, 24.5, Rbw1M, belowP(-59, -59))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 5.0, 5.2, Rbw30k, fixed(-25, -25)),
             segment(1, 5.2, 6.0, Rbw30k, fixed(-25, -37)),
             segment(2, 6.0, 15.0, Rbw1M, fixed(-24, -24)),
             segment(3, 15.0, 24.5, Rbw1M, fixed(-28, -28))},
            {1, 1, 1, 1, 0}),
    };
    return rows;
}

// Indexed by chip rate, not by power class. The empty argument takes the place of the first limit
// pair, leaving these rows with the second pair alone. In the first row the step from -59.2 to -44
// is the 15.2 dB of the wider RBW, not a looser limit. Only the last row uses all five offsets.
const std::array<SemMaskRow, chipRateCount> &tddUe()
{
    static const std::array<SemMaskRow, chipRateCount> rows = {
        row({segment(0, 0.8, 1.8, Rbw30k, {}, fixed(-35, -49)),
             segment(1, 1.8, 2.4, Rbw30k, {}, fixed(-49, -59.2)),
             segment(2, 2.4, 4.0, Rbw1M, {}, fixed(-44, -44))},
            {1, 1, 1, 0, 0}),
        row({segment(0, 2.5, 3.5, Rbw30k, {}, fixed(-35, -50)),
             segment(1, 3.5, 7.5, Rbw1M, {}, fixed(-35, -39)),
             segment(2, 7.5, 8.5, Rbw1M, {}, fixed(-39, -49)),
             segment(3, 8.5, 12.5, Rbw1M, {}, fixed(-49, -49))},
            {1, 1, 1, 1, 0}),
        row({segment(0, 5, 5.75, Rbw30k, {}, fixed(-38, -46)),
             segment(1, 5.75, 7, Rbw30k, {}, fixed(-46, -53)),
             segment(2, 7, 15, Rbw1M, {}, fixed(-38, -42)),
             segment(3, 15, 17, Rbw1M, {}, fixed(-42, -52)),
             segment(4, 17, 25, Rbw1M, {}, fixed(-53, -53))},
            {1, 1, 1, 1, 1}),
    };
    return rows;
}

} // namespace

const SemMaskRow::Channel &SemGppMasks::fddChannel()
{
    static const SemMaskRow::Channel c = channel(3.84, 5);
    return c;
}

// For the UE the power class is ignored, so even -1 yields a row; for a base station anything
// outside 0 to 3 yields null.
const SemMaskRow *SemGppMasks::fddRow(bool bs, int powerClass)
{
    return bs ? rowAt(fddBs(), powerClass) : &fddUe();
}

const SemMaskRow::Segment *SemGppMasks::fddAdditionalSegment(int additionalPower)
{
    // Both entries are for offset 4, which every FDD row leaves off, and start at 12.5, where
    // those rows end, so the addition overlaps nothing.
    static const std::array<SemMaskRow::Segment, 2> segments = {
        segment(4, 12.5, 14.5, Rbw1M, belowP(-56, -56)),
        segment(4, 12.5, 14.5, Rbw1M, fixed(-50, -50)),
    };
    // 4 "None" leaves offset 4 off.
    const int k = additionalPower - 5;
    // Position 5 gives entry 0 and 6 gives entry 1; 4 becomes -1 and, like any other position,
    // returns null.
    return k >= 0 && k < int(segments.size()) ? &segments[std::size_t(k)] : nullptr;
}

// The channel depends on the chip rate and the side but not on the power class, so it can be found
// even when tddRow() returns null for the same chip rate.
const SemMaskRow::Channel *SemGppMasks::tddChannel(int chipRate, bool bs)
{
    static const std::array<SemMaskRow::Channel, chipRateCount> bsChannels = {
        channel(1.6, 1.6), channel(5, 5), channel(10, 10)};
    static const std::array<SemMaskRow::Channel, chipRateCount> ueChannels = {
        channel(1.28, 1.6), channel(3.84, 5), channel(7.68, 10)};
    if (chipRate < 0 || chipRate >= chipRateCount)
        return nullptr;
    return bs ? &bsChannels[std::size_t(chipRate)] : &ueChannels[std::size_t(chipRate)];
}

const SemMaskRow *SemGppMasks::tddRow(int chipRate, bool bs, int powerClass)
{
    // Must come before both uses below: the UE table is indexed unchecked, and the switch's
    // default would give a chip rate of -1 the table of rate 2.
    if (chipRate < 0 || chipRate >= chipRateCount)
        return nullptr;
    if (!bs)
        return &tddUe()[std::size_t(chipRate)];
    switch (chipRate) {
    case 0:
        // Classes 4 to 6 become rows 0 to 2. Classes 0 to 3 turn negative and return null, just as
        // 4 to 6 do at the other chip rates, so a class chosen for one rate may have no row after
        // the rate changes.
        return rowAt(tddBsLowRate(), powerClass - firstLowRateClass);
    case 1:
        return rowAt(tddBsMidRate(), powerClass);
    default:
        return rowAt(tddBsHighRate(), powerClass);
    }
}
