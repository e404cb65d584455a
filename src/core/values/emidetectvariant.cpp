/*
 * Recognises an EMI detector in a file name or an instrument reply and converts between its index
 * and the matching trace detector. Both text readers hand a pattern with the same three group
 * names to parse, which turns the group that matched into an index. The validity flag belongs to
 * this parsing: constructing from an index does not set it. The static conversions use one map in
 * both directions.
 */
#include "core/values/emidetectvariant.h"

#include <QRegularExpression>

namespace {

// The trace detectors here are distinct, so the reverse search in fromDetectVariant has at most
// one hit.
const QMap<int, int> &detectorMap()
{
    static const QMap<int, int> map = {
        {indexOf(EmiDetector::Peak), DetectVariant::PositivePeak},
        {indexOf(EmiDetector::QPeak), DetectVariant::QuasiPeak},
        {indexOf(EmiDetector::Average), DetectVariant::RmsAverage},
    };
    return map;
}

} // namespace

EMIDetectVariant::EMIDetectVariant() : QVariant() {}

EMIDetectVariant::EMIDetectVariant(int index) : QVariant(index) {}

const QMap<int, QString> &EMIDetectVariant::names()
{
    static const QMap<int, QString> map = {
        {indexOf(EmiDetector::Peak), QStringLiteral("Peak")},
        {indexOf(EmiDetector::QPeak), QStringLiteral("QPeak")},
        {indexOf(EmiDetector::Average), QStringLiteral("Avg")},
    };
    return map;
}

bool EMIDetectVariant::parse(const QString &text, const QRegularExpression &pattern)
{
    // Cleared first so that a failed parse cannot keep an earlier success; the stored index itself
    // is left unchanged on failure.
    valid = false;
    if (text.isEmpty())
        return false;
    // The text is upper-cased here, so patterns must spell their letters in upper case.
    const QRegularExpressionMatch m = pattern.match(text.toUpper());
    if (!m.hasMatch())
        return false;
    // The position is the detector index, so this order must follow EmiDetector, and a pattern
    // must name its groups this way.
    static const char *const groups[] = {"pk", "qp", "avg"};
    for (int index = 0; index < emiDetectorCount; ++index) {
        // A group that took no part in the match is empty. The alternatives hold one group apiece,
        // so at most one is filled.
        if (!m.captured(QLatin1String(groups[index])).isEmpty()) {
            setValue(index);
            valid = true;
            break;
        }
    }
    return valid;
}

bool EMIDetectVariant::fromFileName(const QString &fileName)
{
    // The leftmost longest match of "\w*(PK)|(QP)|(AVG)\w*\.\w+", word characters
    // including Chinese ones. Starting at the same place, the AVG alternative is
    // always the longer and "...PK" beats "QP": tried in that order they find the
    // same match, so "AVG_PK.CSV" is an average trace.
    static const QRegularExpression pattern(
        QStringLiteral("(?<avg>AVG)\\w*\\.\\w+|\\w*(?<pk>PK)|(?<qp>QP)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // For "QP_PK.CSV" the PK alternative matches from the first character, before QP is tried, so
    // the result is Peak.
    return parse(fileName, pattern);
}

bool EMIDetectVariant::fromScpi(const QString &reply)
{
    static const QRegularExpression pattern(QStringLiteral("(?<pk>POSPEAK)|(?<qp>QP)|(?<avg>VAV)"));
    return parse(reply, pattern);
}

DetectVariant EMIDetectVariant::detectVariant(int index)
{
    const auto it = detectorMap().constFind(index);
    if (it == detectorMap().cend())
        return DetectVariant();
    return DetectVariant(it.value());
}

int EMIDetectVariant::fromDetectVariant(const DetectVariant &detector)
{
    for (auto it = detectorMap().cbegin(); it != detectorMap().cend(); ++it) {
        if (DetectVariant(it.value()).isEqual(detector))
            return it.key();
    }
    // This is also the index of Peak, so a caller cannot tell a fallback from a real Peak match.
    return 0;
}
