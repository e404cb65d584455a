#pragma once

#include <QtGlobal>

// The demodulation trigger as a preset stores it, 24 bytes at fixed offsets:
//   0 mode (one byte, 1 single), 1 on (one byte), 2 slope (one byte,
//   1 negative), 8 level (double, % / Hz / rad by type), 16 delay (double, ns).
// Bytes 3..7 are never written. Read and written field by field,
// little-endian, so the record is the same on every build.
struct DemodTriggerParams
{
    static constexpr int Size = 24;

    bool single = false;
    bool on = true;
    bool negativeEdge = false;
    double level = 0.0;
    double delay = 0.0;

    void write(char *record) const;
    static DemodTriggerParams read(const char *record);
};
