/*
 * Registers the image resource once: the static's initializer runs on the first call only.
 */
#include "ui/panels/recording/playbackicons.h"

#include <QtGlobal>

void ensurePlaybackIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(playbackicons);
        return true;
    }();
    Q_UNUSED(registered)
}
