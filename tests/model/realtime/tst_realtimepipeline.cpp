#include "core/values/timevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/realtime/traceblock.h"
#include "realtimetestmode.h"
#include "simulatorthread.h"
#include "support/logcapture.h"
#include "support/loopbackprofile.h"
#include "support/shippedscpiprofile.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <functional>

// Live traces from the simulated instrument: the link repeats the streams the
// handle registers, the processor merges the blocks, the 5 ms step moves them
// into the traces.
namespace {

using State = StateTraceVariant::StateType;

struct TraceSetup
{
    State state;
    int detector;
    const char *mode;     // the instrument's keyword for the state
    const char *detectorName;
};

// The simulator's state belongs to its thread.
void onSimulator(SimulatorThread &sim, const std::function<void(InstrumentState &)> &change)
{
    sim.runOnThread([&sim, &change] { change(sim.server()->instrument()); });
}

// What the instrument shows on a trace, asked on a connection of its own.
QVector<double> instrumentTrace(quint16 port, int trace)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return {};
    socket.write(QStringLiteral(":TRAC%1:DATA?\n").arg(trace).toLatin1());
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    return parseBlockValues(reply);
}

// The link's waits (reply time-outs, the heartbeat) at their own length, and
// four times that under a sanitizer: there the simulated instrument answers
// a trace of ten thousand points several times slower, and on a loaded
// machine slower again, than the link allows a real one. A link that gives
// up on it ends the stream; what this test watches is the pipeline behind
// the link, whose faults show at any pace.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double LinkTimingScale = 4.0;
#else
constexpr double LinkTimingScale = 1.0;
#endif

// How many trace reads the instrument has executed, from its command log.
int traceReads(const LogCapture &instrumentLog)
{
    int reads = 0;
    for (const QString &line : instrumentLog.texts()) {
        if (line.startsWith(QLatin1String("command:")) &&
            line.contains(QLatin1String("DATA"), Qt::CaseInsensitive) &&
            line.contains(QLatin1Char('?')))
            ++reads;
    }
    return reads;
}

int differingPoints(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    int differing = 0;
    for (int i = 0; i < a.size(); ++i)
        differing += a.at(i) != b.at(i) ? 1 : 0;
    return differing;
}

bool neverBelow(const QVector<double> &now, const QVector<double> &before)
{
    if (now.size() != before.size())
        return false;
    for (int i = 0; i < now.size(); ++i) {
        if (now.at(i) < before.at(i))
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(QVector<TraceSetup>)

class TestRealtimePipeline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void liveTraces_data();
    void liveTraces();
    void fastSweepsReadOnceEach();
};

void TestRealtimePipeline::initTestCase()
{
    loadScpiCatalogue();
}

void TestRealtimePipeline::liveTraces_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QVector<TraceSetup>>("traces");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("zeroSpan");
    const QVector<TraceSetup> one{{State::Refresh, 0, "WRITe", "POSitive"}};
    const QVector<TraceSetup> five{{State::Refresh, 0, "WRITe", "POSitive"},
                                   {State::MaxHold, 0, "MAXHold", "POSitive"},
                                   {State::MaxHold, 1, "MAXHold", "NEGative"},
                                   {State::MinHold, 2, "MINHold", "SAMPle"},
                                   {State::Average, 5, "AVERage", "RMS"}};
    QTest::newRow("one trace, 1001 points") << 1001 << one << QString() << false;
    QTest::newRow("five traces, 1001 points") << 1001 << five << QString() << false;
    QTest::newRow("five traces, 10001 points") << 10001 << five << QString() << false;
    QTest::newRow("one trace, zero span, 801 points") << 801 << one << QString() << true;
    // Blocks cut short (no line end): the link retries, and no cut block
    // becomes a sweep.
    QTest::newRow("five traces after cut blocks")
        << 1001 << five << QStringLiteral("TRUN,2000") << false;
}

