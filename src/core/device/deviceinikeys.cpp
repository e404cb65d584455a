/*
 * Ties each scalar key of the ini file to the limit variable it fills, through one table of names,
 * kinds, fallbacks and bounds and a second table of pairs that must stay in order. Targets are
 * untyped pointers, so the kind in a row must match the real type of its variable; loadedIniKey
 * and storeIniKey cast by it. The order rows name limits by address, and iniKeyOf leads from such
 * an address back to the key row. The limits themselves are the shared state: order checks compare
 * what is stored in them at that moment.
 */
#include "core/device/deviceinikeys.h"

#include "core/device/devicelimits.h"

#include <QVariant>

#include <iterator>
#include <limits>

using namespace DeviceLimits;

namespace {

using Kind = DeviceIniKey::Kind;
using Relation = DeviceIniKeyOrder::Relation;

// The maximum of the analyzer the program ships for (config/device.ini).
constexpr double ShippedMaxFrequency = 3.2e9;

// Far beyond any instrument the program drives, yet small enough that ranges,
// point arrays and per-trace buffers built from them stay affordable.
constexpr double MaxFrequencyHz = 1e12;
constexpr double MaxSweepPoints = 1000001;
constexpr double MaxListedItems = 64; // traces, markers, adjacent channels
constexpr double MaxDurationNs = 1e14;
constexpr double MaxLevelDb = 1000;
constexpr double MaxAttenuationDb = 200;
constexpr double Unbounded = std::numeric_limits<double>::infinity();

// Infinite ends let every number through, yet NaN still fails, because both comparisons in
// contains() are false for it.
constexpr DeviceIniBounds AnyValue{-Unbounded, Unbounded, false};
constexpr DeviceIniBounds Positive{0, Unbounded, true};
constexpr DeviceIniBounds Frequency{0, MaxFrequencyHz, false};
constexpr DeviceIniBounds PositiveFrequency{0, MaxFrequencyHz, true};
constexpr DeviceIniBounds FrequencyOffset{-MaxFrequencyHz, MaxFrequencyHz, false};
constexpr DeviceIniBounds PointCount{0, MaxSweepPoints, true};
constexpr DeviceIniBounds Count{0, MaxListedItems, false};
constexpr DeviceIniBounds PositiveCount{0, MaxListedItems, true};
constexpr DeviceIniBounds Duration{0, MaxDurationNs, false};
constexpr DeviceIniBounds PositiveDuration{0, MaxDurationNs, true};
constexpr DeviceIniBounds Level{-MaxLevelDb, MaxLevelDb, false};
constexpr DeviceIniBounds ScalePerDivision{0, MaxLevelDb, true};
constexpr DeviceIniBounds Attenuation{0, MaxAttenuationDb, false};
// Zero is shut out by the last flag while 100 itself passes.
constexpr DeviceIniBounds Percent{0, 100, true};
// A filter's noise bandwidth lies within a few tenths of its 3 dB width.
constexpr DeviceIniBounds NoiseBandwidthPerRbw{0.5, 2, true};

// Constant-initialised (addresses and literals only), so it is ready before
// the limits' defaults are installed ahead of main().
const DeviceIniKey keyTable[] = {
    {"freq", "MAXFREQ", Kind::Double, &MAXFREQ, ShippedMaxFrequency, PositiveFrequency},
    {"freq", "MAXFREQ_OFFSET", Kind::Double, &MAXFREQ_OFFSET, 9e9, FrequencyOffset},
    {"freq", "MINCFSTEP", Kind::Double, &MINCFSTEP, 1, Frequency},
    {"freq", "MINFFTSPAN", Kind::Double, &MINFFTSPAN, 100, Frequency},
    {"freq", "MINFREQ", Kind::Double, &MINFREQ, 0, Frequency},
    {"freq", "MINFREQ_OFFSET", Kind::Double, &MINFREQ_OFFSET, -9e9, FrequencyOffset},
    {"freq", "MINSPAN", Kind::Double, &MINSPAN, 0, Frequency},
    {"sweep", "MAX_SWEEP_POINTS", Kind::UInt32, &MAX_SWEEP_POINTS, 1024, PointCount},
    {"sweep", "MIN_SWEEP_POINTS", Kind::UInt32, &MIN_SWEEP_POINTS, 201, PointCount},
    {"sweep", "SWEEP_POINTS", Kind::UInt32, &SWEEP_POINTS, 801, PointCount},
    {"sweep", "MAX_SWEEP_TIME", Kind::Double, &MAX_SWEEP_TIME, 3e12, PositiveDuration},
    {"sweep", "MIN_SWEEP_TIME", Kind::Double, &MIN_SWEEP_TIME, 1e7, Duration},
    {"sweep", "MIN_TG_SWEEP_TIME", Kind::Double, &MIN_TG_SWEEP_TIME, 1e8, Duration},
    {"sweep", "RBW_SPAN_AUTO_RATE", Kind::DecimalInt16, &RBW_SPAN_AUTO_RATE, 70, Positive},
    {"sweep", "MAX_RBW", Kind::UInt64, &MAX_RBW, 0, AnyValue},
    {"sweep", "RBW_NOISE_BANDWIDTH", Kind::Double, &RBW_NOISE_BANDWIDTH, 1.0645,
     NoiseBandwidthPerRbw},
    {"ampt", "ATT_L1", Kind::UInt32, &ATT_L1, 10, Attenuation},
    {"ampt", "MAX_ATT", Kind::Int32, &MAX_ATT, 40, Attenuation},
    {"ampt", "MAX_REFOFFSET", Kind::Double, &MAX_REFOFFSET, 120, Level},
    {"ampt", "MAX_SCALE_DIV", Kind::Double, &MAX_SCALE_DIV, 1000, ScalePerDivision},
    {"ampt", "MIN_ATT", Kind::Int32, &MIN_ATT, 0, Attenuation},
    {"ampt", "MIN_REFLEVEL_DBM", Kind::Int32, &MIN_REFLEVEL_DBM, -80, Level},
    {"ampt", "MIN_REFOFFSET", Kind::Double, &MIN_REFOFFSET, -120, Level},
    {"ampt", "MIN_SCALE_DIV", Kind::Double, &MIN_SCALE_DIV, 0.01, ScalePerDivision},
    {"ampt", "RF_LIMIT_LEVEL", Kind::Int32, &RF_LIMIT_LEVEL, 10, Level},
    {"ampt", "MIN_POWER", Kind::Double, &MIN_POWER, -200, Level},
    {"trace", "MARKER_SIZE", Kind::UInt32, &MARKER_SIZE, 8, PositiveCount},
    {"trace", "MAX_AVERGE_COUNT", Kind::UInt32, &MAX_AVERGE_COUNT, 1000, Positive},
    {"trace", "TRACE_SIZE", Kind::UInt32, &TRACE_SIZE, 5, PositiveCount},
    {"trace", "EMI_TRACE_SIZE", Kind::Int32, &EMI_TRACE_SIZE, 3, PositiveCount},
    {"measure", "MAX_ADJ_SIZE", Kind::UInt32, &MAX_ADJ_SIZE, 3, PositiveCount},
    {"measure", "MAX_NDB", Kind::Double, &MAX_NDB, 60, Level},
    {"measure", "MAX_OBW_PERCENT", Kind::Double, &MAX_OBW_PERCENT, 99.9, Percent},
    {"measure", "MIN_ADJ_SIZE", Kind::UInt32, &MIN_ADJ_SIZE, 1, Count},
    {"measure", "MIN_NDB", Kind::Double, &MIN_NDB, 1, Level},
    {"measure", "MIN_OBW_PERCENT", Kind::Double, &MIN_OBW_PERCENT, 0.01, Percent},
    {"autotune", "TUNE_BD1_START_FREQ", Kind::Double, &TUNE_BD1_START_FREQ, 3e5, Frequency},
    {"autotune", "TUNE_BD2_SPAN", Kind::Double, &TUNE_BD2_SPAN, 1e8, Frequency},
    {"autotune", "TUNE_BD2_START", Kind::Double, &TUNE_BD2_START, 5e6, Frequency},
    {"autotune", "TUNE_MIN_POWER", Kind::Double, &TUNE_MIN_POWER, -80, Level},
    {"autotune", "TUNE_SPAN_VIEW", Kind::Double, &TUNE_SPAN_VIEW, 1e6, Frequency},
    {"triger", "MAX_VIDEO_TRIG_POWER", Kind::Double, &MAX_VIDEO_TRIG_POWER, 60, Level},
    {"triger", "MIN_VIDEO_TRIG_POWER", Kind::Double, &MIN_VIDEO_TRIG_POWER, -240, Level},
    {"demod", "DEMOD_SWEEP_POINT", Kind::DecimalUInt16, &DEMOD_SWEEP_POINT, 2048, Positive},
    {"demod", "MAX_DEMOD_CIC", Kind::UInt64As32, &MAX_DEMOD_CIC, 6000, Positive},
    {"demod", "MAX_DEMOD_FM_EVIATION", Kind::Double, &MAX_DEMOD_FM_EVIATION, 1e6, Frequency},
    {"demod", "MAX_DEMOD_SOUND_DAC", Kind::DecimalUInt16, &MAX_DEMOD_SOUND_DAC, 1023, AnyValue},
    {"demod", "MIN_DEMOD_CIC", Kind::UInt64, &MIN_DEMOD_CIC, 10, Positive},
    {"demod", "MIN_DEMOD_FREQ", Kind::Double, &MIN_DEMOD_FREQ, 10000, Frequency},
};

// Both addresses of a row must also be targets in keyTable, or looking the row up ends the
// program. A limit may stand in several rows: SWEEP_POINTS is the suspect in two, which hold it
// between the minimum and the maximum (201 <= 801 <= 1024 by default). MINFREQ must lie strictly
// below MAXFREQ, so the frequency range can't shrink to nothing; the other pairs may be equal.
const DeviceIniKeyOrder orderTable[] = {
    {&MINFREQ, Relation::Below, &MAXFREQ},
    {&MINSPAN, Relation::AtMost, &MAXFREQ},
    {&MINFFTSPAN, Relation::AtMost, &MAXFREQ},
    {&MINFREQ_OFFSET, Relation::AtMost, &MAXFREQ_OFFSET},
    {&MIN_SWEEP_POINTS, Relation::AtMost, &MAX_SWEEP_POINTS},
    {&SWEEP_POINTS, Relation::AtLeast, &MIN_SWEEP_POINTS},
    {&SWEEP_POINTS, Relation::AtMost, &MAX_SWEEP_POINTS},
    {&MIN_SWEEP_TIME, Relation::AtMost, &MAX_SWEEP_TIME},
    {&MIN_TG_SWEEP_TIME, Relation::AtMost, &MAX_SWEEP_TIME},
    {&MIN_ATT, Relation::AtMost, &MAX_ATT},
    {&MIN_REFOFFSET, Relation::AtMost, &MAX_REFOFFSET},
    {&MIN_SCALE_DIV, Relation::AtMost, &MAX_SCALE_DIV},
    {&MIN_ADJ_SIZE, Relation::AtMost, &MAX_ADJ_SIZE},
    {&MIN_NDB, Relation::AtMost, &MAX_NDB},
    {&MIN_OBW_PERCENT, Relation::AtMost, &MAX_OBW_PERCENT},
    {&MIN_VIDEO_TRIG_POWER, Relation::AtMost, &MAX_VIDEO_TRIG_POWER},
    {&MIN_DEMOD_CIC, Relation::AtMost, &MAX_DEMOD_CIC},
};

} // namespace

