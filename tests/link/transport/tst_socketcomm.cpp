/*
 * Runs SocketComm against a TCP peer on the loopback interface and checks connecting, the order of
 * bytes, reports of a lost connection and error texts; the last test pins down what Vxi11Comm
 * answers. init() gives each test a listening server, connectPeer() joins a transport to it and
 * returns the server's socket, and cleanup() removes what the test left behind. Most tests run
 * both ends on one thread, where blocking waits on the peer alternate with QTRY waits that serve
 * the transport. The test with the large write gives its peer a thread of its own.
 */
#include "link/transport/socketcomm.h"
#include "link/transport/vxi11comm.h"
#include "support/logcapture.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

class TestSocketComm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void talksToPeerAndIgnoresApplicationProxy();
    void readAllJoinsArrivalsAndReadLineCutsAtLineFeed();
    void everyConnectionSendsWithoutDelay();
    void writesArriveWholeAndInOrder_data();
    void writesArriveWholeAndInOrder();
    void peerCloseIsReportedAndLaterWritesAreDropped();
    void normalCloseIsQuietAndNoLoss();
    void refusedConnectionIsReportedThroughLastError();
    void vxi11PlaceholderNeverConnects();

private:
    LanParams paramsFor(quint16 port) const;
    // Connects `comm` to `server` and returns the server's end.
    QTcpSocket *connectPeer(SocketComm &comm);

    // Owns the sockets that connectPeer() returns: they are children of the server and go with it
    // in cleanup(), so a test must not delete them.
    std::unique_ptr<QTcpServer> server;
};

void TestSocketComm::init()
{
    server.reset(new QTcpServer);
    // Port 0 lets the system choose a free port, which the tests read back with serverPort().
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
}

void TestSocketComm::cleanup()
{
    server.reset();
    // The application proxy holds for the whole process. Resetting it here and not in the test
    // that sets it works even when that test fails halfway.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
}

LanParams TestSocketComm::paramsFor(quint16 port) const
{
    LanParams params;
    params.ip = QHostAddress(QHostAddress::LocalHost);
    params.port = port;
    return params;
}

QTcpSocket *TestSocketComm::connectPeer(SocketComm &comm)
{
    if (!comm.connectDevice())
        return nullptr;
    // The connection may already be queued once connectDevice() returns. waitForNewConnection()
    // would then wait for a further one and run into its time limit, so the queue is looked at
    // first.
    if (!server->hasPendingConnections() && !server->waitForNewConnection(5000))
        return nullptr;
    return server->nextPendingConnection();
}

void TestSocketComm::talksToPeerAndIgnoresApplicationProxy()
{
    // A proxy that leads nowhere: the instrument link must not go through it.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));

    SocketComm comm(paramsFor(server->serverPort()));
    QSignalSpy arrived(&comm, &AbstractCommunication::readyRead);
    QTcpSocket *peer = connectPeer(comm);
    QVERIFY(peer);

    comm.write("*IDN?\r\n");
    QVERIFY(peer->waitForReadyRead(5000));
    QCOMPARE(peer->readAll(), QByteArray("*IDN?\r\n"));

    peer->write("Maker,Model,SN1,1.0\n");
    QVERIFY(peer->waitForBytesWritten(5000));
    QTRY_VERIFY_WITH_TIMEOUT(arrived.count() >= 1, 60000);
    QCOMPARE(comm.readAll(), QByteArray("Maker,Model,SN1,1.0\n"));
    QCOMPARE(comm.readAll(), QByteArray());
}

void TestSocketComm::readAllJoinsArrivalsAndReadLineCutsAtLineFeed()
{
    SocketComm comm(paramsFor(server->serverPort()));
    QSignalSpy arrived(&comm, &AbstractCommunication::readyRead);
    QTcpSocket *peer = connectPeer(comm);
    QVERIFY(peer);

    peer->write("#90000");
    // flush() sends the part now, and waiting for its readyRead before writing the next keeps the
    // two from merging. The cut falls inside the length field: "#90000" and "00004" join to the
    // nine digits 000000004, which announce the four bytes of "-1.5".
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 60000);
    peer->write("00004-1.5\n");
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 2, 60000);
    QCOMPARE(comm.readAll(), QByteArray("#9000000004-1.5\n"));

    peer->write("first\nsecond");
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 3, 60000);
    QCOMPARE(comm.readLine(), QByteArray("first\n"));
    // The rest comes out although its line feed has not arrived. A caller that needs a full line
    // has to check the ending and go on collecting.
    QCOMPARE(comm.readLine(), QByteArray("second"));
    QCOMPARE(comm.readLine(), QByteArray());
}

