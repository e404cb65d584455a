#pragma once

// What pausing means to the acquisition; installed by the hub, which owns
// acquisition and the delayed restart.
class RealtimePauseHandler
{
public:
    virtual ~RealtimePauseHandler() = default;
    // A guard was entered: stop acquisition now (called on every entry,
    // nested or not).
    virtual void pauseRealtime() = 0;
    // The outermost guard has ended: acquisition may be restarted.
    virtual void pausesEnded() = 0;
};

// A scoped pause of realtime acquisition, held by code that changes what
// acquisition reads (the frequency axis, a trace's mode or detector).
// Guards nest; only the end of the outermost one lets acquisition resume.
// GUI thread only. Without an installed handler the guard only counts.
class RealtimePauseGuard
{
public:
    RealtimePauseGuard();
    ~RealtimePauseGuard();
    RealtimePauseGuard(const RealtimePauseGuard &) = delete;
    RealtimePauseGuard &operator=(const RealtimePauseGuard &) = delete;

    // Number of guards alive.
    static int pauseCount();
    // The handler stays the caller's; null removes it.
    static void setHandler(RealtimePauseHandler *handler);
    static RealtimePauseHandler *handler();
};
