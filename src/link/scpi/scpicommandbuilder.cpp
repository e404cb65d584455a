/*
 * Builds the text of SCPI commands for a measuring instrument, returning strings and sending
 * nothing itself. A code is turned into command text by scpiCommand, scpiSetCommand joins a value
 * to it with one blank, and insertScpiIndex writes a number into the nodes that match a pattern.
 * The many small builders each fix a code and pass through these helpers, some stripping blanks
 * from the value or adding one to a zero-based index first. Keyword builders and the signal list
 * query answer an unusable index with a null string, so callers have to expect an empty command.
 * The other indexed builders do not check their number. No state is kept between calls apart from
 * a few constant regular expressions.
 */
#include "link/scpi/scpicommandbuilder.h"

#include "core/values/emienumvariants.h"
#include "core/values/switchvariants.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The regular expression of a node pattern; an invalid one is reported once per call.
bool compilePattern(const QString &pattern, QRegularExpression *re)
{
    // The pattern stays set in re even when it is invalid, so callers must test the result before
    // matching with it.
    re->setPattern(pattern);
    if (re->isValid())
        return true;
    qWarning() << "Invalid regular expression:" << pattern;
    return false;
}

// The instrument reads "10 ms" only as "10ms" here.
QString withoutBlanks(QString value)
{
    // Static, so the expression is built on the first call and reused by later ones.
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // Removes every whitespace character, tabs included: "1 000 ms" becomes "1000ms". The
    // parameter is a copy, so the caller's string keeps its blanks.
    return value.remove(blank);
}

// Removes a single whitespace character, the first one found, wherever it stands: "10 ms" becomes
// "10ms", but " 10 ms" becomes "10 ms" because the leading blank uses up the one removal.
QString withoutFirstBlank(QString value)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    const QRegularExpressionMatch m = blank.match(value);
    // Without a match the captured start is -1, which remove() would count from the end of the
    // string, so a value without blanks has to skip this step.
    if (m.hasMatch())
        value.remove(m.capturedStart(), m.capturedLength());
    return value;
}

// Decides what happens to the text behind the match in a numbered node. With the pattern "MARK"
// and the number 2, a node "MARKER" becomes "MARK2" under Drop and "MARK2ER" under Keep.
enum class NodeRest
{
    Drop,
    Keep
};

// Each non-empty node up to the end of the first match, the number, and the
// rest of the node when kept; every node prefixed by ':'.
QString numberNodes(const QString &text, const QRegularExpression &re, int number, NodeRest rest)
{
    QString result;
    const QStringList nodes = text.split(QLatin1Char(':'));
    for (const QString &node : nodes) {
        // A command that begins with ':' splits into an empty first node; skipping it keeps the
        // result from starting with "::".
        if (node.isEmpty())
            continue;
        const QRegularExpressionMatch m = re.match(node);
        result += QLatin1Char(':');
        // Nodes that don't match pass through whole, so a pattern that matches nowhere leaves the
        // command without a number.
        if (!m.hasMatch()) {
            result += node;
            continue;
        }
        // left() also keeps what stands before the match: "XMARK" turns into "XMARK2". All
        // matching nodes get the number, not just the first, so a pattern must be narrow enough to
        // hit only the intended node.
        result += node.left(m.capturedEnd()) + QString::number(number);
        if (rest == NodeRest::Keep)
            result += node.mid(m.capturedEnd());
    }
    return result;
}

// Picks the command's argument by its position in a keyword list. The order of the list is
// therefore part of the contract with whoever supplies the index.
QString keywordCommand(quint64 code, const QStringList &keywords, int index)
{
    // Covers the -1 of a failed indexOf() as well as an index past the end; at() must not be
    // reached with either.
    if (index < 0 || index >= keywords.size())
        return QString();
    return scpiSetCommand(code, keywords.at(index));
}

} // namespace

// The value is used exactly as given, with no quoting, unit conversion or range check.
QString scpiSetCommand(quint64 code, const QString &value)
{
    // Both arguments go into one arg() call, so a "%1" or "%2" inside the command or the value is
    // not taken for a placeholder; two chained calls would replace it.
    return QStringLiteral("%1 %2").arg(scpiCommand(code), value);
}