void TestRealtimePipeline::liveTraces()
{
    QFETCH(int, points);
    QFETCH(QVector<TraceSetup>, traces);
    QFETCH(QString, fault);
    QFETCH(bool, zeroSpan);

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onSimulator(sim, [&](InstrumentState &state) {
        state.setPoints(points);
        if (zeroSpan)
            state.setSpan(0);
        state.setSweepTime(0.05);
        for (int n = 1; n <= 5; ++n) {
            state.trace(n).mode = n <= traces.size() ? traces.at(n - 1).mode : "BLANk";
            state.trace(n).detector =
                n <= traces.size() ? traces.at(n - 1).detectorName : "POSitive";
        }
    });

    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    DeviceController controller;
    controller.setTimingScale(LinkTimingScale);
    QVERIFY(loadShippedScpiProfile());
    QSignalSpy linkErrors(&controller, &DeviceController::errorOccurred);
    const auto linkErrorText = [&linkErrors] {
        return linkErrors.isEmpty() ? QStringLiteral("none") : linkErrors.last().first().toString();
    };
    QSignalSpy connected(&controller, &DeviceController::connected);
    QVERIFY(controller.connectDevice(loopback(sim.port())));
    QVERIFY(connected.count() > 0 || connected.wait(20000));

    RealtimeTestMode mode(points);
    for (int n = 1; n <= traces.size(); ++n)
        mode.setTrace(n, traces.at(n - 1).state, traces.at(n - 1).detector);
    RealTimeDataHandle handle(&controller);
    handle.setMode(&mode, SysModeVariant(0u));
    if (!fault.isEmpty())
        controller.send(Message{-1, 0, 0, QStringLiteral(":SIMulator:FAULt ") + fault});
    handle.startNewRealtimeHandle();

    Trace *write = mode.traceNumber(1);
    if (!fault.isEmpty()) {
        // Every block is cut short: none reaches a trace, and the link,
        // whose realignment does not recover from a lasting cut, stalls
        // after its retries, so that no later block can come. (Cut reads
        // followed by whole ones are covered by the reader's tests.)
        QTRY_VERIFY2_WITH_TIMEOUT(
            traceReads(instrumentLog) > 0 && controller.isStalled(),
            qPrintable(QStringLiteral("the instrument executed %1 trace "
                                      "read(s), the link %2; a cut read and "
                                      "a stalled link expected")
                           .arg(traceReads(instrumentLog))
                           .arg(controller.isStalled() ? "stalled" : "not stalled")),
            60000);
        QCOMPARE(write->dataRef()->at(0), -180.0);
        handle.stop();
        controller.unregisterAllRealtimeTasks();
        controller.disconnectDevice();
        return;
    }

    // Several complete sweeps; held traces never fall once their first
    // complete sweep is in.
    const int sweepsWanted = 4;
    int sweeps = 0;
    QHash<int, QVector<double>> held;
    write->takeNewSweep(this); // makes the test a consumer of the write trace's sweeps
    QString fallen;            // the first held trace seen below what it held before
    // Looks at the held traces on every pass, between sweeps as well, and
    // ends the wait at each new sweep or at a fall.
    const auto lookAtTraces = [&] {
        const bool newSweep = write->takeNewSweep(this);
        sweeps += newSweep ? 1 : 0;
        for (int n = 1; n <= traces.size(); ++n) {
            if (traces.at(n - 1).state != State::MaxHold || sweeps == 0)
                continue;
            const QVector<double> now = *mode.traceNumber(n)->dataRef();
            if (held.contains(n) && !neverBelow(now, held.value(n)) && fallen.isEmpty())
                fallen = QStringLiteral("held trace %1 fell after sweep %2").arg(n).arg(sweeps);
            held.insert(n, now);
        }
        return newSweep || !fallen.isEmpty();
    };
    while (sweeps < sweepsWanted && fallen.isEmpty()) {
        QVERIFY2(
            QTest::qWaitFor(lookAtTraces, 60000),
            qPrintable(QStringLiteral("sweep %1 of %2 did not come within 60 s; link error: %3")
                           .arg(sweeps + 1)
                           .arg(sweepsWanted)
                           .arg(linkErrorText())));
    }
    QVERIFY2(fallen.isEmpty(), qPrintable(fallen));
    QCOMPARE(sweeps, sweepsWanted);
    // Every point of a complete sweep was written: none is left at the
    // floor the trace starts from.
    const QVector<double> live = *write->dataRef();
    const int unwritten = int(std::count(live.cbegin(), live.cend(), -180.0));
    QVERIFY2(unwritten == 0,
             qPrintable(QStringLiteral("%1 point(s) of the last complete sweep left at the floor")
                            .arg(unwritten)));

    // One last sweep, then the instrument holds it: the write trace shows
    // exactly what the instrument shows.
    onSimulator(sim, [](InstrumentState &state) { state.setContinuous(false); });
    mode.sweep()->setSingle(true);
    QVector<double> shown;
    QTRY_VERIFY2_WITH_TIMEOUT(!(shown = instrumentTrace(sim.port(), 1)).isEmpty() &&
                                  *write->dataRef() == shown,
                              qPrintable(QStringLiteral("the write trace does not show the held "
                                                        "sweep: %1 of %2 point(s) differ; link "
                                                        "error: %3")
                                             .arg(differingPoints(*write->dataRef(), shown))
                                             .arg(shown.size())
                                             .arg(linkErrorText())),
                              60000);
    QCOMPARE(write->dataRef()->size(), points);
    handle.stop();
    controller.unregisterAllRealtimeTasks();
    controller.disconnectDevice();
}

