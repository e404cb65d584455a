#pragma once

#include "link/records/commtask.h"

#include <QMetaType>

// A task the worker repeats until it is unregistered. Every run works on a copy
// of `task` and shares its one buffer, so chunks of successive runs collect
// there until the consumer takes them out.
struct RealtimeTask
{
    bool active = false; // true when registered; dispatch does not consult it
    CommTask task;       // Streaming, Query
};

Q_DECLARE_METATYPE(RealtimeTask)
