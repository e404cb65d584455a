/*
 * Drives a simulated spectrum analyzer from outside, as a remote-control program would, and
 * compares its replies with exact bytes. init() gives each test a fresh simulator on its own
 * thread, and the tests reach it through Client sockets, so settings and faults do not carry over
 * from one test to the next. The fault tests first send :SIM:FAUL on a connection, then look at
 * how the answers on that connection are held back, altered or cut. Two tests call
 * SpectrumGenerator directly and need no connection. The tests of start options, of the
 * pseudo-terminal and of the separate process start an instrument of their own beside the common
 * one.
 */
#include "scpiparser.h"
#include "simulatorthread.h"
#include "spectrumgenerator.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <numeric>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace {

// Kept without a line end, because the tests append '\n' for a line of its own or ';' when another
// answer follows. Its length of 34 characters also enters the timing in faultSplitWrites().
const QByteArray identity = "SimInstruments,SA-SIM,000001,1.0.0";

// A plain SCPI client on a blocking socket; the simulator runs on its own
// thread, so waiting here does not stall it.
class Client
{
public:
    // Waits up to 3 s but does not report a failure; a test that depends on the connection has to
    // ask connected().
    explicit Client(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(3000);
    }
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray &line)
    {
        // Requests end in CR LF while the replies are expected to end in a bare LF. The tests run
        // no event loop between calls, so flush() is needed to push the bytes out at once.
        socket.write(line + "\r\n");
        socket.flush();
    }
    // Everything that arrives within `ms`, one entry per read.
    QList<QByteArray> readChunks(int ms)
    {
        QList<QByteArray> chunks;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            // Buffered bytes are asked for first, because waitForReadyRead() waits for new data
            // and would sit out the time with a reply already there.
            if (socket.bytesAvailable() || socket.waitForReadyRead(int(ms - t.elapsed()))) {
                const QByteArray chunk = socket.readAll();
                if (!chunk.isEmpty())
                    chunks << chunk;
            } else if (!connected()) {
                // A closed connection ends the wait early; what was read before it is still
                // returned.
                break;
            }
        }
        return chunks;
    }
    // Takes the full `ms` unless the connection closes, which is what makes an empty result proof
    // of silence.
    QByteArray readFor(int ms) { return readChunks(ms).join(); }
    // What arrives until `complete` holds for it, or `ms` ran out; the
    // pieces as read go to `chunks` when given.
    QByteArray readUntil(const std::function<bool(const QByteArray &)> &complete, int ms = 60000,
                         QList<QByteArray> *chunks = nullptr)
    {
        QByteArray data;
        QElapsedTimer t;
        t.start();
        // The condition is asked before the first read, so one that already holds for empty data
        // returns without touching the socket.
        while (!complete(data) && t.elapsed() < ms) {
            // Waiting in steps of 50 ms lets the loop look at the clock and the connection again.
            // A step that brings nothing on a live connection falls through to an empty read and
            // goes round once more.
            if (!socket.bytesAvailable() && !socket.waitForReadyRead(50) && !connected())
                break;
            const QByteArray chunk = socket.readAll();
            if (chunk.isEmpty())
                continue;
            data += chunk;
            if (chunks)
                *chunks << chunk;
        }
        return data;
    }
    // May return more than `bytes`, since whole reads are appended. A count of zero or less is met
    // by empty data and returns at once, which faultTruncatedBlock() relies on.
    QByteArray readAtLeast(int bytes, int ms = 60000)
    {
        return readUntil([bytes](const QByteArray &data) { return data.size() >= bytes; }, ms);
    }
    // One line, or what arrived before `ms` ran out.
    QByteArray readLine(int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        // The wait is kept at 1 ms or more, because a negative time would make waitForReadyRead()
        // wait without limit.
        while (!socket.canReadLine() && t.elapsed() < ms && connected())
            socket.waitForReadyRead(int(std::max<qint64>(1, ms - t.elapsed())));
        // On a timeout this hands back the incomplete line, or nothing, so the caller's comparison
        // fails with the received bytes shown.
        return socket.canReadLine() ? socket.readLine() : socket.readAll();
    }
    // A complete "#9" block, or whatever arrived before `ms` ran out.
    QByteArray readBlock(int ms = 5000)
    {
        QByteArray data;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            // The header is '#', '9' and nine length digits, 11 bytes in all. "#9000000005"
            // therefore announces 5 data bytes, and with the line end the block is complete at 17
            // bytes.
            if (data.size() >= 11) {
                const int length = data.mid(2, 9).toInt();
                if (data.size() >= 11 + length + 1)
                    break;
            }
            if (!socket.bytesAvailable() && !socket.waitForReadyRead(50) && !connected())
                break;
            data += socket.readAll();
        }
        return data;
    }
    QByteArray query(const QByteArray &command)
    {
        send(command);
        return readLine();
    }
    QTcpSocket socket;
};

