#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Another instrument at the end of the line in the middle of a session, as
// when the cable of a serial line is moved to another instrument: the
// program's connection stays up, but the answers now come from an
// instrument with another identity. The program stops and names it.
namespace {

// The line between the program and the instrument. It forwards both ways,
// and can be moved to another instrument right after a command went out,
// so that the answer the program waits for never comes.
class SwappableLine : public QObject
{
public:
    explicit SwappableLine(quint16 instrumentPort) : instrumentPort(instrumentPort)
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            program = server.nextPendingConnection();
            connect(program, &QTcpSocket::readyRead, this,
                    [this] { toInstrument(program->readAll()); });
            reachInstrument();
        });
    }

    quint16 port() const { return server.serverPort(); }
    // The next bytes of the program still reach the present instrument;
    // then the line leads to the instrument at `port`.
    void moveAfterNextCommand(quint16 port) { nextPort = port; }
    bool moved() const { return nextPort == 0 && instrumentPort != firstPort; }

private:
    void reachInstrument()
    {
        instrument = new QTcpSocket(this);
        connect(instrument, &QTcpSocket::connected, this, [this] {
            instrument->write(waiting);
            waiting.clear();
        });
        connect(instrument, &QTcpSocket::readyRead, this, [this, socket = instrument] {
            if (program && socket == instrument)
                program->write(socket->readAll());
        });
        instrument->connectToHost(QHostAddress::LocalHost, instrumentPort);
    }
    void toInstrument(const QByteArray &bytes)
    {
        if (instrument->state() == QAbstractSocket::ConnectedState)
            instrument->write(bytes);
        else
            waiting += bytes;
        if (nextPort == 0)
            return;
        instrument->flush();
        instrument->disconnectFromHost();
        instrumentPort = nextPort;
        nextPort = 0;
        reachInstrument();
    }

    QTcpServer server;
    QPointer<QTcpSocket> program;
    QTcpSocket *instrument = nullptr;
    QByteArray waiting;
    const quint16 firstPort = instrumentPort;
    quint16 instrumentPort;
    quint16 nextPort = 0;
};

} // namespace

class TestInstrumentSwap : public QObject
{
    Q_OBJECT
private slots:
    void anotherInstrumentIsNamed();
};

void TestInstrumentSwap::anotherInstrumentIsNamed()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorThread first;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    SimulatorServer::Options otherOptions = SimulatorThread::defaultOptions();
    otherOptions.identity = QStringLiteral("ACME,OTHER-9,SN0002,2.0");
    SimulatorThread other(otherOptions);
    QVERIFY2(other.start(), qPrintable(other.errorString()));
    SwappableLine line(first.port());
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(line.port())));
    QTRY_VERIFY_WITH_TIMEOUT(app.spectrum()->isReady(), WaitMs);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));

    // The traces are streaming: the next command is a query whose answer
    // the first instrument takes with it.
    line.moveAfterNextCommand(other.port());
    QTRY_VERIFY_WITH_TIMEOUT(line.moved(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!sink.requests.isEmpty(), 3 * WaitMs);
    QCOMPARE(sink.requests.first().title, QStringLiteral("连接信息"));
    QCOMPARE(sink.requests.first().text,
             QStringLiteral("另一台仪器在应答：ACME,OTHER-9,SN0002,2.0"));
    QVERIFY(!app.deviceController()->isConnected());
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestInstrumentSwap)

#include "tst_instrumentswap.moc"
