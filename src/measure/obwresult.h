#pragma once

// The last occupied-bandwidth result: frequencies in Hz, levels in dBm.
struct ObwResult
{
    double bandwidth = 0.0;
    double lowerFrequency = 0.0;
    double upperFrequency = 0.0;
    double lowerLevel = 0.0;
    double upperLevel = 0.0;
};
