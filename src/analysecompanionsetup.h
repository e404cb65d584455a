#pragma once

// Installs the makers of the analysis mode's measurement suite, sweep
// recorder and sweep player (Measure, SweepRecord, SweepPlayback). The
// application calls it once at start-up, before the hub creates a mode.
void installAnalyseCompanions();