void TestSocketComm::everyConnectionSendsWithoutDelay()
{
    // A setting has no answer and is followed at once by the next command:
    // without TCP_NODELAY that command would wait for the peer's delayed
    // acknowledgement. A reconnection must not lose the option.
    SocketComm comm(paramsFor(server->serverPort()));
    QVERIFY(!comm.lowDelay());
    // Both rounds use the same transport object, each with a new peer, so the second one shows
    // that the option is set again on reconnection.
    for (int connection = 0; connection < 2; ++connection) {
        QTcpSocket *peer = connectPeer(comm);
        QVERIFY(peer);
        QVERIFY(comm.lowDelay());
        comm.write(":SENSe:FREQuency:CENTer 1 GHz\r\n");
        comm.write(":SENSe:FREQuency:CENTer?\r\n");
        QVERIFY(comm.lastWriteSucceeded());
        QByteArray received;
        // TCP keeps no borders between writes: the two commands may come in one read or in
        // several. The loop therefore counts line feeds.
        while (received.count('\n') < 2 && peer->waitForReadyRead(5000))
            received += peer->readAll();
        QCOMPARE(received,
                 QByteArray(":SENSe:FREQuency:CENTer 1 GHz\r\n:SENSe:FREQuency:CENTer?\r\n"));
        QVERIFY(comm.disconnectDevice());
        // With the connection gone the option reads as off, so the check in the next round cannot
        // pass on a leftover value.
        QVERIFY(!comm.lowDelay());
    }
}

void TestSocketComm::writesArriveWholeAndInOrder_data()
{
    QTest::addColumn<int>("firstBytes");
    // Taken by the system at once.
    QTest::newRow("short command") << 7;
    // More than the system's send buffer takes at once: the rest follows
    // through Qt's buffer, and the next command must not overtake it.
    QTest::newRow("block beyond the send buffer") << 24 * 1024 * 1024;
}

void TestSocketComm::writesArriveWholeAndInOrder()
{
    QFETCH(int, firstBytes);
    QByteArray first(firstBytes, Qt::Uninitialized);
    // The letters advance by 7 within the alphabet (a, h, o and so on), and i / 4093 shifts them
    // by one more now and then. Without that shift the data would repeat every 26 bytes and hide
    // chunks that changed places.
    for (int i = 0; i < first.size(); ++i)
        first[i] = char('a' + (i * 7 + i / 4093) % 26);
    const QByteArray second("*OPC?\r\n");
    const int expectedBytes = first.size() + second.size();

    // A peer that reads on a thread of its own: a write that waits for its
    // bytes to leave would otherwise wait for a reader that never runs.
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    // The lambda refers to the promise, so the promise must outlive the thread. The declaration
    // order sees to that: if a check below returns early, the future is destroyed first, and its
    // destructor waits for the std::async task to end.
    std::future<QByteArray> received = std::async(std::launch::async, [&listening, expectedBytes] {
        // Created inside the lambda because Qt sockets belong to the thread that made them. The
        // port travels back through the promise, with 0 for a failed listen.
        QTcpServer peerServer;
        listening.set_value(peerServer.listen(QHostAddress::LocalHost, 0) ? peerServer.serverPort()
                                                                          : 0);
        if (!peerServer.waitForNewConnection(30000))
            return QByteArray();
        // The socket is also a child of peerServer. Declared after it, the pointer deletes the
        // socket first, and the server no longer has it to delete.
        std::unique_ptr<QTcpSocket> peer(peerServer.nextPendingConnection());
        QByteArray bytes;
        while (bytes.size() < expectedBytes && peer->waitForReadyRead(30000))
            bytes += peer->readAll();
        return bytes;
    });
    const quint16 peerPort = port.get();
    QVERIFY(peerPort != 0);

    SocketComm comm(paramsFor(peerPort));
    QVERIFY(comm.connectDevice());
    comm.write(first);
    QVERIFY(comm.lastWriteSucceeded());
    comm.write(second);
    QVERIFY(comm.lastWriteSucceeded());
    // What the system did not take at once leaves from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(
        received.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 60000);
    // get() may be called only once on a future, so the bytes are kept for the three checks. With
    // the exact total length, the right start and the right end leave no room for a lost, extra or
    // overtaking byte.
    const QByteArray bytes = received.get();
    QCOMPARE(bytes.size(), expectedBytes);
    QVERIFY(bytes.startsWith(first));
    QVERIFY(bytes.endsWith(second));
    QVERIFY(comm.disconnectDevice());
}

