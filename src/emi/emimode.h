#pragma once

#include "core/values/emidetectvariant.h"
#include "model/mode/modebase.h"

// The EMI receiver's mode controller, so far only as far as the hub needs
// it: the four settings groups and three traces, which the synchronisation
// reads back into, and the slots the realtime pipeline drives. The scan,
// search and meter configuration, the signal list and the saved state come
// with the EMI receiver itself.
class EMIMode : public ModeBase
{
    Q_OBJECT
public:
    explicit EMIMode(QObject *parent = nullptr);

    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;

    int bandsSwept() const { return m_bandsSwept; }

public slots:
    // The band being measured has been swept to its end.
    void nextFreqSweep();
    // A signal-list reading of one detector.
    void readPeakValue(EMI_DETECT::DetetctList detector, double value);

private:
    int m_bandsSwept = 0;
};
