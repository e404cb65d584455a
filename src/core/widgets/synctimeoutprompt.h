#pragma once

#include <QString>

// The question put to the user when a synchronisation command timed out:
// retry it, ignore it, or stop the synchronisation. Asked through the
// message sink, so a test can answer it.
class SyncTimeoutPrompt
{
public:
    enum Decision
    {
        Retry = 0,
        Ignore = 1,
        Stop = 2
    };

    struct Answer
    {
        int decision = Stop;
        // "Ignore every later command that fails to synchronise".
        bool ignoreAll = false;
    };

    // Blocks until the user has answered; closing the box means Stop.
    static Answer ask(const QString &profileName, const QString &cmdStr, ushort channel,
                      int current, int total);
};
