#pragma once

#include <QString>

// One repeated query: what a caller asks the polling manager to send, and
// what the manager keeps per poll. A poll is known by its code and channel.
struct PollRequest
{
    QString name;    // shown in the log lines
    QString command; // complete query text sent at every tick
    quint64 code = 0;
    quint16 channel = 0; // trace or marker number with the caller's flag bits
    int intervalMs = 1000;
};
