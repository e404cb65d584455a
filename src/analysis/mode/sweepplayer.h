#pragma once

#include "model/settings/spectrumbase.h"

// What the analysis mode reaches of the sweep player, which lives in a layer
// above this one (see AnalyseCompanions). On its own it plays nothing.
class SweepPlayer : public SpectrumBase
{
    Q_OBJECT
public:
    explicit SweepPlayer(QObject *parent = nullptr);

    virtual void presetPlayback() {}
    // The player's part of the user preset block (432 bytes).
    virtual void saveParam(char *part) { Q_UNUSED(part) }
    virtual void loadParam(const char *part) { Q_UNUSED(part) }
    // As the recorder's: the first field of the player's part out of its
    // range, or empty.
    virtual QString presetFault(const char *part) const
    {
        Q_UNUSED(part)
        return QString();
    }
    // While a recording plays, the traces show it and not the instrument.
    virtual bool isPlaying() const { return false; }

signals:
    // A playback starts.
    void begin();
    // A played-back sweep has been put into the traces.
    void hasTraceData();
};