// Numbers the matching nodes of a finished command text, value included if there is one. With the
// pattern "MARK" and the number 2, ":CALC:MARKER:X 5" becomes ":CALC:MARK2:X 5". An invalid
// pattern returns the text unchanged. The text is split at every ':', so a colon inside a value
// counts as a node border too.
QString insertScpiIndex(const QString &text, const QString &pattern, int number)
{
    QRegularExpression re;
    if (!compilePattern(pattern, &re))
        return text;
    QStringList kept;
    for (const QString &node : text.split(QLatin1Char(':'))) {
        if (node.isEmpty())
            continue;
        const QRegularExpressionMatch m = re.match(node);
        // Only the matched text survives in a numbered node; what stands before or after it is
        // dropped, unlike in numberNodes, which keeps the part before. A value sharing a node with
        // the match would go too, so the pattern has to hit a node ahead of the one that carries
        // the value.
        kept << (m.hasMatch() ? m.captured(0) + QString::number(number) : node);
    }
    // The leading ':' is added whether or not the text had one, and empty nodes are gone by now,
    // so the result has single colons throughout.
    return QLatin1Char(':') + kept.join(QLatin1Char(':'));
}

// Works on the bare text of the code, without a value, and cuts each matching node off after the
// number. With an invalid pattern the command goes back unnumbered.
QString scpiCommandWithIndex(quint64 code, const QString &pattern, int number)
{
    const QString command = scpiCommand(code);
    QRegularExpression re;
    if (!compilePattern(pattern, &re))
        return command;
    return numberNodes(command, re, number, NodeRest::Drop);
}

// For codes whose text may already hold an argument. With the pattern "MARK" and the number 2,
// ":A:MARK ON" becomes ":A:MARK2 ON", while dropping the rest of the node would lose the "ON".
QString scpiSetCommandWithIndex(quint64 code, const QString &pattern, int number)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    const QString command = scpiCommand(code);
    QRegularExpression re;
    if (!compilePattern(pattern, &re))
        return command;
    // Without a blank there is no argument to protect, so the node may be cut after the number.
    // The pattern has already proved valid here, so the second compile in the called function does
    // not warn again.
    if (!command.contains(blank))
        return scpiCommandWithIndex(code, pattern, number);
    return numberNodes(command, re, number, NodeRest::Keep);
}

// The index is a zero-based position in emiSignalSelectKeywords; outside the list the result is a
// null string.
QString scpiEmiMeasureSignalCmd(int index)
{
    return keywordCommand(ScpiCode::SenseEmiMeasureSignal, emiSignalSelectKeywords, index);
}

// The integer value of the variant serves directly as list position, so emiSignalColumnKeywords
// must keep the same order as those values.
QString scpiEmiSignalListSortCmd(const EMISignalSortVariant &sort)
{
    return keywordCommand(ScpiCode::SenseEmiSignallistSort, emiSignalColumnKeywords, sort.toInt());
}

// Takes its argument from the variant's own text rather than from a keyword list, so there is no
// range check and no null result here.
QString scpiEmiSignalListSequenceCmd(const SortVariant &order)
{
    return scpiSetCommand(ScpiCode::SenseEmiSignallistSequence, order.toString(false));
}

// Translates a displayed name into the instrument's keyword by position: the third name selects
// the third keyword. Both lists must stay in the same order. The comparison is exact, case
// included, and an unknown name gives -1 and with it a null string.
QString scpiEmiMeasureSequenceCmd(const QString &displayName)
{
    const QStringList names = EMIMeasSequenceVariant::names().values();
    return keywordCommand(ScpiCode::SenseEmiMeasureSequence, emiMeasSequenceKeywords,
                          names.indexOf(displayName));
}

// The number goes into the command as it is, with no one added as in the row-based builders, so
// counting starts at 1 and zero or less yields a null string.
QString scpiEmiSignalListQueryCmd(quint64 code, int number)
{
    if (number <= 0)
        return QString();
    return insertScpiIndex(scpiCommand(code), QLatin1String(scpiSignalListNodePattern), number);
}

