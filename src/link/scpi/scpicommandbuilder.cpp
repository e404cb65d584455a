#include "link/scpi/scpicommandbuilder.h"

#include "core/values/emienumvariants.h"
#include "core/values/switchvariants.h"
#include "link/scpi/scpicatalogue.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The regular expression of a node pattern; an invalid one is reported once per call.
bool compilePattern(const QString &pattern, QRegularExpression *re)
{
    re->setPattern(pattern);
    if (re->isValid())
        return true;
    qWarning() << "Invalid regular expression:" << pattern;
    return false;
}

// The instrument reads "10 ms" only as "10ms" here.
QString withoutBlanks(QString value)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return value.remove(blank);
}

QString withoutFirstBlank(QString value)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    const QRegularExpressionMatch m = blank.match(value);
    if (m.hasMatch())
        value.remove(m.capturedStart(), m.capturedLength());
    return value;
}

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
        if (node.isEmpty())
            continue;
        const QRegularExpressionMatch m = re.match(node);
        result += QLatin1Char(':');
        if (!m.hasMatch()) {
            result += node;
            continue;
        }
        result += node.left(m.capturedEnd()) + QString::number(number);
        if (rest == NodeRest::Keep)
            result += node.mid(m.capturedEnd());
    }
    return result;
}

QString keywordCommand(quint64 code, const QStringList &keywords, int index)
{
    if (index < 0 || index >= keywords.size())
        return QString();
    return scpiSetCommand(code, keywords.at(index));
}

} // namespace

QString scpiSetCommand(quint64 code, const QString &value)
{
    return QStringLiteral("%1 %2").arg(scpiCommand(code), value);
}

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
        kept << (m.hasMatch() ? m.captured(0) + QString::number(number) : node);
    }
    return QLatin1Char(':') + kept.join(QLatin1Char(':'));
}

QString scpiCommandWithIndex(quint64 code, const QString &pattern, int number)
{
    const QString command = scpiCommand(code);
    QRegularExpression re;
    if (!compilePattern(pattern, &re))
        return command;
    return numberNodes(command, re, number, NodeRest::Drop);
}

QString scpiSetCommandWithIndex(quint64 code, const QString &pattern, int number)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    const QString command = scpiCommand(code);
    QRegularExpression re;
    if (!compilePattern(pattern, &re))
        return command;
    if (!command.contains(blank))
        return scpiCommandWithIndex(code, pattern, number);
    return numberNodes(command, re, number, NodeRest::Keep);
}

QString scpiEmiMeasureSignalCmd(int index)
{
    return keywordCommand(0x5028, emiSignalSelectKeywords, index);
}

QString scpiEmiSignalListSortCmd(const EMISignalSortVariant &sort)
{
    return keywordCommand(0x5035, emiSignalColumnKeywords, sort.toInt());
}

QString scpiEmiSignalListSequenceCmd(const SortVariant &order)
{
    return scpiSetCommand(0x5037, order.toString(false));
}

QString scpiEmiMeasureSequenceCmd(const QString &displayName)
{
    const QStringList names = EMIMeasSequenceVariant::names().values();
    return keywordCommand(0x5014, emiMeasSequenceKeywords, names.indexOf(displayName));
}

QString scpiEmiSignalListQueryCmd(quint64 code, int number)
{
    if (number <= 0)
        return QString();
    return insertScpiIndex(scpiCommand(code), QLatin1String(scpiSignalListNodePattern), number);
}

// The antenna table has no numbered node: "LINE" matches nothing and the text goes out as is.
QString scpiEmiAntennaGainClearCmd()
{
    return insertScpiIndex(scpiCommand(0x505b), QStringLiteral("LINE"), 1);
}

QString scpiMarkerAllOffCmd()
{
    return scpiCommand(0x1d00);
}

QString scpiEmiSignalListMarkAllCmd()
{
    return scpiCommand(0x5030);
}

QString scpiEmiSignalListUnmarkAllCmd()
{
    return scpiCommand(0x5031);
}

QString scpiEmiSignalListDeleteMarkedCmd()
{
    return scpiCommand(0x5034);
}

QString scpiEmiSignalListDeleteAllCmd()
{
    return scpiCommand(0x5033);
}

QString scpiFreqReferenceCmd(const QString &value)
{
    return scpiSetCommand(0x110c, value);
}

QString scpiFreqScaleSpacingCmd(const QString &value)
{
    return scpiSetCommand(0x110e, value);
}

QString scpiFreqOffsetCmd(const QString &value)
{
    return scpiSetCommand(0x110a, value);
}

