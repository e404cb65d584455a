#include "link/worker/heartbeatmonitor.h"

HeartbeatMonitor::HeartbeatMonitor(QObject *parent) : QObject(parent)
{
    probeTimer.setSingleShot(true);
    connect(&silence, &SlidingDeadline::expired, this, &HeartbeatMonitor::onSilenceTimeout);
    connect(&probeTimer, &QTimer::timeout, this, &HeartbeatMonitor::onProbeTimeout);
}

void HeartbeatMonitor::start(int silenceMs, int probeMs)
{
    silenceIntervalMs = silenceMs;
    probeTimeoutMs = probeMs;
    failures = 0;
    restartSilenceTimer();
}

void HeartbeatMonitor::restartSilenceTimer()
{
    probeTimer.stop();
    silence.arm(silenceIntervalMs);
}

void HeartbeatMonitor::stop()
{
    silence.disarm();
    probeTimer.stop();
}

void HeartbeatMonitor::onSilenceTimeout()
{
    emit requestHeartbeat();
    probeTimer.start(probeTimeoutMs);
}

// One probe left without any verdict is enough: the probe wait is shorter
// than the probe task's own reply time-out, so a dead instrument shows here.
void HeartbeatMonitor::onProbeTimeout()
{
    stop();
    emit unresponsive();
}

void HeartbeatMonitor::onHeartbeatSuccess()
{
    probeTimer.stop();
    failures = 0;
    restartSilenceTimer();
}

void HeartbeatMonitor::onHeartbeatFailure()
{
    probeTimer.stop();
    ++failures;
    if (failures < maxFailures) {
        restartSilenceTimer();
        return;
    }
    stop();
    emit unresponsive();
}
