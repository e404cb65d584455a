#pragma once

#include "model/mode/modebase.h"
#include "model/realtime/demodwaveformsink.h"

#include <QVector>

class DemodAM;
class DemodBw;
class DemodFM;
class DemodMeasure;
class DemodPM;
class DemodSweep;
class DemodTimeAxis;
class DemodTrigger;
class ModulationData;
struct DemodParams;

// The analog demodulation mode controller: selects AM, FM or PM, tunes the
// carrier (the centre of its frequency group), relays its settings groups'
// commands to the hub, applies the type read back from the instrument,
// saves and restores its part of the user preset block, and hands each
// demodulated waveform of the realtime pipeline to the current measurement.
// It owns no traces and no markers. GUI thread only.
class DemodMode : public ModeBase, public DemodWaveformSink
{
    Q_OBJECT
public:
    enum Type
    {
        AM = 0,
        FM = 1,
        PM = 2
    };

    explicit DemodMode(QObject *parent = nullptr);

    int demodType() const { return m_demodType; }
    quint16 waveformPoints() const { return m_points; }
    DemodMeasure *currentMeasure() const { return m_currentMeasure; }
    DemodAM *amMeasure() const { return m_am; }
    DemodFM *fmMeasure() const { return m_fm; }
    DemodPM *pmMeasure() const { return m_pm; }
    QVector<DemodMeasure *> measures() const { return m_measures; }
    DemodTimeAxis *timeAxis() const { return m_timeAxis; }
    DemodTrigger *trigger() const { return m_trigger; }
    DemodBw *demodBw() const;
    DemodSweep *demodSweep() const;
    ModulationData *modulationData() const { return m_data; }
    // Hz.
    double carrier() const;

    // Under a realtime pause, within the frequency group's limits; nothing
    // sent. A carrier that moves restarts the statistics, as does an IF
    // bandwidth that changes: they summarise one setting each.
    void setCarrier(const QVariant &hz);
    // Under a realtime pause: a new type restarts every statistic, clears
    // the old measurement's data and re-arms the trigger; the trigger level
    // is limited to the type's range again. Nothing sent.
    void setDemodType(int type);
    // On: the stored type, carrier and IF bandwidth are applied again.
    void applyStateSwitch(const SwitchVariant &value);

    // Type AM, carrier at half the largest frequency, the bandwidth's,
    // trigger's and axes' presets; the amplitude and sweep groups keep
    // theirs. Nothing sent.
    void preset() override;
    // The measurements' statistics start again.
    void restartTracesNoPause() override;
    // Restoring reads and applies at once (restoreParams); nothing is left
    // to apply afterwards.
    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;
    QString presetFault(const char *block) const override;
    // The judge of presetFault(), without a mode object: a preset is judged
    // whole before the mode is first opened.
    static QString regionFault(const char *block);
    // The type reply ("AM", "FM" or "PM" exactly); other codes as every mode.
    void applyDeviceValue(quint64 code, QString reply, quint16 channel) override;

    // The demodulation sweep group: the title bar's single takes one
    // waveform and holds it, its continuous measures on.
    Sweep *sweepModeGroup() const override;

    // An empty waveform is ignored, and so is every waveform while a result
    // is held by the single sweep.
    void measureWaveform(const QVector<double> &waveform) override;
    double captureTimeNs() const override;
    // The single trigger fired and holds its result, or a single sweep took
    // its waveform.
    bool holdsResult() const override;

signals:
    // Every measurement's statistics started again (the reset key, a new
    // type, carrier or IF bandwidth): what was shown summarised other settings.
    void statisticsRestarted();

public slots:
    void paramReset();
    // 0 AM, 1 FM, anything else PM.
    void modeSwitchSlot(int index);
    void amPressSlot();
    void fmPressSlot();
    void pmPressSlot();
    // The carrier slots refresh the frequency group (its showSignal) and
    // send the new carrier.
    void carrierStepSlot(bool up);
    // count units of the unit the carrier is shown in (Hz, kHz, MHz, GHz).
    void carrierWheelSlot(int count);
    // unit: power of 1000 of a bare number; text that does not parse
    // changes and sends nothing.
    void carrierInputSlot(QString value, signed char unit);
    void carrierInputSlot(QString value);
    void onRbwChange();
    void onTimeAxisDivChange();

private:
    void pressType(int type);
    // realTimeStateChanged when the held result began or ended.
    void noteHold();
    // Single or continuous switched, or single pressed again: a new single
    // sweep takes the next waveform.
    void rearmSingleSweep();
    void moveCarrier(double hz);
    void sendCarrier();
    void restoreRecord(const DemodParams &stored);

    int m_demodType = AM;
    quint16 m_points;
    QVector<DemodMeasure *> m_measures;
    DemodTrigger *m_trigger;
    DemodTimeAxis *m_timeAxis;
    DemodAM *m_am;
    DemodFM *m_fm;
    DemodPM *m_pm;
    DemodMeasure *m_currentMeasure;
    ModulationData *m_data;
    bool m_holding = false;
    // The IF bandwidth, Hz, the statistics summarise.
    double m_statisticsRbw = 0.0;
    // A waveform was taken since the sweep group last went single.
    bool m_singleSweepTaken = false;
};