// The antenna table has no numbered node: "LINE" matches nothing and the text goes out as is.
QString scpiEmiAntennaGainClearCmd()
{
    return insertScpiIndex(scpiCommand(ScpiCode::EmiMeasureAntennaeGainClear),
                           QStringLiteral("LINE"), 1);
}

QString scpiMarkerAllOffCmd()
{
    return scpiCommand(ScpiCode::CalculateFreqmarkersAoff);
}

QString scpiEmiSignalListMarkAllCmd()
{
    return scpiCommand(ScpiCode::SenseEmiSignallistMarkerAll);
}

QString scpiEmiSignalListUnmarkAllCmd()
{
    return scpiCommand(ScpiCode::SenseEmiSignallistMarkerAllClean);
}

QString scpiEmiSignalListDeleteMarkedCmd()
{
    return scpiCommand(ScpiCode::SenseEmiSignallistMarkerAllDelete);
}

QString scpiEmiSignalListDeleteAllCmd()
{
    return scpiCommand(ScpiCode::SenseEmiSignallistDeleteAll);
}

// Like most plain setters below, this hands the value through untouched; spelling, unit and range
// are up to the caller.
QString scpiFreqReferenceCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::FrequencyReference, value);
}

QString scpiFreqScaleSpacingCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DisplayWindowXSpacing, value);
}

QString scpiFreqOffsetCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DisplayWindowTraceXOffset, value);
}

QString scpiFreqStartCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::FreqStart, value);
}

QString scpiFreqStopCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::FreqStop, value);
}

QString scpiFreqSpanCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::Span, value);
}

QString scpiFreqCenterStepCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseFrequencyCenterStep, value);
}

QString scpiFreqCenterStepAutoCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::FrequencyCenterStepAuto, value);
}

QString scpiFreqCenterCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::FreqCenter, value);
}

QString scpiRefLevelCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::RefLevel, value);
}

QString scpiAmptUnitCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::UnitPower, value);
}

QString scpiAttenuationCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::Attenuation, value);
}

QString scpiAttenuationAutoCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::AttenuationAuto, value);
}

QString scpiRefLevelOffsetCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DisplayWindowYRlevelOffset, value);
}

QString scpiScaleDivCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DisplayWindowTraceYPdivision, value);
}

QString scpiPreampCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::PowerGainAuto, value);
}

QString scpiAmptScaleSpacingCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DisplayWindowYSpacing, value);
}

QString scpiRbwCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::Rbw, value);
}

QString scpiRbwAutoCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::BwidthAuto, value);
}

QString scpiVbwCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::BwidthVideo, value);
}

QString scpiVbwAutoCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::BwidthVideoAuto, value);
}

// All whitespace is taken out of the value, so the number and its unit reach the instrument as one
// word.
QString scpiSweepTimeCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SweepTime, withoutBlanks(value));
}

QString scpiSweepTimeAutoCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SweepTimeAuto, value);
}

QString scpiSweepContinuousCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::Continuous, value);
}

QString scpiNdbStateCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::CalculateBandwidth, value);
}

QString scpiNdbValueCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::CalculateBandwidthNdb, value);
}

QString scpiMarkerNoiseStateCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::CalculateMarkerPhnoise, value);
}

QString scpiEmiMeterFreqCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiFrequencyMeter, value);
}

QString scpiEmiMeterRbwCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiMeterBandwidth, value);
}

QString scpiEmiScanSingleCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiScanSingleState, value);
}

QString scpiEmiScanSingleCountCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiScanSingleCount, value);
}

// Only the first blank is removed, which is enough for a value made of one number, one blank and a
// unit; further blanks would stay in the command.
QString scpiEmiMeterDwellTimeCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiMeterDwelltime, withoutFirstBlank(value));
}

QString scpiEmiMeterSingleCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiMeterSingleState, value);
}

QString scpiEmiLoadCisprFileCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiCisprLoadfile, value);
}

QString scpiEmiMeasureStartCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::SenseEmiMeasureStarer, value);
}

QString scpiEmiAntennaGainAddCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::EmiMeasureAntennaeGainAdd, value);
}

