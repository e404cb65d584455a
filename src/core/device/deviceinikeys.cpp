#include "core/device/deviceinikeys.h"

#include "core/device/devicelimits.h"

#include <QVariant>

#include <iterator>

using namespace DeviceLimits;

namespace {

using Kind = DeviceIniKey::Kind;

// Constant-initialised (addresses and literals only), so it is ready before
// the limits' defaults are installed ahead of main().
const DeviceIniKey keyTable[] = {
    {"freq", "MAXFREQ", Kind::Double, &MAXFREQ, 3.8e9, true},
    {"freq", "MAXFREQ_OFFSET", Kind::Double, &MAXFREQ_OFFSET, 9e9, false},
    {"freq", "MINCFSTEP", Kind::Double, &MINCFSTEP, 1, false},
    {"freq", "MINFFTSPAN", Kind::Double, &MINFFTSPAN, 100, false},
    {"freq", "MINFREQ", Kind::Double, &MINFREQ, 0, false},
    {"freq", "MINFREQ_OFFSET", Kind::Double, &MINFREQ_OFFSET, -9e9, false},
    {"freq", "MINSPAN", Kind::Double, &MINSPAN, 0, false},
    {"sweep", "MAX_SWEEP_POINTS", Kind::UInt32, &MAX_SWEEP_POINTS, 1024, true},
    {"sweep", "MIN_SWEEP_POINTS", Kind::UInt32, &MIN_SWEEP_POINTS, 201, true},
    {"sweep", "SWEEP_POINTS", Kind::UInt32, &SWEEP_POINTS, 801, true},
    {"sweep", "MAX_SWEEP_TIME", Kind::Double, &MAX_SWEEP_TIME, 3e12, false},
    {"sweep", "MIN_SWEEP_TIME", Kind::Double, &MIN_SWEEP_TIME, 1e7, false},
    {"sweep", "MIN_TG_SWEEP_TIME", Kind::Double, &MIN_TG_SWEEP_TIME, 1e8, false},
    {"sweep", "RBW_SPAN_AUTO_RATE", Kind::DecimalInt16, &RBW_SPAN_AUTO_RATE, 70, true},
    {"sweep", "MAX_RBW", Kind::UInt64, &MAX_RBW, 0, false},
    {"ampt", "ATT_L1", Kind::UInt32, &ATT_L1, 10, false},
    {"ampt", "MAX_ATT", Kind::Int32, &MAX_ATT, 40, false},
    {"ampt", "MAX_REFOFFSET", Kind::Double, &MAX_REFOFFSET, 120, false},
    {"ampt", "MAX_SCALE_DIV", Kind::Double, &MAX_SCALE_DIV, 1000, true},
    {"ampt", "MIN_ATT", Kind::Int32, &MIN_ATT, 0, false},
    {"ampt", "MIN_REFLEVEL_DBM", Kind::Int32, &MIN_REFLEVEL_DBM, -80, false},
    {"ampt", "MIN_REFOFFSET", Kind::Double, &MIN_REFOFFSET, -120, false},
    {"ampt", "MIN_SCALE_DIV", Kind::Double, &MIN_SCALE_DIV, 0.01, true},
    {"ampt", "RF_LIMIT_LEVEL", Kind::Int32, &RF_LIMIT_LEVEL, 10, false},
    {"ampt", "MIN_POWER", Kind::Double, &MIN_POWER, -200, false},
    {"trace", "MARKER_SIZE", Kind::UInt32, &MARKER_SIZE, 8, true},
    {"trace", "MAX_AVERGE_COUNT", Kind::UInt32, &MAX_AVERGE_COUNT, 1000, true},
    {"trace", "TRACE_SIZE", Kind::UInt32, &TRACE_SIZE, 5, true},
    {"trace", "EMI_TRACE_SIZE", Kind::Int32, &EMI_TRACE_SIZE, 3, true},
    {"measure", "MAX_ADJ_SIZE", Kind::UInt32, &MAX_ADJ_SIZE, 3, true},
    {"measure", "MAX_NDB", Kind::Double, &MAX_NDB, 60, false},
    {"measure", "MAX_OBW_PERCENT", Kind::Double, &MAX_OBW_PERCENT, 99.9, false},
    {"measure", "MIN_ADJ_SIZE", Kind::UInt32, &MIN_ADJ_SIZE, 1, false},
    {"measure", "MIN_NDB", Kind::Double, &MIN_NDB, 1, false},
    {"measure", "MIN_OBW_PERCENT", Kind::Double, &MIN_OBW_PERCENT, 0.01, false},
    {"autotune", "TUNE_BD1_START_FREQ", Kind::Double, &TUNE_BD1_START_FREQ, 3e5, false},
    {"autotune", "TUNE_BD2_SPAN", Kind::Double, &TUNE_BD2_SPAN, 1e8, false},
    {"autotune", "TUNE_BD2_START", Kind::Double, &TUNE_BD2_START, 5e6, false},
    {"autotune", "TUNE_MIN_POWER", Kind::Double, &TUNE_MIN_POWER, -80, false},
    {"autotune", "TUNE_SPAN_VIEW", Kind::Double, &TUNE_SPAN_VIEW, 1e6, false},
    {"triger", "MAX_VIDEO_TRIG_POWER", Kind::Double, &MAX_VIDEO_TRIG_POWER, 60, false},
    {"triger", "MIN_VIDEO_TRIG_POWER", Kind::Double, &MIN_VIDEO_TRIG_POWER, -240, false},
    {"demod", "DEMOD_SWEEP_POINT", Kind::DecimalUInt16, &DEMOD_SWEEP_POINT, 2048, true},
    {"demod", "MAX_DEMOD_CIC", Kind::UInt64As32, &MAX_DEMOD_CIC, 6000, true},
    {"demod", "MAX_DEMOD_FM_EVIATION", Kind::Double, &MAX_DEMOD_FM_EVIATION, 1e6, false},
    {"demod", "MAX_DEMOD_SOUND_DAC", Kind::DecimalUInt16, &MAX_DEMOD_SOUND_DAC, 1023, false},
    {"demod", "MIN_DEMOD_CIC", Kind::UInt64, &MIN_DEMOD_CIC, 10, true},
    {"demod", "MIN_DEMOD_FREQ", Kind::Double, &MIN_DEMOD_FREQ, 10000, false},
};

} // namespace

DeviceIniKeyRange deviceIniKeys()
{
    return {std::begin(keyTable), std::end(keyTable)};
}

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
    case Kind::UInt64As32:
        *static_cast<quint64 *>(entry.target) = quint64(value);
        break;
    // Through the text, so that values beyond 2^53 stay exact.
    case Kind::UInt64: {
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
