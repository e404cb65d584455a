#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of one trace. Stored byte for byte in the user preset block, so
// the layout (40 bytes, offsets below) is part of the file format; the
// spare bytes are written as zeros. The peak-list fields belong to the
// traces of the spectrum-analysis mode only.
struct TraceParams
{
    qint32 state = 5;    // StateTraceVariant::StateType, BLANk
    qint32 detector = 0; // DetectVariant::DetectType, POSitive
    qint16 avgSize = 100;
    quint8 spare10[6] = {};
    quint8 peakListOn = 0;
    quint8 spare17[7] = {};
    double peakExcursion = 10.0; // dB
    quint8 peakSortByFreq = 0;   // PeakSortVariant state
    quint8 peakSearchMax = 1;    // MinMaxVariant state
    quint8 spare34[2] = {};
    qint32 peakListSize = 10;
};

static_assert(sizeof(TraceParams) == 40, "TraceParams is stored byte for byte");
static_assert(offsetof(TraceParams, avgSize) == 8, "TraceParams layout");
static_assert(offsetof(TraceParams, peakListOn) == 16, "TraceParams layout");
static_assert(offsetof(TraceParams, peakExcursion) == 24, "TraceParams layout");
static_assert(offsetof(TraceParams, peakSortByFreq) == 32, "TraceParams layout");
static_assert(offsetof(TraceParams, peakListSize) == 36, "TraceParams layout");
