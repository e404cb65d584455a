#pragma once

#include "commandtable.h"
#include "instrumentlimits.h"
#include "instrumentstate.h"
#include "simulatoroptions.h"
#include "spectrumgenerator.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class PtyPort;
class QTcpServer;
class SimulatorSession;

// The simulated instrument: one set of instrument settings reached over TCP
// and, on request, a pseudo-terminal. Build it, move it to its thread if
// wanted, then call `start()` there (`SimulatorThread` does both).
class SimulatorServer : public QObject
{
    Q_OBJECT
public:
    using Options = SimulatorOptions;

    explicit SimulatorServer(const Options &options = Options(), QObject *parent = nullptr);
    ~SimulatorServer() override;

    quint16 port() const { return boundPort; }
    QString ptyPath() const;
    QString errorString() const { return error; }
    // Only from the server's own thread.
    InstrumentState &instrument() { return state; }
    SpectrumGenerator &spectrum() { return generator; }

public slots:
    bool start();
    void stop();

signals:
    // A new pseudo-terminal is up (at start and after a dropped connection).
    void ptyReady(const QString &slavePath);

private slots:
    void onNewConnection();

private:
    bool openPty();

    Options options;
    InstrumentState state;
    SpectrumGenerator generator;
    CommandTable table;
    QTcpServer *tcpServer = nullptr;
    PtyPort *pty = nullptr;
    SimulatorSession *ptySession = nullptr;
    quint16 boundPort = 0;
    QString error;
};
