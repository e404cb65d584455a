#pragma once

// The ranges a CISPR segment's settings are kept in, whether the segment
// editor, a project file or a user preset brings them.
namespace EMISegmentLimits {

constexpr double minDwellMs = 1.0;
constexpr double maxDwellMs = 1000.0;
constexpr double minThresholdDbm = -180.0;
constexpr double maxThresholdDbm = 100.0;
constexpr int minPeakNumber = 1;
constexpr int maxPeakNumber = 20;

} // namespace EMISegmentLimits
