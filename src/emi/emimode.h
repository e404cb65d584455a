#pragma once

#include "core/values/emidetectvariant.h"
#include "model/mode/modebase.h"

#include <QString>

class EMIBw;
class EMIFreq;
class EMIMeasure;
class EMISweep;
class EMITestStandarProvider;
class EMITrace;
class EMITraceData;

// The EMI receiver's mode controller, so far only as far as the hub and
// the trace display need it: the receiver's settings groups (amplitude,
// frequency with the meter frequency and scan bands, bandwidth, sweep) over
// the test standard's segment provider, and three traces, which the
// synchronisation reads back into; the slots the realtime pipeline drives;
// the measurement and test standard the display draws. The scan, search
// and meter configuration, the signal search and the saved state come with
// the EMI receiver itself.
class EMIMode : public ModeBase
{
    Q_OBJECT
public:
    explicit EMIMode(QObject *parent = nullptr);

    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;
    // The receiver's own read-backs (meter frequency, bandwidth, dwell time,
    // single states and count); everything else as the base applies it.
    void applyDeviceValue(quint64 code, QString reply, quint16 channel) override;

    int bandsSwept() const { return m_bandsSwept; }

    EMITrace *currentTrace() const;
    // 0-based; null when out of range.
    EMITrace *trace(int index) const;
    EMIFreq *emiFreq() const { return m_emiFreq; }
    EMIBw *emiBw() const { return m_emiBw; }
    EMISweep *emiSweep() const { return m_emiSweep; }
    EMITestStandarProvider *standardProvider() const { return m_provider; }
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
    QVector<EMITrace *> m_traceList;
    EMITestStandarProvider *m_provider;
    EMIFreq *m_emiFreq;
    EMIBw *m_emiBw;
    EMISweep *m_emiSweep;
    EMIMeasure *m_emiMeasure;
    QString m_standardName;
    bool m_standardFieldStrength = false;
};
