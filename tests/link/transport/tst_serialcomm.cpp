/*
 * Drives SerialComm through a pseudo-terminal while the test itself plays the instrument at the
 * other end. init() opens the terminal before each test, and paramsForPty() points the transport
 * at its slave path. Both ends run on one thread, so a wait has to keep the event loop going: the
 * QTRY macros do this for bytes on their way to the transport, readFromPty() for bytes it has
 * written.
 */
#include "link/transport/serialcomm.h"

#include "support/pseudoterminal.h"

#include <QtTest>

class TestSerialComm : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void talksThroughPseudoTerminalAt115200();
    void splitReplyComesOutOfOneReadAll();
    void reconnectReopensThePort();
    void hangUpOfPeerKeepsTransportUsable();
    void missingPortIsReportedThroughLastError();

private:
    SerialParams paramsForPty() const;
    // The port flushes its write buffer from the event loop, so keep it running.
    QByteArray readFromPty(int count);

    PseudoTerminal pty;
};

void TestSerialComm::init()
{
    // A system without pseudo-terminals skips the test about to run instead of failing it.
    if (!pty.open())
        QSKIP(qPrintable("no pseudo-terminal: " + pty.errorString()));
}

SerialParams TestSerialComm::paramsForPty() const
{
    SerialParams params;
    // Only the port name is set. The 115200 8N1 without flow control that the first test finds on
    // the line therefore comes without being asked for.
    params.portName = pty.slavePath();
    return params;
}

QByteArray TestSerialComm::readFromPty(int count)
{
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    // After about five seconds the loop gives up and returns what it has, so the caller's
    // comparison shows how far the bytes got.
    while (received.size() < count && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        received += pty.read(count - received.size(), 10);
    }
    return received;
}

void TestSerialComm::talksThroughPseudoTerminalAt115200()
{
    SerialComm comm(paramsForPty());
    AbstractCommunication &transport = comm;
    QSignalSpy arrived(&transport, &AbstractCommunication::readyRead);
    QVERIFY2(transport.connectDevice(), qPrintable(transport.lastError()));
    QCOMPARE(pty.lineSettings(), QStringLiteral("115200 8N1 no-flow"));

    transport.write(":SENSe:FREQuency:CENTer?\r\n");
    // 24 characters of command plus carriage return and line feed make 26 bytes.
    QCOMPARE(readFromPty(26), QByteArray(":SENSe:FREQuency:CENTer?\r\n"));

    QVERIFY(pty.write("1500000000\n"));
    QTRY_VERIFY_WITH_TIMEOUT(arrived.count() >= 1, 60000);
    // The line may come in pieces; readLine() hands out what is there.
    QByteArray line;
    QTRY_VERIFY_WITH_TIMEOUT((line += transport.readLine()).endsWith('\n'), 60000);
    QCOMPARE(line, QByteArray("1500000000\n"));
    QCOMPARE(transport.readAll(), QByteArray());
    QVERIFY(transport.disconnectDevice());
}

void TestSerialComm::splitReplyComesOutOfOneReadAll()
{
    SerialComm comm(paramsForPty());
    AbstractCommunication &transport = comm;
    QSignalSpy arrived(&transport, &AbstractCommunication::readyRead);
    QVERIFY(transport.connectDevice());

    // One byte at a time, as a slow instrument's UART delivers it.
    const QByteArray reply("#9000000011-80.5,-81.2\n");
    for (char byte : reply) {
        // The count is taken before the write, so each byte must raise a new readyRead before the
        // next one is sent. Nothing is read in between: all 23 bytes have to wait in the transport
        // for the single readAll() below.
        const int before = arrived.count();
        QVERIFY(pty.write(QByteArray(1, byte)));
        QTRY_VERIFY_WITH_TIMEOUT(arrived.count() > before, 60000);
    }
    QCOMPARE(transport.readAll(), reply);
    QCOMPARE(transport.readAll(), QByteArray());
}

void TestSerialComm::reconnectReopensThePort()
{
    SerialComm comm(paramsForPty());
    AbstractCommunication &transport = comm;
    QVERIFY(transport.connectDevice());
    // Connecting again without a disconnect in between must succeed, and the query that follows
    // shows that the reopened port really carries data.
    QVERIFY2(transport.connectDevice(), qPrintable(transport.lastError()));
    transport.write("*IDN?\r\n");
    QCOMPARE(readFromPty(7), QByteArray("*IDN?\r\n"));
}

void TestSerialComm::hangUpOfPeerKeepsTransportUsable()
{
    SerialComm comm(paramsForPty());
    AbstractCommunication &transport = comm;
    QVERIFY(transport.connectDevice());
    pty.close(); // the far end goes away
    transport.write("*IDN?\r\n");
    // Watches for bytes that must not come back from a closed peer (an echo, an
    // error turned into data); load can only delay them, never make them.
    QTest::qWait(50);
    QCOMPARE(transport.readAll(), QByteArray());
    QVERIFY(transport.disconnectDevice());
}

void TestSerialComm::missingPortIsReportedThroughLastError()
{
    SerialParams params;
    params.portName = QStringLiteral("/dev/no-such-tty-for-specan");
    SerialComm comm(params);
    AbstractCommunication &transport = comm;
    // Must be set up before connectDevice(), which logs the warning during the call.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^SerialComm::connectDevice failed to open port "
                                            "/dev/no-such-tty-for-specan error: .+"));
    QVERIFY(!transport.connectDevice());
    QVERIFY(!transport.lastError().isEmpty());
}

QTEST_MAIN(TestSerialComm)
#include "tst_serialcomm.moc"
