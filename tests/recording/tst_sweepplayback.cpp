// The player in the analysis mode, on generated recordings whose point 0
// holds the sweep number: where the points go, the settings restored without
// a command, the range, part, interval and resolution, jumps, steps, file
// switching, damaged files and the preset record.

#include "analysis/mode/analysecompanions.h"
#include "analysis/marker/marker.h"
#include "analysis/marker/markerreplies.h"
#include "analysis/mode/analysemode.h"
#include "core/tasks/taskthreadpool.h"
#include "core/widgets/mainwindowwidth.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/file/recordfilewriter.h"
#include "recording/openrecording.h"
#include "recording/playbackparams.h"
#include "recording/sweepplayback.h"
#include "support/presetfieldbytes.h"
#include "support/recordingmessagesink.h"

#include "numberedrecording.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// Used for the live sweep and for the generated recordings alike, so a played sweep fits the trace
// point for point.
constexpr int Points = 11;
// The instrument's reply to the marker level query.
constexpr quint64 markerLevelQuery = 0x1D0B;

// The analysis mode with its player; one live trace, the others blank.
struct Scene
{
    AnalyseMode mode;
    SweepPlayback *player = nullptr;

    // Trace 0 alone is live, in write mode with detector 0, which is the detector the unadjusted
    // recordings play into.
    Scene()
    {
        mode.preset();
        // The player comes from the factory that initTestCase installs and is only borrowed here.
        // Without that factory the cast gives null, which the destructor allows for.
        player = qobject_cast<SweepPlayback *>(mode.sweepPlayback());
        mode.sweep()->setPoints(Points);
        mode.restartTraces();
        live()->setDetector(DetectVariant(0));
        live()->setState(StateTraceVariant::Refresh);
        for (int i = 1; i < mode.traces().size(); ++i)
            mode.trace(i)->setState(StateTraceVariant::Blank);
    }

    // Stopping only asks the loader to end, and the rest of the closing runs through events.
    // Events are therefore processed until the loader is idle, for 5 seconds at most, so that a
    // stuck loader cannot hang the run.
    ~Scene()
    {
        if (!player)
            return;
        player->stopPlayback();
        // The loader ends its task and the player closes the file.
        QElapsedTimer clock;
        clock.start();
        while (player->loader().isLoading() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    Trace *live() const { return mode.trace(0); }
};

// Point 0 changes with the sweep, so point 1 is the mark of a recorded trace: -80 + 1 = -79. A
// trace without data counts as not received.
bool receivedRecordedPoints(Trace *trace)
{
    const QVector<double> *points = trace->dataRef();
    return points && points->size() == Points && points->at(1) == -79.0;
}

} // namespace

class TestSweepPlayback : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole class. The pool is declared after it and so is destroyed before
    // the folder is removed.
    QTemporaryDir m_dir;
    TaskThreadPool m_pool;

    // A file is written once and shared by name, so the same name must stand for the same
    // contents: adjust has no effect on a file that already exists. Tests that damage a file give
    // it a name of its own. The result is the bare name, as startPlayback takes the folder
    // separately, or an empty string if writing failed.
    QString write(const QString &name, qint64 traces,
                  const std::function<void(RecordedTrace &, qint64)> &adjust = {})
    {
        const QString path = m_dir.filePath(name);
        if (!QFile::exists(path) && !NumberedRecording::write(path, traces, Points, adjust))
            return QString();
        return name;
    }

    // Pausing is only a request; the loader counts as held once its task reports Paused. A failed
    // wait returns from this helper alone, and the calling test runs on, already marked as failed.
    void holdLoader(SweepPlayback *player)
    {
        m_pool.pauseTask(&player->loader());
        QTRY_COMPARE(m_pool.taskState(&player->loader()), Task::State::Paused);
    }

private slots:
    // Runs before the first test. The pool and the factory are global and must be in place before
    // a Scene is built, since the analysis mode gets its player through them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PlaybackBlockManage::setTaskPool(&m_pool);
        AnalyseCompanions::install(
            {}, {},
            [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> SweepPlayer * {
                return new SweepPlayback(data, traces, parent);
            });
    }

    // The global pool pointer refers to a member of this object and must not outlive it.
    void cleanupTestCase()
    {
        AnalyseCompanions::install({}, {}, {});
        PlaybackBlockManage::setTaskPool(nullptr);
    }

