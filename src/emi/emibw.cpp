/*
 * Keeps the scan and meter bandwidths on keys of the device's EMI bandwidth table and passes
 * changes to the test standard and the instrument. Typed text, steps and wheel turns all end in
 * setRbw or setMeterRbw, which snap, store and signal but send nothing. The slots send afterwards,
 * also when the input was refused, so the command carries whatever value is then stored. The scan
 * bandwidth is read back from the standard's current segment where that holds a positive one.
 */
#include "emi/emibw.h"

#include "core/device/devicelimits.h"
#include "core/util/numberhelpers.h"
#include "emi/emibwparams.h"
#include "emi/emiteststandardprovider.h"
#include "emi/nearestlistvalue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/settingnumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double defaultScanRbw = 120e3;
constexpr double defaultMeterRbw = 9e3;

FreqVariant hz(double value)
{
    return FreqVariant(value, FreqVariant::Hz);
}

} // namespace

EMIBw::EMIBw(EMITestStandardProvider *provider, QObject *parent)
    : BaseBW(parent), m_scanRbw(hz(defaultScanRbw)), m_meterRbw(hz(defaultMeterRbw)),
      m_provider(provider)
{
    // firstKey needs at least one entry, so an empty table leaves the base class's value in place.
    if (!DeviceLimits::emiBwTable.isEmpty())
        m_rbw = hz(double(DeviceLimits::emiBwTable.firstKey()));
}

bool EMIBw::snapToTable(const QVariant &value, quint64 *key)
{
    const RbwTable &table = DeviceLimits::emiBwTable;
    double request = 0.0;
    if (!settingNumber(value, &request) || table.isEmpty())
        return false;
    // Inside the table's span first, so that no request (negative, 1e300)
    // overflows the integer it is snapped as.
    const double lowest = double(table.firstKey());
    const double highest = double(table.lastKey());
    quint64 snapped = quint64(std::llround(std::max(lowest, std::min(request, highest))));
    // Goes in as the rounded request and comes out as one of the table's keys.
    nearestListValue(table.keys(), snapped);
    *key = snapped;
    return true;
}

// Finds the current value by exact comparison. In a table of five keys, index 3 and a count of 4
// give 7, which is held at 4. A value that is no key keeps index -1, so a single step up or down
// both end at the first key.
bool EMIBw::keyAfter(const FreqVariant &from, int count, quint64 *key)
{
    const QList<quint64> keys = DeviceLimits::emiBwTable.keys();
    if (keys.isEmpty())
        return false;
    const double current = from.toDouble();
    int index = -1;
    for (int i = 0; i < keys.size(); ++i) {
        if (double(keys.at(i)) == current)
            index = i;
    }
    // Added in 64 bits, so that a large count cannot overflow before it is clamped.
    const qint64 target = std::clamp<qint64>(qint64(index) + count, 0, keys.size() - 1);
    *key = keys.at(int(target));
    return true;
}

bool EMIBw::setRbw(const QVariant &value)
{
    quint64 key = 0;
    if (!snapToTable(value, &key))
        return false;
    m_filterEntry = DeviceLimits::emiBwTable.value(key);
    m_rbw = hz(double(key));
    m_scanRbw = m_rbw;
    // Written before showSignal, so that a listener asking scanRbw() already gets the new value
    // from the segment.
    if (m_provider)
        m_provider->setSectionRbw(m_provider->currentSection(), double(key));
    emit showSignal();
    return true;
}

void EMIBw::setRbwShown(const QVariant &value, bool show)
{
    setRbw(value);
    // Goes out even when the value was refused and setRbw stayed silent.
    if (show)
        emit showSignal();
}

AutoVariant EMIBw::rbwAuto() const
{
    return m_rbwAuto;
}

void EMIBw::setRbwAuto(const SwitchVariant &state)
{
    // A directly connected listener that calls rbwAuto() still sees the old state here and has to
    // use the argument.
    emit rbwAutoChanged(state.isOn());
    m_rbwAuto = state;
}

void EMIBw::preset()
{
    setRbw(defaultScanRbw);
    setMeterRbw(defaultMeterRbw);
}

FreqVariant EMIBw::scanRbw() const
{
    if (m_provider) {
        const FreqVariant &segmentRbw = m_provider->sectionRbw(m_provider->currentSection());
        if (segmentRbw.toDouble() > 0.0)
            return segmentRbw;
    }
    return m_scanRbw;
}

bool EMIBw::setRbwManual(const QVariant &value)
{
    // The switch goes off first, so that a bandwidth set by a listener of rbwAutoChanged is
    // replaced by the manual one. It stays off even if the value is then refused.
    setRbwAuto(AutoVariant(0));
    return setRbw(value);
}

bool EMIBw::setMeterRbw(const QVariant &value)
{
    quint64 key = 0;
    if (!snapToTable(value, &key))
        return false;
    m_meterEntry = DeviceLimits::emiBwTable.value(key);
    m_meterRbw = hz(double(key));
    emit meterRbwChanged();
    emit showSignal();
    return true;
}

void EMIBw::getParams(EMIBwParams &params) const
{
    // 0 is the block's "no bandwidth", also for one no integer holds.
    if (!truncateToInteger(std::round(m_meterRbw.toDouble()), params.meterRbw))
        params.meterRbw = 0;
}

void EMIBw::applyParams(const EMIBwParams &params)
{
    meterRbwInputSlot(hz(double(params.meterRbw)).toString(true, 0), 0);
}

void EMIBw::sendRbw()
{
    emit sendSync(Content{0, 0, scpiRbwCmd(hzArgument(m_rbw.toDouble()))}, BandwidthScope);
}

void EMIBw::sendMeterRbw()
{
    emit sendSync(Content{0, 0, scpiEmiMeterRbwCmd(hzArgument(m_meterRbw.toDouble()))},
                  BandwidthScope);
}

void EMIBw::rbwStepSlot(bool up)
{
    rbwWheelSlot(up ? 1 : -1);
}

void EMIBw::rbwWheelSlot(int count)
{
    quint64 key = 0;
    // Counted from the bandwidth in force, which may be the segment's. At the end of the table the
    // same key is set and sent again.
    if (keyAfter(scanRbw(), count, &key))
        setRbwManual(double(key));
    sendRbw();
}

void EMIBw::rbwInputSlot(QString value, signed char u)
{
    FreqVariant typed;
    if (typed.fromString(value, u))
        setRbwManual(typed);
    else
        emit showSignal();
    sendRbw();
}

void EMIBw::rbwInputSlot(QString value)
{
    rbwInputSlot(value, 0);
}

void EMIBw::rbwPressSlot()
{
    AutoVariant toggled = rbwAuto();
    toggled.toggle();
    setRbwAuto(toggled);
}

void EMIBw::meterRbwStepSlot(bool up)
{
    meterRbwWheelSlot(up ? 1 : -1);
}

void EMIBw::meterRbwWheelSlot(int count)
{
    quint64 key = 0;
    if (keyAfter(m_meterRbw, count, &key))
        setMeterRbw(double(key));
    sendMeterRbw();
}

void EMIBw::meterRbwInputSlot(QString value, signed char u)
{
    FreqVariant typed;
    if (typed.fromString(value, u))
        setMeterRbw(typed);
    else
        emit showSignal();
    sendMeterRbw();
}

void EMIBw::meterRbwInputSlot(QString value)
{
    meterRbwInputSlot(value, 0);
}
