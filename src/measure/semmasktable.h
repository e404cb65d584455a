#pragma once

#include "measure/semmaskrow.h"

#include <initializer_list>

// The shorthand in which the mask tables are written: edges in MHz, RBWs by
// their list index, limits fixed or counted from the total power P.
namespace SemMaskTable {

constexpr int Rbw30k = 13;
constexpr int Rbw100k = 15;
constexpr int Rbw1M = 18;

// Limits at the start and stop edge, fixed in the table.
SemMaskRow::Limits fixed(double start, double stop);
// Limits at P + start and P + stop (start and stop are negative).
SemMaskRow::Limits belowP(double start, double stop);
SemMaskRow::Segment segment(int offset, double startMHz, double stopMHz, int rbwIndex,
                            const SemMaskRow::Limits &absolute,
                            const SemMaskRow::Limits &relative = {});
SemMaskRow row(std::initializer_list<SemMaskRow::Segment> segments, std::initializer_list<bool> on);
SemMaskRow::Channel channel(double ibwMHz, double spanMHz, double rbwHz = 0.0);

} // namespace SemMaskTable
