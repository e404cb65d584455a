/*
 * Turns a harmonic source's parameter list into tones, replacing the stored series only once every
 * number has passed.
 */
#include "harmonicseries.h"

#include "scpivalue.h"

#include <cmath>

bool HarmonicSeries::isKind(const QString &kind)
{
    return ScpiValue::keywordMatches(kind.trimmed(), QStringLiteral("HARMonics"));
}

bool HarmonicSeries::parse(const QStringList &parameters)
{
    if (parameters.size() < 4 || !isKind(parameters.first()))
        return false;
    double fundamental = 0;
    double level = 0;
    if (!ScpiValue::parseNumber(parameters.at(1).trimmed(), &fundamental) ||
        !ScpiValue::parseNumber(parameters.at(2).trimmed(), &level))
        return false;
    // The negated comparison also refuses NaN.
    if (!(fundamental > 0.0) || !std::isfinite(fundamental) || !std::isfinite(level))
        return false;
    QVector<Order> orders{{fundamental, level}};
    for (int i = 3; i < parameters.size(); ++i) {
        double relative = 0;
        if (!ScpiValue::parseNumber(parameters.at(i).trimmed(), &relative) ||
            !std::isfinite(relative))
            return false;
        // Parameter 3 is the second harmonic, hence i - 1: a fundamental of 1e6 at -10 with -30
        // dBc gives 2e6 at -40.
        orders.append({(i - 1) * fundamental, level + relative});
    }
    m_orders = orders;
    return true;
}
