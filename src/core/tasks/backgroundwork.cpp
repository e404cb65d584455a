/*
 * Answers the quit's wait from the installed object, or, with none installed, from a static one
 * that current() builds on first use and that forwards to Qt's global pool.
 */
#include "core/tasks/backgroundwork.h"

#include <QThreadPool>

namespace {

BackgroundWork *installedWork = nullptr;

class GlobalPoolWork : public BackgroundWork
{
public:
    bool waitForDone(int ms) override { return QThreadPool::globalInstance()->waitForDone(ms); }
};

} // namespace

BackgroundWork::~BackgroundWork() = default;

BackgroundWork *BackgroundWork::current()
{
    static GlobalPoolWork pool;
    return installedWork ? installedWork : &pool;
}

void BackgroundWork::install(BackgroundWork *work)
{
    installedWork = work;
}