    void pointsGoToLiveTracesOfTheRecordedDetector_data()
    {
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("detector");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("received");
        // Max hold and average take the points as write does; view and blank do not, nor does a
        // trace of another detector.
        QTest::newRow("same detector, write") << 2 << 2 << int(StateTraceVariant::Refresh) << true;
        QTest::newRow("same detector, max hold")
            << 2 << 2 << int(StateTraceVariant::MaxHold) << true;
        QTest::newRow("same detector, average")
            << 5 << 5 << int(StateTraceVariant::Average) << true;
        QTest::newRow("other detector") << 2 << 0 << int(StateTraceVariant::Refresh) << false;
        QTest::newRow("view") << 2 << 2 << int(StateTraceVariant::View) << false;
        QTest::newRow("blank") << 2 << 2 << int(StateTraceVariant::Blank) << false;
    }

    void pointsGoToLiveTracesOfTheRecordedDetector()
    {
        QFETCH(int, recorded);
        QFETCH(int, detector);
        QFETCH(int, state);
        QFETCH(bool, received);
        // The detector is part of the name because rows with the same detector share one file.
        const QString file =
            write(QStringLiteral("detector%1.db").arg(recorded), 40,
                  [recorded](RecordedTrace &t, qint64) { t.detector = qint8(recorded); });
        Scene scene;
        scene.live()->setDetector(DetectVariant(detector));
        scene.live()->setState(StateTraceVariant::StateType(state));
        QSignalSpy shown(scene.player, &SweepPlayback::progressValueSignal);
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        // Three shown sweeps prove that playback is running. Without them the rows that expect
        // nothing could pass before a sweep had arrived.
        QTRY_VERIFY(shown.count() >= 3);
        QCOMPARE(receivedRecordedPoints(scene.live()), received);
        // Only in write mode does the trace hold the current sweep alone; max hold and average mix
        // several, and point 0 is then no sweep number.
        if (received && state == StateTraceVariant::Refresh)
            QCOMPARE(scene.live()->dataRef()->at(0), double(scene.player->currentSweepNumber()));
    }

