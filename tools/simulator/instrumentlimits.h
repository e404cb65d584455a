#pragma once

// What the simulated analyzer can do; the configuration probe reads the
// frequency and RBW maxima back by setting values beyond them.
struct InstrumentLimits
{
    double minFreq = 0.0;
    double maxFreq = 7.5e9;
    double minRbw = 1.0;
    double maxRbw = 10e6;
    int minPoints = 101;
    int maxPoints = 10001;
    double minSweepTime = 1e-3; // s
    double maxSweepTime = 1000.0;
    int traceCount = 5;
    int markerCount = 8;
};