// Takes apart a block of comma-separated numbers. `ok` ends up true only if the frame is right,
// the announced length matches and every field is a number; the values are returned even when the
// length or a field is wrong, so callers must check `ok`.
QVector<double> blockValues(const QByteArray &block, bool *ok)
{
    *ok = block.startsWith("#9") && block.endsWith('\n') && block.size() > 12;
    QVector<double> values;
    if (!*ok)
        return values;
    // Leaves out the 11 header bytes and the line end, 12 together: a block of 17 bytes yields 5
    // bytes of data.
    const QByteArray data = block.mid(11, block.size() - 12);
    *ok = data.size() == block.mid(2, 9).toInt();
    // An empty field, as left by a doubled or trailing comma, does not convert and so clears `ok`.
    for (const QByteArray &text : data.split(',')) {
        bool number = false;
        values << text.toDouble(&number);
        *ok = *ok && number;
    }
    return values;
}

} // namespace

// Qt Test calls init() and cleanup() around every test and around every row of a data-driven one,
// so a row cannot lean on what an earlier row has set.
class TestSimulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void identityAndModeOverTcp();
    void traceBlockIsWellFormed();
    void consecutiveSweepsDiffer();
    void spectrumShowsCarrierAboveRbwNoiseFloor();
    void noiseFloorFollowsRbw_data();
    void noiseFloorFollowsRbw();
    void malformedInputAnswersNothingAndKeepsTalking();
    void linesBeyondTheLimitsQueueASyntaxError();

    void faultIsPerConnectionAndCanBeRead();
    void faultSilent();
    void faultDelay();
    void faultGarbage();
    void faultTruncatedBlock_data();
    void faultTruncatedBlock();
    void faultStaleReply();
    void faultLosesSomeAnswers();
    void faultSplitWrites();
    void faultDrop_data();
    void faultDrop();
    void faultFromOptions();

    void pseudoTerminal();
    void runsAsAProcess();

private:
    // Owned by the test object: created in init(), deleted and set back to null in cleanup().
    SimulatorThread *sim = nullptr;
};

void TestSimulator::init()
{
    sim = new SimulatorThread();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    // The tests connect to whatever port is reported here, so it must be known before the first
    // Client is made.
    QVERIFY(sim->port() != 0);
}

void TestSimulator::cleanup()
{
    delete sim;
    sim = nullptr;
}

void TestSimulator::identityAndModeOverTcp()
{
    Client client(sim->port());
    QVERIFY(client.connected());
    const QByteArray reply = client.query("*IDN?");
    QCOMPARE(reply, identity + '\n');
    QCOMPARE(reply.trimmed().split(',').size(), 4);
    QCOMPARE(client.query(":SYSTem:MODE?"), QByteArray("Spectrum\n"));
    // A setting sends no answer. If it did, the stray line would be read as the reply to the next
    // query and the comparison would fail.
    client.send(":SYSTem:MODE Modulation");
    QCOMPARE(client.query(":SYST:MODE?"), QByteArray("Modulation\n"));
    // Two queries in one message come back as one line.
    QCOMPARE(client.query("*IDN?;:SYST:MODE?"), identity + ";Modulation\n");
}

