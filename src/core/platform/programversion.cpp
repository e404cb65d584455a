#include "core/platform/programversion.h"

#include <atomic>

namespace {

// Read by the crash handler, hence a lock-free atomic pointer.
std::atomic<const char *> buildTime{"unknown"};

} // namespace

const char *programVersion()
{
    return SPECAN_VERSION;
}

const char *programBuildTime()
{
    return buildTime.load();
}

void setProgramBuildTime(const char *text)
{
    if (text)
        buildTime.store(text);
}
