/*
 * Keeps the amplitude settings of one mode within the device limits and exchanges them with the
 * instrument as SCPI commands and replies. The input slots parse or step a value, pass it to a
 * model setter, then send what the setter stored, which may differ from what was typed. Reference
 * level, attenuation and preamplifier depend on each other, and setRefLevel is where they are
 * brought into line, so a change of preamplifier or a switch to auto runs it again. The
 * setReported setters bypass that coupling. Replies come back through onReceived, which corrects
 * the model without sending a command, and showSignal announces that displayed values may have
 * changed.
 */
#include "model/settings/ampt.h"

#include "core/device/devicelimits.h"
#include "core/util/numberhelpers.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/settingnotice.h"
#include "model/settings/settingnumbers.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// The same codes are sent with the queries and compared in onReceived, which is how a reply finds
// its setting.
constexpr quint64 unitQueryCode = ScpiCode::UnitPowerQuery;
constexpr quint64 amptScaleQueryCode = ScpiCode::DisplayWindowYSpacingQuery;
constexpr quint64 preampQueryCode = ScpiCode::PowerGainAutoQuery;
constexpr int preampGainDb = 20;

double twoDecimals(double x)
{
    return roundToDecimals(x, 2);
}

// SCPI program messages are 7-bit ASCII: the micro sign of "dBµV" or "µW"
// goes out as its usual stand-in "u".
QString asciiUnits(QString text)
{
    // Micro can arrive as the micro sign or as the Greek small mu, two different code points that
    // look alike. The third replacement covers the capital Greek mu, which upper-casing produces
    // from either.
    text.replace(QChar(0x00B5), QLatin1Char('u'));
    text.replace(QChar(0x03BC), QLatin1Char('u'));
    text.replace(QChar(0x039C), QLatin1Char('U'));
    return text;
}

// Guards the unit numbers that come from snapshots and callers before they are used to look up a
// name.
bool isUnitKey(int unit)
{
    return unit >= 0 && unit < AmptVariant::unitCount;
}

} // namespace

Ampt::Ampt(QObject *parent) : SpectrumBase(parent)
{
    setScaleDiv(DecibelVariant(10.0));
    setScaleType(ScaleTypeVariant(0));
    m_unitIndex = AmptVariant::Dbm;
    emit showSignal();
}

QString Ampt::scpiUnitName(int unit)
{
    // The micro sign is replaced before upper-casing: "dBµV" becomes "dBuV", then "DBUV". A unit
    // out of range yields the name of unit 0, so there is some name to send even then.
    return asciiUnits(AmptVariant::unitName(isUnitKey(unit) ? unit : 0)).toUpper();
}

int Ampt::unitFromReply(const QString &reply)
{
    QString text = reply.trimmed();
    // SCPI string data comes in double quotes. The length test keeps a lone quotation mark from
    // counting as both the opening and the closing one.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return -1;
    // The tokens this class sends are tried first, in either case; display names are left to
    // unitFromText below.
    for (int k = 0; k < AmptVariant::unitCount; ++k) {
        if (text.compare(scpiUnitName(k), Qt::CaseInsensitive) == 0)
            return k;
    }
    // unitFromText answers dBm for a text that names nothing, so dBm
    // itself was matched above and any other dBm answer is no unit.
    const int named = AmptVariant::unitFromText(text);
    return named == AmptVariant::Dbm ? -1 : named;
}

AmptVariant Ampt::refLevelWithOffset() const
{
    // The level as the user sees it and as it is sent. m_refLevel itself stays without the offset,
    // since the RF limit applies to the level before it.
    return m_refLevel + m_refOffset;
}

AmptVariant Ampt::bottomLevel() const
{
    // Ten divisions below the reference level: 0 dBm at 10 dB per division gives -100 dBm. The
    // offset is not included.
    return AmptVariant(settingNumberOrZero(m_refLevel) - 10 * settingNumberOrZero(m_scaleDiv),
                       AmptVariant::Dbm);
}

