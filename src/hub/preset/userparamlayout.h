#pragma once

// Where things sit in the user preset block (the image inside a "*.user"
// file). Offsets are from the start of the block unless a name says it is
// relative to a region or record; they are the file format and never move.
// The hub hands every mode the start of the whole block, so a mode adds its
// region's offset (EmiRegion, DemodRegion) itself.
namespace UserParamLayout {

constexpr int BlockSize = 31728;
// A file holds a big-endian uint32 length (BlockSize) and then the block.
constexpr int FileSize = 4 + BlockSize;

constexpr int AnalyseRegion = 0;
constexpr int AnalyseRegionSize = 8984;
constexpr int DemodRegion = 8984;
constexpr int DemodRegionSize = 288;
constexpr int EmiRegion = 9272;
constexpr int CrcOffset = 31720;
constexpr int EmiRegionSize = CrcOffset - EmiRegion;

// Inside the analysis region.
constexpr int AnalyseUnusedDouble = 8; // 1.0 in a new block, never read
constexpr int AnalyseNdbValue = 16;
constexpr int MeasureState = 712;
constexpr int MeasureStateSize = 7488;
constexpr int RecorderPart = 8200;
constexpr int RecorderPartSize = 352;
constexpr int PlayerPart = 8552;
constexpr int PlayerPartSize = 432;

// Relative to the measurement suite's part.
constexpr int MeasureTimeSpectrumSwitch = 0;
constexpr int MeasureThreeDSwitch = 1;
constexpr int MeasureObwSwitch = 2;
constexpr int MeasureObwPercent = 8;
constexpr int MeasureChannelPowerTrace = 16; // 1-based trace number
constexpr int MeasureObwTrace = 20;          // 1-based trace number
constexpr int MeasureAcprSwitch = 24;
constexpr int MeasureChannelPowerSwitch = 25;
constexpr int MeasureChannelBandwidth = 32;
constexpr int MeasureChannelPowerFolder = 40; // stored string
constexpr int MeasureAcprOffsets = 344;       // 24 bytes each
constexpr int MeasureAcprOffsetSize = 24;
constexpr int MeasureAcprOffsetCapacity = 3;
constexpr int MeasureWindow = 416;
constexpr int MeasureLimitLines = 464;
constexpr int MeasureTraceMath = 6904;
constexpr int MeasureToi = 6920;
constexpr int MeasurePhaseNoise = 6952;
constexpr int MeasureHarmonic = 7016;
constexpr int MeasureSem = 7032; // to the end of the part
constexpr int LimitUpperLine = 24;   // relative to MeasureLimitLines
constexpr int LimitLowerLine = 3232; // relative to MeasureLimitLines

// Relative to the recorder's and the player's parts.
constexpr int RecorderFilePrefix = 44; // stored string
constexpr int PlayerFolder = 12;       // stored string

// Relative to the EMI region.
constexpr int EmiMeasurement = 624;
constexpr int EmiAntennaLine = EmiMeasurement + 8;
constexpr int EmiLimitPart = EmiMeasurement + 3216;
constexpr int EmiDetectorLines = EmiLimitPart + 8; // 3 lines, LimitLineSize apart
constexpr int EmiDetectorLineCount = 3;
constexpr int EmiScanConfiguration = EmiMeasurement + 12848;
constexpr int EmiScanStandardName = EmiScanConfiguration; // stored string
constexpr int EmiScanSelectedSegment = EmiScanConfiguration + 304;
constexpr int EmiScanSegmentCount = EmiScanConfiguration + 308;
constexpr int EmiScanSegments = EmiScanConfiguration + 312; // 80 bytes each
constexpr int EmiScanSegmentSize = 80;
constexpr int EmiScanSegmentCapacity = 100;
constexpr int EmiSearchConfiguration = EmiMeasurement + 21160;
constexpr int EmiMeterConfiguration = EmiMeasurement + 21232;

// A limit line: int32 point count, int32 selected row, then 100 points.
constexpr int LimitLineSize = 3208;
constexpr int LimitLinePoints = 8;
constexpr int LimitPointSize = 32;
constexpr int LimitLineCapacity = 100;
// Relative to a point.
constexpr int LimitPointZeroSpan = 0;
constexpr int LimitPointUpper = 1;
constexpr int LimitPointNumber = 4;
constexpr int LimitPointFreq = 8;
constexpr int LimitPointLevel = 16;
constexpr int LimitPointRefFreq = 24;

} // namespace UserParamLayout
