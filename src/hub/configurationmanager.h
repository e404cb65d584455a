#pragma once

#include <QObject>
#include <QString>

// Probes the instrument after a connection, one step after the other. This
// version only carries the signals the application shows and counts the
// runs it was asked to start; the probe steps themselves are not built yet.
class ConfigurationManager : public QObject
{
    Q_OBJECT
public:
    explicit ConfigurationManager(QObject *parent = nullptr);

    // Starts the probe run for a system mode.
    void start(int systemMode);

    int runsStarted() const { return m_runsStarted; }
    int lastSystemMode() const { return m_lastSystemMode; }

signals:
    // Before each step; `step` counts from 1.
    void progress(int step, int total);
    void configSucceed();
    // `reason` names the command that failed.
    void configurationFailed(QString reason);

private:
    int m_runsStarted = 0;
    int m_lastSystemMode = -1;
};
