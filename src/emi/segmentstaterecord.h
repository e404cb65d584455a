#pragma once

// One CISPR segment inside the EMI mode's part of a user preset, 80 bytes,
// little-endian (EMITestSEGParam::toRecord and fromRecord fill and read it;
// the preset judge reads the same fields).
struct SegmentStateRecord
{
    static constexpr int size = 80;

    // Where each field sits: a preamplifier byte (1 on), doubles from 8 on,
    // then two int32.
    static constexpr int preampAt = 0;
    static constexpr int startAt = 8;        // Hz
    static constexpr int stopAt = 16;        // Hz
    static constexpr int rbwAt = 24;         // Hz
    static constexpr int rbwStepAt = 32;     // factor
    static constexpr int dwellTimeAt = 40;   // ns
    static constexpr int attenuationAt = 48; // dB
    static constexpr int thresholdAt = 56;   // dBm
    static constexpr int offsetAt = 64;      // dB
    static constexpr int peakNumberAt = 72;
    static constexpr int numberAt = 76;

    char bytes[size] = {};
};

static_assert(sizeof(SegmentStateRecord) == SegmentStateRecord::size,
              "stored byte for byte in user presets");
