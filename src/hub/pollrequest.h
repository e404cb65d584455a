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

    // Set in the channel of the hub's marker level polls, so that a polled
    // level can be told from the instrument's answer to a marker query.
    static constexpr quint16 markerChannelFlag = 0x8000;
};
