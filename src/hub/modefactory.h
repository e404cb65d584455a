#pragma once

#include <QObject>
#include <QString>

class ModeBase;
class RealTimeDataHandle;
class Spectrum;

// How the hub gets its mode controllers. The controllers live in layers
// above the hub (analysis, EMI, demodulation), so the application, which
// sees every layer, fills this in; the hub never includes them.
class ModeFactory
{
public:
    virtual ~ModeFactory() = default;

    // Builds the controller of system mode 0 (analysis), 2 (demodulation) or
    // 3 (EMI) with `parent` as its parent, together with the connections it
    // keeps for the whole run to the realtime pipeline (the sweep recorder,
    // the EMI band and peak readings). Null for any other mode.
    virtual ModeBase *createMode(int systemMode, QObject *parent,
                                 RealTimeDataHandle *realtime) = 0;
    // Connects each marker's state changes to hub->onMarkerStateChanged and
    // the X commands it sends to hub->onMarkerPositionSent, with the hub as
    // the receiver: cutting every connection from a marker to the hub
    // undoes it.
    virtual void connectMarkerStates(ModeBase *mode, Spectrum *hub) = 0;
    // Why the part of a user preset block that system mode `systemMode`
    // keeps must not be restored, judged without the mode's controller,
    // which may not have been made yet; empty when it may.
    virtual QString presetFault(int systemMode, const char *block) const
    {
        Q_UNUSED(systemMode)
        Q_UNUSED(block)
        return QString();
    }
};
