#pragma once

#include "core/values/emienumvariants.h"
#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QList>
#include <QString>

class EMIData;
class EMILimit;
class EMIMeterConfig;
class EMIScanConfig;
class EMISearchConfig;
class EMIPeakSignal;
class EMITestStandar;
class EMITestStandarProvider;
class EMITraceData;
class LimitMarkerBase;

// The EMI measurement: its state (0 idle or meters, 1 scanning, 2 final
// measurement), its sequence, whether it is paused, the limit lines of the
// test standard, the meters, the scan table and the signal search with the
// found signals. So far it holds these and passes on the meters' commands;
// running a measurement comes with the EMI receiver's sequence.
class EMIMeasure : public SpectrumBase
{
    Q_OBJECT
public:
    // The sequence that measures the final readings only.
    static constexpr int FinalOnlySequence = 5;

    // The EMI mode's settings groups, trace container, test standard
    // provider and antenna line; none is owned.
    EMIMeasure(EMIData *data, EMITraceData *traceData, EMITestStandarProvider *provider,
               LimitMarkerBase *antennaLine, QObject *parent = nullptr);
    ~EMIMeasure() override;

    EMILimit *emiLimit() const { return m_limit; }
    EMIMeterConfig *meterConfig() const { return m_meterConfig; }
    EMIScanConfig *scanConfig() const { return m_scanConfig; }
    EMISearchConfig *searchConfig() const { return m_searchConfig; }
    LimitMarkerBase *antennaLine() const { return m_antennaLine; }

    int measureState() const { return m_measureState; }
    // Where the sequence stands; the sequence itself comes with the receiver.
    void setMeasureState(int state) { m_measureState = state; }
    EMIMeasSequenceVariant measSequence() const { return m_sequence; }
    void setMeasSequence(int type) { m_sequence = EMIMeasSequenceVariant(unsigned(type)); }
    // True while the measurement is paused.
    bool isResume() const { return m_resume; }
    // On pauses (back to state 0); off runs, which needs a test standard.
    void setResume(const SwitchVariant &pause);
    void setResume(bool pause) { setResume(SwitchVariant(pause ? 1 : 0)); }
    // The scan starts again from its first band.
    void restartScan();
    // Drops the standards, pauses, sequence 0.
    void reset();
    // The meters' maximum hold starts again, while the meters are read.
    void resetMaxHold();

    // The standard the measurement works with: its segments become the
    // provider's, its limit lines the detectors' lines. Null drops it.
    void setStandard(EMITestStandar *standard);

    // A copy goes into the signal list.
    void addSignal(const EMIPeakSignal &signal);

    // The replies of the measurement's own queries; none is read yet.
    void applyDeviceValue(quint64 code, const QString &text, int channel);

    // The measurement's part of the EMI preset region (EMIModeState at 624).
    void saveState(char *record) const;
    void restoreState(const char *record);

signals:
    void standarChanged();
    void sweepPauseChanged(bool pause);

public slots:
    void nextFreqSweep();
    // Sends the start command with the state left ("ON" while paused, "OFF"
    // while running), then runs or pauses at once.
    void startMeasureSlot();
    // A sequence 0 .. 5 pauses a running measurement; its command follows.
    void sequenceInputSlot(int type);
    // The current meter takes the value at the meter frequency of the limit
    // line of its detector; nothing outside that line.
    void meterLimitToValueSlot();

private:
    int m_measureState = 0;
    EMIMeasSequenceVariant m_sequence;
    bool m_resume = true;
    EMILimit *m_limit;
    EMIMeterConfig *m_meterConfig;
    EMIScanConfig *m_scanConfig;
    EMISearchConfig *m_searchConfig;
    EMIData *m_data;
    EMITraceData *m_traceData;
    EMITestStandarProvider *m_provider;
    LimitMarkerBase *m_antennaLine;
};