void TestSocketComm::peerCloseIsReportedAndLaterWritesAreDropped()
{
    SocketComm comm(paramsFor(server->serverPort()));
    QSignalSpy lost(&comm, &AbstractCommunication::connectionLost);
    QTcpSocket *peer = connectPeer(comm);
    QVERIFY(peer);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SocketComm error 1 .+"));
    // The transport learns of this only when the event loop runs, so the expected warning comes up
    // during the wait below.
    peer->close();
    QTRY_COMPARE_WITH_TIMEOUT(comm.lastError(), QStringLiteral("The remote host closed the connection"), 60000);
    // Told at once, and once, not left to time-outs.
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 60000);
    QCOMPARE(lost.first().at(0).toString(), QStringLiteral("The remote host closed the connection"));
    QVERIFY(comm.disconnectDevice());
    // Disconnecting after the loss succeeds but must not announce the same loss a second time.
    QCOMPARE(lost.count(), 1);

    comm.write("*IDN?\r\n"); // no peer any more: dropped without a message
    QCOMPARE(comm.readAll(), QByteArray());
}

void TestSocketComm::normalCloseIsQuietAndNoLoss()
{
    SocketComm comm(paramsFor(server->serverPort()));
    QSignalSpy lost(&comm, &AbstractCommunication::connectionLost);
    QTcpSocket *peer = connectPeer(comm);
    QVERIFY(peer);

    bool closed = false;
    QStringList warnings;
    {
        LogCapture log;
        closed = comm.disconnectDevice();
        // Lets pending socket events arrive while the log is still being captured; a late warning
        // would otherwise be missed.
        QCoreApplication::processEvents();
        warnings = log.warnings();
    }
    QVERIFY(closed);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    // The peer may have noticed the close already. waitForDisconnected() returns false on an
    // unconnected socket, so the state is asked first.
    QVERIFY(peer->state() == QAbstractSocket::UnconnectedState || peer->waitForDisconnected(5000));
    QCOMPARE(lost.count(), 0);
}

void TestSocketComm::refusedConnectionIsReportedThroughLastError()
{
    // Read before close(), since a server that no longer listens reports port 0.
    const quint16 port = server->serverPort();
    server->close(); // nothing listens there now

    SocketComm comm(paramsFor(port));
    // Two warnings are expected from one failed attempt: one for the socket error, one from
    // connectDevice() with address and port.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SocketComm error 0 .+"));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QString("^SocketComm::connectDevice connectToHost failed 127.0.0.1 %1 .+").arg(port)));
    QVERIFY(!comm.connectDevice());
    QVERIFY2(comm.lastError().contains("refused", Qt::CaseInsensitive),
             qPrintable(comm.lastError()));
}

void TestSocketComm::vxi11PlaceholderNeverConnects()
{
    Vxi11Params profile;
    profile.ip = "192.0.2.7";
    profile.deviceName = "gpib0,5";
    profile.port = 1024;
    Vxi11Comm comm(profile);
    AbstractCommunication &transport = comm;
    QSignalSpy arrived(&transport, &AbstractCommunication::readyRead);

    QVERIFY(!transport.connectDevice());
    // The failure comes without a text, so for this transport an empty lastError() does not mean
    // that the connection stands.
    QCOMPARE(transport.lastError(), QString(""));
    transport.write("*IDN?\r\n");
    QCOMPARE(transport.readAll(), QByteArray());
    QCOMPARE(transport.readLine(), QByteArray());
    // Reports failure here, whereas SocketComm returns true even when its peer has already gone.
    QVERIFY(!transport.disconnectDevice());
    QCOMPARE(arrived.count(), 0);
    // The profile's address, device name and port are not taken over.
    QCOMPARE(comm.vxi11Params().ip, QString("0.0.0.0"));
    QCOMPARE(comm.vxi11Params().deviceName, QString("inst0"));
    QCOMPARE(comm.vxi11Params().port, 0);
    QCOMPARE(comm.commParams().commType, 4);
}

QTEST_MAIN(TestSocketComm)
#include "tst_socketcomm.moc"
