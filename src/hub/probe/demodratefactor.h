#pragma once

// The demodulation measurement multiplies the rate it derives from the
// spacing of level crossings by this. 1.0 at program start; only the
// connect-time probe changes it, for instruments whose model and firmware
// deliver the demodulated waveform at the higher sample rate.
extern double demodRateFactor;
