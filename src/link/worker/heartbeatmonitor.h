#pragma once

#include "core/tasks/slidingdeadline.h"

#include <QObject>
#include <QTimer>

// Watches for a silent instrument while the link is up. It only knows two
// timers and a failure count: the controller sends the probe when asked and
// hands back its verdict.
class HeartbeatMonitor : public QObject
{
    Q_OBJECT
public:
    explicit HeartbeatMonitor(QObject *parent = nullptr);

    void start(int silenceMs, int probeMs);
    void restartSilenceTimer();
    void stop();

    int silenceInterval() const { return silenceIntervalMs; }
    int probeTimeout() const { return probeTimeoutMs; }
    int failureCount() const { return failures; }
    bool isWatching() const { return silence.isArmed(); }
    bool isProbing() const { return probeTimer.isActive(); }

signals:
    void requestHeartbeat();
    void unresponsive();

public slots:
    void onHeartbeatSuccess();
    void onHeartbeatFailure();

private slots:
    void onSilenceTimeout();
    void onProbeTimeout();

private:
    int silenceIntervalMs = 8000;
    int probeTimeoutMs = 5000;
    int maxFailures = 3;
    int failures = 0;
    // Set again by every answer: a slid deadline, not a timer restarted per answer.
    SlidingDeadline silence{this};
    QTimer probeTimer;
};
