#pragma once

#include "model/mode/modebase.h"

// The spectrum-analysis mode as far as the hub needs it until the analysis
// layer's own controller takes its place: the four settings groups and five
// traces, which the synchronisation reads back into.
class StandInAnalyseMode : public ModeBase
{
    Q_OBJECT
public:
    explicit StandInAnalyseMode(QObject *parent = nullptr);

    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;
};