QString scpiFreqStartCmd(const QString &value)
{
    return scpiSetCommand(0x1102, value);
}

QString scpiFreqStopCmd(const QString &value)
{
    return scpiSetCommand(0x1104, value);
}

QString scpiFreqSpanCmd(const QString &value)
{
    return scpiSetCommand(0x1200, value);
}

QString scpiFreqCenterStepCmd(const QString &value)
{
    return scpiSetCommand(0x1110, value);
}

QString scpiFreqCenterStepAutoCmd(const QString &value)
{
    return scpiSetCommand(0x1108, value);
}

QString scpiFreqCenterCmd(const QString &value)
{
    return scpiSetCommand(0x1100, value);
}

QString scpiRefLevelCmd(const QString &value)
{
    return scpiSetCommand(0x130c, value);
}

QString scpiAmptUnitCmd(const QString &value)
{
    return scpiSetCommand(0x1300, value);
}

QString scpiAttenuationCmd(const QString &value)
{
    return scpiSetCommand(0x1302, value);
}

QString scpiAttenuationAutoCmd(const QString &value)
{
    return scpiSetCommand(0x1304, value);
}

QString scpiRefLevelOffsetCmd(const QString &value)
{
    return scpiSetCommand(0x130a, value);
}

QString scpiScaleDivCmd(const QString &value)
{
    return scpiSetCommand(0x1306, value);
}

QString scpiPreampCmd(const QString &value)
{
    return scpiSetCommand(0x130e, value);
}

QString scpiAmptScaleSpacingCmd(const QString &value)
{
    return scpiSetCommand(0x1308, value);
}

QString scpiRbwCmd(const QString &value)
{
    return scpiSetCommand(0x1500, value);
}

QString scpiRbwAutoCmd(const QString &value)
{
    return scpiSetCommand(0x1502, value);
}

QString scpiVbwCmd(const QString &value)
{
    return scpiSetCommand(0x1506, value);
}

QString scpiVbwAutoCmd(const QString &value)
{
    return scpiSetCommand(0x1508, value);
}

QString scpiSweepTimeCmd(const QString &value)
{
    return scpiSetCommand(0x1600, withoutBlanks(value));
}

QString scpiSweepTimeAutoCmd(const QString &value)
{
    return scpiSetCommand(0x1602, value);
}

QString scpiSweepContinuousCmd(const QString &value)
{
    return scpiSetCommand(0x1604, value);
}

QString scpiNdbStateCmd(const QString &value)
{
    return scpiSetCommand(0x1e0d, value);
}

QString scpiNdbValueCmd(const QString &value)
{
    return scpiSetCommand(0x1e0f, value);
}

QString scpiMarkerNoiseStateCmd(const QString &value)
{
    return scpiSetCommand(0x1e06, value);
}

QString scpiEmiMeterFreqCmd(const QString &value)
{
    return scpiSetCommand(0x5000, value);
}

QString scpiEmiMeterRbwCmd(const QString &value)
{
    return scpiSetCommand(0x5008, value);
}

QString scpiEmiScanSingleCmd(const QString &value)
{
    return scpiSetCommand(0x5006, value);
}

QString scpiEmiScanSingleCountCmd(const QString &value)
{
    return scpiSetCommand(0x500c, value);
}

QString scpiEmiMeterDwellTimeCmd(const QString &value)
{
    return scpiSetCommand(0x5002, withoutFirstBlank(value));
}

QString scpiEmiMeterSingleCmd(const QString &value)
{
    return scpiSetCommand(0x5004, value);
}

QString scpiEmiLoadCisprFileCmd(const QString &value)
{
    return scpiSetCommand(0x500e, value);
}

QString scpiEmiMeasureStartCmd(const QString &value)
{
    return scpiSetCommand(0x5012, value);
}

QString scpiEmiAntennaGainAddCmd(const QString &value)
{
    return scpiSetCommand(0x505c, value);
}

QString scpiStoreAntennaeCmd(const QString &fileName)
{
    return scpiSetCommand(0x505f, fileName);
}

QString scpiLoadAntennaeCmd(const QString &fileName)
{
    return scpiSetCommand(0x5060, fileName);
}

QString scpiDemodCarrierFreqCmd(const QString &value)
{
    return scpiSetCommand(0x250a, value);
}

QString scpiDemodIfbwCmd(const QString &value)
{
    return scpiSetCommand(0x250c, value);
}

QString scpiDemodStateCmd(const QString &value)
{
    return scpiSetCommand(0x2508, value);
}

QString scpiEmiSignalMarkAddCmd(int row)
{
    return insertScpiIndex(scpiCommand(0x502e), QStringLiteral("SIGNALL"), row + 1);
}

