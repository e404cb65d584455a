#pragma once

#include <QMutex>
#include <QStringList>
#include <QThread>

#include <atomic>

// A SCPI socket server on its own thread that answers the identity and
// system-mode commands the way the instrument does, and can be told to stay
// silent. It records every line it receives.
class ScriptedInstrument : public QThread
{
    Q_OBJECT
public:
    ScriptedInstrument(const QString &identity, const QString &mode);
    ~ScriptedInstrument() override;

    // Starts the thread and waits until the server listens; 0 on failure.
    quint16 startListening();
    void stop();

    void setSilent(bool silent) { m_silent = silent; }
    QStringList receivedLines() const;
    int count(const QString &line) const;
    QString mode() const;

protected:
    void run() override;

private:
    QString answer(const QString &line);

    const QString m_identity;
    QString m_mode;
    std::atomic<bool> m_silent{false};
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_listenFailed{false};
    mutable QMutex m_mutex;
    QStringList m_lines;
};
