#pragma once

// One CISPR segment inside the EMI mode's part of a user preset, 80 bytes,
// little-endian (EMITestSEGParam::toRecord and fromRecord fill and read it):
//   0 preamp (1 byte, 1 on), 1..7 unused, 8 start Hz, 16 stop Hz, 24 RBW Hz,
//   32 RBW step factor, 40 dwell time ns, 48 attenuation dB, 56 peak
//   threshold dBm, 64 peak offset dB (all doubles), 72 peak number and
//   76 segment number (int32).
struct SegmentStateRecord
{
    static constexpr int size = 80;
    char bytes[size] = {};
};

static_assert(sizeof(SegmentStateRecord) == SegmentStateRecord::size,
              "stored byte for byte in user presets");
