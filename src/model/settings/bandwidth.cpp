#include "model/settings/bandwidth.h"

#include "core/device/devicelimits.h"
#include "core/util/numberhelpers.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/devicereplyrange.h"
#include "model/settings/settingnumbers.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr quint64 rbwQuery = ScpiCode::RbwQuery;
constexpr quint64 vbwQuery = ScpiCode::BwidthVideoQuery;
constexpr quint64 coupledSweepTimeQuery = ScpiCode::SweepTimeQuery;

// Bandwidths are whole Hz; a negative value counts as 0.
quint64 wholeHz(double hz)
{
    if (!(hz > 0))
        return 0;
    if (hz >= double(std::numeric_limits<qint64>::max()))
        return quint64(std::numeric_limits<qint64>::max());
    return quint64(hz);
}

// Bare Hz; empty while no bandwidth is known.
QString bandwidthArgument(const QVariant &hz)
{
    double value = 0;
    if (!settingNumber(hz, &value))
        return QString();
    return hzArgument(value);
}

// The table entry `count` positions away from the current bandwidth. A
// bandwidth between two entries first snaps to the nearer one (the upper
// one on equal distances); the result stays within the table.
template <typename Table> quint64 steppedBandwidth(const Table &table, quint64 current, int count)
{
    const QList<quint64> keys = table.keys();
    const auto above = std::lower_bound(keys.begin(), keys.end(), current);
    int i = int(above - keys.begin());
    if (above == keys.end()) {
        i = keys.size() - 1;
    } else if (*above != current && i > 0) {
        const quint64 up = *above - current;
        const quint64 down = current - keys.at(i - 1);
        if (down < up)
            i -= 1;
    }
    const qint64 j = std::clamp<qint64>(qint64(i) + count, 0, keys.size() - 1);
    return keys.at(int(j));
}

// Whole Hz for the preset block; 0, the block's "no bandwidth", for one no
// qint64 holds.
qint64 presetHz(const QVariant &bandwidth)
{
    qint64 hz = 0;
    return truncateToInteger(bandwidth.toDouble(), hz) ? hz : 0;
}

Content queryOf(quint64 code)
{
    return Content{code, 0, scpiCommand(code)};
}

} // namespace

Bandwidth::Bandwidth(QObject *parent) : BaseBW(parent) {}

bool Bandwidth::setRbw(const QVariant &value)
{
    double hz = 0;
    if (!settingNumber(value, &hz))
        return false;
    m_rbw = FreqVariant(double(wholeHz(hz)), FreqVariant::Hz);
    emit rbwChanged();
    return true;
}

void Bandwidth::setRbwShown(const QVariant &value, bool show)
{
    setRbw(value);
    if (show)
        emit showSignal();
}

bool Bandwidth::setVbw(const QVariant &value)
{
    double hz = 0;
    if (!settingNumber(value, &hz))
        return false;
    m_vbw = FreqVariant(double(wholeHz(hz)), FreqVariant::Hz);
    return true;
}

void Bandwidth::setVbwShown(const QVariant &value, bool show)
{
    setVbw(value);
    if (show)
        emit showSignal();
}

void Bandwidth::setVbwAuto(const SwitchVariant &state)
{
    m_vbwAuto = state;
    if (m_confirmed)
        emit showSignal();
}

void Bandwidth::setRbwAuto(const SwitchVariant &state)
{
    m_rbwAuto = state;
    if (m_confirmed)
        emit showSignal();
}

void Bandwidth::preset()
{
    setRbwAuto(AutoVariant(1));
    setVbwAuto(AutoVariant(1));
}

void Bandwidth::setRbwManual(const QVariant &value)
{
    setRbwAuto(AutoVariant(0));
    setRbw(value);
}

void Bandwidth::setVbwManual(const QVariant &value)
{
    setVbwAuto(AutoVariant(0));
    setVbw(value);
}

BandwidthParams Bandwidth::getParams() const
{
    BandwidthParams params;
    params.rbwAuto = rbwAuto().isAuto() ? 1 : 0;
    params.vbwAuto = vbwAuto().isAuto() ? 1 : 0;
    params.rbw = presetHz(rbw());
    params.vbw = presetHz(vbw());
    return params;
}

