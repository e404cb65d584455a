/*
 * Gives compile-time names to the 64-bit keys under which the catalogue stores its SCPI texts. A
 * caller passes a constant to scpiCommand(), which returns the text to send, or an empty string
 * when the catalogue holds none for that key. The constants hold no text or state, so
 * loadScpiCatalogue() and then loadScpiProfile() must have run before a lookup gives the full
 * result. Family, query form and neighbouring codes follow habits with exceptions, so a code has
 * to be taken by name and not worked out from another one. Namespace-scope constexpr values have
 * internal linkage, so many source files can include the header without clashing definitions.
 */
#pragma once

#include <QtGlobal>

// The name of every instrument command the program sends, by its catalogue
// code (high byte = family). The catalogue (scpicatalogue.cpp) maps each to its
// SCPI text; everything else names a command by these constants. A name spells
// the command's long form without its optional nodes, "Query" for its "?" form.
namespace ScpiCode {

// Core settings: their texts come from the instrument profile file alone.
constexpr quint64 FreqCenter = 0x1100;
// In this group a query is its setting's code plus one, 0x1100 and 0x1101 here, but that is no
// general rule. MmemoryStoreQuickSave is 0x2211, and 0x2212 is another setting,
// MmemoryStoreQuickSaveType.
constexpr quint64 FreqCenterQuery = 0x1101;
// Two constants with the same value would still compile, yet a QMap keeps one text per key, so
// both names would then return whichever text was stored last. A new command needs a value that is
// unused in the whole namespace, not just in its own group.
constexpr quint64 FreqStart = 0x1102;
constexpr quint64 FreqStartQuery = 0x1103;
constexpr quint64 FreqStop = 0x1104;
constexpr quint64 FreqStopQuery = 0x1105;
// When the profile file lacks the key for a core setting, its text is empty, and so is the query
// made from it. Code that builds a command from a core text has to expect an empty string.
constexpr quint64 Span = 0x1200;
constexpr quint64 SpanQuery = 0x1201;
// The core settings are listed by subject, not by value: 0x130c stands before 0x1302. These codes
// are left out of the 0x13 group further down, so both places have to be checked before a number
// in that family is taken.
constexpr quint64 RefLevel = 0x130c;
constexpr quint64 RefLevelQuery = 0x130d;
constexpr quint64 Attenuation = 0x1302;
constexpr quint64 AttenuationQuery = 0x1303;
// Automatic attenuation is a core setting, but the comparable BwidthAuto (0x1502) and
// SweepTimeAuto (0x1602) are listed with their families. The profile therefore replaces the text
// of this one and leaves theirs to the built-in table.
constexpr quint64 AttenuationAuto = 0x1304;
constexpr quint64 AttenuationAutoQuery = 0x1305;
// Takes the first two codes of family 0x15. The bandwidth group further down therefore starts at
// 0x1502.
constexpr quint64 Rbw = 0x1500;
constexpr quint64 RbwQuery = 0x1501;
constexpr quint64 SweepTime = 0x1600;
constexpr quint64 SweepTimeQuery = 0x1601;
// The two trace data queries of the profile file ("CmdOne", "CmdTwo").
constexpr quint64 TraceDataCmdOneQuery = 0x1902;
// Not adjacent to the first trace query: 0x1903 to 0x190e lie between them and belong to other
// trace commands. Stepping from 0x1902 by one would give TraceReadyQuery.
constexpr quint64 TraceDataCmdTwoQuery = 0x190f;

// 0x10: common commands, calibration and device versions
constexpr quint64 Cls = 0x1000;
// Setting and query sit on odd and even codes here, 0x1001 and 0x1002, the reverse of FreqCenter
// and its query. The lowest bit therefore does not tell whether a code is a query.
constexpr quint64 Ese = 0x1001;
constexpr quint64 EseQuery = 0x1002;
// Under IEEE 488.2, reading the event status register also clears it, so a second read does not
// show the same events again.
constexpr quint64 EsrQuery = 0x1003;
constexpr quint64 IdnQuery = 0x1004;
constexpr quint64 Opc = 0x1005;
// In IEEE 488.2 the two forms act differently: the plain command sets a status bit once pending
// operations finish, while the query puts a 1 in the output queue at that point. One cannot simply
// replace the other when waiting.
constexpr quint64 OpcQuery = 0x1006;
constexpr quint64 Rst = 0x1007;
constexpr quint64 Sre = 0x1008;
constexpr quint64 SreQuery = 0x1009;
// Unlike the event status register, the status byte is not cleared by this query under IEEE 488.2.
constexpr quint64 StbQuery = 0x100a;
// The sequence steps from 0x100a to 0x100c; no constant here has the value 0x100b. Codes are fixed
// keys, so closing such a step by renumbering would change which text each later name finds.
constexpr quint64 Wai = 0x100c;
constexpr quint64 Factcal = 0x100d;
constexpr quint64 VerQuery = 0x100e;
constexpr quint64 Factprecal = 0x1010;
constexpr quint64 CalibrationNine = 0x1011;
constexpr quint64 CalibrationNineQuery = 0x1012;
constexpr quint64 CalibrationTwenty = 0x1013;
constexpr quint64 CalibrationTwentyQuery = 0x1014;
constexpr quint64 Clear = 0x1015;
constexpr quint64 DeviceSelfVer = 0x1016;
constexpr quint64 Tgcal = 0x1017;
constexpr quint64 CalQuery = 0x1018;
// A separate key from CalibrationAll (0x2117) in the system family, despite the similar name. Each
// finds its own catalogue entry.
constexpr quint64 Calibrateall = 0x1019;
// The query has the lower code in this pair, 0x101a, and the plain form follows at 0x101b. Adding
// one to the plain form gives OdnQuery instead.
constexpr quint64 DeviceSelfHardVerQuery = 0x101a;
constexpr quint64 DeviceSelfHardVer = 0x101b;
constexpr quint64 OdnQuery = 0x101c;

// 0x11: frequency: centre step, X-axis offset, frequency reference, X-axis spacing
constexpr quint64 SenseFrequencyCenterStepIncrement = 0x1106;
// The step has two pairs of keys: this one with Increment in the name, at 0x1106 and 0x1107, and
// SenseFrequencyCenterStep at 0x1110 and 0x1111. A family text given for one pair does not affect
// the other.
constexpr quint64 SenseFrequencyCenterStepIncrementQuery = 0x1107;
constexpr quint64 FrequencyCenterStepAuto = 0x1108;
constexpr quint64 FrequencyCenterStepAutoQuery = 0x1109;
constexpr quint64 DisplayWindowTraceXOffset = 0x110a;
constexpr quint64 DisplayWindowTraceXOffsetQuery = 0x110b;
constexpr quint64 FrequencyReference = 0x110c;
constexpr quint64 FrequencyReferenceQuery = 0x110d;
constexpr quint64 DisplayWindowXSpacing = 0x110e;
constexpr quint64 DisplayWindowXSpacingQuery = 0x110f;
// Codes count in hexadecimal, so 0x110f is followed by 0x1110. Family 0x11 still owns it, since
// 0x1110 >> 8 is 0x11.
constexpr quint64 SenseFrequencyCenterStep = 0x1110;
constexpr quint64 SenseFrequencyCenterStepQuery = 0x1111;

// 0x12: span
constexpr quint64 FrequencySpanFull = 0x1202;
// The span presets take consecutive codes with no query between them. A query for one of them
// would need a new number, because the next value already names another command.
constexpr quint64 FrequencySpanZero = 0x1203;
constexpr quint64 FrequencySpanPrevious = 0x1204;

// 0x13: amplitude: unit, scale per division, Y-axis spacing, reference-level offset,

// preamplifier, test attenuation
constexpr quint64 UnitPower = 0x1300;
constexpr quint64 UnitPowerQuery = 0x1301;
// Starts after the core attenuation codes 0x1302 to 0x1305, which belong to the same family but
// are declared at the top.
constexpr quint64 DisplayWindowTraceYPdivision = 0x1306;
constexpr quint64 DisplayWindowTraceYPdivisionQuery = 0x1307;
constexpr quint64 DisplayWindowYSpacing = 0x1308;
constexpr quint64 DisplayWindowYSpacingQuery = 0x1309;
constexpr quint64 DisplayWindowYRlevelOffset = 0x130a;
constexpr quint64 DisplayWindowYRlevelOffsetQuery = 0x130b;
// Follows 0x130b directly because 0x130c and 0x130d are the core reference level pair.
constexpr quint64 PowerGainAuto = 0x130e;
constexpr quint64 PowerGainAutoQuery = 0x130f;
constexpr quint64 PowerTestAttenuation = 0x1310;

// 0x14: auto-tune and ADC overflow
constexpr quint64 CalculateTuneAuto = 0x1400;
constexpr quint64 CalculateTuneAutoQuery = 0x1401;
// Has only a query form: the overflow state is read, and no constant here sets it.
constexpr quint64 CalculateAdcOverflowQuery = 0x1402;

// 0x15: bandwidth: RBW auto and step mode, VBW, test bandwidth, EMC bandwidth
constexpr quint64 BwidthAuto = 0x1502;
constexpr quint64 BwidthAutoQuery = 0x1503;
// Selects how the bandwidth steps, under its own key; the bandwidth value itself is the core
// constant Rbw (0x1500).
constexpr quint64 BwidthStepMode = 0x1504;
constexpr quint64 BwidthStepModeQuery = 0x1505;
constexpr quint64 BwidthVideo = 0x1506;
constexpr quint64 BwidthVideoQuery = 0x1507;
constexpr quint64 BwidthVideoAuto = 0x1508;
constexpr quint64 BwidthVideoAutoQuery = 0x1509;
constexpr quint64 Testbw = 0x150a;
constexpr quint64 TestbwQuery = 0x150b;
constexpr quint64 TestbwState = 0x150c;
constexpr quint64 TestbwStateQuery = 0x150d;
// No constant has 0x150e, so from here the settings fall on odd codes. The query carries into the
// next hexadecimal digit: 0x150f + 1 = 0x1510.
constexpr quint64 BwidthEmc = 0x150f;
constexpr quint64 BwidthEmcQuery = 0x1510;
constexpr quint64 BwidthEmcState = 0x1511;
constexpr quint64 BwidthEmcStateQuery = 0x1512;

// 0x16: sweep: time auto and accuracy, continuous sweep, sweep points
constexpr quint64 SweepTimeAuto = 0x1602;
constexpr quint64 SweepTimeAutoQuery = 0x1603;
// Continuous sweep is one key for both on and off, so the wanted state has to be supplied along
// with the text.
constexpr quint64 Continuous = 0x1604;
constexpr quint64 ContinuousQuery = 0x1605;
constexpr quint64 SweepPoints = 0x1606;
constexpr quint64 SweepPointsQuery = 0x1607;
constexpr quint64 SweepTimeAccurate = 0x1608;
constexpr quint64 SweepTimeAccurateQuery = 0x1609;

// 0x18: measurement selection and pass/fail (window and limit lines)
constexpr quint64 ConfigureSatime = 0x1800;
constexpr quint64 ConfigureAcpower = 0x1801;
constexpr quint64 ConfigureChpower = 0x1802;
constexpr quint64 ConfigureObwidth = 0x1803;
constexpr quint64 ConfigureDisc = 0x1804;
constexpr quint64 ConfigureEmc = 0x1805;
constexpr quint64 ConfigureSanalyzer = 0x1806;
// The seven measurement selections, 0x1800 to 0x1806, share this one query. None of them has its
// own, and adding one to a selection gives the next selection: 0x1801 + 1 is ConfigureChpower.
constexpr quint64 ConfigureQuery = 0x1807;
constexpr quint64 PassfailWindowState = 0x1808;
constexpr quint64 PassfailWindowStateQuery = 0x1809;
constexpr quint64 PassfailWindowAmplitudeState = 0x180a;
constexpr quint64 PassfailWindowAmplitudeStateQuery = 0x180b;
constexpr quint64 PassfailWindowFrequencyState = 0x180c;
constexpr quint64 PassfailWindowFrequencyStateQuery = 0x180d;
constexpr quint64 PassfailWindowAmplitudeUpper = 0x180e;
constexpr quint64 PassfailWindowAmplitudeUpperQuery = 0x180f;
constexpr quint64 PassfailWindowAmplitudeLower = 0x1810;
constexpr quint64 PassfailWindowAmplitudeLowerQuery = 0x1811;
constexpr quint64 PassfailWindowFrequencyStart = 0x1812;
constexpr quint64 PassfailWindowFrequencyStartQuery = 0x1813;
constexpr quint64 PassfailWindowFrequencyEnd = 0x1814;
constexpr quint64 PassfailWindowFrequencyEndQuery = 0x1815;
constexpr quint64 PassfailWindowSweepState = 0x1816;
constexpr quint64 PassfailWindowSweepStateQuery = 0x1817;
// Read-only, like its limit-line counterpart PassfailLinelimitMarkerStateQuery (0x183e); neither
// has a setting form here.
constexpr quint64 PassfailWindowMarkerStateQuery = 0x1818;
// The limit-line codes begin at 0x1828, well after the last window code 0x1818. The values between
// have no names here, so scanning this range number by number would meet codes without a constant.
constexpr quint64 PassfailLinelimitState = 0x1828;
constexpr quint64 PassfailLinelimitStateQuery = 0x1829;
constexpr quint64 PassfailLinelimitUpperState = 0x182a;
constexpr quint64 PassfailLinelimitUpperStateQuery = 0x182b;
constexpr quint64 PassfailLinelimitLowerState = 0x182c;
constexpr quint64 PassfailLinelimitLowerStateQuery = 0x182d;
constexpr quint64 PassfailLinelimitXOffset = 0x182e;
constexpr quint64 PassfailLinelimitXOffsetQuery = 0x182f;
constexpr quint64 PassfailLinelimitYOffset = 0x1830;
constexpr quint64 PassfailLinelimitYOffsetQuery = 0x1831;
// The upper-line point commands run from 0x1832 to 0x1837 and the lower-line ones repeat them six
// codes higher: 0x1832 + 6 = 0x1838 for the X value, 0x1837 + 6 = 0x183d for the clear.
constexpr quint64 PassfailLinelimitUpperPointX = 0x1832;
constexpr quint64 PassfailLinelimitUpperPointXQuery = 0x1833;
constexpr quint64 PassfailLinelimitUpperPointY = 0x1834;
constexpr quint64 PassfailLinelimitUpperPointYQuery = 0x1835;
constexpr quint64 PassfailLinelimitUpperPointDelete = 0x1836;
constexpr quint64 PassfailLinelimitUpperClear = 0x1837;
constexpr quint64 PassfailLinelimitLowerPointX = 0x1838;
constexpr quint64 PassfailLinelimitLowerPointXQuery = 0x1839;
constexpr quint64 PassfailLinelimitLowerPointY = 0x183a;
constexpr quint64 PassfailLinelimitLowerPointYQuery = 0x183b;
constexpr quint64 PassfailLinelimitLowerPointDelete = 0x183c;
constexpr quint64 PassfailLinelimitLowerClear = 0x183d;
constexpr quint64 PassfailLinelimitMarkerStateQuery = 0x183e;
// The two add commands stand outside the six-code spacing of the other point commands. Upper is
// 0x183f and lower is 0x1840, so adding six here would leave the named codes altogether.
constexpr quint64 PassfailLinelimitUpperAdd = 0x183f;
constexpr quint64 PassfailLinelimitLowerAdd = 0x1840;

// 0x19: trace: mode, readiness, points, trace math, socket data, averaging, demodulation data
constexpr quint64 TraceMode = 0x1900;
constexpr quint64 TraceModeQuery = 0x1901;
// 0x1902 is skipped because it is the first core trace data query.
constexpr quint64 TraceReadyQuery = 0x1903;
constexpr quint64 TracePointsQuery = 0x1904;
// The trace math operations are plain actions without queries, one code for each combination of
// traces. The traces involved are fixed by the constant chosen.
constexpr quint64 DisplayWindowTraceMath1exchang2 = 0x1905;
constexpr quint64 DisplayWindowTraceMath2dl2 = 0x1906;
constexpr quint64 DisplayWindowTraceMath2exchang3 = 0x1907;
constexpr quint64 DisplayWindowTraceMath1to3 = 0x1908;
constexpr quint64 DisplayWindowTraceMath2to3 = 0x1909;
constexpr quint64 TraceSockdataQuery = 0x190a;
constexpr quint64 Average = 0x190b;
constexpr quint64 AverageQuery = 0x190c;
constexpr quint64 AverageCount = 0x190d;
constexpr quint64 AverageCountQuery = 0x190e;
// Filed under the trace family although it reads demodulation data. Code that picks out
// demodulation commands by the high bytes 0x25 and 0x26 would miss 0x1910, while DemodDataReset
// (0x2604) would be found.
constexpr quint64 DemodDataQuery = 0x1910;

// 0x1a: detector
constexpr quint64 TraceDetector = 0x1a00;
constexpr quint64 TraceDetectorQuery = 0x1a01;
// Reads a list, whereas TraceDetectorQuery reads the detector setting; the two replies need
// different parsing.
constexpr quint64 DetectorListQuery = 0x1a02;

// 0x1b: display
constexpr quint64 DisplayMenuState = 0x1b00;
constexpr quint64 DisplayMenuStateQuery = 0x1b01;
constexpr quint64 DisplayFormatZoom = 0x1b02;
constexpr quint64 DisplayFormatZoomQuery = 0x1b03;
constexpr quint64 DisplayWindowYDline = 0x1b04;
constexpr quint64 DisplayWindowYDlineQuery = 0x1b05;
constexpr quint64 DisplayWindowYDlineState = 0x1b06;
constexpr quint64 DisplayWindowYDlineStateQuery = 0x1b07;
constexpr quint64 DisplayWindowYGauge = 0x1b08;
constexpr quint64 DisplayWindowYGaugeQuery = 0x1b09;
// No constant has 0x1b0a or 0x1b0b, so this pair starts at 0x1b0c.
constexpr quint64 DisplayWindowLabel = 0x1b0c;
constexpr quint64 DisplayWindowLabelQuery = 0x1b0d;
constexpr quint64 DisplayWindowHideState = 0x1b0e;
constexpr quint64 DisplayWindowHideStateQuery = 0x1b0f;
constexpr quint64 DisplayWindowHideTime = 0x1b10;
constexpr quint64 DisplayWindowHideTimeQuery = 0x1b11;
// Distinct from DisplayBrightness (0x2102) in the system family. Both have a setting and a query,
// so a write through one name should be read back through the query of the same name.
constexpr quint64 DisplayWindowScreenBrightness = 0x1b12;
constexpr quint64 DisplayWindowScreenBrightnessQuery = 0x1b13;
constexpr quint64 DisplayWindowScreenSleepState = 0x1b14;
constexpr quint64 DisplayWindowScreenSleepStateQuery = 0x1b15;
constexpr quint64 DisplayWindowScreenTime = 0x1b16;
constexpr quint64 DisplayWindowScreenTimeQuery = 0x1b17;

// 0x1c: adjacent-channel power, channel power and occupied bandwidth
constexpr quint64 AcpowerBandwidthIntegration = 0x1c00;
constexpr quint64 AcpowerBandwidthIntegrationQuery = 0x1c01;
constexpr quint64 AcpowerBandwidthAchannelCount = 0x1c02;
constexpr quint64 AcpowerBandwidthAchannelCountQuery = 0x1c03;
constexpr quint64 AcpowerCspacing = 0x1c04;
constexpr quint64 AcpowerCspacingQuery = 0x1c05;
constexpr quint64 ChpowerFrequencySpan = 0x1c06;
constexpr quint64 ChpowerFrequencySpanQuery = 0x1c07;
constexpr quint64 ObwidthPercent = 0x1c08;
constexpr quint64 ObwidthPercentQuery = 0x1c09;
constexpr quint64 ObwidthFrequencySpan = 0x1c0a;
constexpr quint64 ObwidthFrequencySpanQuery = 0x1c0b;
// From here to 0x1c13 the family holds queries only, giving measured results, while the codes
// before it set the measurement up. The measurement itself is selected by the Configure constants
// in family 0x18.
constexpr quint64 FetchAcpowerMainQuery = 0x1c0c;
constexpr quint64 FetchAcpowerQuery = 0x1c0d;
constexpr quint64 FetchAcpowerLowerQuery = 0x1c0e;
constexpr quint64 FetchAcpowerUpperQuery = 0x1c0f;
constexpr quint64 FetchChpowerPowerQuery = 0x1c10;
constexpr quint64 FetchObwidthBandwidthQuery = 0x1c11;
constexpr quint64 ObwidthFrequencyStartQuery = 0x1c12;
constexpr quint64 ObwidthFrequencyStopQuery = 0x1c13;

// 0x1d: markers
constexpr quint64 CalculateFreqmarkersAoff = 0x1d00;
constexpr quint64 CalculateMarkerMode = 0x1d01;
constexpr quint64 CalculateMarkerModeQuery = 0x1d02;
constexpr quint64 CalculateMarkerTrace = 0x1d03;
constexpr quint64 CalculateMarkerTraceQuery = 0x1d04;
// Jumps from 0x1d04 to 0x1d09; the numbers between have no names here.
constexpr quint64 CalculateMarkerX = 0x1d09;
constexpr quint64 CalculateMarkerXQuery = 0x1d0a;
// A marker's Y value can only be read through these constants. Its position is set through
// CalculateMarkerX, and the two delta values that follow are likewise queries only.
constexpr quint64 CalculateMarkerYQuery = 0x1d0b;
constexpr quint64 CalculateMarkerDeltaXQuery = 0x1d0c;
constexpr quint64 CalculateMarkerDeltaYQuery = 0x1d0d;
constexpr quint64 CalculateFreqmarkersTableState = 0x1d0e;
constexpr quint64 CalculateFreqmarkersTableStateQuery = 0x1d0f;

// 0x1e: marker functions: frequency counter, marker noise, N dB bandwidth
constexpr quint64 CalculateMarkerFunctionAoff = 0x1e00;
constexpr quint64 CalculateMarkerFcount = 0x1e01;
constexpr quint64 CalculateMarkerFcountQuery = 0x1e02;
constexpr quint64 CalculateMarkerFcountXQuery = 0x1e03;
constexpr quint64 CalculateMarkerFcountResolution = 0x1e04;
constexpr quint64 CalculateMarkerFcountResolutionQuery = 0x1e05;
constexpr quint64 CalculateMarkerPhnoise = 0x1e06;
constexpr quint64 CalculateMarkerPhnoiseQuery = 0x1e07;
constexpr quint64 CalculateMarkerPhnoiseYQuery = 0x1e08;
// Follows 0x1e08 after a step over four values. The bandwidth function has its switch at 0x1e0d,
// its N dB value at 0x1e0f and its result at 0x1e11, the last as a query only.
constexpr quint64 CalculateBandwidth = 0x1e0d;
constexpr quint64 CalculateBandwidthQuery = 0x1e0e;
constexpr quint64 CalculateBandwidthNdb = 0x1e0f;
constexpr quint64 CalculateBandwidthNdbQuery = 0x1e10;
constexpr quint64 CalculateBandwidthResultQuery = 0x1e11;

// 0x1f: marker to centre, step, start, stop, reference level and span
constexpr quint64 CalculateMarkerCenter = 0x1f00;
// The commands of this family copy a marker value into another setting and have no queries. To see
// the effect, the target setting is read, for example FreqCenterQuery after CalculateMarkerCenter.
constexpr quint64 CalculateMarkerStep = 0x1f01;
constexpr quint64 CalculateMarkerStart = 0x1f02;
constexpr quint64 CalculateMarkerStop = 0x1f03;
constexpr quint64 CalculateMarkerRlevel = 0x1f04;
constexpr quint64 CalculateMarkerDeltaSpan = 0x1f05;
constexpr quint64 CalculateMarkerDeltaCenter = 0x1f06;

// 0x20: peak search and peak list
constexpr quint64 CalculateMarkerMaximum = 0x2000;
constexpr quint64 CalculateMarkerMaximumLeft = 0x2001;
constexpr quint64 CalculateMarkerMaximumRight = 0x2002;
constexpr quint64 CalculateMarkerMaximumNext = 0x2003;
constexpr quint64 CalculateMarkerMinimum = 0x2004;
// The searches before this one are single actions, but this has a query at 0x2006, so it holds a
// state that can be read back.
constexpr quint64 CalculateMarkerCpeak = 0x2005;
constexpr quint64 CalculateMarkerCpeakQuery = 0x2006;
constexpr quint64 CalculateTracePeakMode = 0x2007;
constexpr quint64 CalculateTracePeakModeQuery = 0x2008;
constexpr quint64 CalculateTracePeakExcursion = 0x2009;
constexpr quint64 CalculateTracePeakExcursionQuery = 0x200a;
constexpr quint64 CalculateTracePeakListSort = 0x200b;
constexpr quint64 CalculateTracePeakListSortQuery = 0x200c;
constexpr quint64 CalculateTracePeakList = 0x200d;
constexpr quint64 CalculateTracePeakListQuery = 0x200e;
// A second read form beside CalculateTracePeakListQuery (0x200e). The two differ by one code but
// have separate texts.
constexpr quint64 CalculateTracePeakListValueQuery = 0x200f;
constexpr quint64 CalculateMarkerPeakpeak = 0x2010;

// 0x21: system: language, display, RF channel mode, clock, power-on and preset, calibration,

// LAN, touch, auto shut-down
constexpr quint64 SystemLanguage = 0x2100;
constexpr quint64 SystemLanguageQuery = 0x2101;
constexpr quint64 DisplayBrightness = 0x2102;
constexpr quint64 DisplayBrightnessQuery = 0x2103;
constexpr quint64 DisplayEnable = 0x2104;
constexpr quint64 DisplayEnableQuery = 0x2105;
// Sets the channel mode, not the operating mode, which is SystemMode (0x2400) in a family of its
// own.
constexpr quint64 SystemChannelMode = 0x2106;
constexpr quint64 SystemChannelModeQuery = 0x2107;
constexpr quint64 DisplayAnnotationClock = 0x2108;
constexpr quint64 DisplayAnnotationClockQuery = 0x2109;
constexpr quint64 SystemDate = 0x210a;
constexpr quint64 SystemDateQuery = 0x210b;
constexpr quint64 SystemTime = 0x210c;
constexpr quint64 SystemTimeQuery = 0x210d;
constexpr quint64 DisplayAnnotationClockDateFormat = 0x210e;
constexpr quint64 DisplayAnnotationClockDateFormatQuery = 0x210f;
// The spelling is part of the identifier and has to be used as it stands. A corrected spelling
// would not compile unless every use changed with it; the catalogue key 0x2110 would be
// unaffected.
constexpr quint64 SystemConfigureInfomationQuery = 0x2110;
constexpr quint64 SystemConfigureMessageQuery = 0x2111;
constexpr quint64 SystemPonType = 0x2112;
constexpr quint64 SystemPonTypeQuery = 0x2113;
constexpr quint64 SystemPresetType = 0x2114;
constexpr quint64 SystemPresetTypeQuery = 0x2115;
constexpr quint64 SystemPresetSave = 0x2116;
constexpr quint64 CalibrationAll = 0x2117;
constexpr quint64 CalibrationAllQuery = 0x2118;
constexpr quint64 CalibrationRestore = 0x2119;
constexpr quint64 SystemCommunicateLanIpAddress = 0x211a;
constexpr quint64 SystemCommunicateLanIpAddressQuery = 0x211b;
constexpr quint64 SystemCommunicateLanMask = 0x211c;
constexpr quint64 SystemCommunicateLanMaskQuery = 0x211d;
constexpr quint64 SystemCommunicateLanGate = 0x211e;
constexpr quint64 SystemCommunicateLanGateQuery = 0x211f;
constexpr quint64 SystemCommunicateLanDhcp = 0x2120;
constexpr quint64 SystemCommunicateLanDhcpQuery = 0x2121;
constexpr quint64 SystemConfigureFirmwareupdate = 0x2122;
// The host address and port have no queries here, unlike the instrument's own LAN settings above,
// so a value written through them cannot be read back by a matching constant.
constexpr quint64 SystemCommunicateHostIp = 0x2123;
constexpr quint64 SystemCommunicateHostPort = 0x2124;
constexpr quint64 SystemTouchOn = 0x2125;
constexpr quint64 SystemTouchOnQuery = 0x2126;
constexpr quint64 SystemAutoShutdownOn = 0x2127;
constexpr quint64 SystemAutoShutdownOnQuery = 0x2128;
constexpr quint64 SystemAutoShutdownTime = 0x2129;
// The query is 0x2130, not 0x212a: the numbering passes from 0x2129 as if it were decimal. Adding
// one to SystemAutoShutdownTime therefore gives a code that no constant names.
constexpr quint64 SystemAutoShutdownTimeQuery = 0x2130;

// 0x22: mass memory
constexpr quint64 MmemoryCatalogQuery = 0x2200;
constexpr quint64 MmemoryDiskInformationQuery = 0x2201;
constexpr quint64 MmemoryStoreState = 0x2202;
constexpr quint64 MmemoryStoreTrace = 0x2203;
constexpr quint64 MmemoryStoreScreen = 0x2204;
constexpr quint64 MmemoryLoadTrace = 0x2205;
constexpr quint64 MmemoryLoadScreen = 0x2206;
constexpr quint64 MmemoryDeleteTrace = 0x2207;
// Deletion puts the single item before the "all" form, 0x2207 before 0x2209. The copy commands do
// the opposite, 0x220d for all traces and 0x220e for one, so an offset carried over from one set
// to the other picks the wrong scope.
constexpr quint64 MmemoryDeleteScreen = 0x2208;
constexpr quint64 MmemoryDeleteTraceAll = 0x2209;
constexpr quint64 MmemoryDeleteScreenAll = 0x220a;
constexpr quint64 MmemoryDeleteAll = 0x220b;
constexpr quint64 MmemoryCopyAll = 0x220c;
constexpr quint64 MmemoryCopyTraceAll = 0x220d;
constexpr quint64 MmemoryCopyTrace = 0x220e;
constexpr quint64 MmemoryCopyScreenAll = 0x220f;
constexpr quint64 MmemoryCopyScreen = 0x2210;
constexpr quint64 MmemoryStoreQuickSave = 0x2211;
constexpr quint64 MmemoryStoreQuickSaveType = 0x2212;
constexpr quint64 MmemoryStoreQuickSaveTypeQuery = 0x2213;
// Screen comes before trace here, 0x2214 and 0x2215, while the Mmemory store commands have trace
// at 0x2203 and screen at 0x2204.
constexpr quint64 UdiskStoreScreen = 0x2214;
constexpr quint64 UdiskStoreTrace = 0x2215;
constexpr quint64 MmemoryStorage = 0x2216;
constexpr quint64 MmemoryStorageQuery = 0x2217;
constexpr quint64 MmemoryStoreLimitline = 0x2218;
constexpr quint64 MmemoryLoadLimitline = 0x2219;

// 0x23: source and tracking generator
constexpr quint64 OutputTrack = 0x2300;
constexpr quint64 OutputTrackQuery = 0x2301;
constexpr quint64 SourcePowerTrack = 0x2302;
constexpr quint64 SourcePowerTrackQuery = 0x2303;
constexpr quint64 CalculateNtdataNormalizeOn = 0x2304;
constexpr quint64 CalculateNtdataNormalizeOnQuery = 0x2305;
// A plain action, separate from the on/off setting and its query at 0x2304 and 0x2305.
constexpr quint64 CalculateNtdataNormalize = 0x2306;
constexpr quint64 CalculateNetmeasureRlevel = 0x2307;
constexpr quint64 CalculateNetmeasureRlevelQuery = 0x2308;
constexpr quint64 CalculateNetmeasurePosition = 0x2309;
constexpr quint64 CalculateNetmeasurePositionQuery = 0x230a;
// Its own switch with its own query, not an alias of OutputTrack (0x2300).
constexpr quint64 Output = 0x230b;
constexpr quint64 OutputQuery = 0x230c;
constexpr quint64 SourceFrequency = 0x230d;
constexpr quint64 SourceFrequencyQuery = 0x230e;
constexpr quint64 SourceOutputPower = 0x230f;
constexpr quint64 SourceOutputPowerQuery = 0x2310;
constexpr quint64 SourceCw = 0x2313;
constexpr quint64 SourceCwQuery = 0x2314;
constexpr quint64 SourceCwFrequency = 0x2315;
constexpr quint64 SourceCwFrequencyQuery = 0x2316;

// 0x24: system mode
constexpr quint64 SystemMode = 0x2400;
// The family consists of this pair alone.
constexpr quint64 SystemModeQuery = 0x2401;

// 0x25: demodulation and speaker
constexpr quint64 DemodState = 0x2500;
constexpr quint64 DemodStateQuery = 0x2501;
constexpr quint64 SystemSpeakerVolume = 0x2502;
constexpr quint64 SystemSpeakerVolumeQuery = 0x2503;
constexpr quint64 DemodMode = 0x2504;
constexpr quint64 DemodModeQuery = 0x2505;
constexpr quint64 DemodFrequency = 0x2506;
constexpr quint64 DemodFrequencyQuery = 0x2507;
// The AM settings fill 0x2508 to 0x250f and the FM settings repeat them eight codes higher. For
// example, DemodAmIfbw is 0x250c and 0x250c + 8 = 0x2514 is DemodFmIfbw.
constexpr quint64 DemodAmState = 0x2508;
constexpr quint64 DemodAmStateQuery = 0x2509;
constexpr quint64 DemodAmFrequency = 0x250a;
constexpr quint64 DemodAmFrequencyQuery = 0x250b;
constexpr quint64 DemodAmIfbw = 0x250c;
constexpr quint64 DemodAmIfbwQuery = 0x250d;
constexpr quint64 DemodAmIfbwAuto = 0x250e;
constexpr quint64 DemodAmIfbwAutoQuery = 0x250f;
constexpr quint64 DemodFmState = 0x2510;
constexpr quint64 DemodFmStateQuery = 0x2511;
constexpr quint64 DemodFmFrequency = 0x2512;
constexpr quint64 DemodFmFrequencyQuery = 0x2513;
constexpr quint64 DemodFmIfbw = 0x2514;
constexpr quint64 DemodFmIfbwQuery = 0x2515;
constexpr quint64 DemodFmIfbwAuto = 0x2516;
constexpr quint64 DemodFmIfbwAutoQuery = 0x2517;

// 0x26: modulation mode and demodulation results
constexpr quint64 ModulationMode = 0x2600;
constexpr quint64 ModulationModeQuery = 0x2601;
constexpr quint64 DemodAmplitudeQuery = 0x2602;
constexpr quint64 DemodSinadQuery = 0x2603;
// Ends the family with a plain action; the two constants before it only read results.
constexpr quint64 DemodDataReset = 0x2604;

// 0x30: device information and file transfer
constexpr quint64 DeviceSelfMac = 0x3006;
constexpr quint64 DeviceSelfMacQuery = 0x3007;
constexpr quint64 DeviceSelfType = 0x3008;
constexpr quint64 DeviceSelfTypeQuery = 0x3009;
constexpr quint64 DeviceSelfService = 0x300b;
constexpr quint64 FileSendUpdateMain = 0x300d;
constexpr quint64 FileSendSingle = 0x300e;
constexpr quint64 FileSendUpdateList = 0x300f;
// By the naming rule, a name without "Query" does not stand for a "?" form, even though the verb
// here is Get. A reply cannot be predicted from the "?" alone for such transfers.
constexpr quint64 FileGetSingle = 0x3010;
constexpr quint64 FileGetGdata = 0x3011;
constexpr quint64 DeviceSelfManufacturer = 0x3013;
constexpr quint64 DeviceSelfTempertureQuery = 0x3022;

// 0x40: signal commands
constexpr quint64 SignalSendCmd = 0x4001;
// The family starts at 0x4001, so no constant here has the low byte 0x00. Code should not assume
// that each family has a command at its first value.
constexpr quint64 SignalIscomSet = 0x4002;

// 0x50: EMI receiver
constexpr quint64 SenseEmiFrequencyMeter = 0x5000;
constexpr quint64 SenseEmiFrequencyMeterQuery = 0x5001;
constexpr quint64 SenseEmiMeterDwelltime = 0x5002;
constexpr quint64 SenseEmiMeterDwelltimeQuery = 0x5003;
constexpr quint64 SenseEmiMeterSingleState = 0x5004;
constexpr quint64 SenseEmiMeterSingleStateQuery = 0x5005;
constexpr quint64 SenseEmiScanSingleState = 0x5006;
constexpr quint64 SenseEmiScanSingleStateQuery = 0x5007;
constexpr quint64 SenseEmiMeterBandwidth = 0x5008;
constexpr quint64 SenseEmiMeterBandwidthQuery = 0x5009;
constexpr quint64 SenseEmiScanSingleCount = 0x500c;
constexpr quint64 SenseEmiScanSingleCountQuery = 0x500d;
constexpr quint64 SenseEmiCisprLoadfile = 0x500e;
constexpr quint64 SenseEmiCisprLoadfileQuery = 0x500f;
// Belongs to the EMI family by its code although its name lacks "Emi", so a search by name would
// miss it.
constexpr quint64 SenseRadiationMeasuer = 0x5010;
constexpr quint64 SenseRadiationMeasuerQuery = 0x5011;
constexpr quint64 SenseEmiMeasureStarer = 0x5012;
constexpr quint64 SenseEmiMeasureStarerQuery = 0x5013;
constexpr quint64 SenseEmiMeasureSequence = 0x5014;
constexpr quint64 SenseEmiMeasureSequenceQuery = 0x5015;
constexpr quint64 SenseEmiMeterDetectValueQuery = 0x5016;
constexpr quint64 SenseEmiMeterDetectMaxValueQuery = 0x5017;
constexpr quint64 SenseEmiMeterDetectResetMaxhold = 0x5018;
constexpr quint64 SenseEmiMeterDetectCloseAll = 0x5019;
constexpr quint64 SenseEmiMeterOn = 0x501a;
constexpr quint64 SenseEmiMeterOnQuery = 0x501b;
constexpr quint64 SenseEmiMeterDetect = 0x501c;
constexpr quint64 SenseEmiMeterDetectQuery = 0x501d;
constexpr quint64 SenseEmiMeterLimitOn = 0x501e;
constexpr quint64 SenseEmiMeterLimitOnQuery = 0x501f;
constexpr quint64 SenseEmiMeterLimitValue = 0x5020;
constexpr quint64 SenseEmiMeterLimitValueQuery = 0x5021;
// The signal list results alternate value and difference to the limit line of codes: 0x5022 is the
// peak value and 0x5023 its delta. Both are queries, so the next code here is another result, not
// the query of a setting.
constexpr quint64 SenseEmiSignallistPeakValueQuery = 0x5022;
constexpr quint64 SenseEmiSignallistPeakDeltaValueQuery = 0x5023;
constexpr quint64 SenseEmiSignallistQpeakValueQuery = 0x5024;
constexpr quint64 SenseEmiSignallistQpeakDeltaValueQuery = 0x5025;
constexpr quint64 SenseEmiSignallistRmsValueQuery = 0x5026;
constexpr quint64 SenseEmiSignallistRmsDeltaValueQuery = 0x5027;
constexpr quint64 SenseEmiMeasureSignal = 0x5028;
constexpr quint64 SenseEmiMeasureSignalQuery = 0x5029;
constexpr quint64 SenseEmiMeasureDetectOn = 0x502a;
constexpr quint64 SenseEmiMeasureDetectOnQuery = 0x502b;
constexpr quint64 SenseEmiMeasureDetectDwelltime = 0x502c;
constexpr quint64 SenseEmiMeasureDetectDwelltimeQuery = 0x502d;
constexpr quint64 SenseEmiSignallistMarkerAdd = 0x502e;
constexpr quint64 SenseEmiSignallistMarkerClean = 0x502f;
// The marker commands come for one entry and for all entries, and Clean is separate from Delete.
// 0x5031 cleans all marks, while 0x5034 is the delete form, so confusing them may remove list
// entries.
constexpr quint64 SenseEmiSignallistMarkerAll = 0x5030;
constexpr quint64 SenseEmiSignallistMarkerAllClean = 0x5031;
constexpr quint64 SenseEmiSignallistDelete = 0x5032;
constexpr quint64 SenseEmiSignallistDeleteAll = 0x5033;
constexpr quint64 SenseEmiSignallistMarkerAllDelete = 0x5034;
constexpr quint64 SenseEmiSignallistSort = 0x5035;
constexpr quint64 SenseEmiSignallistSortQuery = 0x5036;
constexpr quint64 SenseEmiSignallistSequence = 0x5037;
constexpr quint64 SenseEmiSignallistSequenceQuery = 0x5038;
constexpr quint64 SenseEmiScanSegmentDwelltime = 0x5039;
constexpr quint64 SenseEmiScanSegmentDwelltimeQuery = 0x503a;
// The resolution step comes before the resolution itself, which is at 0x5041 after the start and
// stop frequencies.
constexpr quint64 SenseEmiScanSegmentBandwidthResolutionStep = 0x503b;
constexpr quint64 SenseEmiScanSegmentBandwidthResolutionStepQuery = 0x503c;
constexpr quint64 SenseEmiScanSegmentFrequencyStart = 0x503d;
constexpr quint64 SenseEmiScanSegmentFrequencyStartQuery = 0x503e;
constexpr quint64 SenseEmiScanSegmentFrequencyStop = 0x503f;
constexpr quint64 SenseEmiScanSegmentFrequencyStopQuery = 0x5040;
constexpr quint64 SenseEmiScanSegmentBandwidthResolution = 0x5041;
constexpr quint64 SenseEmiScanSegmentBandwidthResolutionQuery = 0x5042;
constexpr quint64 SenseEmiScanSegmentPeakThreshold = 0x5043;
constexpr quint64 SenseEmiScanSegmentPeakThresholdQuery = 0x5044;
constexpr quint64 SenseEmiScanSegmentPeakOffset = 0x5045;
constexpr quint64 SenseEmiScanSegmentPeakOffsetQuery = 0x5046;
constexpr quint64 SenseEmiScanSegmentPeakNumber = 0x5047;
constexpr quint64 SenseEmiScanSegmentPeakNumberQuery = 0x5048;
constexpr quint64 SenseEmiSignallistCountQuery = 0x5049;
constexpr quint64 SenseEmiSignallistMarkerQuery = 0x504a;
constexpr quint64 SenseEmiSignallistTraeceIndexQuery = 0x504b;
constexpr quint64 SenseEmiSignallistMarkerXQuery = 0x504c;
constexpr quint64 SenseEmiSignallistMarkerYQuery = 0x504d;
// Resumes at 0x5056 after 0x504d; the values between have no names here.
constexpr quint64 EmiMeasureAntennaeFrequency = 0x5056;
constexpr quint64 EmiMeasureAntennaeFrequencyQuery = 0x5057;
constexpr quint64 EmiMeasureAntennaeGain = 0x5058;
constexpr quint64 EmiMeasureAntennaeGainQuery = 0x5059;
constexpr quint64 EmiMeasureAntennaeDelete = 0x505a;
constexpr quint64 EmiMeasureAntennaeGainClear = 0x505b;
constexpr quint64 EmiMeasureAntennaeGainAdd = 0x505c;
constexpr quint64 EmiMeasureAntennaeGainInsert = 0x505d;
constexpr quint64 EmiMeasureAntennaeGainParameterConfigQuery = 0x505e;
// Antenna file commands stay in the EMI family, not in the mass memory family 0x22, despite their
// Mmemory prefix.
constexpr quint64 MmemoryStoreAntennae = 0x505f;
constexpr quint64 MmemoryLoadAntennae = 0x5060;
constexpr quint64 MmemoryAntennaeGainFileConfigQuery = 0x5061;

// 0xb0: FFT data
constexpr quint64 FftDataQuery = 0xb004;
// Codes from 0x8000 up must stay unsigned until they are widened. Passed through a signed 16-bit
// type, 0xb004 (45060) becomes -20476 and then 0xffffffffffffb004 as a quint64, which matches no
// key.
constexpr quint64 FftTestdataQuery = 0xb005;

// 0xd0: device self state
constexpr quint64 DeviceSelfOn = 0xd000;
// On and off are two codes, and the state query at 0xd002 serves both.
constexpr quint64 DeviceSelfOff = 0xd001;
constexpr quint64 DeviceSelfStateQuery = 0xd002;

// 0xe0: trigger source, self test, virtual key, span compensation flag
constexpr quint64 TriggerSequenceSource = 0xe000;
constexpr quint64 TriggerSequenceSourceQuery = 0xe001;
constexpr quint64 TriggerSequenceSourceVideoPower = 0xe003;
constexpr quint64 TriggerSequenceSourceVideoPowerQuery = 0xe004;
// The self-test query is filed here and not with the common commands in family 0x10.
constexpr quint64 TestQuery = 0xe005;
constexpr quint64 VirtualKey = 0xe006;
constexpr quint64 SpanCompFlag = 0xe007;

// 0xf0: firmware update
constexpr quint64 UpdateBegin = 0xf000;
constexpr quint64 UpdateFile = 0xf001;
constexpr quint64 UpdateEnd = 0xf002;
constexpr quint64 UpdateCancel = 0xf003;
// Has the highest code, after end and cancel, so numeric order must not be taken as the order in
// which an update sends its commands.
constexpr quint64 UpdateCrc = 0xf004;

} // namespace ScpiCode
