#pragma once

#include <QtGlobal>

// A vertical axis of the demodulation plot (depth in %, deviation in Hz,
// phase in rad) as a preset stores it, 24 bytes at fixed offsets:
//   0 scale auto (one byte), 2 position (signed 16-bit, percent),
//   8 reference, 16 scale (doubles).
// Bytes 1 and 4..7 are never written. Read and written field by field,
// little-endian, so the record is the same on every build.
struct DemodAxisParams
{
    static constexpr int Size = 24;

    bool divAuto = true;
    qint16 pos = 0;
    double ref = 0.0;
    double div = 0.0;

    void write(char *record) const;
    static DemodAxisParams read(const char *record);
};