void TestSimulator::traceBlockIsWellFormed()
{
    Client client(sim->port());
    client.send(":SENS:SWE:POIN 501");
    // The trace number may stand on either part of the header; both spellings must give the same
    // kind of block.
    for (const QByteArray &query : {QByteArray(":TRACe:DATA1?"), QByteArray(":TRAC1:DATA?")}) {
        client.send(query);
        const QByteArray block = client.readBlock();
        // The third character is the first of the nine length digits, so "#90" holds for any
        // length below 100,000,000 bytes.
        QVERIFY2(block.startsWith("#90"), block.left(20).constData());
        bool ok = false;
        const QVector<double> values = blockValues(block, &ok);
        QVERIFY2(ok, block.left(40).constData());
        QCOMPARE(values.size(), 501);
    }
}

// A trace holds one sweep until the next one is measured; each sweep brings
// fresh noise.
void TestSimulator::consecutiveSweepsDiffer()
{
    Client client(sim->port());
    client.send(":TRAC1:DATA?");
    bool ok1 = false;
    const QVector<double> a = blockValues(client.readBlock(), &ok1);
    QVERIFY(ok1);
    QElapsedTimer waited;
    waited.start();
    // Starting with b equal to a makes the loop run at least once.
    QVector<double> b = a;
    // Queries can come faster than sweeps and then return the same trace again, so the test asks
    // until it changes and gives up after 20 s.
    while (b == a && waited.elapsed() < 20000) {
        client.send(":TRAC1:DATA?");
        bool ok2 = false;
        b = blockValues(client.readBlock(), &ok2);
        QVERIFY(ok2);
        QCOMPARE(b.size(), a.size());
    }
    QVERIFY(a != b);
}

void TestSimulator::spectrumShowsCarrierAboveRbwNoiseFloor()
{
    // The built-in carrier at 1 GHz, -35 dBm, seen in a 10 MHz span with
    // 100 kHz RBW: the peak sits at its level, the rest near -174 + 50 + NF.
    SpectrumGenerator generator(7);
    // 1001 points over 10 MHz lie 10 kHz apart, which puts 1 GHz exactly on index 500.
    SpectrumGenerator::Setup setup;
    setup.start = 995e6;
    setup.stop = 1005e6;
    setup.points = 1001;
    setup.rbw = 100e3;
    const QVector<double> values = generator.sweep(setup);
    const auto peak = std::max_element(values.begin(), values.end());
    QVERIFY2(std::fabs(*peak + 35.0) < 1.0, qPrintable(QString::number(*peak)));
    // The points are only a tenth of the RBW apart, so a neighbour reads nearly as high as the
    // centre and noise can make it the maximum; one index of play allows for that.
    QVERIFY(std::abs(int(peak - values.begin()) - 500) <= 1);
    QVector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // The median is used because the few points lifted by the carrier hardly move it, while they
    // would pull up a mean of powers.
    const double median = sorted.at(sorted.size() / 2);
    QVERIFY2(std::fabs(median - SpectrumGenerator::noiseFloor(setup)) < 3.0,
             qPrintable(QString::number(median)));
}

void TestSimulator::noiseFloorFollowsRbw_data()
{
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("attenuation");
    QTest::addColumn<bool>("preamp");
    QTest::addColumn<double>("expected");
    // -174 dBm/Hz + 10 log10(RBW) + 24 dB noise figure at 10 dB attenuation.
    QTest::newRow("1 kHz") << 1e3 << 10.0 << false << -120.0;
    // Worked through: -174 + 60 + 24 = -90 dBm.
    QTest::newRow("1 MHz") << 1e6 << 10.0 << false << -90.0;
    // 20 dB more attenuation than in the row above raises the floor by the same 20 dB.
    QTest::newRow("more attenuation") << 1e6 << 30.0 << false << -70.0;
    // The preamplifier is expected to lower the floor by 15 dB, from -90 to -105 dBm.
    QTest::newRow("preamplifier") << 1e6 << 10.0 << true << -105.0;
}

