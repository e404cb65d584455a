// The sweep recorder on real traces of a mode bundle, driven by the realtime
// pipeline's trace-data signal: what it captures, how it merges sweeps, when
// it stops, what it tells the user and what it keeps in a user preset.

#include "analysis/modebundle.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamlayout.h"
#include "model/mode/analysetracedata.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/settingnotice.h"
#include "model/trace/trace.h"
#include "recording/channelpowers.h"
#include "recording/file/retiredrecordwriters.h"
#include "recording/recordparams.h"
#include "recording/sweeprecord.h"
#include "support/presetfieldbytes.h"
#include "support/recordingmessagesink.h"

#include "recordedfile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <memory>

namespace {

using State = StateTraceVariant::StateType;
using Ranges = QVector<ChannelPowers::Range>;

constexpr int SweeprecordPoints = 11;

struct TraceSetup
{
    int state;
    int detector;
};
using Setups = QVector<TraceSetup>;

// Trace n shows -10 * n dBm on every point: a recorded trace tells by its
// points which trace it came from.
double levelOf(int traceNumber)
{
    return -10.0 * traceNumber;
}

QVector<double> flat(double level, int n = SweeprecordPoints)
{
    return QVector<double>(n, level);
}

struct Recorder
{
    Recorder()
    {
        bundle.sweep.setPoints(SweeprecordPoints);
        bundle.setAxis(1e9, 1.1e9);
        bundle.bandwidth.updateRbw(3e4);
        QVector<Trace *> list;
        for (int n = 1; n <= 5; ++n) {
            owned.push_back(std::make_unique<Trace>(&bundle.data));
            Trace *t = owned.back().get();
            t->setIndex(quint16(n));
            t->setState(State::Blank);
            list << t;
        }
        traces.setTraces(list);
        traces.selectTrace(0);
        recorder.setRecordFolder(dir.path());
        // As the mode factory connects them.
        QObject::connect(&realtime, &RealTimeDataHandle::tracDataChanged, &recorder,
                         &SweepRecorder::recordTraceData);
        QObject::connect(&realtime, &RealTimeDataHandle::tracDataChanged, &recorder,
                         &SweepRecorder::recordTraceDataSweep);
    }

    Trace *trace(int n) { return traces.trace(n - 1); }

    void setup(const Setups &setups)
    {
        // A frozen trace shows the sweep it had; the other states merge
        // the same sweep again onto it, which leaves it as it is.
        for (int n = 1; n <= setups.size(); ++n) {
            const State state = State(setups[n - 1].state);
            trace(n)->setDetector(DetectVariant(setups[n - 1].detector));
            trace(n)->setState(State::Refresh);
            sweep(n, flat(levelOf(n)));
            if (state == State::Refresh)
                continue;
            trace(n)->setState(state);
            if (state != State::View && state != State::Blank)
                sweep(n, flat(levelOf(n)));
        }
    }

    // A complete sweep reaches the trace, merged by its state.
    void sweep(int n, const QVector<double> &values, bool end = true)
    {
        trace(n)->dataRefresh(values, 0, end);
    }

    void changed() { emit realtime.tracDataChanged(); }
    // The change that completes a block, and the wait until that block is
    // in the file: the recorder writes it on a thread of its own.
    bool changedAndSaved()
    {
        QSignalSpy saved(&recorder, &SweepRecord::blockSaved);
        changed();
        return saved.wait(BlockWaitMs);
    }
    static constexpr int BlockWaitMs = 20000;

    QString path() const { return dir.filePath(recorder.fileName()); }

    // Stops the recording and waits until its writer has completed the
    // file: a stop does not wait for the blocks left.
    bool stop()
    {
        QSignalSpy written(&recorder, &SweepRecord::updateTable);
        recorder.setRecording(false);
        return written.count() > 0 || written.wait(BlockWaitMs);
    }
    // A recording that stopped itself: its file is complete once its writer
    // is done with it.
    bool fileWritten()
    {
        return QTest::qWaitFor([this] { return !recorder.isWritingFile(); }, BlockWaitMs);
    }

    RecordedFile stopAndRead()
    {
        if (!stop())
            qWarning("The recording file was not completed in time");
        return RecordedFile::read(path());
    }

