#pragma once

#include <QString>

// The current local date and time as "yyyyMMdd_hhmmss"; names recordings and
// saved files.
QString currentTimeStamp();
void setCurrentTimeStamp(QString &out);

// A duration in milliseconds as "hh:mm:ss:ms", each field at least two digits;
// the hours are not limited to two digits, the milliseconds may have three.
QString msecToTimeText(quint64 ms);
