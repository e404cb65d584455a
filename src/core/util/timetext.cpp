/*
 * Formats the local clock and millisecond durations as text; the aligned duration form reuses
 * msecToTimeText and replaces its last field.
 */
#include "core/util/timetext.h"

#include <QDateTime>

QString currentTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

void setCurrentTimeStamp(QString &out)
{
    out = currentTimeStamp();
}

QString msecToTimeText(quint64 ms)
{
    // Hours are not wrapped at a day: 90061001 ms gives "25:01:01:01".
    const quint64 hours = ms / 3600000;
    const quint64 minutes = ms / 60000 % 60;
    const quint64 seconds = ms / 1000 % 60;
    const quint64 millis = ms % 1000;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3:%4")
        .arg(hours, 2, 10, zero)
        .arg(minutes, 2, 10, zero)
        .arg(seconds, 2, 10, zero)
        .arg(millis, 2, 10, zero);
}

QString msecToAlignedTimeText(quint64 ms)
{
    // Whole seconds are formatted first and the last field is then swapped: 2071 gives
    // "00:00:02:00", is cut to "00:00:02:" and gets "071".
    const QString text = msecToTimeText(ms - ms % 1000);
    return text.left(text.lastIndexOf(QLatin1Char(':')) + 1) +
           QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
}
