#pragma once

#include <QtGlobal>

// The time axis of the demodulation plot as a preset stores it, 32 bytes at
// fixed offsets (times in ns):
//   0 scale auto (one byte), 2 position (signed 16-bit, percent),
//   8 capture time, 16 reference, 24 scale (doubles).
// Bytes 1 and 4..7 are never written. Read and written field by field,
// little-endian, so the record is the same on every build.
struct DemodTimeAxisParams
{
    static constexpr int Size = 32;

    bool divAuto = true;
    qint16 pos = 0;
    double captureTime = 0.0;
    double ref = 0.0;
    double div = 0.0;

    void write(char *record) const;
    static DemodTimeAxisParams read(const char *record);
};
