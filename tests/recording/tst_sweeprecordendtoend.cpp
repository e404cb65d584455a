// A recording of live traces: the analysis mode against the simulated
// instrument through the real device link and realtime pipeline, with the
// recorder on the pipeline's trace-data signal as the mode factory puts it.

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

// Set on the instrument and on the mode's sweep alike, then expected as the point count of each
// recorded trace, so both ends have to use this one value.
constexpr int SweeprecordendtoendPoints = 201;
// Trace-data signals to record before stopping. Two traces are shown, so the file should hold 2 *
// 450 = 900 traces.
constexpr int SweeprecordendtoendChanges = 450;

} // namespace

// Drives one recording from instrument to file and compares the two ends. The simulator is set up
// first, the mode is brought to the same settings, and each trace-data signal is then both
// recorded and copied into a list. Once the writer is done, the file is read back and matched
// against that list, entry by entry.
class TestSweepRecordEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerLinkMetaTypes();
        loadScpiCatalogue();
        // Only the recorder hook is filled. It has to be in place before the test asks its mode
        // for a recorder, which is cast to SweepRecord there.
        AnalyseCompanions::install(
            {},
            [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
                -> SweepRecorder * { return new SweepRecord(data, traces, parent); },
            {});
    }

    void cleanupTestCase() { AnalyseCompanions::install({}, {}, {}); }

    void liveTracesIntoAFile()
    {
        SimulatorThread sim;
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        // Centre 1.5 GHz and span 200 MHz give the 1.4 to 1.6 GHz range checked later. Traces
        // count from 1 here but from 0 in the mode, so trace(1) here pairs with mode.trace(0).
        onSimulator(sim, [](InstrumentState &state) {
            state.setPoints(SweeprecordendtoendPoints);
            state.setSweepTime(0.01);
            state.setCenter(1.5e9);
            state.setSpan(200e6);
            state.setRbw(300e3);
            state.trace(1).mode = "WRITe";
            state.trace(1).detector = "POSitive";
            state.trace(2).mode = "MAXHold";
            state.trace(2).detector = "NEGative";
            for (int n = 3; n <= 5; ++n)
                state.trace(n).mode = "BLANk";
        });

        DeviceController controller;
        // The controller reads the profile beside the program; the test
        // takes the source tree's.
        QVERIFY(loadShippedScpiProfile());
        // The spy exists before the connect call, so a signal emitted during that call is counted;
        // the check below waits only if none has come yet.
        QSignalSpy connected(&controller, &DeviceController::connected);
        QVERIFY(controller.connectDevice(loopback(sim.port())));
        QVERIFY(connected.count() > 0 || connected.wait(20000));

        AnalyseMode mode;
        mode.preset();
        Listener listener;
        controller.registerListener(&listener);
        // Connected ahead of the counter below, so a reply has reached the mode by the time it is
        // counted.
        connect(&listener, &Listener::dataArrived, &mode, [&mode](const Message &m) {
            mode.applyDeviceValue(m.code, m.text, m.channel);
        });
        int answered = 0;
        connect(&listener, &Listener::dataArrived, this, [&answered] { ++answered; });
        // Start, stop and RBW read back as the synchronisation reads them.
        for (quint64 code : {0x1103, 0x1105, 0x1501}) {
            Message query;
            query.listenerId = listener.id();
            query.code = code;
            query.text = scpiCommand(code);
            controller.query(query, 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(answered, 3, 20000);
        QCOMPARE(mode.frequency()->start().toDouble(), 1.4e9);
        QCOMPARE(mode.frequency()->stop().toDouble(), 1.6e9);
        QCOMPARE(mode.bandwidth()->rbw().toDouble(), 300e3);
        // Only start, stop and RBW were queried; points, detectors and trace states are set by
        // hand to match the simulator.
        mode.sweep()->setPoints(SweeprecordendtoendPoints);
        Trace *first = mode.trace(0);
        Trace *second = mode.trace(1);
        first->setDetector(DetectVariant(0));
        first->setState(StateTraceVariant::Refresh);
        second->setDetector(DetectVariant(1));
        second->setState(StateTraceVariant::MaxHold);
        for (int i = 2; i < mode.traces().size(); ++i)
            mode.trace(i)->setState(StateTraceVariant::Blank);

        auto *recorder = qobject_cast<SweepRecord *>(mode.sweepRecord());
        QVERIFY(recorder);
        QTemporaryDir dir;
        recorder->setRecordFolder(dir.path());
        RecordingMessageSink boxes;

        RealTimeDataHandle handle(&controller);
        handle.setMode(&mode, SysModeVariant(0u));
        // The recorder is connected before the lambda below. On each signal it takes the data
        // first, so the 450th change is recorded before the lambda stops the recording.
        connect(&handle, &RealTimeDataHandle::tracDataChanged, recorder,
                &SweepRecorder::recordTraceData);
        connect(&handle, &RealTimeDataHandle::tracDataChanged, recorder,
                &SweepRecorder::recordTraceDataSweep);
        // What both traces showed when the recorder took them.
        QList<QPair<QVector<double>, QVector<double>>> shown;
        connect(&handle, &RealTimeDataHandle::tracDataChanged, this, [&] {
            // Signals may go on until the handle is stopped; those after the recording ended must
            // not lengthen the list.
            if (!recorder->isRecording())
                return;
            // Stores copies, because the traces go on changing with each new sweep.
            shown.append({*first->dataRef(), *second->dataRef()});
            if (shown.size() == SweeprecordendtoendChanges)
                recorder->setRecording(false);
        });

        // Recording starts before the realtime handle, so the first signal is in both the list and
        // the file and their indices line up.
        recorder->setRecording(true);
        QVERIFY(recorder->isRecording());
        handle.startNewRealtimeHandle();
        QTRY_VERIFY_WITH_TIMEOUT(!recorder->isRecording(), 180000);
        // A stop does not wait for the writer; the file is complete once it is done.
        QTRY_VERIFY2_WITH_TIMEOUT(!recorder->isWritingFile(),
                                  "the recording's file to be completed", 60000);
        handle.stop();
        controller.unregisterAllRealtimeTasks();
        controller.disconnectDevice();

        QCOMPARE(shown.size(), SweeprecordendtoendChanges);
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests[0].text,
                 QStringLiteral("数据保存在: ") + dir.filePath(recorder->fileName()));
        const RecordedFile file = RecordedFile::read(dir.filePath(recorder->fileName()));
        QVERIFY(file.ok);
        QCOMPARE(file.traces.size(), 2 * SweeprecordendtoendChanges);
        QCOMPARE(file.totalBlockSize, 5);
        QCOMPARE(file.endBlockSize, 100);
        // The file interleaves the traces: change i lies at 2 * i and 2 * i + 1, so the last one,
        // 449, is at 898 and 899.
        for (int i = 0; i < SweeprecordendtoendChanges; ++i) {
            const RecordedTrace &a = file.traces[2 * i];
            const RecordedTrace &b = file.traces[2 * i + 1];
            QCOMPARE(int(a.detector), 0);
            QCOMPARE(int(a.traceState), int(StateTraceVariant::Refresh));
            QCOMPARE(int(b.detector), 1);
            QCOMPARE(int(b.traceState), int(StateTraceVariant::MaxHold));
            for (const RecordedTrace *t : {&a, &b}) {
                QCOMPARE(t->startFrequency, 1.4e9);
                QCOMPARE(t->stopFrequency, 1.6e9);
                QCOMPARE(t->rbw, 300e3);
                QCOMPARE(int(t->pointCount), SweeprecordendtoendPoints);
            }
            // On a mismatch the message gives the index of the change that differs.
            QVERIFY2(sameAsShown(RecordedFile::points(a), shown[i].first),
                     qPrintable(QString::number(i)));
            QVERIFY2(sameAsShown(RecordedFile::points(b), shown[i].second),
                     qPrintable(QString::number(i)));
        }
        // Live data, not a constant: the write trace changed along the way.
        QVERIFY(shown.first().first != shown.last().first);
    }
};

QTEST_MAIN(TestSweepRecordEndToEnd)
#include "tst_sweeprecordendtoend.moc"