// The file name is sent without added quotes. It does not pass through insertScpiIndex, so a ':'
// in a path is left alone.
QString scpiStoreAntennaeCmd(const QString &fileName)
{
    return scpiSetCommand(ScpiCode::MmemoryStoreAntennae, fileName);
}

QString scpiLoadAntennaeCmd(const QString &fileName)
{
    return scpiSetCommand(ScpiCode::MmemoryLoadAntennae, fileName);
}

QString scpiDemodCarrierFreqCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DemodAmFrequency, value);
}

QString scpiDemodIfbwCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DemodAmIfbw, value);
}

QString scpiDemodStateCmd(const QString &value)
{
    return scpiSetCommand(ScpiCode::DemodAmState, value);
}

// Rows count from 0 and the instrument's entries from 1, so row 0 is sent as 1. The literal
// pattern is case-sensitive and cuts the node behind it: "SIGNALLIST" would go out as "SIGNALL1".
// A row of -1, the usual sign for no selection, is not caught and would give 0.
QString scpiEmiSignalMarkAddCmd(int row)
{
    return insertScpiIndex(scpiCommand(ScpiCode::SenseEmiSignallistMarkerAdd),
                           QStringLiteral("SIGNALL"), row + 1);
}

QString scpiEmiSignalMarkClearCmd(int row)
{
    return insertScpiIndex(scpiCommand(ScpiCode::SenseEmiSignallistMarkerClean),
                           QStringLiteral("SIGNALL"), row + 1);
}

// Uses the same row + 1 numbering as the mark builders, so a row means the same entry in all
// three.
QString scpiEmiSignalDeleteCmd(int row)
{
    return insertScpiIndex(scpiCommand(ScpiCode::SenseEmiSignallistDelete),
                           QStringLiteral("SIGNALL"), row + 1);
}

// The short pattern matches anywhere in a node, so any node containing "ANT" is reduced to "ANT"
// and the number; row 2 gives "ANT3".
QString scpiEmiAntennaDeleteCmd(int row)
{
    return insertScpiIndex(scpiCommand(ScpiCode::EmiMeasureAntennaeDelete), QStringLiteral("ANT"),
                           row + 1);
}

// The trace number is inserted as given, without adding one. The value is joined before numbering
// and so travels in the last node, which the trace pattern must not match if the value is to be
// kept.
QString scpiTraceDetectorCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::TraceDetector, value),
                           QLatin1String(scpiTraceNodePattern), trace);
}

QString scpiTraceModeCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::TraceMode, value),
                           QLatin1String(scpiTraceNodePattern), trace);
}

QString scpiAverageCountCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::AverageCount, value),
                           QLatin1String(scpiTraceNodePattern), trace);
}

QString scpiPeakExcursionCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateTracePeakExcursion, value),
                           QLatin1String(scpiTraceNodePattern), trace);
}

// Marker numbers, like trace numbers, are inserted unchanged and unchecked, so the caller passes
// the number the instrument uses.
QString scpiMarkerModeCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerMode, value),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerFreqCountCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerFcount, value),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerXCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerX, value),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerTraceCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerTrace, value),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerContinuousPeakCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerCpeak, value),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

// This and the marker actions below have no value to send. They pass a null string, so the joined
// text ends in the separating blank, and the number is then inserted as for the setters.
QString scpiMarkerDeltaToSpanCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerDeltaSpan, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerToStepCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerStep, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerToCenterCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerCenter, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerToStartCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerStart, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerToRefLevelCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerRlevel, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerToStopCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerStop, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerPeakLeftCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerMaximumLeft, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerPeakRightCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerMaximumRight, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerMinimumCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerMinimum, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerMaximumCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerMaximum, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerNextPeakCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerMaximumNext, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

QString scpiMarkerPeakPeakCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::CalculateMarkerPeakpeak, QString()),
                           QLatin1String(scpiMarkerNodePattern), marker);
}

