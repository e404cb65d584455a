#pragma once

#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "demod/demodtriggerparams.h"
#include "model/settings/spectrumbase.h"

class DemodTimeAxis;

// The software trigger of the demodulated waveform; the instrument knows
// nothing of it. The measurement searches each waveform for the crossing of
// the level on the chosen slope and shows the waveform from there plus the
// delay; in single mode the first result captures the trigger, and further
// waveforms are ignored until it is re-armed. Switching it on or off and
// changing slope, mode or demodulation type re-arm it; level and delay do not.
//
// The level's unit and range follow the demodulation type: AM in % of the
// waveform's mean [0, 200], FM in Hz [0, largest deviation], PM in rad
// [0, 2π]. The delay is kept within what the time axis can still show of
// one waveform. Values that are not finite are never applied.
class DemodTrigger : public SpectrumBase
{
    Q_OBJECT
public:
    // The time axis stays its owner's; it must outlive the trigger.
    explicit DemodTrigger(const DemodTimeAxis *timeAxis, QObject *parent = nullptr);

    // 0 AM, 1 FM, 2 PM; the mode re-arms and re-limits the level itself.
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    bool isFound() const { return m_found; }
    void setFound(bool found) { m_found = found; }
    bool isCaptured() const { return m_captured; }
    void setCaptured(bool captured) { m_captured = captured; }
    // The first sample shown; 0 while the trigger is off.
    int triggerIndex() const { return m_triggerIndex; }
    void setTriggerIndex(int index) { m_triggerIndex = index; }

    double level() const { return m_level; }
    TimeVariant delay() const { return m_delay; }
    SwitchVariant onState() const { return m_onState; }
    TriggerModeVariant edge() const { return m_edge; }
    SweepModeVariant mode() const { return m_mode; }
    const DemodTimeAxis *timeAxis() const { return m_timeAxis; }

    void setOn(const SwitchVariant &state);
    // Limited to [0, the type's upper level].
    void setLevel(double level);
    // Limited to [0, capture time - 10 divisions - time reference], at least 0.
    void setDelay(double ns);
    void preset();

    DemodTriggerParams saveState() const;
    void restoreState(const DemodTriggerParams &params);

public slots:
    void onSwitchSlot(int index);
    // 0 positive, any other index negative slope.
    void edgeSwitchSlot(int index);
    // 0 continuous, any other index single.
    void modeSwitchSlot(int index);
    // The next or previous value of the 1-2-5 sequence.
    void levelStepSlot(bool up);
    void levelWheelSlot(int count);
    // FM: a frequency, unit the power of 1000 of a bare number (0 Hz). AM
    // and PM: the first word as a number of % or rad; the unit is unused.
    // Text that does not parse changes nothing.
    void levelInputSlot(QString value, signed char unit);
    void levelInputSlot(QString value);
    void delayStepSlot(bool up);
    // count thousandths of the unit the delay is shown in.
    void delayWheelSlot(int count);
    // unit: 0 ns, 1 us, 2 ms, 3 s for a bare number.
    void delayInputSlot(QString value, signed char unit);
    void delayInputSlot(QString value);

private:
    double upperLevel() const;
    double delayNs() const;

    int m_type = 0;
    bool m_found = false;
    bool m_captured = false;
    int m_triggerIndex = 0;
    double m_level = 0.0;
    TimeVariant m_delay{0.0, TimeVariant::Ns};
    SwitchVariant m_onState{1};
    TriggerModeVariant m_edge{0};
    SweepModeVariant m_mode{0};
    const DemodTimeAxis *m_timeAxis;
};
