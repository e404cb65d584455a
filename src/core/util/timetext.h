#pragma once

#include <QString>

// The current local date and time as "yyyyMMdd_hhmmss"; names recordings and
// saved files.
QString currentTimeStamp();
void setCurrentTimeStamp(QString &out);

// A duration in milliseconds as "hh:mm:ss:ms", each field at least two digits;
// the hours are not limited to two digits, the milliseconds may have three.
QString msecToTimeText(quint64 ms);

// The same fields with the milliseconds always three digits, so that texts
// set side by side line up: "00:00:02:071" beside "00:00:01:296", where
// msecToTimeText's "00:00:02:71" reads as more than "00:00:01:296".
QString msecToAlignedTimeText(quint64 ms);