// A preset brings back the coupling as it was saved. A coupled bandwidth is
// the instrument's to choose from the span, so only the switch goes out: its
// stored value, typed in, would switch the coupling off again. A manual
// bandwidth is typed in, which leaves it manual; a manual bandwidth of 0 was
// saved before the instrument reported one and has no value to apply.
void Bandwidth::applyParams(const BandwidthParams &params)
{
    if (params.rbwAuto != 0 || params.rbw <= 0)
        rbwSwitchSlot(params.rbwAuto != 0);
    else
        rbwInputSlot(FreqVariant(double(params.rbw), FreqVariant::Hz).toString(true),
                     FreqVariant::Hz);
    if (params.vbwAuto != 0 || params.vbw <= 0)
        vbwSwitchSlot(params.vbwAuto != 0);
    else
        vbwInputSlot(FreqVariant(double(params.vbw), FreqVariant::Hz).toString(true),
                     FreqVariant::Hz);
}

void Bandwidth::rbwInputSlot(QString value, signed char u)
{
    m_confirmed = false;
    FreqVariant typed;
    if (typed.fromString(value, u))
        setRbwManual(typed);
    else
        emit showSignal();
    sendRbw(true);
}

void Bandwidth::rbwInputSlot(QString value)
{
    rbwInputSlot(value, FreqVariant::Hz);
}

void Bandwidth::rbwStepSlot(bool up)
{
    rbwWheelSlot(up ? 1 : -1);
}

void Bandwidth::rbwSwitchSlot(bool b)
{
    setRbwAuto(AutoVariant(b ? 1 : 0));
    emit sendSync(Content{0, 0, scpiRbwAutoCmd(rbwAuto().toString(true))}, BandwidthScope);
    emit query(queryOf(rbwQuery));
}

void Bandwidth::rbwWheelSlot(int count)
{
    double hz = 0;
    // With no bandwidth yet, or no table to step through, there is nothing
    // to step to and nothing new to tell the instrument.
    if (!settingNumber(rbw(), &hz) || DeviceLimits::rbwTable.isEmpty())
        return;
    m_confirmed = false;
    setRbwManual(double(steppedBandwidth(DeviceLimits::rbwTable, wholeHz(hz), count)));
    sendRbw(false);
}

void Bandwidth::vbwInputSlot(QString value, signed char u)
{
    m_confirmed = false;
    FreqVariant typed;
    if (typed.fromString(value, u))
        setVbwManual(typed);
    else
        emit showSignal();
    sendVbw(false);
}

void Bandwidth::vbwInputSlot(QString value)
{
    vbwInputSlot(value, FreqVariant::Hz);
}

void Bandwidth::vbwStepSlot(bool up)
{
    vbwWheelSlot(up ? 1 : -1);
}

void Bandwidth::vbwSwitchSlot(bool b)
{
    setVbwAuto(AutoVariant(b ? 1 : 0));
    m_confirmed = false;
    emit sendSync(Content{0, 0, scpiVbwAutoCmd(vbwAuto().toString(true))}, BandwidthScope);
    emit query(queryOf(vbwQuery));
}

void Bandwidth::vbwWheelSlot(int count)
{
    double hz = 0;
    if (!settingNumber(vbw(), &hz) || DeviceLimits::vbwTable.isEmpty())
        return;
    m_confirmed = false;
    setVbwManual(double(steppedBandwidth(DeviceLimits::vbwTable, wholeHz(hz), count)));
    sendVbw(true);
}

void Bandwidth::onReceived(Content data)
{
    if (data.code != rbwQuery && data.code != vbwQuery)
        return;
    bool ok = false;
    const double hz = data.text.toDouble(&ok);
    const bool rbwReply = data.code == rbwQuery;
    if (!ok || !DeviceReplyRange::contains(data.code, hz)) {
        qWarning() << "[Bandwidth]" << (rbwReply ? "RBW" : "VBW")
                   << "reply refused:" << data.text.trimmed();
        return;
    }
    m_confirmed = true;
    // Cut to whole Hz: 3000.7 is 3000.
    const double whole = double(wholeHz(hz));
    if (data.code == rbwQuery)
        setRbwShown(whole, true);
    else
        setVbwShown(whole, true);
}

void Bandwidth::sendRbw(bool withSweepTime)
{
    emit sendSync(Content{0, 0, scpiRbwCmd(bandwidthArgument(rbw()))}, BandwidthScope);
    emit query(queryOf(rbwQuery));
    // The instrument couples the sweep time to the RBW; the sweep group
    // takes the answer.
    if (withSweepTime)
        emit query(queryOf(coupledSweepTimeQuery));
}

void Bandwidth::sendVbw(bool sync)
{
    const Content command{0, 0, scpiVbwCmd(bandwidthArgument(vbw()))};
    if (sync)
        emit sendSync(command, BandwidthScope);
    else
        emit send(command);
    emit query(queryOf(vbwQuery));
}