// The range points into the static table, so it stays valid while the program runs; its last
// pointer is one past the final row.
DeviceIniKeyRange deviceIniKeys()
{
    return {std::begin(keyTable), std::end(keyTable)};
}

DeviceIniKeyOrderRange deviceIniKeyOrders()
{
    return {std::begin(orderTable), std::end(orderTable)};
}

namespace {

// Finds the row by comparing addresses, which works because each limit is the target of a single
// row. An unknown address is a mistake in orderTable, not in the ini file, so it stops the
// program; qFatal doesn't return, hence no value after the loop.
const DeviceIniKey &iniKeyOf(const void *target)
{
    for (const DeviceIniKey &entry : keyTable) {
        if (entry.target == target)
            return entry;
    }
    qFatal("[DeviceConfig] a key order names a value that is not a key of device.ini");
}

} // namespace

const DeviceIniKey &DeviceIniKeyOrder::suspectKey() const
{
    return iniKeyOf(suspect);
}

const DeviceIniKey &DeviceIniKeyOrder::otherKey() const
{
    return iniKeyOf(other);
}

// Reads both limits as they are stored now, so a newly read value must be stored before this can
// judge it. Comparing as double lets keys of different integer and floating types share one test.
// With MIN_ATT at 0 and MAX_ATT at 40, AtMost gives 0 <= 40 and the order holds.
bool DeviceIniKeyOrder::holds() const
{
    const double value = loadedIniKey(suspectKey());
    const double bound = loadedIniKey(otherKey());
    switch (relation) {
    case Relation::Below:
        return value < bound;
    case Relation::AtMost:
        return value <= bound;
    case Relation::AtLeast:
        return value >= bound;
    }
    // Reached only if relation holds none of the three named values.
    return false;
}

