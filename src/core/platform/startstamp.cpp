/*
 * Keeps the stamp in a function-local static, empty until it is set.
 */
#include "core/platform/startstamp.h"

namespace {
QString &storedStamp()
{
    static QString stamp;
    return stamp;
}
} // namespace

QString startStamp()
{
    return storedStamp();
}

void setStartStamp(const QString &stamp)
{
    storedStamp() = stamp;
}
