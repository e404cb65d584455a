/*
 * Keeps one global pointer to the installed services; the destructor clears it only if it still
 * points to that object.
 */
#include "ui/frame/menu/applicationservices.h"

namespace {

ApplicationServices *installed = nullptr;

} // namespace

ApplicationServices::~ApplicationServices()
{
    if (installed == this)
        installed = nullptr;
}

ApplicationServices *ApplicationServices::current()
{
    return installed;
}

void ApplicationServices::install(ApplicationServices *services)
{
    installed = services;
}
