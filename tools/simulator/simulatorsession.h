#pragma once

#include "faultinjector.h"
#include "scpiparser.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQueue>

class CommandTable;
class QIODevice;
class QTimer;

// One conversation with the simulated instrument over a byte device (a TCP
// socket or the pseudo-terminal): frames and parses what arrives, runs it
// through the command table and writes the replies, bent by this
// connection's fault injector.
class SimulatorSession : public QObject
{
    Q_OBJECT
public:
    // The fault header is no catalogue command, so it can never collide with
    // what the application sends.
    static constexpr const char *faultHeader = ":SIMulator:FAULt";

    SimulatorSession(QIODevice *device, CommandTable &table, const QString &initialFault,
                     QObject *parent = nullptr);

    FaultInjector &faults() { return injector; }
    QIODevice *device() const { return io; }

signals:
    // The fault injector wants the connection closed; the owner closes it.
    void dropRequested();

private slots:
    void onReadyRead();
    void flushOutput();

private:
    bool handleFaultCommand(const ScpiCommand &command, QByteArray *reply);
    void activateFault();
    void send(const QByteArray &bytes);
    void requestDrop();

    QPointer<QIODevice> io;
    CommandTable &table;
    ScpiParser parser;
    FaultInjector injector;
    QElapsedTimer clock;
    QTimer *outputTimer;
    QTimer *dropTimer;
    struct Pending
    {
        qint64 dueMs;
        QByteArray bytes;
    };
    QQueue<Pending> output;
    bool dropping = false;
};
