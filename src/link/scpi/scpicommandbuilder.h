#pragma once

#include <QString>

class EMISignalSortVariant;
class SortVariant;

// Builders of finished SCPI command texts: a catalogue code, an argument and,
// for the instrument's numbered nodes (traces, markers, detectors, scan
// segments, antenna points, signal-list rows), a number put into the node.
// The result goes into a Content with code 0. Nothing here fails loudly: a
// missing catalogue entry or an index out of range gives an empty or partial
// text.

// Node patterns (case-sensitive): "TRAC" of "TRACe", "MARK" of "MARKer",
// "DETect", "METer", "SEGMent", "SIGNALList".
constexpr char scpiTraceNodePattern[] = "TRAC(?:E)?";
constexpr char scpiMarkerNodePattern[] = "MARK(?:ER)?";
constexpr char scpiDetectorNodePattern[] = "DET(?:ect)?";
constexpr char scpiMeterNodePattern[] = "MET(?:er)?";
constexpr char scpiSegmentNodePattern[] = "SEGM(?:ent)?";
constexpr char scpiSignalListNodePattern[] = "SIGNALL(?:ist)?";

// "<command> <value>".
QString scpiSetCommand(quint64 code, const QString &value);
// Puts number behind the match in every node of text that pattern matches.
QString insertScpiIndex(const QString &text, const QString &pattern, int number);
QString scpiCommandWithIndex(quint64 code, const QString &pattern, int number);
// As scpiCommandWithIndex; a profile text that carries its own argument keeps
// the rest of the matched node after the number.
QString scpiSetCommandWithIndex(quint64 code, const QString &pattern, int number);

// Keyword lists of the EMI receiver.
QString scpiEmiMeasureSignalCmd(int index);
QString scpiEmiSignalListSortCmd(const EMISignalSortVariant &sort);
QString scpiEmiSignalListSequenceCmd(const SortVariant &order);
QString scpiEmiMeasureSequenceCmd(const QString &displayName);

// Without a number.
QString scpiMarkerAllOffCmd();
QString scpiEmiSignalListMarkAllCmd();
QString scpiEmiSignalListUnmarkAllCmd();
QString scpiEmiSignalListDeleteMarkedCmd();
QString scpiEmiSignalListDeleteAllCmd();
QString scpiFreqReferenceCmd(const QString &value);
QString scpiFreqScaleSpacingCmd(const QString &value);
QString scpiFreqOffsetCmd(const QString &value);
QString scpiFreqStartCmd(const QString &value);
QString scpiFreqStopCmd(const QString &value);
QString scpiFreqSpanCmd(const QString &value);
QString scpiFreqCenterStepCmd(const QString &value);
QString scpiFreqCenterStepAutoCmd(const QString &value);
QString scpiFreqCenterCmd(const QString &value);
QString scpiRefLevelCmd(const QString &value);
QString scpiAmptUnitCmd(const QString &value);
QString scpiAttenuationCmd(const QString &value);
QString scpiAttenuationAutoCmd(const QString &value);
QString scpiRefLevelOffsetCmd(const QString &value);
QString scpiScaleDivCmd(const QString &value);
QString scpiPreampCmd(const QString &value);
QString scpiAmptScaleSpacingCmd(const QString &value);
QString scpiRbwCmd(const QString &value);
QString scpiRbwAutoCmd(const QString &value);
QString scpiVbwCmd(const QString &value);
QString scpiVbwAutoCmd(const QString &value);
// The instrument wants the sweep time with its unit joined: "10ms".
QString scpiSweepTimeCmd(const QString &value);
QString scpiSweepTimeAutoCmd(const QString &value);
QString scpiSweepContinuousCmd(const QString &value);
QString scpiNdbStateCmd(const QString &value);
QString scpiNdbValueCmd(const QString &value);
QString scpiMarkerNoiseStateCmd(const QString &value);
QString scpiEmiMeterFreqCmd(const QString &value);
QString scpiEmiMeterRbwCmd(const QString &value);
QString scpiEmiScanSingleCmd(const QString &value);
QString scpiEmiScanSingleCountCmd(const QString &value);
QString scpiEmiMeterDwellTimeCmd(const QString &value);
QString scpiEmiMeterSingleCmd(const QString &value);
QString scpiEmiLoadCisprFileCmd(const QString &value);
QString scpiEmiMeasureStartCmd(const QString &value);
QString scpiEmiAntennaGainAddCmd(const QString &value);
QString scpiStoreAntennaeCmd(const QString &fileName);
QString scpiLoadAntennaeCmd(const QString &fileName);
QString scpiDemodCarrierFreqCmd(const QString &value);
QString scpiDemodIfbwCmd(const QString &value);
QString scpiDemodStateCmd(const QString &value);

