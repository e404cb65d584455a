#pragma once

// One value of a phase-noise curve: the noise density at an offset from
// the carrier.
struct PhaseNoisePoint
{
    double offset; // Hz
    double level;  // dBc/Hz
};