// Sweeps faster than the screen: each trace's block is read once per sweep,
// after the point count showed the sweep ended, and every sweep still
// arrives whole.
void TestRealtimePipeline::fastSweepsReadOnceEach()
{
    const int points = 1001;
    const double sweepSeconds = 0.01;
    const QVector<TraceSetup> five{{State::Refresh, 0, "WRITe", "POSitive"},
                                   {State::MaxHold, 0, "MAXHold", "POSitive"},
                                   {State::MaxHold, 1, "MAXHold", "NEGative"},
                                   {State::MinHold, 2, "MINHold", "SAMPle"},
                                   {State::Average, 5, "AVERage", "RMS"}};
    // The simulated instrument logs each command it takes.
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    const auto blockReads = [&instrumentLog] {
        return instrumentLog.texts().filter(QStringLiteral(":DATA?")).size();
    };
    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onSimulator(sim, [&](InstrumentState &state) {
        state.setPoints(points);
        state.setSweepTime(sweepSeconds);
        for (int n = 1; n <= 5; ++n) {
            state.trace(n).mode = five.at(n - 1).mode;
            state.trace(n).detector = five.at(n - 1).detectorName;
        }
    });

    DeviceController controller;
    QVERIFY(loadShippedScpiProfile());
    QSignalSpy connected(&controller, &DeviceController::connected);
    QVERIFY(controller.connectDevice(loopback(sim.port())));
    QVERIFY(connected.count() > 0 || connected.wait(20000));

    RealtimeTestMode mode(points);
    TimeVariant sweepTime;
    sweepTime.fromString(QString::number(sweepSeconds * 1e3), TimeVariant::Ms);
    mode.sweep()->setTimeValue(sweepTime, false);
    for (int n = 1; n <= five.size(); ++n)
        mode.setTrace(n, five.at(n - 1).state, five.at(n - 1).detector);
    RealTimeDataHandle handle(&controller);
    handle.setMode(&mode, SysModeVariant(0u));
    handle.startNewRealtimeHandle();

    Trace *write = mode.traceNumber(1);
    int sweeps = 0;
    connect(write, &BaseTrace::sweepEnded, this, [&sweeps] { ++sweeps; });
    QTRY_VERIFY2_WITH_TIMEOUT(sweeps >= 3, "no sweep came to its end", 30000);
    const int readsBefore = blockReads();
    const int sweepsBefore = sweeps;
    const int sweepsWanted = 30;
    QHash<int, QVector<double>> held;
    QString fallen; // the first held trace seen below what it held before
    // Looks at the held traces on every pass of the wait, which ends once the
    // sweeps wanted came to their end or a held trace fell.
    const auto lookAtTraces = [&] {
        for (int n = 2; n <= 3; ++n) {
            const QVector<double> now = *mode.traceNumber(n)->dataRef();
            if (held.contains(n) && !neverBelow(now, held.value(n)) && fallen.isEmpty())
                fallen = QStringLiteral("held trace %1 fell after %2 sweeps")
                             .arg(n)
                             .arg(sweeps - sweepsBefore);
            held.insert(n, now);
        }
        return sweeps - sweepsBefore >= sweepsWanted || !fallen.isEmpty();
    };
    const bool ended = QTest::qWaitFor(lookAtTraces, 60000);
    QVERIFY2(fallen.isEmpty(), qPrintable(fallen));
    QVERIFY2(ended, qPrintable(QStringLiteral("%1 of %2 sweeps came to their end within 60 s")
                                   .arg(sweeps - sweepsBefore)
                                   .arg(sweepsWanted)));
    // Trace 2 holds the peaks of trace 1's detector and is fed from trace 1.
    const int streamedTraces = 4;
    const double readsPerSweep =
        double(blockReads() - readsBefore) / streamedTraces / (sweeps - sweepsBefore);
    qInfo("each trace read %.2f times per sweep seen", readsPerSweep);
    // Once a sweep; a sweep whose end the link saw late is read, but not shown.
    QVERIFY2(readsPerSweep <= 1.5,
             qPrintable(QStringLiteral("each trace read %1 times per sweep").arg(readsPerSweep)));
    for (int n = 1; n <= five.size(); ++n) {
        const QVector<double> live = *mode.traceNumber(n)->dataRef();
        const int unwritten = int(std::count(live.cbegin(), live.cend(), -180.0));
        QVERIFY2(
            unwritten == 0,
            qPrintable(QStringLiteral("trace %1: %2 points never written").arg(n).arg(unwritten)));
    }
    handle.stop();
    controller.unregisterAllRealtimeTasks();
    controller.disconnectDevice();
}

QTEST_MAIN(TestRealtimePipeline)
#include "tst_realtimepipeline.moc"