void Ampt::getParams(AmptParams &params) const
{
    params.unitIndex = m_unitIndex;
    params.scaleType = m_scaleType.isLin() ? 1 : 0;
    params.attenuationAuto = m_attenuationAuto.isAuto() ? 1 : 0;
    params.refLevel = m_refLevel.toDouble();
    // Bounded before the narrowing cast, because a value outside 16 bits would wrap: -1 would be
    // stored as 65535.
    params.attenuation = quint16(std::clamp(m_attenuation.toInt(), 0, 0xFFFF));
    params.scaleDiv = m_scaleDiv.toDouble();
    params.refOffset = m_refOffset.toDouble();
    params.preamp = m_preamp.isOn() ? 1 : 0;
}

int Ampt::preampGain() const
{
    return m_preamp.isOn() ? preampGainDb : 0;
}

// Takes a level without the offset. Returns false and changes nothing when the level is invalid or
// holds no number; otherwise it limits the level, adjusts it or the attenuation, and emits
// showSignal.
bool Ampt::setRefLevel(const AmptVariant &level)
{
    double x = 0.0;
    if (!level.isValid() || !settingNumber(level, &x))
        return false;
    x = twoDecimals(x);
    const double p = preampGain();
    const double rfLimit = DeviceLimits::RF_LIMIT_LEVEL;
    // The highest level whose required attenuation, rfLimit + level + gain, still fits MAX_ATT.
    // Switching the preamplifier on lowers it by 20 dB.
    const double maxRef = DeviceLimits::MAX_ATT - rfLimit - p;
    double r = x > maxRef ? maxRef : std::max(x, double(DeviceLimits::MIN_REFLEVEL_DBM));
    if (m_attenuationAuto.isAuto()) {
        // The attenuation follows so that the mixer sees at most the RF limit.
        m_refLevel = AmptVariant(r, AmptVariant::Dbm);
        // The RF limit is the least attenuation asked for. With the preamplifier on, a level of
        // -30 lies below -20 and asks for exactly rfLimit, while -5 asks for rfLimit + 15, cut to
        // whole dB.
        const double att = r < -p ? rfLimit : std::trunc(rfLimit + r + p);
        // storeAttenuation reads m_refLevel for its floor, so the new level has to be in place
        // before this call. Against an older, higher level the attenuation would be kept too high.
        storeAttenuation(att);
        m_refLevel = AmptVariant(r, AmptVariant::Dbm);
    } else {
        // A manual attenuation is not touched; the level gives way instead. If the attenuation is
        // 10 dB above rfLimit and the preamplifier is on, the level can be at most -10 dBm.
        const double a = m_attenuation.toInt();
        if (rfLimit + r + p > a)
            r = a - rfLimit - p;
        m_refLevel = AmptVariant(r, AmptVariant::Dbm);
    }
    emit showSignal();
    return true;
}

bool Ampt::setRefLevelWithOffset(const AmptVariant &level)
{
    double x = 0.0;
    if (!level.isValid() || !settingNumber(level, &x))
        return false;
    // The offset is taken off before limiting: 10 dBm typed with an offset of 3 dB is held as 7
    // dBm, and sendRefLevel adds the 3 dB again.
    return setRefLevel(AmptVariant(x - settingNumberOrZero(m_refOffset), AmptVariant::Dbm));
}

// Shared by setRefLevel and setAttenuation. It emits nothing, so that setRefLevel can announce
// level and attenuation together once both are consistent.
bool Ampt::storeAttenuation(const QVariant &value)
{
    double v = 0.0;
    if (!settingNumber(value, &v))
        return false;
    // Bounded before rounding so that a huge number cannot overflow the int.
    const int a = int(std::lround(std::clamp(v, -1e6, 1e6)));
    // A reference level above what the attenuation allows raises the floor.
    const double floor =
        preampGain() + settingNumberOrZero(m_refLevel) + DeviceLimits::RF_LIMIT_LEVEL;
    // The floor is cut to whole dB: with a floor of 12.7 a request for 5 is stored as 12, unless
    // MIN_ATT is higher still.
    int lower = DeviceLimits::MIN_ATT;
    if (floor > a)
        lower = std::max(DeviceLimits::MIN_ATT, int(std::trunc(floor)));
    m_attenuation =
        AttVariant(a > DeviceLimits::MAX_ATT ? DeviceLimits::MAX_ATT : std::max(a, lower));
    return true;
}

bool Ampt::setAttenuation(const QVariant &value)
{
    if (!storeAttenuation(value))
        return false;
    emit showSignal();
    return true;
}