// Tries a value against the bounds and orders without storing it, so a refusal leaves every limit
// untouched. The answer depends on the other limits at the time of the call: a value refused now
// may be accepted once its partner has changed.
bool deviceIniAccepts(const void *target, double value)
{
    const DeviceIniKey *key = nullptr;
    for (const DeviceIniKey &entry : keyTable) {
        if (entry.target == target)
            key = &entry;
    }
    // The null test must come first, since bounds are read through the pointer. NaN is refused
    // here too, before it reaches a comparison with another limit.
    if (!key || !key->bounds.contains(value))
        return false;
    // All rows that name the target count, not just the first: MAXFREQ, for instance, is the upper
    // side of MINFREQ, MINSPAN and MINFFTSPAN.
    for (const DeviceIniKeyOrder &order : orderTable) {
        const bool suspect = order.suspect == target;
        if (!suspect && order.other != target)
            continue;
        // The trial value takes the target's side of the relation and the stored value takes the
        // other; holds() can't be used, as it would read the target's old value. Trying 2e9 for
        // MAXFREQ while MINFREQ is 0 makes left 0 and right 2e9, so Below holds.
        const double mine = value;
        const double theirs = loadedIniKey(suspect ? order.otherKey() : order.suspectKey());
        const double left = suspect ? mine : theirs;
        const double right = suspect ? theirs : mine;
        const bool holds = order.relation == Relation::Below    ? left < right
                           : order.relation == Relation::AtMost ? left <= right
                                                                : left >= right;
        if (!holds)
            return false;
    }
    return true;
}

