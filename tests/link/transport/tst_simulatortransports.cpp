#include "link/transport/serialcomm.h"
#include "link/transport/socketcomm.h"

#include "simulatorthread.h"

#include <QtTest>

#include <functional>
#include <memory>

// The byte transports against the simulated instrument: SocketComm over
// loopback TCP and SerialComm through the simulator's pseudo-terminal.
class TestSimulatorTransports : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void identityAndTraceBlock_data();
    void identityAndTraceBlock();
    void oneByteSplitReplyIsReassembled_data();
    void oneByteSplitReplyIsReassembled();
    void droppedPeerIsReportedAndReconnectWorks_data();
    void droppedPeerIsReportedAndReconnectWorks();

private:
    void addTransportRows();
    // Starts the simulator for the row's transport and opens `transport` to it.
    bool open(const QString &kind);
    std::unique_ptr<AbstractCommunication> makeTransport(const QString &kind) const;
    // Collects what `transport` delivers until `complete` holds or `ms` pass;
    // `reads` counts the readAll() calls that returned bytes.
    QByteArray receive(const std::function<bool(const QByteArray &)> &complete, int ms = 60000,
                       int *reads = nullptr);

    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<AbstractCommunication> transport;
};

namespace {

const QByteArray identity = "SimInstruments,SA-SIM,000001,1.0.0\n";

bool isLine(const QByteArray &bytes)
{
    return bytes.endsWith('\n');
}

// A "#9" block with its line end, complete as announced by its header.
bool isCompleteBlock(const QByteArray &bytes)
{
    if (bytes.size() < 11)
        return false;
    return bytes.size() >= 11 + bytes.mid(2, 9).toInt() + 1;
}

// The values of a "#9" block whose header matches its data, else empty.
QList<QByteArray> blockValues(const QByteArray &block)
{
    if (!block.startsWith("#9") || !block.endsWith('\n'))
        return {};
    bool ok = false;
    const int length = block.mid(2, 9).toInt(&ok);
    if (!ok || block.size() != 11 + length + 1)
        return {};
    return block.mid(11, length).split(',');
}

} // namespace

void TestSimulatorTransports::cleanup()
{
    transport.reset();
    simulator.reset();
}

void TestSimulatorTransports::addTransportRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tcp") << "tcp";
#ifdef Q_OS_UNIX
    QTest::newRow("pseudo-terminal") << "pty";
#endif
}

std::unique_ptr<AbstractCommunication>
TestSimulatorTransports::makeTransport(const QString &kind) const
{
    if (kind == QLatin1String("pty")) {
        SerialParams params;
        params.portName = simulator->ptyPath();
        return std::make_unique<SerialComm>(params);
    }
    LanParams params;
    params.ip = QHostAddress(QHostAddress::LocalHost);
    params.port = simulator->port();
    return std::make_unique<SocketComm>(params);
}

bool TestSimulatorTransports::open(const QString &kind)
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.tcp = kind == QLatin1String("tcp");
    options.pty = kind == QLatin1String("pty");
    simulator = std::make_unique<SimulatorThread>(options);
    if (!simulator->start()) {
        qWarning() << "simulator:" << simulator->errorString();
        return false;
    }
    transport = makeTransport(kind);
    return transport->connectDevice();
}

QByteArray TestSimulatorTransports::receive(const std::function<bool(const QByteArray &)> &complete,
                                            int ms, int *reads)
{
    QByteArray received;
    const auto take = [&] {
        const QByteArray bytes = transport->readAll();
        if (bytes.isEmpty())
            return;
        received += bytes;
        if (reads)
            ++*reads;
    };
    // Read when the transport says bytes came; the wait looks as well, for
    // bytes that came before the connection.
    const QMetaObject::Connection arrivals =
        connect(transport.get(), &AbstractCommunication::readyRead, this, take);
    // The callers compare what came, so an incomplete reply shows what is missing.
    (void)QTest::qWaitFor(
        [&] {
            take();
            return complete(received);
        },
        ms);
    disconnect(arrivals);
    return received;
}

void TestSimulatorTransports::identityAndTraceBlock_data()
{
    addTransportRows();
}

void TestSimulatorTransports::identityAndTraceBlock()
{
    QFETCH(QString, kind);
    QVERIFY(open(kind));

    transport->write("*IDN?\r\n");
    QVERIFY(transport->lastWriteSucceeded());
    QCOMPARE(receive(isLine), identity);

    transport->write(":SENSe:SWEep:POINts 10001;:TRACe1:DATA?\r\n");
    const QList<QByteArray> values = blockValues(receive(isCompleteBlock, 60000));
    QCOMPARE(values.size(), 10001);
    bool ok = false;
    QVERIFY(values.first().toDouble(&ok) < 0 && ok);
}

void TestSimulatorTransports::oneByteSplitReplyIsReassembled_data()
{
    addTransportRows();
}

void TestSimulatorTransports::oneByteSplitReplyIsReassembled()
{
    QFETCH(QString, kind);
    QVERIFY(open(kind));

    // 1 ms between the bytes, so they arrive as reads of their own.
    transport->write(":SIMulator:FAULt SPLit,1\r\n:SENSe:SWEep:POINts 101\r\n:TRACe1:DATA?\r\n");
    int reads = 0;
    const QByteArray block = receive(isCompleteBlock, 60000, &reads);
    QCOMPARE(blockValues(block).size(), 101);
    // Loose: a loaded machine joins some bytes into one read.
    QVERIFY2(reads >= 10, qPrintable(QString("%1 reads").arg(reads)));

    transport->write("*IDN?\r\n");
    QCOMPARE(receive(isLine), identity);
}

void TestSimulatorTransports::droppedPeerIsReportedAndReconnectWorks_data()
{
    addTransportRows();
}

void TestSimulatorTransports::droppedPeerIsReportedAndReconnectWorks()
{
    QFETCH(QString, kind);
    QVERIFY(open(kind));
    const QString firstPty = simulator->ptyPath();

    if (kind == QLatin1String("tcp"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SocketComm error 1 .+"));
    transport->write(":SIMulator:FAULt DROP\r\n*IDN?\r\n");
    // The query is never answered: the instrument hangs up instead. Watches
    // 300 ms for an answer that must not come; load can only delay one, never make one.
    QCOMPARE(receive([](const QByteArray &) { return false; }, 300), QByteArray());
    if (kind == QLatin1String("tcp")) {
        QTRY_COMPARE_WITH_TIMEOUT(transport->lastError(),
                                  QStringLiteral("The remote host closed the connection"), 60000);
        transport->write("*IDN?\r\n");
        QVERIFY(!transport->lastWriteSucceeded());
    } else {
        // A serial line cannot tell a hang-up; the simulator brings up a new line.
        QTRY_VERIFY_WITH_TIMEOUT(simulator->ptyPath() != firstPty, 60000);
    }

    transport = makeTransport(kind);
    QVERIFY2(transport->connectDevice(), qPrintable(transport->lastError()));
    transport->write("*IDN?\r\n");
    QCOMPARE(receive(isLine), identity);
}

QTEST_GUILESS_MAIN(TestSimulatorTransports)
#include "tst_simulatortransports.moc"
