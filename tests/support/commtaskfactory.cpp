/*
 * Builds link-worker tasks from bare command text by adding the CR LF line end; a query also gets
 * its timing limits and a reply buffer.
 */
#include "support/commtaskfactory.h"

CommTask makeQueryTask(quint32 id, const QByteArray &text, CommTask::Type type, int timeoutMs,
                       int deadline)
{
    CommTask task;
    task.id = id;
    task.cmd = text + "\r\n";
    task.type = type;
    task.mode = CommTask::Query;
    task.timeout = true;
    task.timeoutMs = timeoutMs;
    task.deadline = deadline;
    // A new buffer for each query, so two tasks never share one.
    task.buffer = QSharedPointer<CommBuffer>::create();
    return task;
}

CommTask makeSetTask(quint32 id, const QByteArray &text, quint8 prio)
{
    CommTask task;
    task.id = id;
    task.cmd = text + "\r\n";
    task.mode = CommTask::Set;
    task.prio = prio;
    return task;
}