bool Ampt::setReportedAttenuation(const AttVariant &value)
{
    double v = 0.0;
    if (!value.isValid() || !settingNumber(value, &v))
        return false;
    // Only the device range is enforced, not the floor of storeAttenuation. The inner maximum
    // keeps the bounds in order, which std::clamp requires.
    const double bounded =
        std::clamp(v, double(DeviceLimits::MIN_ATT),
                   double(std::max(DeviceLimits::MIN_ATT, DeviceLimits::MAX_ATT)));
    m_attenuation = AttVariant(int(std::lround(bounded)));
    m_attenuationReport.confirm(m_attenuation.toInt());
    emit showSignal();
    return true;
}

void Ampt::refuseReportedAttenuation()
{
    // Both the known state and the value are remembered first, because refusing a reply can change
    // either one, and showSignal is only worth emitting if something did.
    const bool wasKnown = attenuationKnown();
    const AttVariant before = m_attenuation;
    if (const std::optional<double> confirmed = m_attenuationReport.refuse())
        m_attenuation = AttVariant(int(*confirmed));
    if (attenuationKnown() != wasKnown || m_attenuation != before)
        emit showSignal();
}

void Ampt::setReportedAttenuationAuto(const SwitchVariant &on)
{
    m_attenuationAuto.setAuto(on.isOn());
    emit showSignal();
}

void Ampt::setReportedPreamp(const SwitchVariant &on)
{
    // Compared before the switch is overwritten. preampChanged goes out only on a real change
    // here, whereas setPreamp emits it on each call.
    const bool changed = m_preamp.isOn() != on.isOn();
    m_preamp.setOn(on.isOn());
    emit showSignal();
    if (changed)
        emit preampChanged();
}

void Ampt::setAttenuationManual(const QVariant &value)
{
    // The user's choice is recorded before setAttenuation emits showSignal, so a listener that
    // asks attenuationKnown() sees the new state.
    m_attenuationReport.chosen();
    // Auto has to be off before the value is stored, or the next setRefLevel would replace it with
    // a derived one.
    setAttenuationAuto(AutoVariant(0));
    setAttenuation(value);
}

bool Ampt::setAttenuationAuto(const SwitchVariant &on)
{
    m_attenuationAuto.setAuto(on.isOn());
    // Running the held level through setRefLevel derives the attenuation anew. That call emits
    // showSignal itself on success, so it is emitted here only when there was no usable level.
    // Switching off changes the flag alone.
    if (on.isOn() && !setRefLevel(m_refLevel))
        emit showSignal();
    return true;
}

bool Ampt::setPreamp(const SwitchVariant &on)
{
    m_preamp.setOn(on.isOn());
    // The gain shifts the limits of level and attenuation, so the held level is checked again. A
    // level lowered this way is not raised when the preamplifier goes off again.
    if (!setRefLevel(m_refLevel))
        emit showSignal();
    emit preampChanged();
    return true;
}

bool Ampt::setScaleDiv(const DecibelVariant &value)
{
    double x = 0.0;
    if (!value.isValid() || !settingNumber(value, &x))
        return false;
    m_scaleDiv = DecibelVariant(
        std::clamp(twoDecimals(x), DeviceLimits::MIN_SCALE_DIV, DeviceLimits::MAX_SCALE_DIV));
    emit showSignal();
    return true;
}

void Ampt::setRefOffset(const DecibelVariant &value)
{
    const double x = twoDecimals(settingNumberOrZero(value));
    m_refOffset =
        DecibelVariant(x > DeviceLimits::MAX_REFOFFSET ? DeviceLimits::MAX_REFOFFSET
                                                       : std::max(x, DeviceLimits::MIN_REFOFFSET));
    emit showSignal();
}

void Ampt::setScaleType(const SwitchVariant &linear)
{
    m_scaleType.setLin(linear.isOn());
    m_unitIndex = linear.isOn() ? AmptVariant::Volt : AmptVariant::Dbm;
    emit showSignal();
}

void Ampt::setScaleTypeOnly(const SwitchVariant &linear)
{
    // Leaves the unit alone and emits nothing, unlike setScaleType.
    m_scaleType.setLin(linear.isOn());
}

void Ampt::setUnitIndex(int unit)
{
    m_unitIndex = unit;
    emit showSignal();
}

