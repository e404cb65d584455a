#pragma once

#include <QtGlobal>

// Hands bytes to the system's send buffer of a connected, non-blocking stream
// socket at once, without waiting and without raising a signal when the peer
// has gone. Returns the count the system took (0 when its buffer is full), or
// -1 on an error: the caller then hands the bytes to its usual path, which
// meets the same error and reports it.
qint64 sendWithoutWaiting(qintptr descriptor, const char *data, qint64 size);
