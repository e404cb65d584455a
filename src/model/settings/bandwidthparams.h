#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of the bandwidth group. Stored byte for byte in the user preset
// block (24 bytes; the first byte is spare).
struct BandwidthParams
{
    quint8 spare0 = 0;
    quint8 rbwAuto = 1; // 1 Auto
    quint8 vbwAuto = 1; // 1 Auto
    quint8 spare3[5] = {};
    qint64 rbw = 0; // Hz
    qint64 vbw = 0; // Hz
};

static_assert(sizeof(BandwidthParams) == 24, "BandwidthParams is stored byte for byte");
static_assert(offsetof(BandwidthParams, rbwAuto) == 1, "BandwidthParams layout");
static_assert(offsetof(BandwidthParams, rbw) == 8, "BandwidthParams layout");
static_assert(offsetof(BandwidthParams, vbw) == 16, "BandwidthParams layout");