void Ampt::preset()
{
    m_attenuationReport.forget();
    setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    setScaleDiv(DecibelVariant(10.0));
    setRefOffset(DecibelVariant(0.0));
    setScaleType(ScaleTypeVariant(0));
    setPreamp(SwitchVariant(0));
    m_unitIndex = AmptVariant::Dbm;
    emit showSignal();
    // Comes last so that the attenuation is derived from the final level and with the preamplifier
    // off.
    setAttenuationAuto(AutoVariant(1));
}

void Ampt::restoreLevels(const AmptParams &params)
{
    // Preamplifier first: it moves the limits of the other two. A manual
    // attenuation is stored against the lowest level, so that neither the
    // level in force nor the stored one clips the other on the way in.
    setPreamp(SwitchVariant(params.preamp ? 1 : 0));
    setAttenuationAuto(AutoVariant(params.attenuationAuto ? 1 : 0));
    // Kept because the manual branch overwrites m_refLevel for a moment; it is put back if the
    // stored level turns out to be unusable.
    const AmptVariant previous = m_refLevel;
    if (!m_attenuationAuto.isAuto()) {
        // Assigned directly, past the checks of setRefLevel. If the level in force needed 25 dB, a
        // stored attenuation of 10 would otherwise be raised to 25.
        m_refLevel = AmptVariant(DeviceLimits::MIN_REFLEVEL_DBM, AmptVariant::Dbm);
        setAttenuation(int(params.attenuation));
    }
    if (!setRefLevel(AmptVariant(params.refLevel, AmptVariant::Dbm)))
        m_refLevel = previous;
}

void Ampt::restoreParams(const AmptParams &params)
{
    restoreLevels(params);
    setScaleDiv(DecibelVariant(params.scaleDiv));
    setScaleType(ScaleTypeVariant(params.scaleType ? 1 : 0));
    setRefOffset(DecibelVariant(params.refOffset));
    // Has to follow setScaleType, which puts its own default unit in place.
    m_unitIndex = isUnitKey(params.unitIndex) ? params.unitIndex : int(AmptVariant::Dbm);
    emit showSignal();
}

void Ampt::applyParams(const AmptParams &params)
{
    // The stored numbers are applied as they are, not read back through text:
    // the offset goes first, so the level is neither shifted by an offset
    // about to change nor sent with it, and the attenuation keeps its stored
    // auto state.
    setRefOffset(DecibelVariant(params.refOffset));
    sendRefOffset();
    restoreLevels(params);
    sendPreamp();
    if (m_attenuationAuto.isAuto())
        emit send(Content{0, 0, scpiAttenuationAutoCmd(flagArgument(true))});
    else
        sendAttenuation();
    // Goes out in the display unit still in force; the stored unit is switched at the very end.
    sendRefLevel();
    setScaleDiv(DecibelVariant(params.scaleDiv));
    sendScaleDiv();
    // Set directly, since setScaleType would also change the unit.
    m_scaleType.setLin(params.scaleType != 0);
    sendScale();
    emit showSignal();
    unitSwitchSlot(isUnitKey(params.unitIndex) ? params.unitIndex : int(AmptVariant::Dbm));
}

void Ampt::wheelLevel(AmptVariant &level, int count) const
{
    // On the linear axis a notch is a fixed share of the reference voltage, not of the level
    // moved, so steps stay equal: 100 mV gives 1 mV per notch. On the logarithmic axis it is a
    // tenth of the scale per division: at 10 dB per division, three notches move 3 dB.
    if (m_scaleType.isLin()) {
        const double volts = level.toUnit(AmptVariant::Volt);
        const double refVolts = m_refLevel.toUnit(AmptVariant::Volt);
        level = AmptVariant(volts + count * (refVolts / 100), AmptVariant::Volt);
    } else {
        level =
            AmptVariant(settingNumberOrZero(level) + count * settingNumberOrZero(m_scaleDiv) / 10,
                        AmptVariant::Dbm);
    }
}

void Ampt::stepLevel(AmptVariant &level, bool up) const
{
    wheelLevel(level, up ? 10 : -10);
}

void Ampt::emitSync(const QString &command)
{
    emit sendSync(Content{0, 0, command}, AmplitudeScope);
}

