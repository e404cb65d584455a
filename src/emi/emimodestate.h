#pragma once

#include "core/plot/amptparams.h"
#include "emi/emibwparams.h"
#include "emi/emifreqparams.h"
#include "emi/emisweepparams.h"
#include "hub/preset/userparamlayout.h"
#include "model/trace/traceparams.h"

#include <QtGlobal>

// Where the EMI mode's fields sit in its region of the user preset block
// (from UserParamLayout::EmiRegion). The layout is part of the "*.user" file
// format: room for three trace and eight marker records, then the
// measurement's part.
namespace EMIModeState {

constexpr int liveAmptSwitch = 0; // 1 byte, then 3 spare
constexpr int currentMarker = 4;  // int32 position in the marker list, -1 none
constexpr int markerTrace = 8;    // int32 trace number - 1
constexpr int selectedTrace = 12; // int32 position in the trace list, -1 none
constexpr int frequency = 16;     // EMIFreqParams
constexpr int amplitude = 80;     // AmptParams
constexpr int bandwidth = 128;    // EMIBwParams
constexpr int sweep = 152;        // EMISweepParams
constexpr int traces = 184;       // TraceParams each
constexpr int markers = 304;      // MarkerState each; its trace field a position, -1 none
constexpr int recordSize = 40;
constexpr int traceCapacity = 3;
constexpr int markerCapacity = 8;
constexpr int measurement = UserParamLayout::EmiMeasurement;

static_assert(frequency + int(sizeof(EMIFreqParams)) == amplitude, "EMI preset layout");
static_assert(amplitude + int(sizeof(AmptParams)) == bandwidth, "EMI preset layout");
static_assert(bandwidth + int(sizeof(EMIBwParams)) == sweep, "EMI preset layout");
static_assert(sweep + int(sizeof(EMISweepParams)) == traces, "EMI preset layout");
static_assert(int(sizeof(TraceParams)) == recordSize, "EMI preset layout");
static_assert(traces + traceCapacity * recordSize == markers, "EMI preset layout");
static_assert(markers + markerCapacity * recordSize == measurement, "EMI preset layout");

} // namespace EMIModeState