QString scpiEmiSignalMarkClearCmd(int row)
{
    return insertScpiIndex(scpiCommand(0x502f), QStringLiteral("SIGNALL"), row + 1);
}

QString scpiEmiSignalDeleteCmd(int row)
{
    return insertScpiIndex(scpiCommand(0x5032), QStringLiteral("SIGNALL"), row + 1);
}

QString scpiEmiAntennaDeleteCmd(int row)
{
    return insertScpiIndex(scpiCommand(0x505a), QStringLiteral("ANT"), row + 1);
}

QString scpiTraceDetectorCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(0x1a00, value), QLatin1String(scpiTraceNodePattern),
                           trace);
}

QString scpiTraceModeCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(0x1900, value), QLatin1String(scpiTraceNodePattern),
                           trace);
}

QString scpiAverageCountCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(0x190d, value), QLatin1String(scpiTraceNodePattern),
                           trace);
}

QString scpiPeakExcursionCmd(const QString &value, int trace)
{
    return insertScpiIndex(scpiSetCommand(0x2009, value), QLatin1String(scpiTraceNodePattern),
                           trace);
}

QString scpiMarkerModeCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1d01, value), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerFreqCountCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1e01, value), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerXCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1d09, value), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerTraceCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1d03, value), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerContinuousPeakCmd(const QString &value, int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2005, value), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerDeltaToSpanCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1f05, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerToStepCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1f01, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerToCenterCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1f00, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerToStartCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1f02, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerToRefLevelCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1f04, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerToStopCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x1f03, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerPeakLeftCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2001, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerPeakRightCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2002, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerMinimumCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2004, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerMaximumCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2000, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerNextPeakCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2003, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiMarkerPeakPeakCmd(int marker)
{
    return insertScpiIndex(scpiSetCommand(0x2010, QString()), QLatin1String(scpiMarkerNodePattern),
                           marker);
}

QString scpiEmiSegDwellTimeCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(0x5039, withoutFirstBlank(value)),
                           QLatin1String(scpiSegmentNodePattern), segment + 1);
}

QString scpiEmiSegRbwStepCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(0x503b, value), QLatin1String(scpiSegmentNodePattern),
                           segment + 1);
}

QString scpiEmiSegPeakThresholdCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(0x5043, value), QLatin1String(scpiSegmentNodePattern),
                           segment + 1);
}

QString scpiEmiSegPeakOffsetCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(0x5045, value), QLatin1String(scpiSegmentNodePattern),
                           segment + 1);
}

QString scpiEmiSegPeakNumberCmd(const QString &value, int segment)
{
    return insertScpiIndex(scpiSetCommand(0x5047, value), QLatin1String(scpiSegmentNodePattern),
                           segment + 1);
}

QString scpiEmiMeterDetectorCmd(const QString &value, int detector)
{
    return insertScpiIndex(scpiSetCommand(0x501c, value), QLatin1String(scpiMeterNodePattern),
                           detector + 1);
}

QString scpiEmiMeasureDetectorOnCmd(const QString &value, int detector)
{
    return insertScpiIndex(scpiSetCommand(0x502a, value), QStringLiteral("DET"), detector + 1);
}

QString scpiEmiMeasureDetectorDwellCmd(const QString &value, int detector)
{
    return insertScpiIndex(scpiSetCommand(0x502c, withoutFirstBlank(value)), QStringLiteral("DET"),
                           detector + 1);
}

QString scpiEmiSegmentStartCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x503d, value), QStringLiteral("SEGM"), segment + 1);
}

QString scpiEmiSegmentStopCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x503f, value), QStringLiteral("SEGM"), segment + 1);
}

QString scpiEmiSegmentRbwCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x5041, value), QStringLiteral("SEGM"), segment + 1);
}

QString scpiEmiSegmentRbwStepCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x503b, value), QStringLiteral("SEGM"), segment + 1);
}

QString scpiEmiSegmentDwellTimeCmd(int segment, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x5039, withoutFirstBlank(value)), QStringLiteral("SEGM"),
                           segment + 1);
}

QString scpiEmiAntennaFreqCmd(int point, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x5056, value), QStringLiteral("ANT"), point + 1);
}

QString scpiEmiAntennaGainCmd(int point, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x5058, value), QStringLiteral("ANT"), point + 1);
}

QString scpiEmiAntennaGainInsertCmd(int point, const QString &value)
{
    return insertScpiIndex(scpiSetCommand(0x505d, value), QStringLiteral("ANT"), point + 1);
}