void Ampt::sendRefLevel()
{
    emitSync(scpiRefLevelCmd(asciiUnits(refLevelWithOffset().toString(m_unitIndex))));
}

void Ampt::sendAttenuation()
{
    emitSync(scpiAttenuationCmd(m_attenuation.toString()));
}

void Ampt::sendScaleDiv()
{
    emit send(Content{0, 0, scpiScaleDivCmd(m_scaleDiv.toString())});
}

void Ampt::sendRefOffset()
{
    emitSync(scpiRefLevelOffsetCmd(DecibelVariant(settingNumberOrZero(m_refOffset)).toString()));
}

void Ampt::sendPreamp()
{
    // The command is followed by a query so that onReceived can compare the instrument's actual
    // state with the model.
    emit send(Content{0, 0, scpiPreampCmd(flagArgument(m_preamp.isOn()))});
    emit query(Content{preampQueryCode, 0, scpiCommand(preampQueryCode)});
}

void Ampt::sendScale()
{
    // The unit is queried after the axis, because correcting the axis in onReceived sets a default
    // unit, which the later unit reply then replaces with the real one.
    emit send(Content{0, 0, scpiAmptScaleSpacingCmd(flagArgument(m_scaleType.isLin()))});
    emit query(Content{amptScaleQueryCode, 0, scpiCommand(amptScaleQueryCode)});
    emit query(Content{unitQueryCode, 0, scpiCommand(unitQueryCode)});
}

void Ampt::sendUnit()
{
    emit send(Content{0, 0, scpiAmptUnitCmd(scpiUnitName(m_unitIndex))});
}

void Ampt::attInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    AttVariant typed;
    // Text that does not parse leaves the model as it is, and the attenuation already held is sent
    // again. The other input slots work the same way.
    if (typed.fromString(value))
        setAttenuationManual(typed);
    sendAttenuation();
}

void Ampt::attInputSlot(QString value)
{
    attInputSlot(value, 0);
}

void Ampt::attStepSlot(bool up)
{
    QVariant candidate = m_attenuation;
    stepVariantBy(candidate, up, 10);
    setAttenuationManual(candidate);
    sendAttenuation();
}

void Ampt::attSwitchSlot(bool b)
{
    // Switching auto off sends the attenuation held as a manual value, not a command for the auto
    // switch.
    setAttenuationAuto(AutoVariant(b ? 1 : 0));
    if (b)
        emit send(Content{0, 0, scpiAttenuationAutoCmd(flagArgument(true))});
    else
        sendAttenuation();
}

void Ampt::attWheelSlot(int count)
{
    QVariant candidate = m_attenuation;
    wheelVariantBy(candidate, count, 1);
    setAttenuationManual(candidate);
    sendAttenuation();
}

void Ampt::divInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    DecibelVariant typed;
    if (typed.fromString(value))
        setScaleDiv(typed);
    sendScaleDiv();
}

void Ampt::divInputSlot(QString value)
{
    divInputSlot(value, 0);
}

void Ampt::divStepSlot(bool up)
{
    // The 1-2-5 rule runs on hundredths of a dB, so 0.01 dB is the smallest step.
    QVariant hundredths = std::round(settingNumberOrZero(m_scaleDiv) * 100);
    stepVariant125(hundredths, up);
    setScaleDiv(DecibelVariant(hundredths.toDouble() / 100));
    sendScaleDiv();
}

void Ampt::divWheelSlot(int count)
{
    // A fast spin (more than ten notches in one event) moves ten times as far.
    const double step = std::abs(count) > 10 ? 0.1 : 0.01;
    DecibelVariant candidate = m_scaleDiv;
    wheelVariantBy(candidate, count, step);
    setScaleDiv(candidate);
    sendScaleDiv();
}

void Ampt::offsetInputSlot(QString value)
{
    DecibelVariant typed;
    if (typed.fromString(value))
        setRefOffset(typed);
    sendRefOffset();
}

void Ampt::offsetStepSlot(bool up)
{
    DecibelVariant candidate = m_refOffset;
    stepVariantBy(candidate, up, settingNumberOrZero(m_scaleDiv));
    setRefOffset(candidate);
    sendRefOffset();
}

void Ampt::offsetWheelSlot(int count)
{
    DecibelVariant candidate = m_refOffset;
    wheelVariantBy(candidate, count, 0.01);
    setRefOffset(candidate);
    sendRefOffset();
}

