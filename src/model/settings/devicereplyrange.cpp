#include "model/settings/devicereplyrange.h"

#include "core/device/devicelimits.h"
#include "link/scpi/scpicodes.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// The narrowest bandwidth of a table to the widest; without a table any
// bandwidth above 0 Hz up to the device's top frequency.
template <typename Table> void bandwidthRange(const Table &table, double &lowest, double &highest)
{
    lowest = table.isEmpty() ? 1.0 : double(table.firstKey());
    highest = table.isEmpty() ? DeviceLimits::MAXFREQ : double(table.lastKey());
}

} // namespace

bool DeviceReplyRange::of(quint64 queryCode, double &lowest, double &highest)
{
    switch (queryCode) {
    case ScpiCode::FreqCenterQuery:
    case ScpiCode::FreqStartQuery:
    case ScpiCode::FreqStopQuery:
        lowest = DeviceLimits::MINFREQ;
        highest = DeviceLimits::MAXFREQ;
        return true;
    case ScpiCode::SpanQuery:
        // 0 Hz is the zero span.
        lowest = 0.0;
        highest = DeviceLimits::MAXFREQ - DeviceLimits::MINFREQ;
        return true;
    case ScpiCode::SenseFrequencyCenterStepQuery:
        lowest = DeviceLimits::MINCFSTEP;
        highest = DeviceLimits::MAXFREQ;
        return true;
    case ScpiCode::DisplayWindowTraceXOffsetQuery:
        lowest = DeviceLimits::MINFREQ_OFFSET;
        highest = DeviceLimits::MAXFREQ_OFFSET;
        return true;
    case ScpiCode::RbwQuery:
        bandwidthRange(DeviceLimits::rbwTable, lowest, highest);
        // The probe's widest RBW is the device's, whatever the table holds.
        if (DeviceLimits::MAX_RBW > 0)
            highest = double(DeviceLimits::MAX_RBW);
        return true;
    case ScpiCode::BwidthVideoQuery:
        bandwidthRange(DeviceLimits::vbwTable, lowest, highest);
        return true;
    case ScpiCode::SenseEmiMeterBandwidthQuery:
        bandwidthRange(DeviceLimits::emiBwTable, lowest, highest);
        return true;
    case ScpiCode::SweepTimeQuery:
        lowest = DeviceLimits::MIN_SWEEP_TIME;
        highest = DeviceLimits::MAX_SWEEP_TIME;
        return true;
    case ScpiCode::SweepPointsQuery:
        lowest = double(DeviceLimits::MIN_SWEEP_POINTS);
        highest = double(DeviceLimits::MAX_SWEEP_POINTS);
        return true;
    case ScpiCode::AttenuationQuery:
        lowest = double(DeviceLimits::MIN_ATT);
        highest = double(std::max(DeviceLimits::MIN_ATT, DeviceLimits::MAX_ATT));
        return true;
    case ScpiCode::DisplayWindowTraceYPdivisionQuery:
        lowest = DeviceLimits::MIN_SCALE_DIV;
        highest = DeviceLimits::MAX_SCALE_DIV;
        return true;
    case ScpiCode::DisplayWindowYRlevelOffsetQuery:
        lowest = DeviceLimits::MIN_REFOFFSET;
        highest = DeviceLimits::MAX_REFOFFSET;
        return true;
    case ScpiCode::RefLevelQuery:
        // The highest level is the one the whole attenuation keeps below the
        // mixer's limit without the preamplifier, whose state may be read later.
        lowest = DeviceLimits::MIN_REFLEVEL_DBM;
        highest = DeviceLimits::MAX_ATT - DeviceLimits::RF_LIMIT_LEVEL;
        return true;
    case ScpiCode::CalculateMarkerXQuery:
        lowest = 0.0;
        highest = DeviceLimits::MAXFREQ;
        return true;
    case ScpiCode::CalculateMarkerDeltaXQuery:
        lowest = -DeviceLimits::MAXFREQ;
        highest = DeviceLimits::MAXFREQ;
        return true;
    case ScpiCode::CalculateMarkerYQuery:
        // Above the highest reference level the mixer is overloaded: a
        // reading there, like SCPI's not-a-number 9.91E37, measures nothing.
        lowest = DeviceLimits::MIN_POWER;
        highest = DeviceLimits::MAX_ATT - DeviceLimits::RF_LIMIT_LEVEL;
        return true;
    case ScpiCode::CalculateTracePeakExcursionQuery:
        lowest = 0.0;
        highest = DeviceLimits::MAX_REFOFFSET;
        return true;
    default:
        return false;
    }
}

bool DeviceReplyRange::isMeasurableLevel(double dbm)
{
    // From the lowest power the device reports to the highest level it
    // takes, each moved by the furthest reference offset.
    return std::isfinite(dbm) && dbm >= DeviceLimits::MIN_POWER + DeviceLimits::MIN_REFOFFSET &&
           dbm <= DeviceLimits::RF_LIMIT_LEVEL + DeviceLimits::MAX_REFOFFSET;
}

bool DeviceReplyRange::contains(quint64 queryCode, double value)
{
    double lowest = 0.0;
    double highest = 0.0;
    return of(queryCode, lowest, highest) && std::isfinite(value) && value >= lowest &&
           value <= highest;
}

bool DeviceReplyRange::read(quint64 queryCode, const QString &reply, double *value)
{
    bool ok = false;
    const double number = reply.trimmed().toDouble(&ok);
    if (!ok || !contains(queryCode, number)) {
        qWarning().noquote() << "[DeviceReply] reply refused:" << QString::number(queryCode, 16)
                             << reply.left(80);
        return false;
    }
    *value = number;
    return true;
}
