#pragma once

// The work on the toolkit's global thread pool, as the application's quit
// sees it. A task stuck in a device read can keep the pool busy for good, so
// the quit waits a bounded time with the window still up and the rest only
// after the window is gone. Tests install a stand-in that records the waits.
class BackgroundWork
{
public:
    virtual ~BackgroundWork();
    // True when every task finished within ms; -1 waits without a limit.
    virtual bool waitForDone(int ms) = 0;

    static BackgroundWork *current();
    // Not owned; nullptr restores the global thread pool.
    static void install(BackgroundWork *work);
};
