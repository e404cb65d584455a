/*
 * Reads checked numbers out of variants and writes numbers as command arguments.
 */
#include "model/settings/settingnumbers.h"

#include <QVariant>

#include <cmath>

bool settingNumber(const QVariant &value, double *number)
{
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok || std::isnan(x))
        return false;
    *number = x;
    return true;
}

double settingNumberOrZero(const QVariant &value)
{
    double x = 0.0;
    return settingNumber(value, &x) ? x : 0.0;
}

QString hzArgument(double hz)
{
    // Below 9e15 a double holds whole numbers exactly and the cast fits qint64: 1e9 gives
    // "1000000000", 0.5 gives "0.50".
    if (std::fabs(hz) < 9e15 && hz == std::floor(hz))
        return QString::number(static_cast<qint64>(hz));
    return QString::number(hz, 'f', 2);
}

QString flagArgument(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
