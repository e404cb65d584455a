#pragma once

#include "hub/modefactory.h"

#include <QString>

#include <functional>

// The application's mode controllers for the hub: the analysis, EMI and
// demodulation modes, each with its lasting connections to the realtime
// pipeline and its markers' state changes.
class ApplicationModeFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *realtime) override;
    void connectMarkerStates(ModeBase *mode, Spectrum *hub) override;
    QString presetFault(int systemMode, const char *block) const override;

    // Where the status texts of the modes made from now on go (the main
    // window's status line).
    using StatusSink = std::function<void(const QString &text, int ms)>;
    void setStatusSink(StatusSink sink) { m_statusSink = std::move(sink); }

private:
    StatusSink m_statusSink;
};
