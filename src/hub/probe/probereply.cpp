/*
 * Interprets the text of instrument replies for the probe and formats frequencies for its
 * commands. The readers return false when a reply does not fit and deliver the result through a
 * pointer; the two data tests only look for typical marks and do not parse the content.
 */
#include "hub/probe/probereply.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace ProbeReply {

bool readNumber(const QString &reply, double *value)
{
    bool ok = false;
    const double number = reply.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

bool readSwitch(const QString &reply, bool *on)
{
    const QString text = reply.trimmed();
    if (text == QLatin1String("1") || text.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0) {
        *on = true;
        return true;
    }
    if (text == QLatin1String("0") ||
        text.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0) {
        *on = false;
        return true;
    }
    return false;
}

bool readFrequencyWithUnit(const QString &reply, double *hz)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = reply.split(blanks, Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    double number = 0;
    if (!readNumber(words.at(0), &number))
        return false;
    static const QStringList units = {QStringLiteral("Hz"), QStringLiteral("kHz"),
                                      QStringLiteral("MHz"), QStringLiteral("GHz")};
    // indexOf() gives -1 for a unit not in the list, which then counts as Hz; the match is
    // case-sensitive. "10 MHz" has index 2 and becomes 10 * 1000^2 = 10000000.
    const int power = qMax(0, units.indexOf(words.at(1)));
    *hz = number * std::pow(1000.0, power);
    // Scaling can overflow a huge number to infinity. The target has been written by then, so it
    // is meaningful only when the result is true.
    return std::isfinite(*hz);
}

bool looksLikeTraceData(const QString &reply)
{
    return reply.contains(QLatin1String("#90")) || reply.contains(QLatin1Char(','));
}

bool looksLikeIqData(const QString &reply)
{
    return looksLikeTraceData(reply) || reply.contains(QLatin1String("#80"));
}

QString hzText(double hz)
{
    // Fixed notation keeps exponents out of the text: 1e9 becomes "1000000000.0".
    return QString::number(hz, 'f', 1);
}

} // namespace ProbeReply
