#pragma once

#include <QString>
#include <QtGlobal>

// Tells whether another thread of this process sleeps in the kernel, so that
// a test can hand a blocking call its event only once the call is really
// blocked: a sleep before the hand-over cannot promise that on a busy
// machine, and a call that finds its event already there returns without
// ever waiting, so the test would pass without exercising the wake.
namespace SleepingThread {

// The calling thread's kernel id, for the thread that is to be watched to
// publish before it blocks.
qint64 currentId();

// Whether thread `id` of this process is asleep (blocked on a lock, a
// condition or I/O); false when it runs, is ready to run, or has ended.
bool isAsleep(qint64 id);

// The thread's state as the kernel shows it ("S (sleeping)", "R (running)"),
// for a failure message; "gone" when the thread has ended.
QString describe(qint64 id);

} // namespace SleepingThread
