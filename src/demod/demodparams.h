#pragma once

#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "demod/demodaxisparams.h"
#include "demod/demodtimeaxisparams.h"
#include "demod/demodtriggerparams.h"

#include <QString>

// The demodulation mode's part of the user preset block, 288 bytes at fixed
// offsets (little-endian):
//   0 type (int32: 0 AM, 1 FM, 2 PM), 4 spare switch (one byte),
//   8 carrier (Hz), 16 IF bandwidth (Hz), 24 capture time in ms plus 6, cut
//   to a whole number (doubles; the last is written for older readers and
//   never read), 32 amplitude record (48 bytes), 80 frequency record (56 of
//   its 80 bytes), 160 time axis (32 bytes), 192 depth, 216 deviation and
//   240 phase axis (24 bytes each), 264 trigger (24 bytes).
// Bytes nobody writes (5..7, 136..159) keep what the block held.
struct DemodParams
{
    static constexpr int Size = 288;

    qint32 type = 0;
    bool spareSwitch = false;
    double carrier = 0.0;
    double ifBandwidth = 0.0;
    double captureTimeField = 0.0;
    AmptParams ampt;
    FrequencyParams frequency;
    DemodTimeAxisParams timeAxis;
    DemodAxisParams depthAxis;
    DemodAxisParams deviationAxis;
    DemodAxisParams phaseAxis;
    DemodTriggerParams trigger;

    void write(char *record) const;
    static DemodParams read(const char *record);
    // The name of the first field of a stored record that lies outside its
    // range; empty when the record may be restored.
    static QString faultyField(const char *record);
};