void TestSimulator::noiseFloorFollowsRbw()
{
    QFETCH(double, rbw);
    QFETCH(double, attenuation);
    QFETCH(bool, preamp);
    QFETCH(double, expected);
    SpectrumGenerator generator(3);
    // Without carriers each point is noise alone, so the mean below is not lifted by a signal.
    generator.setCarriers({});
    SpectrumGenerator::Setup setup;
    setup.start = 3e9;
    setup.stop = 3.1e9;
    setup.points = 2001;
    setup.rbw = rbw;
    setup.attenuation = attenuation;
    setup.preamp = preamp;
    // Checks the computed floor first; the sweep is then held against the same figure, so a
    // failure tells whether the formula or the noise is off.
    QCOMPARE(SpectrumGenerator::noiseFloor(setup), expected);
    const QVector<double> values = generator.sweep(setup);
    // The mean of exponentially distributed noise power shown in dB lies
    // about 2.5 dB below the floor.
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    // For 1 MHz RBW and 10 dB attenuation the mean must lie within 1 dB of -92.5 dBm.
    QVERIFY2(std::fabs(mean - (expected - 2.5)) < 1.0, qPrintable(QString::number(mean)));
}

void TestSimulator::malformedInputAnswersNothingAndKeepsTalking()
{
    Client client(sim->port());
    // The line break in the middle makes two messages of this one send. With the line after it
    // that is three faulty messages, hence three errors and then "No error" below.
    client.send(QByteArray("::;\x01\xff:FREQ:CENT?garbage\n:NOSUCH?", 30));
    client.send(":FREQ:CENT banana");
    QCOMPARE(client.readFor(200), QByteArray());
    // One entry per faulty message, in the order sent: the first error of a
    // message discards the rest of it.
    for (const char *error : {"-102,\"Syntax error\"", "-113,\"Undefined header\"",
                              "-104,\"Data type error\"", "0,\"No error\""})
        QCOMPARE(client.query(":SYST:ERR?"), QByteArray(error) + '\n');
    QCOMPARE(client.query("*IDN?"), identity + '\n');
}

void TestSimulator::linesBeyondTheLimitsQueueASyntaxError()
{
    Client client(sim->port());
    // The setting in front pushes this line past the length limit. Both lines open with a valid
    // setting, so running commands before noticing the excess would show in the centre frequency
    // read at the end.
    client.send(":FREQ:CENT 1GHz;" + QByteArray(ScpiParser::maxLineLength, '1'));
    // The setting and the repeated queries together are one command more than a line may hold.
    client.send(QByteArray(":FREQ:CENT 2GHz").append(ScpiParser::maxCommandsPerLine, ';') +
                QByteArray("*IDN?;").repeated(ScpiParser::maxCommandsPerLine));
    QCOMPARE(client.readFor(300), QByteArray());
    for (const char *error : {"-102,\"Syntax error\"", "-102,\"Syntax error\"", "0,\"No error\""})
        QCOMPARE(client.query(":SYST:ERR?"), QByteArray(error) + '\n');
    // Neither line ran a command.
    QCOMPARE(client.query(":FREQ:CENT?"), QByteArray("1600004500\n"));
}

void TestSimulator::faultIsPerConnectionAndCanBeRead()
{
    Client faulty(sim->port());
    Client healthy(sim->port());
    faulty.send(":SIMulator:FAULt GARBage,8");
    // The fault can still be read in clear text while it garbles other answers; the same
    // connection can also end it with NONE.
    QCOMPARE(faulty.query(":SIM:FAUL?"), QByteArray("GARBAGE,8\n"));
    QCOMPARE(healthy.query("*IDN?"), identity + '\n');
    // 8 bytes of garbage and the line end.
    QCOMPARE(faulty.query("*IDN?").size(), 9);
    faulty.send(":SIM:FAUL NONE");
    QCOMPARE(faulty.query("*IDN?"), identity + '\n');
}

