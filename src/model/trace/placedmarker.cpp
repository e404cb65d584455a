/*
 * Holds one factory pointer for the whole process, null until installed; installing again replaces
 * it.
 */
#include "model/trace/placedmarker.h"

namespace {

TraceMarkerFactory installedFactory = nullptr;

} // namespace

void setTraceMarkerFactory(TraceMarkerFactory factory)
{
    installedFactory = factory;
}

TraceMarkerFactory traceMarkerFactory()
{
    return installedFactory;
}
