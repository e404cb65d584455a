#pragma once

#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QVariant>
#include <QVector>

class EMIData;
class EMIMeterMeasure;
struct EMIMeterState;

// The meters of the EMI receiver: one bar meter per EMI trace, in the EMI
// trace colours, each reading the meter frequency with its own detector.
// It keeps the selected meter and offers the meter panel's slots. Only a
// detector choice is sent to the instrument; the realtime pipeline polls the
// switched-on meters, and the limit switch and value stay on this side.
// A slot acts on the selected meter; an index outside the meters makes a
// getter give its default and a setter do nothing. GUI thread only.
class EMIMeterConfig : public SpectrumBase
{
    Q_OBJECT
public:
    // modeData: the EMI mode's settings groups, whose amplitude group steps
    // the limit value; not owned.
    explicit EMIMeterConfig(EMIData *modeData, QObject *parent = nullptr);
    ~EMIMeterConfig() override;

    QVector<EMIMeterMeasure *> meters() const { return m_meters; }
    EMIMeterMeasure *currentMeter() const { return m_currentMeter; }
    int currentIndex() const { return m_currentIndex; }
    SwitchVariant meterSwitch(int i) const;
    EMIDetectVariant meterDetector(int i) const;
    SwitchVariant meterLimitSwitch(int i) const;
    AmptVariant meterLimitValue(int i) const;

    void selectMeter(int i);
    void setMeterOn(int i, const SwitchVariant &on);
    // value: the EMI detector index.
    void setMeterDetector(int i, const QVariant &value);
    void setMeterLimitOn(int i, const SwitchVariant &on);
    // An invalid level changes nothing.
    void setMeterLimitValue(int i, const AmptVariant &level);

    // Every meter back to its start, switched on; nothing is sent.
    void preset();
    void saveState(EMIMeterState &state) const;
    // Sends the detector of every stored meter.
    void restoreState(const EMIMeterState &state);

signals:
    // Whether the meter panel should be shown.
    void showWidget(bool isShow);
    // Every meter's reading and maximum hold were cleared.
    void readingsCleared();

public slots:
    void meterSelSlot(int index);
    void meterSwitchSlot(bool on);
    void openAllMeter();
    void closeAllMeter();
    void meterDetectorSelSlot(int index);
    void meterLimitSwitchSlot(bool on);
    void meterLimitValueStepSlot(bool up);
    void meterLimitValueWheelSlot(int count);
    // unit: the unit key of a bare number.
    void meterLimitValueInputSlot(QString value, signed char unit);
    void meterLimitValueInputSlot(QString value);
    void resetMaxHold();

private:
    bool isMeter(int i) const { return i >= 0 && i < m_meters.size(); }
    int selectedPosition() const;
    bool anyMeterOn() const;
    void sendDetector(int i);

    int m_currentIndex = 0;
    QVector<EMIMeterMeasure *> m_meters;
    EMIMeterMeasure *m_currentMeter = nullptr;
    EMIData *m_modeData;
};
