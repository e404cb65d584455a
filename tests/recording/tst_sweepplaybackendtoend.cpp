// A recording made from the simulated instrument through the real device
// link, realtime pipeline and recorder, played back into the analysis mode
// after the instrument has been disconnected.

#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"

#include "recordedfile.h"
#include "simulatorsteps.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Set on the simulator and on the mode alike, so the instrument's sweeps and the mode's traces
// have the same length.
constexpr int SweepplaybackendtoendPoints = 201;
// Trace-data changes to record before the stop. With a single live trace each change gives one
// recorded trace, so this is also the file's trace count and the length of one playback round.
constexpr int Changes = 30;

} // namespace

// One long scenario whose stages build on each other. A failed check returns from the test
// function, so the later stages do not run.
class TestSweepPlaybackEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerLinkMetaTypes();
        loadScpiCatalogue();
        // Must come before the AnalyseMode is built: the test later casts the mode's recorder and
        // player to the two types made here.
        AnalyseCompanions::install(
            {},
            [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
                -> SweepRecorder * { return new SweepRecord(data, traces, parent); },
            [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> SweepPlayer * {
                return new SweepPlayback(data, traces, parent);
            });
    }

    void cleanupTestCase()
    {
        AnalyseCompanions::install({}, {}, {});
        // The probe refers to a controller local to the test function, which is gone by now, so it
        // must not be called again.
        SweepPlayback::setInstrumentConnectedProbe({});
    }

    void aRecordingPlaysBackWithTheInstrumentDisconnected()
    {
        SimulatorThread sim;
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        onSimulator(sim, [](InstrumentState &state) {
            state.setPoints(SweepplaybackendtoendPoints);
            state.setSweepTime(0.01);
            // Centre 1.5 GHz and span 200 MHz give the axis 1.4 to 1.6 GHz that the checks below
            // expect, both live and in playback.
            state.setCenter(1.5e9);
            state.setSpan(200e6);
            state.setRbw(300e3);
            state.trace(1).mode = "WRITe";
            state.trace(1).detector = "POSitive";
            for (int n = 2; n <= 5; ++n)
                state.trace(n).mode = "BLANk";
        });

        DeviceController controller;
        QVERIFY(loadShippedScpiProfile());
        // Created before connecting, so a signal sent during connectDevice() is counted too; the
        // wait is then skipped.
        QSignalSpy connected(&controller, &DeviceController::connected);
        QVERIFY(controller.connectDevice(loopback(sim.port())));
        QVERIFY(connected.count() > 0 || connected.wait(20000));
        SweepPlayback::setInstrumentConnectedProbe(
            [&controller] { return controller.isConnected(); });

        AnalyseMode mode;
        mode.preset();
        Listener listener;
        controller.registerListener(&listener);
        connect(&listener, &Listener::dataArrived, &mode,
                [&mode](const Message &m) { mode.applyDeviceValue(m.code, m.text, m.channel); });
        int answered = 0;
        // Connected after the slot that applies the value. Qt calls slots in connection order, so
        // once the count reaches 3 the mode already holds all three replies.
        connect(&listener, &Listener::dataArrived, this, [&answered] { ++answered; });
        for (quint64 code : {0x1103, 0x1105, 0x1501}) {
            Message query;
            query.listenerId = listener.id();
            query.code = code;
            query.text = scpiCommand(code);
            controller.query(query, 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(answered, 3, 20000);
        QCOMPARE(mode.frequency()->start().toDouble(), 1.4e9);
        mode.sweep()->setPoints(SweepplaybackendtoendPoints);
        Trace *live = mode.trace(0);
        live->setDetector(DetectVariant(0));
        live->setState(StateTraceVariant::Refresh);
        // Just trace 0 stays live, so each change adds exactly one trace to the file.
        for (int i = 1; i < mode.traces().size(); ++i)
            mode.trace(i)->setState(StateTraceVariant::Blank);

        auto *recorder = qobject_cast<SweepRecord *>(mode.sweepRecord());
        auto *player = qobject_cast<SweepPlayback *>(mode.sweepPlayback());
        QVERIFY(recorder && player);
        QTemporaryDir dir;
        recorder->setRecordFolder(dir.path());
        RecordingMessageSink boxes;

        RealTimeDataHandle handle(&controller);
        handle.setMode(&mode, SysModeVariant(0u));
        // Connected before the counter below, so the 30th change is captured before the counter
        // stops the recording. The other way round the file would end up one trace short.
        connect(&handle, &RealTimeDataHandle::tracDataChanged, recorder,
                &SweepRecorder::recordTraceData);
        int changes = 0;
        connect(&handle, &RealTimeDataHandle::tracDataChanged, this, [&] {
            // Changes outside a recording are not counted, as isRecording() is tested before the
            // increment.
            if (recorder->isRecording() && ++changes == Changes)
                recorder->setRecording(false);
        });
        // Switched on before the pipeline starts, so the first change is already recorded.
        recorder->setRecording(true);
        handle.startNewRealtimeHandle();
        QTRY_VERIFY_WITH_TIMEOUT(!recorder->isRecording(), 120000);
        // A stop does not wait for the writer; the file is complete once it is done.
        QTRY_VERIFY2_WITH_TIMEOUT(!recorder->isWritingFile(),
                                  "the recording's file to be completed", 60000);
        handle.stop();
        controller.unregisterAllRealtimeTasks();
        controller.disconnectDevice();
        QVERIFY(!controller.isConnected());

        const RecordedFile file = RecordedFile::read(dir.filePath(recorder->fileName()));
        QVERIFY(file.ok);
        QCOMPARE(file.traces.size(), Changes);

        // The live settings move away; the playback brings the recorded ones back.
        mode.frequency()->setStart(100e6);
        mode.frequency()->setStop(200e6);
        // A level and an axis that differ from the recording: if playback left either untouched,
        // the comparisons at the end would fail.
        live->dataRef()->fill(-150.0);
        // What the mode showed at one progress signal. The points are kept by value, since the
        // next sweep overwrites the live trace.
        struct Shown
        {
            int sweep;
            QVector<double> points;
            double start;
            double stop;
        };
        QList<Shown> shown;
        // Reads the trace and the axis inside the signal, so the player must have put both in
        // place before it emits.
        connect(player, &SweepPlayback::progressValueSignal, this, [&](int sweep) {
            shown.append({sweep, *live->dataRef(), mode.frequency()->start().toDouble(),
                          mode.frequency()->stop().toDouble()});
        });
        player->setPlaybackInterval(5e6);
        QVERIFY(player->startPlayback(dir.path(), recorder->fileName()));
        QVERIFY(playbackActive);
        // 40 sweeps are one full round of 30 and ten more, which proves that playback starts over
        // at the end.
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= Changes + 10, 20000);
        // The spy has to exist before the stop, or an end signal sent within stopPlayback() would
        // be missed.
        QSignalSpy ended(player, &SweepPlayback::end);
        player->stopPlayback();
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!playbackActive);

        // One after the other, round the whole recording and on again.
        for (int i = 0; i < shown.size(); ++i) {
            const Shown &s = shown[i];
            // The sweep number counts from 0 and wraps: entry 29 is sweep 29, entry 30 is sweep 0
            // and entry 39 is sweep 9.
            QCOMPARE(s.sweep, i % Changes);
            QVERIFY2(sameAsShown(RecordedFile::points(file.traces[s.sweep]), s.points),
                     qPrintable(QString::number(i)));
            QCOMPARE(s.start, 1.4e9);
            QCOMPARE(s.stop, 1.6e9);
        }
        // The recording's sweeps differ: live data, not a constant.
        QVERIFY(shown.first().points != shown[Changes / 2].points);
    }
};

QTEST_MAIN(TestSweepPlaybackEndToEnd)
#include "tst_sweepplaybackendtoend.moc"
