#pragma once

#include "core/plot/amptparams.h"
#include "core/values/amptvariant.h"
#include "core/values/attvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/switchvariants.h"
#include "model/settings/reportedsetting.h"
#include "model/settings/spectrumbase.h"

// The amplitude settings of one mode: reference level, attenuation with its
// auto switch, scale per division, reference level offset, axis scale,
// preamplifier and display unit. Reference level, attenuation and
// preamplifier are coupled so that the level at the input mixer stays within
// the instrument's RF limit. Levels are held in dBm whatever the display unit.
class Ampt : public SpectrumBase
{
    Q_OBJECT
public:
    explicit Ampt(QObject *parent = nullptr);

    AmptVariant refLevel() const { return m_refLevel; }
    AttVariant attenuation() const { return m_attenuation; }
    AutoVariant attenuationAuto() const { return m_attenuationAuto; }
    DecibelVariant scaleDiv() const { return m_scaleDiv; }
    DecibelVariant refOffset() const { return m_refOffset; }
    ScaleTypeVariant scaleType() const { return m_scaleType; }
    SwitchVariant preamp() const { return m_preamp; }
    int unitIndex() const { return m_unitIndex; }
    AmptVariant refLevelWithOffset() const;
    // The level at the bottom edge of the ten-division display.
    AmptVariant bottomLevel() const;
    void getParams(AmptParams &params) const;

    // Model-only setters; none of them sends a command.
    bool setRefLevel(const AmptVariant &level);
    bool setRefLevelWithOffset(const AmptVariant &level);
    bool setAttenuation(const QVariant &value);
    void setAttenuationManual(const QVariant &value);
    bool setAttenuationAuto(const SwitchVariant &on);
    bool setPreamp(const SwitchVariant &on);
    // Values read back from the instrument, taken as they are: with the
    // attenuation on auto the instrument's own coupling chose them, which
    // the rule above need not match, and a later read-back of the level,
    // preamplifier or auto state must not overrule the reported attenuation.
    bool setReportedAttenuation(const AttVariant &value);
    // The instrument's attenuation reply was refused: the last attenuation
    // it reported is shown again, or none (attenuationKnown() false).
    void refuseReportedAttenuation();
    // False while the attenuation held is no value the instrument reported
    // or the user chose: it is shown as unknown.
    bool attenuationKnown() const { return m_attenuationReport.isKnown(); }
    void setReportedAttenuationAuto(const SwitchVariant &on);
    void setReportedPreamp(const SwitchVariant &on);
    bool setScaleDiv(const DecibelVariant &value);
    void setRefOffset(const DecibelVariant &value);
    // Also switches the unit: V on the linear axis, dBm on the logarithmic one.
    void setScaleType(const SwitchVariant &linear);
    void setScaleTypeOnly(const SwitchVariant &linear);
    void setUnitIndex(int unit);
    void preset();

    // Applies a stored snapshot exactly and tells the instrument every value.
    void applyParams(const AmptParams &params);
    // The same without any command.
    void restoreParams(const AmptParams &params);

    // Moves a level by wheel notches (a hundredth of a division each on the
    // logarithmic axis, a hundredth of the reference voltage on the linear
    // one); a step is ten notches.
    void wheelLevel(AmptVariant &level, int count) const;
    void stepLevel(AmptVariant &level, bool up) const;

    // The unit name as the instrument's SCPI parser takes it: upper case,
    // plain ASCII ("DBUV", "DBUV/M").
    static QString scpiUnitName(int unit);
    // The unit key of a ":UNIT:POWer?" reply: the token the instrument was
    // sent ("DBUV", "DBUV/M") or a display name ("dBµV"); -1 when the reply
    // names no unit, so that a garbled answer changes nothing.
    static int unitFromReply(const QString &reply);

signals:
    void showSignal();
    void preampChanged();

public slots:
    void attInputSlot(QString value, signed char u);
    void attInputSlot(QString value);
    void attStepSlot(bool up);
    void attSwitchSlot(bool b);
    void attWheelSlot(int count);
    void divInputSlot(QString value, signed char u);
    void divInputSlot(QString value);
    void divStepSlot(bool up);
    void divWheelSlot(int count);
    void offsetInputSlot(QString value);
    void offsetStepSlot(bool up);
    void offsetWheelSlot(int count);
    void refInputSlot(QString value, signed char u);
    void refInputSlot(QString value);
    void refStepSlot(bool up);
    void refWheelSlot(int count);
    void preampSwitchSlot(bool b);
    void scaleSwitchSlot(bool b);
    void unitSwitchSlot(QString value);
    void unitSwitchSlot(int value);
    void onReceived(Content data) override;

private:
    // 20 dB while the preamplifier is on.
    int preampGain() const;
    // Preamplifier, attenuation and reference level of a snapshot, coupled
    // in the order that restores a consistent snapshot exactly.
    void restoreLevels(const AmptParams &params);
    bool storeAttenuation(const QVariant &value);
    void sendRefLevel();
    void sendAttenuation();
    void sendScaleDiv();
    void sendRefOffset();
    void sendPreamp();
    void sendScale();
    void sendUnit();
    void emitSync(const QString &command);

    AmptVariant m_refLevel;
    int m_unitIndex = AmptVariant::Dbm;
    AttVariant m_attenuation;
    AutoVariant m_attenuationAuto{1};
    DecibelVariant m_scaleDiv{10.0};
    DecibelVariant m_refOffset;
    ScaleTypeVariant m_scaleType{0};
    SwitchVariant m_preamp{0};
    ReportedSetting m_attenuationReport;
};
