/*
 * Turns EMI detector names found in file names and SCPI replies into an index held as the QVariant
 * value, and maps that index to and from DetectVariant. Both text readers hand their own pattern
 * to one parser, which records in valid whether the last text matched. One table serves both
 * directions of the mapping.
 */
#include "core/emidetectvariant.h"

#include <QRegularExpression>

namespace {

const QMap<int, int> &detectorMap()
{
    static const QMap<int, int> map = {
        {EMI_DETECT::Peak, DetectVariant::PositivePeak},
        {EMI_DETECT::QPeak, DetectVariant::QuasiPeak},
        {EMI_DETECT::Avg, DetectVariant::RmsAverage},
    };
    return map;
}

} // namespace

EMIDetectVariant::EMIDetectVariant() : QVariant() {}

EMIDetectVariant::EMIDetectVariant(int index) : QVariant(index) {}

const QMap<int, QString> &EMIDetectVariant::names()
{
    static const QMap<int, QString> map = {
        {EMI_DETECT::Peak, QStringLiteral("Peak")},
        {EMI_DETECT::QPeak, QStringLiteral("QPeak")},
        {EMI_DETECT::Avg, QStringLiteral("Avg")},
    };
    return map;
}

// The number of the matching capture group, less one, becomes the value, so a pattern must list
// its detectors in index order. The file name "scan_qp.csv" is upper-cased, matches (QP) as group
// 2 and stores 1. Without a match valid is false but the earlier value stays.
bool EMIDetectVariant::parse(const QString &text, const QRegularExpression &pattern)
{
    valid = false;
    if (text.isEmpty())
        return false;
    const QRegularExpressionMatch m = pattern.match(text.toUpper());
    if (!m.hasMatch())
        return false;
    for (int group = 1; group <= 3; ++group) {
        if (!m.captured(group).isEmpty()) {
            setValue(group - 1);
            valid = true;
            break;
        }
    }
    return valid;
}

bool EMIDetectVariant::fromFileName(const QString &fileName)
{
    // Three alternatives: "...PK", "QP" anywhere, or "AVG..." up to a suffix.
    static const QRegularExpression pattern(QStringLiteral("\\w*(PK)|(QP)|(AVG)\\w*\\.\\w+"));
    return parse(fileName, pattern);
}

bool EMIDetectVariant::fromScpi(const QString &reply)
{
    static const QRegularExpression pattern(QStringLiteral("(POSPEAK)|(QP)|(VAV)"));
    return parse(reply, pattern);
}

DetectVariant EMIDetectVariant::detectVariant(int index)
{
    const auto it = detectorMap().constFind(index);
    if (it == detectorMap().cend())
        return DetectVariant();
    return DetectVariant(it.value());
}

// Searches the table by value; a detector it lacks gives 0, the number parse stores for the first
// group.
int EMIDetectVariant::fromDetectVariant(const DetectVariant &detector)
{
    for (auto it = detectorMap().cbegin(); it != detectorMap().cend(); ++it) {
        if (DetectVariant(it.value()).isEqual(detector))
            return it.key();
    }
    return 0;
}