    QTemporaryDir dir;
    RecordingMessageSink boxes;
    ModeBundle bundle;
    std::vector<std::unique_ptr<Trace>> owned;
    AnalyseTraceData traces;
    RealTimeDataHandle realtime{nullptr};
    SweepRecord recorder{&bundle.data, &traces};
};

QVector<double> noise(int n, QRandomGenerator &random)
{
    QVector<double> values(n);
    for (double &v : values)
        v = -90.0 + random.bounded(40.0);
    return values;
}

QByteArray littleEndian(double value)
{
    QByteArray bytes(8, '\0');
    PresetBytes::putDouble(bytes.data(), 0, value);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Setups)
Q_DECLARE_METATYPE(Ranges)

class TestSweepRecord : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SettingNotice::setHandler({}); }

    // --- real-time capture ---------------------------------------------------------

    void plainCapture_data()
    {
        QTest::addColumn<Setups>("setups");
        QTest::addColumn<QVector<int>>("captured"); // trace numbers, in file order
        QTest::newRow("one write trace") << Setups{{State::Refresh, 0}} << QVector<int>{1};
        QTest::newRow("two detectors")
            << Setups{{State::Refresh, 0}, {State::MaxHold, 1}} << QVector<int>{1, 2};
        QTest::newRow("shared detector: the first only")
            << Setups{{State::Refresh, 0}, {State::MaxHold, 0}} << QVector<int>{1};
        QTest::newRow("view and blank are not captured")
            << Setups{{State::View, 0}, {State::Blank, 1}, {State::Average, 5}}
            << QVector<int>{3};
        QTest::newRow("first in order per detector")
            << Setups{{State::MinHold, 1}, {State::Refresh, 0}, {State::Refresh, 1},
                      {State::MaxHold, 0}, {State::Average, 2}}
            << QVector<int>{1, 2, 5};
    }

    void plainCapture()
    {
        QFETCH(Setups, setups);
        QFETCH(QVector<int>, captured);
        Recorder r;
        r.setup(setups);
        r.recorder.setRecording(true);
        QVERIFY(r.recorder.isRecording());
        r.changed();
        r.changed();

        const RecordedFile file = r.stopAndRead();
        QVERIFY(file.ok);
        QCOMPARE(file.traces.size(), 2 * captured.size());
        for (int i = 0; i < file.traces.size(); ++i) {
            const RecordedTrace &t = file.traces[i];
            const int n = captured[i % captured.size()];
            QCOMPARE(RecordedFile::points(t), flat(levelOf(n)));
            QCOMPARE(int(t.traceState), setups[n - 1].state);
            QCOMPARE(int(t.detector), setups[n - 1].detector);
            QCOMPARE(int(t.pointCount), SweeprecordPoints);
            QCOMPARE(t.startFrequency, 1e9);
            QCOMPARE(t.stopFrequency, 1.1e9);
            QCOMPARE(t.rbw, r.bundle.bandwidth.rbw().toDouble());
            QCOMPARE(t.maxLevel, levelOf(n));
            QCOMPARE(int(t.sweepComplete), 1);
        }
        // Real-time recording counts no sweeps.
        QCOMPARE(r.recorder.sweepCount(), quint16(0));
    }

    // The box says where the data went.
    void stopShowsWhereTheFileIs()
    {
        Recorder r;
        r.setup({{State::Refresh, 0}});
        QSignalSpy stopped(&r.recorder, &SweepRecord::stopRecordSignal);
        QSignalSpy table(&r.recorder, &SweepRecord::updateTable);
        r.recorder.setRecording(true);
        const QString name = r.recorder.fileName();
        QVERIFY(name.startsWith("RECORD_"));
        QVERIFY(name.endsWith(".db"));
        r.changed();
        r.recorder.setRecording(false);
        QCOMPARE(stopped.count(), 1);
        QVERIFY2(table.count() == 1 || table.wait(Recorder::BlockWaitMs),
                 "the file to be completed after the stop");
        QCOMPARE(table.count(), 1);
        QCOMPARE(r.recorder.progress(), 100);
        QCOMPARE(r.boxes.requests.size(), 1);
        QCOMPARE(r.boxes.requests[0].title, QStringLiteral("文件保存"));
        QCOMPARE(r.boxes.requests[0].text, QStringLiteral("数据保存在: ") + r.path());
        // Told while the measurement may go on: the box waits for nobody.
        QCOMPARE(r.boxes.presented.size(), 1);
        // Stopping again changes nothing.
        r.recorder.setRecording(false);
        QCOMPARE(r.boxes.requests.size(), 1);
    }

    // Closing the program while a stopped recording's blocks are still
    // being written keeps every trace handed over.
    void closingWhileTheFileIsWrittenKeepsEveryTrace()
    {
        Recorder r;
        auto own = std::make_unique<SweepRecord>(&r.bundle.data, &r.traces);
        own->setRecordFolder(r.dir.path());
        own->setRecording(true);
        QVERIFY(own->isRecording());
        const QString path = own->filePath();
        // The writer is kept busy for a while, as by a slow disk, so that
        // the close comes while the blocks still wait.
        std::promise<void> never;
        std::shared_future<void> gate = never.get_future().share();
        own->writer()->enqueue([gate] { gate.wait_for(std::chrono::milliseconds(300)); });
        const QVector<double> points = flat(-50);
        for (int k = 0; k < 250; ++k)
            QVERIFY(!own->captureTrace(points, 0, 0, 1));
        own->setRecording(false);
        QVERIFY(own->isWritingFile());
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Closing: writing the \\d+ recorded traces"));
        own.reset();
        // As the program's end does.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Completing \\d+ recording files"));
        QVERIFY(RetiredRecordWriters::finishAll(Recorder::BlockWaitMs));
        const RecordedFile file = RecordedFile::read(path);
        QVERIFY(file.ok);
        QCOMPARE(file.traces.size(), 250);
    }

    // The trace that completes a block is handed over like any other: the
    // block is encoded and committed on the writer's thread while the
    // caller goes on. Here the writer is held until every trace of the
    // block is handed over, so all 200 still wait when the last returns.
    // A writer held up, as by a slow or network folder: neither the stop nor
    // the recorder's end (the program's close) waits for it, and the file
    // still gets every trace once the writer goes on.
    void stopAndCloseReturnWhileTheWriterIsHeld()
    {
        Recorder r;
        auto own = std::make_unique<SweepRecord>(&r.bundle.data, &r.traces);
        own->setRecordFolder(r.dir.path());
        QSignalSpy saved(own.get(), &SweepRecord::updateTable);
        own->setRecording(true);
        const QString path = own->filePath();
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        // Let go by the test, or after a bound: a recorder that waits for the
        // writer then fails the checks below instead of hanging the run.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        own->writer()->enqueue([gate, ended] {
            gate.wait_for(std::chrono::seconds(5));
            ended->store(true);
        });
        const QVector<double> points = flat(-50);
        for (int k = 0; k < 250; ++k)
            QVERIFY(!own->captureTrace(points, 0, 0, 1));
        own->setRecording(false);
        QVERIFY2(!ended->load(), "the stop waited for the held writer");
        QVERIFY(own->isWritingFile());
        QCOMPARE(saved.count(), 0);
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Closing: writing the 250 recorded traces"));
        own.reset();
        QVERIFY2(!ended->load(), "closing waited for the held writer");
        QCOMPARE(RetiredRecordWriters::count(), 1);
        release.set_value();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Completing 1 recording files"));
        QVERIFY(RetiredRecordWriters::finishAll(Recorder::BlockWaitMs));
        QCOMPARE(RecordedFile::read(path).traces.size(), 250);
        // The recorder is gone: nobody is told any more, and no box opens.
        QVERIFY(r.boxes.requests.isEmpty());
    }

    void theTraceThatCompletesABlockDoesNotWaitForIt()
    {
        Recorder r;
        r.recorder.setRecording(true);
        QVERIFY(r.recorder.isRecording());
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        r.recorder.writer()->enqueue([gate] { gate.wait_for(std::chrono::seconds(30)); });
        const QVector<double> points = flat(-50);
        for (int k = 0; k < 200; ++k)
            QVERIFY(!r.recorder.captureTrace(points, 0, 0, 1));
        QCOMPARE(r.recorder.writer()->tracesWaiting(), 200);
        QSignalSpy saved(&r.recorder, &SweepRecord::blockSaved);
        release.set_value();
        QVERIFY2(saved.wait(Recorder::BlockWaitMs), "the block to be written once let go");
        QCOMPARE(RecordedFile::read(r.path()).traces.size(), 200);
        QVERIFY(r.stop());
    }

    // A folder that takes the blocks slower than the sweeps come: once the
    // writer has all the traces it may hold, the recording stops and the
    // user is told so at the stop, whether or not the writer ever gets
    // through; what was handed over still goes into the file.
    void writerFallingBehindIsToldAtTheStop()
    {
        Recorder r;
        r.recorder.setRecording(true);
        const QString path = r.recorder.filePath();
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        r.recorder.writer()->enqueue([gate] { gate.wait_for(std::chrono::seconds(30)); });
        int boxesAtTheStop = -1;
        connect(&r.recorder, &SweepRecord::stopRecordSignal, this,
                [&] { boxesAtTheStop = r.boxes.presented.size(); });
        const QVector<double> points = flat(-50);
        for (int k = 0; k < BackgroundRecordWriter::MaxPendingTraces; ++k)
            QVERIFY(!r.recorder.captureTrace(points, 0, 0, 1));
        QVERIFY(r.recorder.isRecording());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("traces wait; the recording stops$"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording stopped, the folder takes the traces"));
        QVERIFY(r.recorder.captureTrace(points, 0, 0, 1));
        QVERIFY(!r.recorder.isRecording());
        // Told with the stop itself: the held writer has written nothing yet.
        QCOMPARE(boxesAtTheStop, 1);
        const MessageRequest box = r.boxes.presented.first();
        QCOMPARE(box.icon, MessageRequest::Icon::Warning);
        QCOMPARE(box.title, QStringLiteral("记录已停止"));
        QVERIFY2(box.text.contains(QStringLiteral("写入太慢")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("还有 1000 条")), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(path), qPrintable(box.text));
        QVERIFY2(!box.text.contains(QStringLiteral("无法写入")), qPrintable(box.text));
        QVERIFY(r.recorder.isWritingFile());

        release.set_value();
        QVERIFY2(r.fileWritten(), "the writer to get through once the folder takes blocks");
        QCOMPARE(RecordedFile::read(path).traces.size(), BackgroundRecordWriter::MaxPendingTraces);
        QCOMPARE(r.boxes.presented.size(), 2);
        QCOMPARE(r.boxes.presented[1].text, QStringLiteral("数据保存在: ") + path);
    }

    // While the stopped recording's traces still wait for the folder, a new
    // recording there is refused with a word; another folder records.
    void noSecondRecordingIntoAFolderThatFellBehind()
    {
        Recorder r;
        r.recorder.setRecording(true);
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        r.recorder.writer()->enqueue([gate] { gate.wait_for(std::chrono::seconds(30)); });
        const QVector<double> points = flat(-50);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("traces wait; the recording stops$"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Recording stopped, the folder takes the traces"));
        for (int k = 0; k <= BackgroundRecordWriter::MaxPendingTraces; ++k)
            r.recorder.captureTrace(points, 0, 0, 1);
        QVERIFY(!r.recorder.isRecording());
        QCOMPARE(r.boxes.presented.size(), 1);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recording not started: 1000 traces"));
        r.recorder.setRecording(true);
        QVERIFY(!r.recorder.isRecording());
        QCOMPARE(r.boxes.presented.size(), 2);
        QCOMPARE(r.boxes.presented[1].title, QStringLiteral("记录未开始"));
        QVERIFY2(r.boxes.presented[1].text.endsWith(r.dir.path()),
                 qPrintable(r.boxes.presented[1].text));

        QTemporaryDir other;
        r.recorder.setRecordFolder(other.path());
        r.recorder.setRecording(true);
        QVERIFY(r.recorder.isRecording());
        release.set_value();
        QVERIFY(r.stop());
        QVERIFY2(r.fileWritten(), "both files to be written");
    }

    void startFailureIsToasted()
    {
        Recorder r;
        QStringList toasts;
        SettingNotice::setHandler([&toasts](const QString &text) { toasts << text; });
        r.recorder.setRecordFolder(r.dir.filePath("missing/folder"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Database opened failed!"));
        QSignalSpy stopped(&r.recorder, &SweepRecord::stopRecordSignal);
        r.recorder.setRecording(true);
        // The file is made on the writer's thread, which tells of the failure.
        QVERIFY2(stopped.count() == 1 || stopped.wait(Recorder::BlockWaitMs),
                 "the failed start never ended the recording");
        QVERIFY(!r.recorder.isRecording());
        QCOMPARE(toasts.size(), 1);
        QVERIFY(toasts[0].startsWith(QStringLiteral("记录失败:RECORD_")));
        QVERIFY(r.boxes.requests.isEmpty());
    }

    // Started within one second, two recordings still get a file each.
    void twoRecordingsInOneSecond()
    {
        Recorder r;
        r.setup({{State::Refresh, 0}});
        // The name up to its time stamp; a taken name gets "_1", "_2", ... after it.
        const auto stamp = [](const QString &name) {
            return name.left(QStringLiteral("RECORD_yyyyMMdd_hhmmss").size());
        };
        QString first, second;
        for (int attempt = 0; attempt < 20; ++attempt) {
            r.recorder.setRecording(true);
            r.changed();
            first = r.recorder.fileName();
            r.recorder.setRecording(false);
            // The next recording starts while the file before is written.
            r.recorder.setRecording(true);
            r.changed();
            second = r.recorder.fileName();
            QVERIFY2(r.stop(), "the second file to be completed");
            QVERIFY2(r.fileWritten(), "the first file to be completed");
            if (stamp(second) == stamp(first))
                break; // the same second
        }
        QCOMPARE(stamp(second), stamp(first));
        QVERIFY(second != first);
        QCOMPARE(RecordedFile::read(r.dir.filePath(first)).traces.size(), 1);
        QCOMPARE(RecordedFile::read(r.dir.filePath(second)).traces.size(), 1);
    }

    // --- decimated capture ------------------------------------------------------------

    void decimatedCaptureTakesViewNotBlank()
    {
        Recorder r;
        r.setup({{State::View, 0}, {State::Blank, 1}, {State::Refresh, 2}});
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.setRecording(true);
        r.changed();
        const RecordedFile file = r.stopAndRead();
        QCOMPARE(file.traces.size(), 2);
        QCOMPARE(RecordedFile::points(file.traces[0]), flat(levelOf(1)));
        QCOMPARE(int(file.traces[0].traceState), int(State::View));
        QCOMPARE(RecordedFile::points(file.traces[1]), flat(levelOf(3)));
        QCOMPARE(int(file.traces[1].detector), 2);
        QCOMPARE(r.recorder.sweepCount(), quint16(1));
    }

    void merge_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("averageCount");
        QTest::addColumn<QList<QVector<double>>>("sweeps");
        QTest::addColumn<QVector<double>>("written");
        const QList<QVector<double>> three{{-60, -20, -40}, {-30, -50, -45}, {-70, -70, -10}};
        QTest::newRow("maximum") << 0 << 2 << three << QVector<double>{-30, -20, -10};
        // The first sweep is taken as it is and counts as the fifth; the
        // next one weighs 1/6, the one after it 1/7.
        QTest::newRow("average of 4, two sweeps")
            << 1 << 4 << QList<QVector<double>>{{-60, -60, -60}, {-30, -30, -30}}
            << QVector<double>{-55, -55, -55};
        QTest::newRow("average of 4, three sweeps")
            << 1 << 4 << QList<QVector<double>>{{-60, -60, -60}, {-30, -30, -30}, {-48, -48, -48}}
            << QVector<double>{-54, -54, -54};
        QTest::newRow("another detector keeps the first sweep")
            << 7 << 2 << three << QVector<double>{-60, -20, -40};
    }

    void merge()
    {
        QFETCH(int, how);
        QFETCH(int, averageCount);
        QFETCH(QList<QVector<double>>, sweeps);
        QFETCH(QVector<double>, written);
        Recorder r;
        r.bundle.sweep.setPoints(3);
        r.trace(1)->setState(State::Refresh);
        r.trace(1)->setAvgSize(qint16(averageCount));
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.setDecimationDetector(how);
        r.recorder.countInputSlot(QString::number(sweeps.size()));
        r.recorder.setRecording(true);
        for (const QVector<double> &s : sweeps) {
            r.sweep(1, s);
            r.changed();
        }
        const RecordedFile file = r.stopAndRead();
        QCOMPARE(file.traces.size(), 1);
        QCOMPARE(RecordedFile::points(file.traces[0]), written);
    }

    void sweepCountDecimation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<double>>("written"); // the levels, one a write
        // Sweep k shows -100 + k dBm: the maximum of a run is its last sweep.
        QVector<double> every;
        for (int k = 1; k <= 10; ++k)
            every << -100.0 + k;
        QTest::newRow("0: every sweep") << 0 << every;
        QTest::newRow("1: every sweep") << 1 << every;
        QTest::newRow("5: every fifth") << 5 << QVector<double>{-95, -90};
    }

    void sweepCountDecimation()
    {
        QFETCH(int, count);
        QFETCH(QVector<double>, written);
        Recorder r;
        r.trace(1)->setState(State::Refresh);
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.countInputSlot(QString::number(count));
        r.recorder.setRecording(true);
        for (int k = 1; k <= 10; ++k) {
            r.sweep(1, flat(-100.0 + k));
            r.changed();
        }
        QCOMPARE(r.recorder.sweepCount(), quint16(10));
        const RecordedFile file = r.stopAndRead();
        QCOMPARE(file.traces.size(), written.size());
        for (int i = 0; i < written.size(); ++i)
            QCOMPARE(file.traces[i].maxLevel, written[i]);
    }

    void timeDecimation()
    {
        Recorder r;
        r.bundle.sweep.setTime(TimeVariant(10.0, TimeVariant::Ms));
        r.trace(1)->setState(State::Refresh);
        r.recorder.setDecimationType(SweepRecord::ByTime);
        // Below the sweep time it is raised to it.
        r.recorder.setDecimationTime(2.0);
        QCOMPARE(r.recorder.decimationTime().toDouble(), 10.0);
        r.recorder.rTimeInputSlot("150", 0);
        QCOMPARE(r.recorder.decimationTime().toDouble(), 150.0);
        r.recorder.setRecording(true);

        r.sweep(1, flat(-50));
        r.changed();
        r.sweep(1, flat(-40));
        r.changed();
        // Read from the file only once it is complete: it is made on the
        // writer's thread, and a reader that came first would make it.
        QCOMPARE(r.recorder.tracesWritten(), qint64(0));
        // The timer writes the maximum of what came before it.
        QTRY_VERIFY2_WITH_TIMEOUT(r.recorder.tracesWritten() == 1,
                                  "the decimation timer never wrote what came before it", 10000);
        r.sweep(1, flat(-60));
        r.changed();

        // The sweeps have become slower than the decimation time: stopped.
        r.bundle.sweep.setTime(TimeVariant(200.0, TimeVariant::Ms));
        r.changed();
        QVERIFY(!r.recorder.isRecording());
        QVERIFY2(r.fileWritten(), "the file to be completed");
        const RecordedFile file = RecordedFile::read(r.path());
        QCOMPARE(file.traces.size(), 1);
        QCOMPARE(file.traces[0].maxLevel, -40.0);
        QCOMPARE(r.boxes.requests.size(), 1);
    }

    // The first trace names the pending trace; every merge takes the last.
    void twoTracesOneDetector()
    {
        Recorder r;
        r.bundle.sweep.setPoints(2);
        r.trace(1)->setState(State::MaxHold);
        r.trace(1)->setAvgSize(2);
        r.trace(2)->setState(State::Refresh);
        r.trace(2)->setAvgSize(7);
        r.sweep(1, flat(-60, 2), false); // no complete sweep yet
        r.sweep(2, flat(-30, 2));
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.setDecimationDetector(1);
        r.recorder.setRecording(true);
        r.changed();
        const RecordedFile file = r.stopAndRead();
        QCOMPARE(file.traces.size(), 1);
        // (-30 + 2 * -60) / 3: the points and average count of trace 1,
        // merged with trace 2.
        QCOMPARE(RecordedFile::points(file.traces[0]), flat(-50, 2));
        QCOMPARE(int(file.traces[0].traceState), int(State::MaxHold));
        QCOMPARE(int(file.traces[0].sweepComplete), 0); // trace 1's flag
    }

    // --- channel powers -----------------------------------------------------------------

    void channelRanges_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("centre");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<Ranges>("ranges");
        // 101 points over 0 .. 100 Hz: one point a hertz.
        QTest::newRow("centre channel and both sides")
            << 101 << 50.0 << 10.0 << Ranges{{5, 15}, {25, 35}, {45, 55}, {65, 75}, {85, 95}};
        QTest::newRow("centre at the start: clipped at 0")
            << 101 << 0.0 << 10.0
            << Ranges{{0, 5}, {15, 25}, {35, 45}, {55, 65}, {75, 85}, {95, 100}};
        QTest::newRow("channels ending at both ends")
            << 101 << 50.0 << 20.0 << Ranges{{0, 20}, {40, 60}, {80, 100}};
        QTest::newRow("last channel past the end")
            << 101 << 40.0 << 10.0
            << Ranges{{0, 5}, {15, 25}, {35, 45}, {55, 65}, {75, 85}, {95, 100}};
        QTest::newRow("centre beyond the stop") << 101 << 300.0 << 10.0 << Ranges{};
        QTest::newRow("one point") << 1 << 0.0 << 10.0 << Ranges{};
    }

    void channelRanges()
    {
        QFETCH(int, points);
        QFETCH(double, centre);
        QFETCH(double, spacing);
        QFETCH(Ranges, ranges);
        ChannelPowers::Axis axis;
        axis.span = 100;
        axis.rbw = 1;
        axis.centre = centre;
        axis.spacing = spacing;
        QCOMPARE(ChannelPowers::ranges(points, axis), ranges);
    }

    // A spacing below one point a channel used to give channels of no
    // width, and the walk never left the centre.
    void spacingBelowOnePoint()
    {
        ChannelPowers::Axis axis;
        axis.span = 100;
        axis.rbw = 1;
        axis.centre = 50;
        axis.spacing = 0.5;
        const Ranges ranges = ChannelPowers::ranges(101, axis);
        QCOMPARE(ranges.size(), 50);
        QCOMPARE(ranges.first(), ChannelPowers::Range(1, 2));
        QCOMPARE(ranges[24], ChannelPowers::Range(49, 50));
        QCOMPARE(ranges.last(), ChannelPowers::Range(99, 100));
    }

    void channelPowers_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("rbw");
        QTest::addColumn<QVector<double>>("points");
        QTest::addColumn<QVector<double>>("powers");
        QVector<double> steps(101, -40.0);
        for (int i = 45; i <= 55; ++i)
            steps[i] = -20.0;
        // Each channel: its mean power times spacing / RBW (10 dB), then the floor.
        QTest::newRow("powers and floor")
            << 100.0 << 1.0 << steps << QVector<double>{-30, -30, -30, -30, -10, -30, -30, -30,
                                                         -30, -30};
        // Without a span or an RBW there is no channel: the trace stays.
        QTest::newRow("span 0") << 0.0 << 1.0 << steps << steps;
        QTest::newRow("RBW 0") << 100.0 << 0.0 << steps << steps;
    }

    void channelPowers()
    {
        QFETCH(double, span);
        QFETCH(double, rbw);
        QFETCH(QVector<double>, points);
        QFETCH(QVector<double>, powers);
        ChannelPowers::Axis axis{0, span, rbw, 50, 10};
        ChannelPowers::apply(points, axis);
        QCOMPARE(points.size(), powers.size());
        for (int i = 0; i < points.size(); ++i)
            QVERIFY2(std::fabs(points[i] - powers[i]) < 1e-9, qPrintable(QString::number(i)));
    }

    // The recorder's channelizer takes the live axis and the channel settings.
    void channelizedWrite()
    {
        Recorder r;
        // One point a kHz; channels 10 kHz wide, 10 times the RBW.
        r.bundle.sweep.setPoints(101);
        r.bundle.setAxis(1e6, 1.1e6);
        r.bundle.bandwidth.updateRbw(1e3);
        QCOMPARE(r.bundle.bandwidth.rbw().toDouble(), 1e3);
        r.trace(1)->setState(State::Refresh);
        r.sweep(1, flat(-40, 101));
        r.recorder.freqInputSlot("1.05", 2);
        r.recorder.spacingInputSlot("10", 1);
        QCOMPARE(r.recorder.channelCenter().toDouble(), 1.05e6);
        QCOMPARE(r.recorder.channelSpacing().toDouble(), 1e4);
        r.recorder.setChannelizerEnabled(true);
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.setRecording(true);
        r.changed();
        const RecordedFile file = r.stopAndRead();
        QCOMPARE(file.traces.size(), 1);
        QCOMPARE(RecordedFile::points(file.traces[0]), flat(-30, 10));
    }

    // --- stop conditions -----------------------------------------------------------------

    // A limit of nothing ends the recording at the first completed block; a
    // file-size limit of 0 used to divide by zero there.
    void zeroLimitStopsAtTheFirstBlock_data()
    {
        QTest::addColumn<bool>("byTime");
        QTest::newRow("recording time 0") << true;
        QTest::newRow("file size 0") << false;
    }

    void zeroLimitStopsAtTheFirstBlock()
    {
        QFETCH(bool, byTime);
        Recorder r;
        r.setup({{State::Refresh, 0}});
        r.recorder.setStopCondition(byTime);
        if (byTime) {
            r.recorder.rRecordTimeInputSlot("0", 0);
            QCOMPARE(r.recorder.recordTimeLimit().toDouble(), 0.0);
        } else {
            r.recorder.rFileSizeInputSlot("0", 0);
            QCOMPARE(r.recorder.fileSizeLimit().toDouble(), 0.0);
        }
        r.recorder.setRecording(true);
        for (int k = 1; k < 200; ++k)
            r.changed();
        QVERIFY(r.recorder.isRecording());
        if (byTime)
            r.changed();
        else
            QVERIFY2(r.changedAndSaved(), "the first block to be written");
        QVERIFY(!r.recorder.isRecording());
        QVERIFY2(r.fileWritten(), "the file to be completed");
        QCOMPARE(r.recorder.progress(), 100);
        QCOMPARE(RecordedFile::read(r.path()).traces.size(), 200);
    }

    // Progress, remaining time and the stop itself move once a block.
    void fileSizeIsCheckedEveryBlock()
    {
        Recorder r;
        QRandomGenerator random(58);
        r.bundle.sweep.setPoints(801);
        r.trace(1)->setState(State::Refresh);
        r.recorder.setRecording(true);
        const DurationVariant initialRemaining = r.recorder.remainingTime();
        int stoppedAt = 0;
        qint64 firstBlockKB = 0;
        for (int k = 1; k <= 1000 && r.recorder.isRecording(); ++k) {
            r.sweep(1, noise(801, random));
            const int progress = r.recorder.progress();
            const double remaining = r.recorder.remainingTime().toDouble();
            if (k % 200 != 0)
                r.changed();
            else
                QVERIFY2(r.changedAndSaved(), qPrintable(QStringLiteral("block %1 to be written").arg(k / 200)));
            if (k % 200 != 0) {
                QCOMPARE(r.recorder.progress(), progress);
                QCOMPARE(r.recorder.remainingTime().toDouble(), remaining);
                QVERIFY(r.recorder.isRecording());
                continue;
            }
            const qint64 kb = QFileInfo(r.path()).size() / 1024;
            if (k == 200) {
                firstBlockKB = kb;
                QCOMPARE(r.recorder.progress(), int(100.0 / (100 * 1024) * kb));
                QCOMPARE(r.recorder.remainingTime().toDouble(), initialRemaining.toDouble());
                // Room for a little over two blocks.
                r.recorder.setFileSizeLimit(double(firstBlockKB) * 2.5);
            } else if (k == 400) {
                QVERIFY(r.recorder.progress() > 50);
                QVERIFY(r.recorder.progress() < 100);
                QVERIFY(r.recorder.remainingTime().toDouble() >= 0);
            }
            if (!r.recorder.isRecording())
                stoppedAt = k;
        }
        QCOMPARE(stoppedAt, 600);
        QVERIFY2(r.fileWritten(), "the file to be completed");
        QCOMPARE(r.recorder.progress(), 100);
        QVERIFY(firstBlockKB > 0);
    }

    // Blocks of tiny traces often leave the file's size in KB as it was:
    // the time left is then kept, never a division by no growth.
    void blockWithoutGrowthKeepsTheRemainingTime()
    {
        Recorder r;
        r.bundle.sweep.setPoints(1);
        r.trace(1)->setState(State::Refresh);
        r.recorder.setRecording(true);
        int unchanged = 0;
        qint64 lastKB = 0;
        for (int k = 1; k <= 4000; ++k) {
            r.sweep(1, flat(-50, 1));
            if (k % 200 != 0) {
                r.changed();
                continue;
            }
            QVERIFY2(r.changedAndSaved(), qPrintable(QStringLiteral("block %1 to be written").arg(k / 200)));
            const qint64 kb = QFileInfo(r.path()).size() / 1024;
            unchanged += k > 200 && kb == lastKB;
            lastKB = kb;
            const double remaining = r.recorder.remainingTime().toDouble();
            QVERIFY2(std::isfinite(remaining) && remaining >= 0, qPrintable(QString::number(k)));
        }
        QVERIFY(r.recorder.isRecording());
        QVERIFY(unchanged > 0);
    }

    void fileSizeLimitFollowsTheVolume_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("expected"); // -1: the free space
        QTest::newRow("above the free space") << 1e15 << -1.0;
        QTest::newRow("negative") << -5.0 << 0.0;
        QTest::newRow("within") << 2048.0 << 2048.0;
    }

    void fileSizeLimitFollowsTheVolume()
    {
        QFETCH(double, typed);
        QFETCH(double, expected);
        Recorder r;
        r.recorder.setFileSizeLimit(typed);
        const double limit = r.recorder.fileSizeLimit().toDouble();
        if (expected >= 0) {
            QCOMPARE(limit, expected);
            return;
        }
        const double freeKB = double(QStorageInfo(r.dir.path()).bytesAvailable() / 1024);
        // Other programs write to the volume meanwhile.
        QVERIFY2(std::fabs(limit - freeKB) < 64 * 1024, qPrintable(QString::number(limit)));
    }

    // A block that cannot be written ends the recording at once, and the
    // user is told so, not that the data were saved.
    void failedBlockWriteStopsTheRecording()
    {
        Recorder r;
        r.setup({{State::Refresh, 0}});
        QSignalSpy stopped(&r.recorder, &SweepRecord::stopRecordSignal);
        r.recorder.setRecording(true);
        for (int k = 1; k < 200; ++k)
            r.changed();
        QVERIFY2(r.changedAndSaved(), "the first block to be written");
        {
            // Another writer took the next block's number.
            PlaybackRecordDatabase intruder;
            QVERIFY(intruder.open(r.path()));
            QVERIFY(intruder.insert(RecordFileWriter::DataTable, {"BlockID", "Size"}, {1, 0}));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Insert Error: "));
        QTest::ignoreMessage(QtWarningMsg, "saveDataToDataBase fail to save");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recording stopped"));
        for (int k = 201; k < 400; ++k)
            r.changed();
        QVERIFY(r.recorder.isRecording());
        r.changed();
        // Found when the block is written, on the writer's thread.
        QTRY_VERIFY_WITH_TIMEOUT(!r.recorder.isRecording(), Recorder::BlockWaitMs);
        QCOMPARE(stopped.count(), 1);
        QVERIFY2(r.fileWritten(), "the writer to be done with the file");
        QCOMPARE(r.boxes.requests.size(), 1);
        const MessageRequest &box = r.boxes.requests[0];
        QCOMPARE(box.icon, MessageRequest::Icon::Warning);
        QCOMPARE(box.title, QStringLiteral("记录失败"));
        QVERIFY(box.text.contains(r.path()));
        QVERIFY(!box.text.contains(QStringLiteral("数据保存在")));
        QCOMPARE(r.boxes.presented.size(), 1);
        // What was written before stays.
        const RecordedFile file = RecordedFile::read(r.path());
        QCOMPARE(file.totalBlockSize, 1);
        QCOMPARE(file.traces.size(), 200);
        // Later changes of the trace data write nothing.
        r.changed();
        QCOMPARE(r.boxes.requests.size(), 1);
    }

    // --- settings -----------------------------------------------------------------------

    void decimationCountClamps_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("within") << "250" << 250;
        QTest::newRow("above") << "20000" << 10000;
        QTest::newRow("below") << "-3" << 0;
        QTest::newRow("no number") << "abc" << 0;
    }

    void decimationCountClamps()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        Recorder r;
        r.recorder.countInputSlot(typed);
        QCOMPARE(int(r.recorder.decimationCount()), count);
        r.recorder.countInputSlot("9995");
        r.recorder.countStepSlot(true);
        QCOMPARE(int(r.recorder.decimationCount()), 10000);
        r.recorder.countInputSlot("5");
        r.recorder.countWheelSlot(-7);
        QCOMPARE(int(r.recorder.decimationCount()), 0);
    }

    // Channel centre and spacing step by the centre frequency's step, and
    // wheel by a hundredth of it; a text that is no frequency changes nothing.
    void channelSettingsSteps()
    {
        Recorder r;
        const double step = r.bundle.frequency.step().toDouble();
        QVERIFY(step > 0);
        r.recorder.freqInputSlot("100", 2);
        r.recorder.freqStepSlot(true);
        QCOMPARE(r.recorder.channelCenter().toDouble(), 100e6 + step);
        r.recorder.freqWheelSlot(-3);
        QCOMPARE(r.recorder.channelCenter().toDouble(), 100e6 + step - 3 * step / 100);
        r.recorder.freqInputSlot("abc", 2);
        QCOMPARE(r.recorder.channelCenter().toDouble(), 100e6 + step - 3 * step / 100);
        r.recorder.spacingInputSlot("10", 2);
        r.recorder.spacingStepSlot(false);
        r.recorder.spacingWheelSlot(2);
        QCOMPARE(r.recorder.channelSpacing().toDouble(), 10e6 - step + 2 * step / 100);
    }

    // Durations step by one, and wheel by a tenth, of the unit they are shown in.
    void durationSteps_data()
    {
        QTest::addColumn<double>("start"); // ms
        QTest::addColumn<bool>("wheel");
        QTest::addColumn<double>("after");
        QTest::newRow("minutes, step") << 120000.0 << false << 180000.0;
        QTest::newRow("minutes, wheel") << 120000.0 << true << 126000.0;
        QTest::newRow("seconds, step") << 5000.0 << false << 6000.0;
        QTest::newRow("ms, step") << 500.0 << false << 501.0;
        QTest::newRow("hours, wheel") << 7200000.0 << true << 7560000.0;
    }

    void durationSteps()
    {
        QFETCH(double, start);
        QFETCH(bool, wheel);
        QFETCH(double, after);
        Recorder r;
        r.recorder.rRecordTimeInputSlot(QString::number(start), 0);
        if (wheel)
            r.recorder.rRecordTimeWheelSlot(1);
        else
            r.recorder.rRecordTimeStepSlot(true);
        QCOMPARE(r.recorder.recordTimeLimit().toDouble(), after);
        r.recorder.rTimeInputSlot(QString::number(start), 0);
        if (wheel)
            r.recorder.rTimeWheelSlot(1);
        else
            r.recorder.rTimeStepSlot(true);
        QCOMPARE(r.recorder.decimationTime().toDouble(), after);
    }

    // --- the preset part ------------------------------------------------------------------

    void presetPartBytes()
    {
        Recorder r;
        r.recorder.setStopCondition(true);
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.rTimeInputSlot("2.5", 1);
        r.recorder.rRecordTimeInputSlot("3", 2);
        r.recorder.countInputSlot("17");
        r.recorder.setDecimationDetector(1);
        r.recorder.setFileSizeLimit(1234.75);
        r.recorder.setFileNamePrefix("RUN_");

        QByteArray part(UserParamLayout::RecorderPartSize, '\x5a');
        r.recorder.saveParam(part.data());
        QCOMPARE(part.mid(0, 1), QByteArray("\x01", 1));
        QCOMPARE(part.mid(8, 8), littleEndian(2.0));
        QCOMPARE(part.mid(16, 8), littleEndian(2500.0));
        QCOMPARE(part.mid(24, 8), littleEndian(180000.0));
        QCOMPARE(part.mid(32, 4), QByteArray("\x11\0\0\0", 4));
        QCOMPARE(part.mid(36, 4), QByteArray("\x01\0\0\0", 4));
        QCOMPARE(part.mid(40, 4), QByteArray("\xd2\x04\0\0", 4)); // 1234
        QCOMPARE(part.mid(44, 4), QByteArray("\x2c\x01\0\0", 4)); // 300
        QCOMPARE(part.mid(48, 5), QByteArray("RUN_\0", 5));
        QCOMPARE(part.mid(53, 295), QByteArray(295, '\0'));
        // Bytes outside the fields are not written.
        QCOMPARE(part.mid(1, 7), QByteArray(7, '\x5a'));
        QCOMPARE(part.mid(348), QByteArray(4, '\x5a'));

        Recorder back;
        back.recorder.loadParam(part.constData());
        QVERIFY(back.recorder.stopCondition());
        QCOMPARE(back.recorder.decimationType(), 2);
        QCOMPARE(back.recorder.decimationTime().toDouble(), 2500.0);
        QCOMPARE(back.recorder.recordTimeLimit().toDouble(), 180000.0);
        QCOMPARE(int(back.recorder.decimationCount()), 17);
        QCOMPARE(back.recorder.decimationDetector(), 1);
        QCOMPARE(back.recorder.fileSizeLimit().toDouble(), 1234.0);
        QCOMPARE(back.recorder.fileNamePrefix(), QStringLiteral("RUN_"));
    }

    // Within the preset block the hub builds, at the recorder's offset.
    void presetBlockRoundTrip()
    {
        Recorder r;
        r.recorder.setFileNamePrefix(QStringLiteral("测量_ü"));
        UserParamBlock block;
        char *part = block.data() + UserParamLayout::AnalyseRegion + UserParamLayout::RecorderPart;
        r.recorder.saveParam(part);
        const QByteArray utf8 = QStringLiteral("测量_ü").toUtf8();
        QCOMPARE(QByteArray(part + 48, utf8.size() + 1), utf8 + QByteArray(1, '\0'));
        Recorder back;
        back.recorder.loadParam(static_cast<const char *>(part));
        QCOMPARE(back.recorder.fileNamePrefix(), QStringLiteral("测量_ü"));
    }

    void longPrefixLeavesTheBytes_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("300 characters") << QString(300, 'a');
        QTest::newRow("400 characters") << QString(400, 'b');
        // Fewer characters than the buffer, more bytes than it holds.
        QTest::newRow("150 Chinese characters") << QString(150, QChar(0x8BB0));
    }

    void longPrefixLeavesTheBytes()
    {
        QFETCH(QString, prefix);
        Recorder r;
        r.recorder.setFileNamePrefix(prefix);
        QByteArray part(UserParamLayout::RecorderPartSize, '\x7e');
        r.recorder.saveParam(part.data());
        QCOMPARE(part.mid(48, 300), QByteArray(300, '\x7e'));
    }

    void unsafePrefixIsRefused_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("sub-folder") << "a/b";
        QTest::newRow("empty") << "";
    }

    void unsafePrefixIsRefused()
    {
        QFETCH(QString, prefix);
        QByteArray part(UserParamLayout::RecorderPartSize, '\0');
        RecordParams params;
        params.filePrefix = prefix;
        params.fileSizeLimit = 1024;
        params.write(part.data());
        Recorder r;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("prefix of the preset refused"));
        r.recorder.loadParam(part.constData());
        QCOMPARE(r.recorder.fileNamePrefix(), QStringLiteral("RECORD_"));
        r.setup({{State::Refresh, 0}});
        r.recorder.setRecording(true);
        QVERIFY(r.recorder.fileName().startsWith("RECORD_"));
        QVERIFY2(r.stop(), "the file to be completed");
        QCOMPARE(QDir(r.dir.path()).entryList(QDir::Files).size(), 1);
    }

    void loadParamClampsTheCount_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("count");
        QTest::newRow("above") << 65536 << 10000;
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("within") << 42 << 42;
    }

    void loadParamClampsTheCount()
    {
        QFETCH(int, stored);
        QFETCH(int, count);
        RecordParams params;
        params.decimationCount = stored;
        params.filePrefix = "RECORD_";
        Recorder r;
        r.recorder.loadParam(params);
        QCOMPARE(int(r.recorder.decimationCount()), count);
    }

    void presetPartIsJudged_data()
    {
        QTest::addColumn<int>("at"); // -1: the whole part
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field"); // empty: the part is taken
        const auto number = presetDoubleBytes;
        const auto integer = presetI32Bytes;
        const auto prefix = [](const QByteArray &text) {
            QByteArray bytes(4 + PresetBytes::StoredStringCapacity, '\0');
            PresetBytes::putI32(bytes.data(), 0, PresetBytes::StoredStringCapacity);
            bytes.replace(4, text.size(), text);
            return bytes;
        };
        using P = RecordParams;
        QTest::newRow("as saved") << 0 << QByteArray() << QString();
        QTest::newRow("all 0xFF") << -1 << QByteArray() << "recording decimation type";
        // Any byte but 0 is a switch on, as older writers left it.
        QTest::newRow("stop condition 2") << P::StopByTime << QByteArray(1, '\x02') << QString();
        QTest::newRow("decimation type NaN")
            << P::DecimationType << number(std::nan("")) << "recording decimation type";
        QTest::newRow("decimation type 3")
            << P::DecimationType << number(3) << "recording decimation type";
        QTest::newRow("decimation type -1")
            << P::DecimationType << number(-1) << "recording decimation type";
        QTest::newRow("decimation time negative")
            << P::DecimationTime << number(-1) << "recording decimation time";
        QTest::newRow("decimation time beyond a timer")
            << P::DecimationTime << number(1e12) << "recording decimation time";
        QTest::newRow("time limit infinite")
            << P::RecordTimeLimit << number(std::numeric_limits<double>::infinity())
            << "recording time limit";
        QTest::newRow("time limit negative")
            << P::RecordTimeLimit << number(-5) << "recording time limit";
        QTest::newRow("count 10001")
            << P::DecimationCount << integer(10001) << "recording decimation count";
        QTest::newRow("count -1") << P::DecimationCount << integer(-1)
                                  << "recording decimation count";
        QTest::newRow("detector 2")
            << P::DecimationDetector << integer(2) << "recording decimation detector";
        QTest::newRow("file size negative")
            << P::FileSizeLimit << integer(-1) << "recording file size limit";
        QTest::newRow("prefix capacity 0")
            << P::FilePrefix << integer(0) << "recording file prefix";
        QTest::newRow("prefix without its zero")
            << P::FilePrefix << prefix(QByteArray(PresetBytes::StoredStringCapacity, 'A'))
            << "recording file prefix";
        QTest::newRow("prefix out of the folder")
            << P::FilePrefix << prefix("../../etc/R_") << "recording file prefix";
        QTest::newRow("prefix empty") << P::FilePrefix << prefix("") << "recording file prefix";
    }

    // A file with a valid checksum may still hold anything: the recorder's
    // part is judged before anything of a preset is restored, naming the
    // first field out of its range.
    void presetPartIsJudged()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);
        Recorder r;
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.countInputSlot("25");
        r.recorder.setFileSizeLimit(2048.0);
        QByteArray part(UserParamLayout::RecorderPartSize, '\0');
        r.recorder.saveParam(part.data());
        if (at < 0)
            part.fill('\xFF');
        else
            part.replace(at, bytes.size(), bytes);
        const QString fault = r.recorder.presetFault(part.constData());
        if (field.isEmpty())
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        else
            QCOMPARE(fault, field);
    }

    // Each value is shown as it is set, in this order; then a running
    // recording ends.
    void presetRecordOrder()
    {
        Recorder r;
        r.bundle.sweep.setTime(TimeVariant(20.0, TimeVariant::Ms));
        r.setup({{State::Refresh, 0}});
        r.recorder.setFileSizeLimit(500.0);
        r.recorder.setFileNamePrefix("P_");
        r.recorder.setRecording(true);
        for (int k = 1; k < 200; ++k)
            r.changed();
        QVERIFY2(r.changedAndSaved(), "the first block to be written");
        QVERIFY(r.recorder.progress() > 0);
        r.recorder.setDecimationType(SweepRecord::BySweepCount);
        r.recorder.countInputSlot("9");
        r.changed();
        r.recorder.setDecimationDetector(1);
        r.recorder.setChannelizerEnabled(true);
        r.recorder.setFileSizeUnit(2);

        QStringList order;
        QStringList last;
        auto snapshot = [&r] {
            const SweepRecord &s = r.recorder;
            return QStringList{QString::number(s.decimationType()),
                               QString::number(s.decimationCount()),
                               QString::number(s.decimationTime().toDouble()),
                               QString::number(s.decimationDetector()),
                               QString::number(s.channelizerEnabled()),
                               QString::number(s.channelCenter().toDouble()),
                               QString::number(s.channelSpacing().toDouble()),
                               QString::number(s.fileSizeLimit().toDouble()),
                               QString::number(s.fileSizeUnit()),
                               QString::number(s.remainingTime().toDouble()),
                               QString::number(s.sweepCount()),
                               QString::number(s.progress()),
                               s.fileNamePrefix(),
                               QString::number(s.isRecording())};
        };
        const QStringList names{"type",  "count", "time",      "detector", "channelizer",
                                "centre", "spacing", "size",   "unit",     "remaining",
                                "sweeps", "progress", "prefix", "recording"};
        last = snapshot();
        connect(&r.recorder, &SpectrumBase::showSignal, this, [&] {
            const QStringList now = snapshot();
            QStringList changed;
            for (int i = 0; i < now.size(); ++i) {
                if (now[i] != last[i])
                    changed << names[i];
            }
            order << changed.join('+');
            last = now;
        });
        r.recorder.presetRecord();
        QStringList expected{"type",   "count",    "time",   "detector", "channelizer",
                             "centre", "spacing",  "size",   "unit",     "remaining",
                             "sweeps", "progress", "prefix", "recording"};
        QCOMPARE(order, expected);
        // Complete once its writer is done with the blocks left.
        QVERIFY2(r.fileWritten(), "the file to be completed");
        QCOMPARE(order.last(), QStringLiteral("progress"));
        QCOMPARE(r.recorder.progress(), 100);
        QCOMPARE(r.recorder.decimationTime().toDouble(), 20.0); // raised to the sweep time
        QCOMPARE(r.recorder.channelCenter().toDouble(), 100e6);
        QCOMPARE(r.recorder.channelSpacing().toDouble(), 10e6);
        QCOMPARE(r.recorder.fileSizeLimit().toDouble(), 100.0 * 1024);
        QCOMPARE(r.boxes.requests.size(), 1);
    }
};

QTEST_MAIN(TestSweepRecord)
#include "tst_sweeprecord.moc"
