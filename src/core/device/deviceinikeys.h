#pragma once

class QVariant;

// The values a key may sanely hold. Beyond them a value is a typing error in
// the file, and later code would loop, allocate or divide with it.
struct DeviceIniBounds
{
    double lowest;
    double highest;
    // Zero excluded: counts and scales that later code divides by or
    // allocates with.
    bool positive;

    bool contains(double value) const
    {
        return value >= lowest && value <= highest && (!positive || value > 0);
    }
};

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
    DeviceIniBounds bounds;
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

// Two keys whose values must keep their order, a minimum and its maximum for
// instance, named by the limits they fill. When they do not, the suspect
// falls back to its default first.
struct DeviceIniKeyOrder
{
    enum class Relation
    {
        Below,
        AtMost,
        AtLeast
    };

    const void *suspect;
    Relation relation;
    const void *other;

    const DeviceIniKey &suspectKey() const;
    const DeviceIniKey &otherKey() const;
    bool holds() const;
};

struct DeviceIniKeyOrderRange
{
    const DeviceIniKeyOrder *first;
    const DeviceIniKeyOrder *last;
    const DeviceIniKeyOrder *begin() const { return first; }
    const DeviceIniKeyOrder *end() const { return last; }
};

// Every pair of keys whose values depend on each other. The defaults keep
// all of these orders among themselves.
DeviceIniKeyOrderRange deviceIniKeyOrders();

// Whether the loader would keep value for the key that fills target: within
// the key's bounds and in order with every other key's present value. The
// probe writes what it learns into the file only then, so the next start
// reads back what this run used. False for a target that is no key.
bool deviceIniAccepts(const void *target, double value);

// The key's limit as it is stored now.
double loadedIniKey(const DeviceIniKey &entry);

// Writes value into the key's limit as its type; raw is the text it was read
// from (invalid for a fallback), which keeps 64-bit values beyond 2^53 exact.
void storeIniKey(const DeviceIniKey &entry, const QVariant &raw, double value);
