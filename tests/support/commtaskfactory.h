#pragma once

#include "link/records/commtask.h"

#include <QByteArray>

// CommTasks as the controller hands them to the link worker, for tests that
// drive the worker directly. `text` is the command without line end.

// A query awaiting its reply: each wait lasts `timeoutMs`, retries end
// `deadline` ms after the first run.
CommTask makeQueryTask(quint32 id, const QByteArray &text, CommTask::Type type = CommTask::Normal,
                       int timeoutMs = 1000, int deadline = 4000);
// A setting: written, no reply awaited.
CommTask makeSetTask(quint32 id, const QByteArray &text, quint8 prio = 2);