// With a number. Rows, segments, detectors and antenna points count from 0
// here and from 1 on the instrument; traces and markers go out unchanged.
QString scpiEmiSignalMarkAddCmd(int row);
QString scpiEmiSignalMarkClearCmd(int row);
QString scpiEmiSignalDeleteCmd(int row);
// Empty for a number of 0 or less.
QString scpiEmiSignalListQueryCmd(quint64 code, int number);
QString scpiEmiAntennaDeleteCmd(int row);
QString scpiEmiAntennaGainClearCmd();
QString scpiTraceDetectorCmd(const QString &value, int trace);
QString scpiTraceModeCmd(const QString &value, int trace);
QString scpiAverageCountCmd(const QString &value, int trace);
QString scpiPeakExcursionCmd(const QString &value, int trace);
QString scpiMarkerModeCmd(const QString &value, int marker);
QString scpiMarkerFreqCountCmd(const QString &value, int marker);
QString scpiMarkerXCmd(const QString &value, int marker);
QString scpiMarkerTraceCmd(const QString &value, int marker);
QString scpiMarkerContinuousPeakCmd(const QString &value, int marker);
QString scpiMarkerDeltaToSpanCmd(int marker);
QString scpiMarkerToStepCmd(int marker);
QString scpiMarkerToCenterCmd(int marker);
QString scpiMarkerToStartCmd(int marker);
QString scpiMarkerToRefLevelCmd(int marker);
QString scpiMarkerToStopCmd(int marker);
QString scpiMarkerPeakLeftCmd(int marker);
QString scpiMarkerPeakRightCmd(int marker);
QString scpiMarkerMinimumCmd(int marker);
QString scpiMarkerMaximumCmd(int marker);
QString scpiMarkerNextPeakCmd(int marker);
QString scpiMarkerPeakPeakCmd(int marker);
QString scpiEmiSegDwellTimeCmd(const QString &value, int segment);
QString scpiEmiSegRbwStepCmd(const QString &value, int segment);
QString scpiEmiSegPeakThresholdCmd(const QString &value, int segment);
QString scpiEmiSegPeakOffsetCmd(const QString &value, int segment);
QString scpiEmiSegPeakNumberCmd(const QString &value, int segment);
QString scpiEmiMeterDetectorCmd(const QString &value, int detector);
QString scpiEmiMeasureDetectorOnCmd(const QString &value, int detector);
QString scpiEmiMeasureDetectorDwellCmd(const QString &value, int detector);
QString scpiEmiSegmentStartCmd(int segment, const QString &value);
QString scpiEmiSegmentStopCmd(int segment, const QString &value);
QString scpiEmiSegmentRbwCmd(int segment, const QString &value);
QString scpiEmiSegmentRbwStepCmd(int segment, const QString &value);
QString scpiEmiSegmentDwellTimeCmd(int segment, const QString &value);
QString scpiEmiAntennaFreqCmd(int point, const QString &value);
QString scpiEmiAntennaGainCmd(int point, const QString &value);
QString scpiEmiAntennaGainInsertCmd(int point, const QString &value);
