#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of the amplitude settings group: the plot helpers read it, and the
// user preset block stores it byte for byte (48 bytes, the layout below is
// part of the "*.user" file format). The spare bytes are spelled out so that
// a stored record never carries stray memory.
struct AmptParams
{
    qint32 unitIndex = 0;       // display unit key of AmptVariant
    quint8 scaleType = 0;       // 1 linear in volts, 0 logarithmic in dB
    quint8 attenuationAuto = 1; // 1 auto
    quint8 spare1[2] = {};
    double refLevel = 0.0;      // dBm, without offset, at the top edge of the plot
    quint16 attenuation = 0;    // dB
    quint8 spare2[6] = {};
    double scaleDiv = 10.0;     // dB per division; the plot has 10 divisions
    double refOffset = 0.0;     // dB
    quint8 preamp = 0;          // 1 on
    quint8 spare3[7] = {};
};

static_assert(sizeof(AmptParams) == 48, "stored byte for byte in user presets");
static_assert(offsetof(AmptParams, refLevel) == 8 && offsetof(AmptParams, attenuation) == 16
                  && offsetof(AmptParams, scaleDiv) == 24 && offsetof(AmptParams, preamp) == 40,
              "stored byte for byte in user presets");
