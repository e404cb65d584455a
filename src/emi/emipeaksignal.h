#pragma once

// One signal found by the EMI search: frequency in Hz, the trace it was
// found on (1-based) and its level in dBm.
struct EMIPeakSignal
{
    double frequency = 0.0;
    int traceIndex = 1;
    double level = 0.0;
};
