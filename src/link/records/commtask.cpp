#include "link/records/commtask.h"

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
    // placeholder of a later arg() call.
    return QStringLiteral("CommTask { id=") + QString::number(id) + QStringLiteral(", type=") +
           typeName(type) + QStringLiteral(", mode=") + modeName(mode) + QStringLiteral(", prio=") +
           QString::number(prio) + QStringLiteral(", cmd=\"") + QString::fromUtf8(cmd.constData()) +
           QStringLiteral("\", result=\"") + resultName(result) + QStringLiteral("\", timeout=") +
           (timeout ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral("(") +
           QString::number(timeoutMs) + QStringLiteral("ms), deadline=") +
           QString::number(deadline) + QStringLiteral("ms, buffer=") +
           (buffer ? buffer->toString() : QStringLiteral("invaild")) + QStringLiteral(" }");
}
