#pragma once

class QVariant;

// One scalar key of "device.ini": its group and name, the limit value it
// fills, how its text reads, and the value it holds when the key is absent or
// unreadable. The one table of these serves both the loader and the defaults.
struct DeviceIniKey
{
    enum class Kind
    {
        Double,
        Int32,
        UInt32,
        UInt64,
        UInt64As32,
        DecimalInt16,
        DecimalUInt16
    };

    const char *group;
    const char *key;
    Kind kind;
    void *target;
    double fallback;
    // Counts and scales that later code divides by or allocates with.
    bool mustBePositive;
};

struct DeviceIniKeyRange
{
    const DeviceIniKey *first;
    const DeviceIniKey *last;
    const DeviceIniKey *begin() const { return first; }
    const DeviceIniKey *end() const { return last; }
};

// Every scalar key in file order: groups freq, sweep, ampt, trace, measure,
// autotune, triger, demod.
DeviceIniKeyRange deviceIniKeys();

// Writes value into the key's limit as its type; raw is the text it was read
// from (invalid for a fallback), which keeps 64-bit values beyond 2^53 exact.
void storeIniKey(const DeviceIniKey &entry, const QVariant &raw, double value);
