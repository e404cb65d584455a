#pragma once

#include <QString>
#include <QVector>

// One query of a synchronisation profile: the answer is applied to the mode
// under `code` and `channel`.
struct SyncCommand
{
    // What a time-out of the command does.
    enum TimeoutPolicy
    {
        AskUser = 1, // the user decides: retry, skip or stop
        Skip = 2     // go on with the next command
        // any other value fails the task
    };

    quint64 code = 0;
    // The text sent: catalogue text, with an index inserted where the
    // setting belongs to a trace, marker, detector or segment.
    QString text;
    // Trace, marker, detector or segment number the answer belongs to; 0 for none.
    quint16 channel = 0;
    int timeoutPolicy = AskUser;
};

// A named list of queries, sent in order.
struct SyncProfile
{
    QString name; // empty for the empty profile
    QVector<SyncCommand> commands;
};
