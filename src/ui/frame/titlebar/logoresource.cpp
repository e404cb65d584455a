/*
 * Registers the logo resource once, when a local static is initialised.
 */
#include "ui/frame/titlebar/logoresource.h"

#include <QtGlobal>

void ensureLogoResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(logo);
        return true;
    }();
    Q_UNUSED(registered)
}
