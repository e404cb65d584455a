/*
 * Limits the number of EMI traces to the colours there are to draw them in, and derives a time's
 * wheel step from the unit its text shows.
 */
#include "emi/emitracerecords.h"

#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "core/values/timevariant.h"

#include <QStringList>

#include <algorithm>

namespace EmiTraceRecords {

int count()
{
    // The floor of three matches the fallback colours below and keeps the clamp's bounds in order.
    const int colours = std::max(int(userEmiTraceColors.size()), 3);
    return std::clamp(int(DeviceLimits::EMI_TRACE_SIZE), 1, colours);
}

QColor color(int i)
{
    static const QColor defaults[] = {Qt::yellow, Qt::magenta, Qt::cyan};
    if (i < userEmiTraceColors.size())
        return userEmiTraceColors.at(i);
    return defaults[i % 3];
}

double tenthOfShownUnit(const TimeVariant &time)
{
    // "5.000000 ms": the unit is the last word.
    const QString unit = time.toString(6).split(QLatin1Char(' ')).last();
    return TimeVariant(QStringLiteral("0.1") + unit, TimeVariant::Ms).toDouble();
}

} // namespace EmiTraceRecords
