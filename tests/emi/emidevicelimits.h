#pragma once

#include "core/device/devicelimits.h"

// The device limits the EMI tests work with, as the shipped device.ini and
// rbw.ini give them: 9 kHz to 3.2 GHz, 801 points a sweep, EMI bandwidths
// 200 Hz, 9 kHz, 120 kHz and 1 MHz, RBW step factors 1, 2 and 4.
struct EmiDeviceLimits
{
    EmiDeviceLimits()
    {
        using namespace DeviceLimits;
        restoreDefaults();
        MINFREQ = 9e3;
        MAXFREQ = 3.2e9;
        MINFFTSPAN = 100;
        SWEEP_POINTS = 801;
        RF_LIMIT_LEVEL = 20;
        MAX_REFOFFSET = 100;
        EMI_TRACE_SIZE = 3;
        EMI_RBWSTEP_GREA = {1, 2, 4};
        emiBwTable.clear();
        for (quint64 bw : {200ull, 9000ull, 120000ull, 1000000ull})
            emiBwTable.insert(bw, RbwEntry{bw});
    }
    ~EmiDeviceLimits() { DeviceLimits::restoreDefaults(); }
};
