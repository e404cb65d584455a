#pragma once

// Registers the compiled-in logos (":/logo/..."). The resource lives in a
// static library, whose resources register only when asked; safe to call
// more than once.
void ensureLogoResource();
