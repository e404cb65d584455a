#pragma once

// Registers the compiled-in images of the playback buttons
// (":/dark/image/dark/Enable/..." and ".../Disenable/..."). The resource
// lives in a library whose resources register only when asked; safe to call
// more than once.
void ensurePlaybackIcons();