// The kind picks the pointer type for the read; a row whose kind doesn't fit its variable would
// read the wrong bytes.
double loadedIniKey(const DeviceIniKey &entry)
{
    switch (entry.kind) {
    case Kind::Double:
        return *static_cast<const double *>(entry.target);
    case Kind::Int32:
        return *static_cast<const qint32 *>(entry.target);
    case Kind::UInt32:
        return *static_cast<const quint32 *>(entry.target);
    // Both kinds are backed by a quint64 and differ only in how storeIniKey fills them. The result
    // is rounded to the nearest double above 2^53.
    case Kind::UInt64:
    case Kind::UInt64As32:
        return double(*static_cast<const quint64 *>(entry.target));
    case Kind::DecimalInt16:
        return *static_cast<const qint16 *>(entry.target);
    case Kind::DecimalUInt16:
        return *static_cast<const quint16 *>(entry.target);
    }
    return 0;
}

// Checks neither bounds nor orders, so value must already fit the target's type: converting a
// double outside an integer's range is undefined. For the integer kinds a fraction is cut off, not
// rounded, so 10.7 is stored as 10.
void storeIniKey(const DeviceIniKey &entry, const QVariant &raw, double value)
{
    switch (entry.kind) {
    case Kind::Double:
        *static_cast<double *>(entry.target) = value;
        break;
    case Kind::Int32:
        *static_cast<qint32 *>(entry.target) = qint32(value);
        break;
    case Kind::UInt32:
        *static_cast<quint32 *>(entry.target) = quint32(value);
        break;
    // Takes the number from value alone and ignores raw, unlike the next case.
    case Kind::UInt64As32:
        *static_cast<quint64 *>(entry.target) = quint64(value);
        break;
    // Through the text, so that values beyond 2^53 stay exact.
    case Kind::UInt64: {
        // plain stays false when raw is invalid, as for a fallback, or when its text isn't a bare
        // integer, such as "3e6"; value is used then. For the text 9007199254740993 the direct
        // reading keeps the last digit, while a double would give 9007199254740992.
        bool plain = false;
        const quint64 exact = raw.toULongLong(&plain);
        *static_cast<quint64 *>(entry.target) = plain ? exact : quint64(value);
        break;
    }
    case Kind::DecimalInt16:
        *static_cast<qint16 *>(entry.target) = qint16(value);
        break;
    case Kind::DecimalUInt16:
        *static_cast<quint16 *>(entry.target) = quint16(value);
        break;
    }
}