void TestSimulator::faultSilent()
{
    Client client(sim->port());
    client.send(":SIM:FAUL SILENT,1000;:FREQ:CENT 1GHz");
    client.send("*IDN?");
    // 250 ms lie well within the 1000 ms of silence.
    QCOMPARE(client.readFor(250), QByteArray());
    // Once the silence is over (however late this busy machine gets there),
    // settings sent while silent have taken effect.
    QByteArray centre;
    QElapsedTimer t;
    // Each query() waits up to 3 s and comes back empty during the silence, so the loop repeats
    // it. An *IDN? answer that was merely postponed would be caught here as a wrong first line.
    t.start();
    while (centre.isEmpty() && t.elapsed() < 60000)
        centre = client.query(":FREQ:CENT?");
    QCOMPARE(centre, QByteArray("1000000000\n"));
}

void TestSimulator::faultDelay()
{
    Client client(sim->port());
    client.send(":SIM:FAUL DEL,300");
    QElapsedTimer t;
    t.start();
    client.send("*IDN?");
    client.send(":SYST:MODE?");
    QCOMPARE(client.readLine(), identity + '\n');
    // Only a lower bound is checked, 50 ms under the set delay; a slow machine can only lengthen
    // the time. The second answer is checked for its order alone.
    QVERIFY2(t.elapsed() >= 250, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(client.readLine(), QByteArray("Spectrum\n"));
}

void TestSimulator::faultGarbage()
{
    Client client(sim->port());
    client.send(":SIM:FAUL GARB");
    const QByteArray reply = client.query("*IDN?");
    // Without a count the garbage is 32 bytes long, followed by the line end.
    QCOMPARE(reply.size(), 33);
    QVERIFY(reply.endsWith('\n'));
    QVERIFY(reply != identity + '\n');
}

void TestSimulator::faultTruncatedBlock_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("before"); // answers ahead of the block on the same line
    QTest::addColumn<int>("keep");          // data bytes left; -1: half of them

    QTest::newRow("block alone") << QByteArray("TRUN,100") << QByteArray(":TRAC1:DATA?")
                                 << QByteArray() << 100;
    QTest::newRow("block after another answer")
        << QByteArray("TRUN,100") << QByteArray("*IDN?;:TRACe:DATA1?") << identity + ';' << 100;
    QTest::newRow("block before another answer")
        << QByteArray("TRUN,100") << QByteArray(":TRAC1:DATA?;*IDN?") << QByteArray() << 100;
    // Without a count half of the data stays, and the answers ahead of the block on the same line
    // must come through whole.
    QTest::newRow("half by default, after two answers")
        << QByteArray("TRUN") << QByteArray(":SYST:MODE?;*IDN?;:TRAC2:DATA?")
        << "Spectrum;" + identity + ';' << -1;
}

void TestSimulator::faultTruncatedBlock()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, before);
    QFETCH(int, keep);

    Client client(sim->port());
    client.send(":SIM:FAUL " + fault);
    QCOMPARE(client.query("*IDN?"), identity + '\n'); // only blocks are cut
    client.send(query);
    // Reads just far enough to see the header, though more may come along with it.
    QByteArray reply = client.readAtLeast(before.size() + 11);
    QVERIFY2(reply.startsWith(before + "#90"), reply.left(200).constData());
    // The header keeps announcing the uncut length, from which the half is worked out.
    const int length = reply.mid(before.size() + 2, 9).toInt();
    // Above 200 bytes, keeping 100 or half of them is a real cut.
    QVERIFY(length > 200);
    const int expected = keep < 0 ? length / 2 : keep;
    // Asks only for what is still missing. With nothing ahead of the block and 100 bytes kept the
    // total is 111, so after 40 bytes it waits for 71 more.
    reply += client.readAtLeast(before.size() + 11 + expected - reply.size());
    reply += client.readFor(200); // nothing more comes
    QCOMPARE(reply.size(), before.size() + 11 + expected);
    // The cut also takes the line end and any answer that follows the block on the same line.
    QVERIFY(!reply.contains('\n'));
}