    void aTraceOutsideTheRangeIsTakenButNotShown()
    {
        const QString file = write(QStringLiteral("t450.db"), 450);
        Scene scene;
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        scene.player->pause();
        // 800 entries are a full play list. Waiting for it gives the loop below all the sweeps it
        // needs once the loader is held.
        QTRY_COMPARE(scene.player->loader().cache().playListSize(), 800);
        holdLoader(scene.player);
        // The held loader does not restart at the new range start.
        scene.player->setRangeStart(SweepIndexVariant(qlonglong(100)));
        QSignalSpy shown(scene.player, &SweepPlayback::hasTraceData);
        QSignalSpy progress(scene.player, &SweepPlayback::progressValueSignal);
        const int before = scene.player->loader().cache().playListSize();
        // Sweeps 0 to 99 lie before the new range start. Each call takes one of them off the list
        // and answers false; the next call meets sweep 100 and shows it.
        for (int k = 0; k < 100; ++k)
            QVERIFY(!scene.player->showNextTrace());
        QCOMPARE(shown.count(), 0);
        QVERIFY(scene.player->showNextTrace());
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().first().toInt(), 100);
        QCOMPARE(scene.live()->dataRef()->at(0), 100.0);
        QVERIFY(scene.player->loader().cache().playListSize() <= before);
        // The hold is lifted before Scene's destructor waits for the loader to end.
        m_pool.continueTask(&scene.player->loader());
    }

    void settingsAreRestoredWithoutACommand()
    {
        const QString file = write(QStringLiteral("t40.db"), 40);
        Scene scene;
        // These differ from the recorded 1 GHz, 2 GHz and 10 dB, so the comparisons below can only
        // succeed if the recording's values were taken over.
        scene.mode.frequency()->setStart(1.4e9);
        scene.mode.frequency()->setStop(1.6e9);
        scene.mode.ampt()->setAttenuation(30);
        // The spies are made after the settings above, whose own commands must not be counted.
        // Three signals on each of six groups cover the ways a command or a query leaves.
        QList<QSignalSpy *> spies;
        for (SpectrumBase *group : QList<SpectrumBase *>{
                 scene.mode.frequency(), scene.mode.bandwidth(), scene.mode.sweep(),
                 scene.mode.ampt(), scene.live(), scene.player}) {
            spies << new QSignalSpy(group, &SpectrumBase::send)
                  << new QSignalSpy(group, &SpectrumBase::sendSync)
                  << new QSignalSpy(group, &SpectrumBase::query);
        }
        QSignalSpy shown(scene.player, &SweepPlayback::hasTraceData);
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        // A second sweep is awaited so that the restoring between sweeps is covered, not just the
        // one at the start.
        QTRY_VERIFY(shown.count() >= 2);
        QCOMPARE(scene.mode.frequency()->start().toDouble(), 1e9);
        QCOMPARE(scene.mode.frequency()->stop().toDouble(), 2e9);
        QCOMPARE(scene.mode.bandwidth()->rbw().toDouble(), 1e6);
        QCOMPARE(scene.mode.bandwidth()->vbw().toDouble(), 3e5);
        QCOMPARE(scene.mode.sweep()->time().toDouble(), 2e7);
        QCOMPARE(scene.mode.ampt()->attenuation().toInt(), 10);
        for (QSignalSpy *spy : qAsConst(spies))
            QCOMPARE(spy->count(), 0);
        qDeleteAll(spies);
        QVERIFY(playbackActive);
        QVERIFY(!scene.player->currentTraceTimeText().isEmpty());
    }

    void theIntervalStaysWithinItsLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("ns");
        QTest::addColumn<int>("tick");
        // Typed times are held to 5 ms and 3000 s: 1 ms becomes 5e6 ns and 3600 s becomes 3000e9
        // ns. The tick is the same interval in milliseconds, 5e6 / 1e6 = 5.
        QTest::newRow("1 ms") << "1 ms" << 5e6 << 5;
        QTest::newRow("bare number in ms") << "20" << 20e6 << 20;
        QTest::newRow("3600 s") << "3600 s" << 3000e9 << 3000000;
        // Text that is not a time leaves the 50 ms a new player starts with.
        QTest::newRow("not a time") << "soon" << 50e6 << 50;
    }

    void theIntervalStaysWithinItsLimits()
    {
        QFETCH(QString, typed);
        QFETCH(double, ns);
        QFETCH(int, tick);
        Scene scene;
        scene.player->pTimeInputSlot(typed, 0);
        QCOMPARE(scene.player->playbackInterval().toDouble(), ns);
        QCOMPARE(scene.player->tickInterval(), tick);
    }

    void theIntervalStepsAlongOneTwoFive()
    {
        Scene scene;
        // From the initial 50 ms one step up gives 100; two steps down lead back over 50 to 20.
        scene.player->pTimeStepSlot(true);
        QCOMPARE(scene.player->playbackInterval().toDouble(), 100e6);
        scene.player->pTimeStepSlot(false);
        scene.player->pTimeStepSlot(false);
        QCOMPARE(scene.player->playbackInterval().toDouble(), 20e6);
        // The wheel leaves the 1-2-5 steps: three notches down take 0.1 ms each off 20 ms.
        scene.player->pTimeWheelSlot(-3);
        QCOMPARE(scene.player->playbackInterval().toDouble(), 19.7e6);
    }

    void theResolutionComesNearestToTheWindowWidth_data()
    {
        QTest::addColumn<qint64>("traces");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("chosen");
        const QList<int> levels{10, 30, 50, 100, 300};
        // 3000 sweeps at 10 per entry give 300 entries, the nearest to 1000 that the levels offer;
        // 30 per entry would give only 100.
        QTest::newRow("3000 traces") << qint64(3000) << 1000 << 10;
        // 30000 / 30 gives exactly the 1000 entries of the width.
        QTest::newRow("30000 traces") << qint64(30000) << 1000 << 30;
        // 30000 / 300 = 100 is nearest to 90; the next finer level would give 300 entries.
        QTest::newRow("narrow window") << qint64(30000) << 90 << 300;
        // No level leaves more than one entry.
        QTest::newRow("too short") << qint64(10) << 1000 << 0;
    }

    void theResolutionComesNearestToTheWindowWidth()
    {
        QFETCH(qint64, traces);
        QFETCH(int, width);
        QFETCH(int, chosen);
        Scene scene;
        const qint64 savedCount = OpenRecording::TraceCount;
        const int savedWidth = mainWindowWidth;
        OpenRecording::TraceCount = traces;
        mainWindowWidth = width;
        scene.player->setResolutions({10, 30, 50, 100, 300});
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave both globals changed for the tests after it.
        OpenRecording::TraceCount = savedCount;
        mainWindowWidth = savedWidth;
        QCOMPARE(scene.player->resolution(), chosen);
    }

    void openingSetsTheRangeAndThePart()
    {
        const QString file = write(QStringLiteral("t450.db"), 450);
        Scene scene;
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        QCOMPARE(scene.player->rangeStart().toLongLong(), qlonglong(0));
        QCOMPARE(scene.player->rangeStop().toLongLong(), qlonglong(449));
        QCOMPARE(scene.player->partStart().toLongLong(), qlonglong(0));
        // The part begins as sweeps 0 to 89, which is 90 of 450 or a fifth of the recording.
        QCOMPARE(scene.player->partEnd().toLongLong(), qlonglong(89));
        // 450 sweeps have 449 steps between them, here of 10 each.
        QCOMPARE(scene.player->stopTime().toDouble(), 4490.0);
        QVERIFY(scene.player->resolution() != 0);
        QVERIFY(!scene.player->rangeEntries().isEmpty());
        // The range start cannot pass the stop, nor the stop the last sweep.
        scene.player->stopInputSlot(QStringLiteral("5000"));
        QCOMPARE(scene.player->rangeStop().toLongLong(), qlonglong(449));
        scene.player->startInputSlot(QStringLiteral("600"));
        QCOMPARE(scene.player->rangeStart().toLongLong(), qlonglong(449));
    }

    void jumpsLandOnTheLargestAndSmallestEntries()
    {
        // A peak at sweep 333 and a dip over 770..789, wider than the finest level's window.
        const QString file =
            write(QStringLiteral("peaks.db"), 1000, [](RecordedTrace &t, qint64 k) {
                // An entry keeps the highest level of its window, so one low sweep would be hidden
                // by its neighbours. A dip of 20 sweeps fills two whole windows of 10, 770..779
                // and 780..789, and shows up in the entries.
                t.maxLevel = k == 333 ? -10 : k >= 770 && k < 790 ? -95 : -50;
            });
        Scene scene;
        const int width = mainWindowWidth;
        // The width decides the resolution while the file is opened. It is fixed for that moment
        // so that the result does not depend on the real window, then restored.
        mainWindowWidth = 1000;
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        mainWindowWidth = width;
        // The entry names the sweep that holds the peak, not the first sweep of its window, which
        // would be 330.
        QCOMPARE(scene.player->largestEntry().sweepNumber, qint64(333));
        const qint64 dip = scene.player->smallestEntry().sweepNumber;
        // Both windows of the dip have the same level, so either may be found.
        QVERIFY2(dip >= 770 && dip < 790, qPrintable(QString::number(dip)));
        scene.player->toMaximum();
        QVERIFY(scene.player->isPaused());
        // The jump is finished later through events; until then the current sweep is still the old
        // one.
        QTRY_VERIFY(!scene.player->isJumpPending());
        QCOMPARE(scene.player->currentSweepNumber(), qint64(333));
        QVERIFY(scene.player->isPaused());
        QCOMPARE(scene.live()->dataRef()->at(0), 333.0);
        scene.player->toMinimum();
        QTRY_VERIFY(!scene.player->isJumpPending());
        QCOMPARE(scene.player->currentSweepNumber(), dip);
        // Steps go from there, either way.
        QVERIFY(scene.player->stepForward());
        QCOMPARE(scene.player->currentSweepNumber(), dip + 1);
        QVERIFY(scene.player->stepBackward());
        QCOMPARE(scene.player->currentSweepNumber(), dip);
        QVERIFY(scene.player->isPaused());
    }

    void aJumpIntoABlockThatCannotBeReadEndsBehindIt()
    {
        const QString file =
            write(QStringLiteral("peakbroken.db"), 1000,
                  [](RecordedTrace &t, qint64 k) { t.maxLevel = k == 250 ? -10 : -50; });
        // Blocks hold 200 sweeps, so block 1 is sweeps 200 to 399 and contains the peak at 250.
        QVERIFY(NumberedRecording::breakBlock(m_dir.filePath(file), 1));
        Scene scene;
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        // The overview still finds the peak, so its levels do not depend on reading the broken
        // block.
        QCOMPARE(scene.player->largestEntry().sweepNumber, qint64(250));
        scene.player->toMaximum();
        QTRY_VERIFY(!scene.player->isJumpPending());
        // 400 is the first sweep of the next readable block.
        QCOMPARE(scene.player->currentSweepNumber(), qint64(400));
        QVERIFY(scene.player->isPaused());
    }

    // A jump whose sweep is not in hand waits without a nested event loop:
    // the call returns at once, the player looks again on its retry timer,
    // and the user's stop ends the wait.
    void aJumpWaitsForItsSweepWithoutANestedLoop()
    {
        const QString file =
            write(QStringLiteral("peakwait.db"), 1000,
                  [](RecordedTrace &t, qint64 k) { t.maxLevel = k == 250 ? -10 : -50; });
        QVERIFY(NumberedRecording::breakBlock(m_dir.filePath(file), 1));
        Scene scene;
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        // Held so that the loader cannot fill the cache again between the emptying and the jump.
        holdLoader(scene.player);
        // Nothing in hand: the loader is held, the cache empty.
        const PlaybackBlockCache::DroppedTraces dropped = scene.player->loader().cache().resetCache();
        scene.player->toMaximum();
        QVERIFY(scene.player->isJumpPending());

        // The test function runs outside exec(), and qWait only processes events, so the level
        // stays 0 unless the player starts a loop of its own.
        int deepest = QThread::currentThread()->loopLevel();
        QTimer probe;
        probe.setInterval(1);
        connect(&probe, &QTimer::timeout, this,
                [&deepest] { deepest = std::max(deepest, QThread::currentThread()->loopLevel()); });
        probe.start();
        QElapsedTimer call;
        call.start();
        // Sent in place of the held loader; the player then looks for its sweep, does not find it
        // and begins to wait.
        emit scene.player->loader().resetSignal();
        // A call that sat out the wait would take the full JumpWaitMs, so half of it separates the
        // two cases with room for a slow machine.
        QVERIFY2(call.elapsed() < SweepPlayback::JumpWaitMs / 2,
                 qPrintable(QStringLiteral("the jump held the caller %1 ms").arg(call.elapsed())));
        QVERIFY(scene.player->isJumpWaiting());
        // Watches for a nested loop that must not start: the 1 ms probe looks
        // many times in 50 ms while the jump waits; load gives it fewer looks, never a false one.
        QTest::qWait(50);
        QCOMPARE(deepest, 0);
        scene.player->stopPlayback();
        QVERIFY2(!scene.player->isJumpWaiting(), "the stop to end the jump's wait");
    }

    // A recording that ended before its first maximum-level row (the
    // program was killed) still shows its overview: made from its blocks.
    void aKilledRecordingStillHasItsOverview()
    {
        const QString name = QStringLiteral("killed.db");
        {
            // The block scope destroys the writer, unfinished, before the player opens the file.
            RecordFileWriter writer;
            QVERIFY(writer.create(m_dir.filePath(name)));
            for (qint64 k = 0; k < 450; ++k) {
                RecordedTrace t = NumberedRecording::trace(k, Points);
                // The other levels vary from -50 to -56, so the peak at sweep 123 stands alone.
                t.maxLevel = k == 123 ? -10 : -50 - double(k % 7);
                QVERIFY(writer.append(t) != RecordFileWriter::AppendResult::Failed);
            }
            // No finish: the last block and the levels never reach the file.
        }
        Scene scene;
        QVERIFY(scene.player->startPlayback(m_dir.path(), name));
        // Of 450 sweeps two full blocks of 200 were written; the last 50 were still waiting for
        // their block to fill.
        QCOMPARE(OpenRecording::TraceCount, qint64(400));
        QCOMPARE(scene.player->resolution(), 10);
        // 400 sweeps at 10 per entry.
        QCOMPARE(scene.player->rangeEntries().size(), 40);
        QCOMPARE(scene.player->largestEntry().sweepNumber, qint64(123));
        QCOMPARE(scene.player->largestEntry().maxLevel, -10.0);
    }

    void filesSwitchInTheFolder()
    {
        // A folder of its own, because the file list is compared as a whole and the shared folder
        // holds files of other tests.
        QTemporaryDir folder;
        QVERIFY(NumberedRecording::write(folder.filePath("a.db"), 300, Points));
        QVERIFY(NumberedRecording::write(folder.filePath("b.db"), 450, Points));
        QFile bad(folder.filePath("bad.db"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Not a recording, yet it is listed below: the list goes by the file name and not by the
        // contents, while notes.txt is left out.
        bad.write(QByteArray(4096, 'x'));
        bad.close();
        QFile other(folder.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        RecordingMessageSink boxes;

        Scene scene;
        QSignalSpy listed(scene.player, &SweepPlayback::showListWidget);
        scene.player->setPlaybackFolder(folder.path());
        QCOMPARE(listed.count(), 1);
        QStringList files = scene.player->fileList();
        // Sorted here so that the check does not rest on the order in which the folder is listed.
        files.sort();
        QCOMPARE(files, QStringList({"a.db", "b.db", "bad.db"}));

        QVERIFY(scene.player->startPlayback(folder.path(), "a.db"));
        QCOMPARE(OpenRecording::TraceCount, qint64(300));
        // The switch is completed through events, so the state is read only once nothing is
        // pending. The argument names the file to play.
        scene.player->nextFile("b.db");
        QTRY_VERIFY(!scene.player->isFileSwitchPending());
        QVERIFY(scene.player->isPlaying());
        QCOMPARE(scene.player->currentFileName(), QStringLiteral("b.db"));
        QCOMPARE(scene.player->rangeStop().toLongLong(), qlonglong(449));
        QSignalSpy shown(scene.player, &SweepPlayback::hasTraceData);
        QTRY_VERIFY(shown.count() > 0);

        scene.player->previousFile("a.db");
        QTRY_VERIFY(!scene.player->isFileSwitchPending());
        QVERIFY(scene.player->isPlaying());
        QCOMPARE(scene.player->rangeStop().toLongLong(), qlonglong(299));

        // One call covers one message, and an expected message that does not come fails the test.
        // The warning appears twice for one failed opening, hence two calls.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database opened failed!"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database opened failed!"));
        scene.player->switchFile("bad.db");
        QTRY_COMPARE(boxes.requests.size(), 1);
        // The title says "playback status" and the text "playback failed".
        QCOMPARE(boxes.requests[0].title, QStringLiteral("播放状态"));
        QCOMPARE(boxes.requests[0].text, QStringLiteral("播放失败"));
        QVERIFY(!scene.player->isPlaying());
        // A failed switch ends the playback that was running before it and does not go back to
        // a.db.
        QVERIFY(!playbackActive);
        QVERIFY(scene.player->currentFileName().isEmpty());
        QCOMPARE(scene.player->playbackInterval().toDouble(), 50e6);
    }

    void aStoppedPlaybackEnds()
    {
        const QString file = write(QStringLiteral("t40.db"), 40);
        Scene scene;
        QSignalSpy widget(scene.player, &SweepPlayback::showPlaybackWidget);
        QSignalSpy ended(scene.player, &SweepPlayback::end);
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        QVERIFY(playbackActive);
        scene.player->stopPlayback();
        // The global flag falls within the call, while the end signal comes later, once the loader
        // has finished; hence the wait on the next line.
        QVERIFY(!playbackActive);
        QTRY_COMPARE(ended.count(), 1);
        // Once for showing the playback controls at the start and once for the stop.
        QCOMPARE(widget.count(), 2);
        QVERIFY(scene.player->currentFileName().isEmpty());
        QCOMPARE(OpenRecording::TraceCount, qint64(0));
        QCOMPARE(scene.player->currentTraceTimeText(), QString());
    }

    // A paused playback whose loader holds the next block takes no loading
    // step during a held second; played on, it uses the block up and the
    // loader wakes to read the next one.
    void aPausedLoaderSleepsUntilItsBlockIsTaken()
    {
        const QString file = write(QStringLiteral("t450.db"), 450);
        Scene scene;
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        scene.player->pause();
        PlaybackBlockManage &loader = scene.player->loader();
        QTRY_COMPARE(loader.cache().playListSize(), 800);
        QVERIFY2(QTest::qWaitFor([&] { return !loader.cache().isPrefetchEmpty(); }, 5000),
                 "the loader never held a block beyond the full play list");
        // The step that read the block may still be on its way to sleep.
        const quint64 before = loader.stepCount();
        // Watches for loading steps that must not come during a held second;
        // a busy machine can only delay a stray step, never make one.
        QTest::qWait(1000);
        // Also the mark for the second half: the loader must step beyond this count after playing
        // resumes.
        const quint64 steps = loader.stepCount();
        QVERIFY2(
            steps <= before + 1,
            qPrintable(QStringLiteral("%1 loading steps in a held second").arg(steps - before)));

        // The play list is taken half through before the prefetch is drawn on.
        scene.player->setPlaybackInterval(1e6);
        scene.player->resume();
        QVERIFY2(QTest::qWaitFor([&] { return loader.stepCount() > steps; }, 10000),
                 "the loader slept on after playing had used its block up");
    }

    // The instrument keeps measuring the live signal while a recording
    // plays: its polled marker level is not what the played trace shows.
    void aMarkerOnAPlayedTraceReadsThePlayedLevel_data()
    {
        QTest::addColumn<bool>("polledBeforePlaying");
        // A level polled earlier has already given the marker an offset against its trace, and
        // that offset must not be added to the played level either.
        QTest::newRow("polled only while playing") << false;
        QTest::newRow("polled before, and while playing") << true;
    }

    void aMarkerOnAPlayedTraceReadsThePlayedLevel()
    {
        QFETCH(bool, polledBeforePlaying);
        const QString file = write(QStringLiteral("t40.db"), 40);
        Scene scene;
        Marker *marker = scene.mode.markers().at(0);
        marker->setState(Marker::NORMal);
        // Marker 1, with the flag that tells a polled reply from other values for the channel.
        const quint16 polledFirstMarker = 1 | MarkerReplies::polledChannelFlag;
        if (polledBeforePlaying) {
            scene.mode.applyDeviceValue(markerLevelQuery, QStringLiteral("-3.5"),
                                        polledFirstMarker);
            QVERIFY(marker->point()->hasOffset());
        }
        QSignalSpy shown(scene.player, &SweepPlayback::hasTraceData);
        QVERIFY(scene.player->startPlayback(m_dir.path(), file));
        // The marker can only read a played level once a recorded sweep is in the trace.
        QVERIFY2(shown.wait(5000), "no played sweep was put into the traces");
        // The live level of -3.5 arrives during playback; it is so far from the expected -75 that
        // the two cannot be mistaken.
        scene.mode.applyDeviceValue(markerLevelQuery, QStringLiteral("-3.5"), polledFirstMarker);
        // The recording spans 1 .. 2 GHz in 11 points, point j at -80 + j dBm:
        // 1.5 GHz is point 5, at -75 dBm. The plot shows 0 .. -100 dBm.
        marker->setFreq(1.5e9);
        const QRect plot(0, 0, 101, 101);
        QImage image(plot.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        scene.live()->paint(&painter, scene.live()->dataRef(), plot, 0.0);
        QCOMPARE(marker->point()->frequency(), 1.5e9);
        // The trace rises 1 dB over ten pixels there; the marker may stand
        // half a pixel off the point.
        const double level = marker->point()->amplitude().toDouble();
        // Half a pixel is 0.05 dB at this slope, so 0.1 dB leaves twice the room needed.
        QVERIFY2(std::abs(level + 75.0) <= 0.1,
                 qPrintable(QStringLiteral("the marker reads %1 dBm").arg(level)));
    }

    void aRecordingWithoutBlocksDoesNotPlay()
    {
        const QString file = write(QStringLiteral("noinfo.db"), 450);
        // The file is changed for good, so it has a name that no other test uses.
        QVERIFY(NumberedRecording::emptyInfoRow(m_dir.filePath(file)));
        Scene scene;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database opened failed!"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database opened failed!"));
        // startPlayback reports the failure by its result, unlike switchFile, where it shows up
        // later.
        QVERIFY(!scene.player->startPlayback(m_dir.path(), file));
        QVERIFY(!scene.player->isPlaying());
        QVERIFY(!playbackActive);
    }

    void theInterfaceLockFollowsPlaying()
    {
        Scene scene;
        QSignalSpy widget(scene.player, &SweepPlayback::showPlaybackWidget);
        QSignalSpy state(scene.player, &SweepPlayback::showStateSignal);
        scene.player->setPlaybackActive(true);
        QVERIFY(scene.player->isPlaying());
        QVERIFY(playbackActive);
        // Switched off again within the test, as the flag is global and would stay set for the
        // tests that follow.
        scene.player->setPlaybackActive(false);
        QVERIFY(!playbackActive);
        QCOMPARE(widget.count(), 2);
        // The state is announced once over the pair of calls, the widget signal at both.
        QCOMPARE(state.count(), 1);
    }

    void thePresetRecordHasItsFixedBytes()
    {
        Scene scene;
        PlaybackParams params;
        params.interval = 2e7;
        params.folder = QStringLiteral("records");
        scene.player->loadParam(params);
        char part[432];
        // The filler makes bytes that saveParam leaves alone visible: the three between the switch
        // and the capacity, and the tail after the folder.
        std::memset(part, 0xAA, sizeof part);
        scene.player->saveParam(part);
        QByteArray expected = QByteArray::fromHex("00000000d0127341"   // 2e7 ns
                                                  "00aaaaaa"           // not partial
                                                  "2c010000"           // buffer of 300
                                                  "7265636f72647300"); // "records"
        // The folder field is always 300 bytes long; the name and its closing zero take 8, and
        // zeros fill the rest.
        expected += QByteArray(300 - 8, '\0');
        // 8 bytes of interval, 4 for the switch and its gap, 4 of capacity and 300 of folder make
        // 316; the rest of the 432 is not touched.
        expected += QByteArray(432 - 316, char(0xAA));
        QCOMPARE(QByteArray(part, sizeof part).toHex(), expected.toHex());
        QCOMPARE(PlaybackParams::read(part).folder, QStringLiteral("records"));
    }

    void aPresetFolderLeadingElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("taken");
        QTest::newRow("relative") << "records/2024" << true;
        QTest::newRow("parent") << "../../etc" << false;
        QTest::newRow("absolute, missing") << "/nowhere/records" << false;
    }

    void aPresetFolderLeadingElsewhereIsRefused()
    {
        QFETCH(QString, folder);
        QFETCH(bool, taken);
        Scene scene;
        const QString before = scene.player->playbackFolder();
        PlaybackParams params;
        params.interval = 1e8;
        params.folder = folder;
        if (!taken)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("Playback folder of the preset refused"));
        scene.player->loadParam(params);
        // A refused folder leaves the previous one in force, but the interval of the same preset
        // is still taken, as the next check shows.
        QCOMPARE(scene.player->playbackFolder(), taken ? folder : before);
        QCOMPARE(scene.player->playbackInterval().toDouble(), 1e8);
    }

    void presetPartIsJudged_data()
    {
        QTest::addColumn<int>("at"); // -1: the whole part
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field"); // empty: the part is taken
        const auto number = presetDoubleBytes;
        using P = PlaybackParams;
        QTest::newRow("as saved") << 0 << QByteArray() << QString();
        // Eight bytes of 0xFF read as a NaN, so the interval, the first field in the part, is the
        // one named.
        QTest::newRow("all 0xFF") << -1 << QByteArray() << "playback interval";
        QTest::newRow("interval NaN") << P::Interval << number(std::nan("")) << "playback interval";
        QTest::newRow("interval 0") << P::Interval << number(0) << "playback interval";
        // Far above the 3000e9 ns that typed intervals are held to.
        QTest::newRow("interval 1e20 ns") << P::Interval << number(1e20) << "playback interval";
        // Any byte but 0 is a switch on, as older writers left it.
        QTest::newRow("partial 2") << P::PartialPlayback << QByteArray(1, '\x02') << QString();
        QTest::newRow("folder capacity 0") << P::Folder << QByteArray(4, '\0') << "playback folder";
        // The text begins 4 bytes into the field, behind the capacity. With all 300 bytes set
        // there is no closing zero, and reading it as a string would run past the buffer.
        QTest::newRow("folder without its zero")
            << P::Folder + 4 << QByteArray(300, 'x') << "playback folder";
    }

    // The player's part is judged before anything of a preset is restored,
    // naming the first field out of its range.
    void presetPartIsJudged()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);
        Scene scene;
        PlaybackParams params;
        params.interval = 2e7;
        params.partialPlayback = true;
        params.folder = QStringLiteral("records");
        scene.player->loadParam(params);
        QByteArray part(432, '\0');
        // A complete valid part is saved first and one field is then overwritten, so a fault can
        // only come from that field.
        scene.player->saveParam(part.data());
        if (at < 0)
            part.fill('\xFF');
        else
            part.replace(at, bytes.size(), bytes);
        // An empty text means that the part can be taken; otherwise it is the name of the field.
        const QString fault = scene.player->presetFault(part.constData());
        if (field.isEmpty())
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        else
            QCOMPARE(fault, field);
    }
};

QTEST_MAIN(TestSweepPlayback)
#include "tst_sweepplayback.moc"
