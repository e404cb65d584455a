#pragma once

#include "core/values/emidetectvariant.h"
#include "model/mode/modebase.h"

#include <QString>

class EMIFreq;
class EMIMeasure;
class EMITrace;
class EMITraceData;

// The EMI receiver's mode controller, so far only as far as the hub and
// the trace display need it: the four settings groups and three traces,
// which the synchronisation reads back into, the slots the realtime
// pipeline drives, and the meter frequency, measurement and test standard
// the display draws. The scan, search and meter configuration, the signal
// search and the saved state come with the EMI receiver itself.
class EMIMode : public ModeBase
{
    Q_OBJECT
public:
    explicit EMIMode(QObject *parent = nullptr);

    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;

    int bandsSwept() const { return m_bandsSwept; }

    EMITrace *currentTrace() const;
    // 0-based; null when out of range.
    EMITrace *trace(int index) const;
    EMIFreq *emiFreq() const { return m_emiFreq; }
    EMIMeasure *emiMeasure() const { return m_emiMeasure; }

    bool hasTestStandar() const { return !m_standardName.isEmpty(); }
    QString testStandarName() const { return m_standardName; }
    // A loaded standard whose amplitude unit is a field strength.
    bool isStandarFieldStrength() const { return hasTestStandar() && m_standardFieldStrength; }
    // An empty name unloads the standard.
    void setTestStandard(const QString &name, bool fieldStrength);

public slots:
    // The band being measured has been swept to its end.
    void nextFreqSweep();
    // A signal-list reading of one detector.
    void readPeakValue(EMI_DETECT::DetetctList detector, double value);

private:
    int m_bandsSwept = 0;
    EMITraceData *m_emiTraces;
    EMIFreq *m_emiFreq;
    EMIMeasure *m_emiMeasure;
    QString m_standardName;
    bool m_standardFieldStrength = false;
};
