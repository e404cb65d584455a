#pragma once

#include <QColor>

class TimeVariant;

// What the receiver's per-trace records (meters, measurement detectors)
// share: their number and colours, and the wheel step of their dwell times.
namespace EmiTraceRecords {

// EMI_TRACE_SIZE, at least 1 and at most the number of EMI trace colours.
int count();
// The style's EMI trace colour i; yellow, magenta and cyan where it gives none.
QColor color(int i);
// One tenth of the unit the time is shown in: 0.1 ms from 5 ms, 0.1 s from 1 s.
double tenthOfShownUnit(const TimeVariant &time);

} // namespace EmiTraceRecords
