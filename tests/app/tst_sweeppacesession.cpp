#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/mode/modebase.h"
#include "model/realtime/realtimepace.h"
#include "model/settings/sweep.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/logcapture.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QtTest>

#include <cmath>

// The application asks the simulated instrument for trace data at the pace
// of its sweeps: a few reads per sweep while it sweeps continuously, none
// once a single sweep has been read in whole, and again after single is
// pressed once more or the sweep is made continuous.
class TestSweepPaceSession : public QObject
{
    Q_OBJECT
private slots:
    void traceReadsFollowTheSweep();
};

void TestSweepPaceSession::traceReadsFollowTheSweep()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    // Trace data queries the simulated instrument has received; it logs every
    // command it takes on its own thread.
    const auto traceReads = [&instrumentLog] {
        return instrumentLog.texts().filter(QStringLiteral(":DATA?")).size();
    };

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    DeviceController *link = app.deviceController();
    link->setTimingScale(TimingScale);
    QVERIFY(link->connectDevice(loopback(sim->port())));
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    Sweep *sweep = hub->analyseMode()->sweep();
    QTRY_VERIFY_WITH_TIMEOUT(traceReads() > 0, WaitMs);

    // Continuous: rounds start no sooner than the pace the sweep time gives.
    QTRY_VERIFY_WITH_TIMEOUT(link->realtimeInterval() > 0, WaitMs);
    const int interval = link->realtimeInterval();
    const double sweepMs = sweep->time().toDouble() / 1e6;
    QVERIFY2(interval <= std::max(1.0, sweepMs / RealtimePace::readsPerSweep),
             qPrintable(QString::number(sweepMs)));
    QElapsedTimer window;
    const int readsBefore = traceReads();
    window.start();
    // A span of the clock is the test: the reads in it are bounded by the span
    // measured, so a busy machine (fewer reads) cannot fail it wrongly.
    QTest::qWait(1000);
    const int reads = traceReads() - readsBefore;
    // One trace is streamed; a round reads it once.
    QVERIFY2(reads <= window.elapsed() / interval + 2,
             qPrintable(QStringLiteral("%1 reads in %2 ms at %3 ms")
                            .arg(reads)
                            .arg(window.elapsed())
                            .arg(interval)));

    // Single: once the sweep has been read to its end, nothing more is asked.
    sweep->singleSweepSlot();
    QTRY_COMPARE_WITH_TIMEOUT(link->realtimeInterval(), int(RealtimeRoundPace::hold), WaitMs);
    // A round under way at the hold still ends, reading the trace at most
    // once more, however slowly; no round follows it while a second passes.
    const int readsAtHold = traceReads();
    QTest::qWait(1000);
    const int heldAt = traceReads();
    QVERIFY2(heldAt <= readsAtHold + 1,
             qPrintable(QStringLiteral("%1 trace reads after the hold, at most one expected "
                                       "(an unfinished round)")
                            .arg(heldAt - readsAtHold)));

    // Single pressed again reads the new sweep, and holds once more.
    sweep->singleSweepSlot();
    QTRY_VERIFY_WITH_TIMEOUT(traceReads() > heldAt, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(link->realtimeInterval(), int(RealtimeRoundPace::hold), WaitMs);

    // Continuous again: reads never stop.
    sweep->continueSweepSlot();
    const int resumedAt = traceReads();
    QTRY_VERIFY_WITH_TIMEOUT(traceReads() > resumedAt + 10, WaitMs);
    QVERIFY(link->realtimeInterval() > 0);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestSweepPaceSession)

#include "tst_sweeppacesession.moc"
