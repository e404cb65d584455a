#pragma once

// Registers the compiled-in marks of the measurements panel's menus
// (":/dark/image/dark/..."). The resource lives in a static library, whose
// resources register only when asked; safe to call more than once.
void ensureMeasurementsIcons();