// Segments count from 0 here, so segment 0 addresses node number 1. The first blank is stripped
// from the value before joining; the blank between command and value is added afterwards and
// stays.
QString scpiEmiSegDwellTimeCmd(const QString &value, int segment)
{
    return insertScpiIndex(
        scpiSetCommand(ScpiCode::SenseEmiScanSegmentDwelltime, withoutFirstBlank(value)),
        QLatin1String(scpiSegmentNodePattern), segment + 1);
}

QString scpiEmiSegRbwStepCmd(const QString &value, int segment)
{
    return insertScpiIndex(
        scpiSetCommand(ScpiCode::SenseEmiScanSegmentBandwidthResolutionStep, value),
        QLatin1String(scpiSegmentNodePattern), segment + 1);
}

QString scpiEmiSegPeakThresholdCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiScanSegmentPeakThreshold, value),
                           QLatin1String(scpiSegmentNodePattern), segment + 1);
}

QString scpiEmiSegPeakOffsetCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiScanSegmentPeakOffset, value),
                           QLatin1String(scpiSegmentNodePattern), segment + 1);
}

QString scpiEmiSegPeakNumberCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiScanSegmentPeakNumber, value),
                           QLatin1String(scpiSegmentNodePattern), segment + 1);
}

// The detector is a zero-based position and gets one added, in contrast to the trace and marker
// builders.
QString scpiEmiMeterDetectorCmd(const QString &value, int detector)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiMeterDetect, value),
                           QLatin1String(scpiMeterNodePattern), detector + 1);
}

QString scpiEmiMeasureDetectorOnCmd(const QString &value, int detector)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiMeasureDetectOn, value),
                           QStringLiteral("DET"), detector + 1);
}

// Combines both adjustments: for detector 1 and the value "10 ms" the node number is 2 and the
// value goes out as "10ms".
QString scpiEmiMeasureDetectorDwellCmd(const QString &value, int detector)
{
    return insertScpiIndex(
        scpiSetCommand(ScpiCode::SenseEmiMeasureDetectDwelltime, withoutFirstBlank(value)),
        QStringLiteral("DET"), detector + 1);
}

// In this group the segment comes before the value, the reverse of the builders above. Both orders
// take one int and one string, and the number still becomes segment + 1.
QString scpiEmiSegmentStartCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiScanSegmentFrequencyStart, value),
                           QStringLiteral("SEGM"), segment + 1);
}

QString scpiEmiSegmentStopCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiScanSegmentFrequencyStop, value),
                           QStringLiteral("SEGM"), segment + 1);
}

QString scpiEmiSegmentRbwCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::SenseEmiScanSegmentBandwidthResolution, value),
                           QStringLiteral("SEGM"), segment + 1);
}

// Sends the same code as scpiEmiSegRbwStepCmd; the two differ in argument order and in using a
// literal pattern instead of the shared one, so a change to the command's nodes affects both.
QString scpiEmiSegmentRbwStepCmd(int segment, const QString &value)
{
    return insertScpiIndex(
        scpiSetCommand(ScpiCode::SenseEmiScanSegmentBandwidthResolutionStep, value),
        QStringLiteral("SEGM"), segment + 1);
}

// Shares its code and blank handling with scpiEmiSegDwellTimeCmd, so the two should be kept in
// step.
QString scpiEmiSegmentDwellTimeCmd(int segment, const QString &value)
{
    return insertScpiIndex(
        scpiSetCommand(ScpiCode::SenseEmiScanSegmentDwelltime, withoutFirstBlank(value)),
        QStringLiteral("SEGM"), segment + 1);
}

// Points count from 0, so point 4 is addressed as "ANT5". Frequency and gain of one point are
// separate commands and need the same point index.
QString scpiEmiAntennaFreqCmd(int point, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::EmiMeasureAntennaeFrequency, value),
                           QStringLiteral("ANT"), point + 1);
}

QString scpiEmiAntennaGainCmd(int point, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::EmiMeasureAntennaeGain, value),
                           QStringLiteral("ANT"), point + 1);
}

// Numbers its position like the frequency and gain setters, with point + 1, so inserting at point
// 0 names entry 1.
QString scpiEmiAntennaGainInsertCmd(int point, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(ScpiCode::EmiMeasureAntennaeGainInsert, value),
                           QStringLiteral("ANT"), point + 1);
}
