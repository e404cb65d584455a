#pragma once

#include <QtGlobal>

#include <cstddef>

// The meters as the user preset block stores them, byte for byte (56 bytes;
// the layout is part of the "*.user" file format, spare bytes zero).
struct EMIMeterRecord
{
    quint8 on = 1;
    quint8 limitOn = 0;
    quint8 spare[2] = {};
    qint32 detector = 0;     // the trace detector code: 0 peak, 6 quasi-peak, 5 RMS
    double limitValue = 0.0; // dBm
};

struct EMIMeterState
{
    static constexpr int meterCapacity = 3;

    qint32 currentIndex = 0;
    quint8 spare[4] = {};
    EMIMeterRecord meters[meterCapacity];
};

static_assert(sizeof(EMIMeterRecord) == 16, "stored byte for byte in user presets");
static_assert(sizeof(EMIMeterState) == 56, "stored byte for byte in user presets");
static_assert(offsetof(EMIMeterRecord, detector) == 4 && offsetof(EMIMeterRecord, limitValue) == 8,
              "stored byte for byte in user presets");
static_assert(offsetof(EMIMeterState, meters) == 8, "stored byte for byte in user presets");