void Ampt::refInputSlot(QString value, signed char u)
{
    Q_UNUSED(u) // a bare number is in the display unit, whatever the control says
    AmptVariant typed;
    // The typed level includes the offset, as the displayed one does, so it goes through
    // setRefLevelWithOffset. The step and wheel slots start from m_refLevel and call setRefLevel
    // directly.
    if (typed.fromString(value, m_unitIndex))
        setRefLevelWithOffset(typed);
    sendRefLevel();
}

void Ampt::refInputSlot(QString value)
{
    refInputSlot(value, 0);
}

void Ampt::refStepSlot(bool up)
{
    AmptVariant candidate = m_refLevel;
    stepVariantBy(candidate, up, settingNumberOrZero(m_scaleDiv));
    setRefLevel(candidate);
    sendRefLevel();
}

void Ampt::refWheelSlot(int count)
{
    AmptVariant candidate = m_refLevel;
    wheelVariantBy(candidate, count, settingNumberOrZero(m_scaleDiv) / 100);
    setRefLevel(candidate);
    sendRefLevel();
}

void Ampt::preampSwitchSlot(bool b)
{
    setPreamp(SwitchVariant(b ? 1 : 0));
    sendPreamp();
}

void Ampt::scaleSwitchSlot(bool b)
{
    // Only the axis is changed; the unit that goes with it is taken from the reply to the query in
    // sendScale.
    m_scaleType.setLin(b);
    sendScale();
    emit showSignal();
}

void Ampt::unitSwitchSlot(QString value)
{
    // A name that matches no display name exactly, including case, selects dBm.
    int unit = AmptVariant::Dbm;
    for (int k = 0; k < AmptVariant::unitCount; ++k) {
        if (AmptVariant::unitName(k) == value) {
            unit = k;
            break;
        }
    }
    unitSwitchSlot(unit);
}

void Ampt::unitSwitchSlot(int value)
{
    m_unitIndex = isUnitKey(value) ? value : int(AmptVariant::Dbm);
    emit showSignal();
    sendUnit();
}

// Handles the three replies this class asks for; other codes pass without effect. An unreadable
// reply is logged and changes nothing.
void Ampt::onReceived(Content data)
{
    const QString reply = data.text.trimmed();
    if (data.code == amptScaleQueryCode) {
        const ScaleTypeVariant linear(1);
        const ScaleTypeVariant logarithmic(0);
        const bool readable = reply.compare(linear.toString(true), Qt::CaseInsensitive) == 0 ||
                              reply.compare(logarithmic.toString(true), Qt::CaseInsensitive) == 0;
        if (!readable) {
            qWarning() << "[Ampt] unreadable amplitude axis scale reply ignored:" << reply;
            return;
        }
        // The reply is known to be one of two texts by now, so if it does not match the held axis
        // it must be the other one, and flipping the model is enough.
        if (reply.compare(m_scaleType.toString(true), Qt::CaseInsensitive) == 0)
            return;
        SettingNotice::show(tr("设置幅度轴刻度类型失败"));
        setScaleType(ScaleTypeVariant(m_scaleType.isLin() ? 0 : 1));
    } else if (data.code == preampQueryCode) {
        bool ok = false;
        const int state = reply.toInt(&ok, 10);
        if (!ok) {
            // An error text or a cut line says nothing about the preamplifier.
            qWarning() << "[Ampt] preamplifier reply is not a number, ignored:" << reply;
            return;
        }
        // A nonzero number means on. A reply of 1 while the model says off shows the notice and
        // switches the model on through setPreamp, which also adapts level and attenuation.
        if ((state != 0) == m_preamp.isOn())
            return;
        SettingNotice::show(tr("设置前置放大器失败"));
        setPreamp(SwitchVariant(m_preamp.isOn() ? 0 : 1));
    } else if (data.code == unitQueryCode) {
        const int unit = unitFromReply(reply);
        if (unit < 0) {
            qWarning() << "[Ampt] unit reply names no unit, ignored:" << reply;
            return;
        }
        // The instrument's unit is accepted without a notice, since it may follow from a change of
        // axis.
        m_unitIndex = unit;
        emit showSignal();
    }
}