void TestSimulator::faultStaleReply()
{
    Client client(sim->port());
    client.send(":SIM:FAUL STAL");
    client.send("*IDN?");
    client.send(":SYST:MODE?");
    // Two queries bring four lines. A client that pairs lines with queries by order would take the
    // second identity for the mode.
    const QByteArray expected = identity + '\n' + identity + "\nSpectrum\n" + identity + '\n';
    QByteArray reply = client.readAtLeast(expected.size());
    reply += client.readFor(200); // nothing more comes
    QCOMPARE(reply, expected);
}

void TestSimulator::faultLosesSomeAnswers()
{
    Client client(sim->port());
    client.send(":SIM:FAUL LOS,2");
    // This query is answered and does not use up the count; otherwise only one of the next two
    // answers would be lost.
    QCOMPARE(client.query(":SIM:FAUL?"), QByteArray("LOSE,2\n"));
    client.send("*IDN?");
    client.send(":SYST:MODE?");
    client.send(":FREQ:CENT 1GHz");
    // The third answer and every later one go out again, in order.
    client.send(":FREQ:CENT?");
    client.send("*IDN?");
    const QByteArray expected = "1000000000\n" + identity + '\n';
    QByteArray reply = client.readAtLeast(expected.size());
    reply += client.readFor(200); // nothing more comes
    QCOMPARE(reply, expected);
}

void TestSimulator::faultSplitWrites()
{
    Client client(sim->port());
    client.send(":SIM:FAUL SPL,20");
    // Started before the send so that it covers the whole reply: 34 characters and the line end
    // are 35 bytes with 34 gaps of 20 ms, at least 680 ms.
    QElapsedTimer t;
    t.start();
    client.send("*IDN?");
    QList<QByteArray> chunks;
    const QByteArray reply = client.readUntil(
        [](const QByteArray &data) { return data.endsWith('\n'); }, 60000, &chunks);
    QCOMPARE(reply, identity + '\n');
    // The bytes go out 20 ms apart: the reply cannot come sooner than that
    // allows, and not in one piece (a busy machine only makes it slower).
    QVERIFY2(t.elapsed() >= 20 * identity.size(), qPrintable(QString::number(t.elapsed())));
    QVERIFY2(chunks.size() > 1, qPrintable(QString::number(chunks.size())));
}

void TestSimulator::faultDrop_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("then");
    QTest::newRow("at the next query") << QByteArray("DROP") << QByteArray("*IDN?");
    // An empty second column means that no query is sent and the time alone has to end the
    // connection.
    QTest::newRow("after a time") << QByteArray("DROP,100") << QByteArray();
}

void TestSimulator::faultDrop()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, then);
    Client client(sim->port());
    client.send(":SIM:FAUL " + fault);
    client.send(":FREQ:CENT 1e9"); // a plain setting does not trigger the drop
    if (!then.isEmpty())
        client.send(then);
    // The connection must close without a single byte of an answer; readFor() returns early once
    // it has closed.
    QCOMPARE(client.readFor(1000), QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(!client.connected(), 2000);
    // The setting made on the dropped connection is still there for the next one: it belongs to
    // the instrument, not to the connection.
    Client next(sim->port());
    QCOMPARE(next.query(":FREQ:CENT?"), QByteArray("1000000000\n"));
}

void TestSimulator::faultFromOptions()
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.fault = QStringLiteral("garbage,5");
    SimulatorThread faulty(options);
    QVERIFY(faulty.start());
    Client client(faulty.port());
    // No fault was set on this connection, so it must start with the one from the options: 5 bytes
    // of garbage and the line end.
    QCOMPARE(client.query("*IDN?").size(), 6);
}

