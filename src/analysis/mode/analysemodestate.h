#pragma once

#include "hub/preset/userparamlayout.h"

#include <cstddef>

// Offsets of the spectrum-analysis region of the user preset block; the
// layout is part of the "*.user" file format. What the hub's layout also
// names is taken from it.
namespace AnalyseModeState {

constexpr std::size_t spareSwitch = 0;
constexpr std::size_t ndbFctnSwitch = 1;
constexpr std::size_t noiseFctnSwitch = 2;
constexpr std::size_t reservedSwitch = 3;
constexpr std::size_t ndbValue = UserParamLayout::AnalyseNdbValue;
constexpr std::size_t frequencyParams = 24;
constexpr std::size_t amptParams = 80;
constexpr std::size_t bandwidthParams = 128;
constexpr std::size_t sweepParams = 152;
constexpr std::size_t traceParams = 176;  // 5 records of 40 bytes
constexpr std::size_t markerStates = 376; // 8 records of 40 bytes
constexpr std::size_t recordSize = 40;
constexpr std::size_t maxTraces = 5;
constexpr std::size_t maxMarkers = 8;
constexpr std::size_t currentTrace = 696;
constexpr std::size_t currentMarker = 700;
constexpr std::size_t markerTrace = 704;
constexpr std::size_t peakListTrace = 708;
constexpr std::size_t measureState = UserParamLayout::MeasureState;
constexpr std::size_t recorderPart = UserParamLayout::RecorderPart;
constexpr std::size_t playerPart = UserParamLayout::PlayerPart;
constexpr std::size_t size = UserParamLayout::AnalyseRegionSize;

} // namespace AnalyseModeState
