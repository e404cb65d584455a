#include "link/records/commtask.h"

#include <QStringBuilder>

namespace {
QString typeName(qint32 type)
{
    switch (type) {
    case CommTask::Normal:
        return QStringLiteral("Normal");
    case CommTask::Streaming:
        return QStringLiteral("Streaming");
    case CommTask::File:
        return QStringLiteral("File");
    }
    return QStringLiteral("Unknown");
}

QString modeName(qint32 mode)
{
    switch (mode) {
    case CommTask::Set:
        return QStringLiteral("Set");
    case CommTask::Query:
        return QStringLiteral("Query");
    }
    return QStringLiteral("Unknown");
}

QString resultName(qint32 result)
{
    switch (result) {
    case CommTask::Failure:
        return QStringLiteral("Failure");
    case CommTask::Success:
        return QStringLiteral("Success");
    case CommTask::Timeout:
        return QStringLiteral("Timeout");
    }
    return QStringLiteral("Unknown");
}
} // namespace

QString CommTask::toString() const
{
    // Built by concatenation: a '%' inside the command must not be taken for a
    // placeholder of a later arg() call. The parts are joined in one
    // allocation instead of one per part: the link logs the text twice per query.
    return QLatin1String("CommTask { id=") % QString::number(id) % QLatin1String(", type=") %
           typeName(type) % QLatin1String(", mode=") % modeName(mode) % QLatin1String(", prio=") %
           QString::number(prio) % QLatin1String(", cmd=\"") % QString::fromUtf8(cmd.constData()) %
           QLatin1String("\", result=\"") % resultName(result) % QLatin1String("\", timeout=") %
           QLatin1String(timeout ? "on" : "off") % QLatin1Char('(') % QString::number(timeoutMs) %
           QLatin1String("ms), deadline=") % QString::number(deadline) %
           QLatin1String("ms, buffer=") %
           (buffer ? buffer->toString() : QStringLiteral("invaild")) % QLatin1String(" }");
}