void TestSimulator::pseudoTerminal()
{
#ifdef Q_OS_UNIX
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.tcp = false;
    options.pty = true;
    SimulatorThread pty(options);
    QVERIFY2(pty.start(), qPrintable(pty.errorString()));
    const QString firstPath = pty.ptyPath();
    QVERIFY(firstPath.startsWith(QLatin1String("/dev/")));
    // O_NOCTTY keeps the line from becoming the controlling terminal of the test process, which
    // would otherwise be signalled when the line hangs up.
    const int fd = ::open(firstPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY2(fd >= 0, strerror(errno));
    auto readFrom = [](int fd, int ms, auto complete) {
        QByteArray data;
        QElapsedTimer t;
        t.start();
        while (!complete(data) && t.elapsed() < ms) {
            // Polling in steps of 50 ms keeps read() from blocking past the time limit. A hang-up
            // also wakes poll(), and read() then returns no data and ends the loop.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break; // hung up
            data.append(buffer, int(n));
        }
        return data;
    };
    auto readUntil = [fd, readFrom](int ms, auto complete) { return readFrom(fd, ms, complete); };
    auto line = [](const QByteArray &d) { return d.endsWith('\n'); };
    QCOMPARE(::write(fd, "*IDN?\r\n", 7), ssize_t(7));
    QCOMPARE(readUntil(3000, line), identity + '\n');

    // Commands of one message run in order, so the block must already have 201 values.
    QCOMPARE(::write(fd, ":SWE:POIN 201;:TRAC:DATA1?\n", 27), ssize_t(27));
    bool ok = false;
    QCOMPARE(blockValues(readUntil(3000, line), &ok).size(), 201);
    QVERIFY(ok);

    // A dropped line hangs the terminal up: reads end instead of waiting.
    QCOMPARE(::write(fd, ":SIM:FAUL DROP;*IDN?\n", 21), ssize_t(21));
    QElapsedTimer t;
    t.start();
    // The condition is never met, so only a hang-up or the time limit ends the read; the empty
    // result also shows that *IDN? went unanswered.
    QCOMPARE(readUntil(3000, [](const QByteArray &) { return false; }), QByteArray());
    // Ending well before the 3000 ms limit tells a hang-up from a mere timeout.
    QVERIFY2(t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));

    // The new line is announced under its own path and answers there.
    QTRY_VERIFY_WITH_TIMEOUT(!pty.ptyPath().isEmpty() && pty.ptyPath() != firstPath, 60000);
    const int again = ::open(pty.ptyPath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY2(again >= 0, strerror(errno));
    QCOMPARE(::write(again, "*IDN?\n", 6), ssize_t(6));
    // Calls readFrom() directly, because readUntil() is bound to the first descriptor.
    QCOMPARE(readFrom(again, 3000, line), identity + '\n');
    ::close(again);
    ::close(fd);
#else
    QSKIP("pseudo-terminals exist only on POSIX systems");
#endif
}

void TestSimulator::runsAsAProcess()
{
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/specan-sim");
    if (!QFileInfo::exists(program))
        QSKIP("specan-sim is not built beside the tests");
    // If a check below fails, the destructor kills the program, so it does not outlive the test.
    QProcess process;
    // Port 0 lets the system choose a free port, which the program then prints as its first line.
    process.start(program, {QStringLiteral("--port"), QStringLiteral("0"),
                            QStringLiteral("--identity"), QStringLiteral("A,B,C,D")});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 5000);
    const QByteArray announced = process.readLine().trimmed();
    QVERIFY2(announced.startsWith("port "), announced.constData());
    // Skips the 5 characters of "port ", so "port 40123" gives 40123.
    Client client(quint16(announced.mid(5).toUInt()));
    QCOMPARE(client.query("*IDN?"), QByteArray("A,B,C,D\n"));
    // Asks the program to end, which it must do by itself within 3 s.
    process.terminate();
    QVERIFY(process.waitForFinished(3000));
}

QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
