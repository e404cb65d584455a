// The player's loader on generated recordings whose point 0 holds the sweep
// number: restarts, the play list's capacity and wrapping, direction changes,
// the trace window, damaged files, and the worker running on the task pool
// while the GUI thread edits the range and takes traces.

#include "core/values/sweepindexvariant.h"
#include "recording/openrecording.h"
#include "recording/playbackblockcache.h"
#include "recording/playbackblockmanage.h"

#include "numberedrecording.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

using TracePtr = PlaybackBlockCache::TracePtr;

// One loader over one file, stepped by the test (run called directly) or
// running as its task on the pool.
struct Loader
{
    // Declared before manage, which is constructed from both bounds: they exist before it and are
    // destroyed after it.
    std::atomic<qint64> start{0};
    std::atomic<qint64> stop{0};
    PlaybackBlockManage manage{start, stop};
    bool onPool = false;

    explicit Loader(bool pool = false) : onPool(pool) {}

    // Ends the task before the members go away. The spy is connected before stopLoading(), so a
    // worker that finishes at once is not missed.
    ~Loader()
    {
        if (manage.isLoading()) {
            QSignalSpy finished(&manage, &PlaybackBlockManage::finished);
            manage.stopLoading();
            finished.wait(5000);
        }
        // Also puts the process-wide trace count back to 0, so the next test's loader does not
        // start from this file's numbers.
        manage.closeRecording();
    }

    PlaybackBlockCache &cache() { return manage.cache(); }

    // Two separate stores: a worker running at that moment can see the new start together with the
    // old stop.
    void setRange(qint64 first, qint64 last)
    {
        start = first;
        stop = last;
    }

    // The range is in place before the file is opened. The resolutions are dropped; a test that
    // needs them calls openRecording() itself.
    bool open(const QString &path, qint64 first, qint64 last)
    {
        QList<int> resolutions;
        setRange(first, last);
        return manage.openRecording(path, resolutions);
    }

    // Does nothing in direct mode, where until() makes the steps. A test can thus run the same
    // lines for both modes.
    void go()
    {
        if (onPool)
            manage.startLoading();
    }

    // Steps (directly) or waits (on the pool) until done, at most 5 s.
    bool until(const std::function<bool()> &done)
    {
        // qWaitFor keeps the event loop of the test's thread turning while the worker fills the
        // cache.
        if (onPool)
            return QTest::qWaitFor(done, 5000);
        QElapsedTimer clock;
        clock.start();
        // The condition is asked before each step, so one that already holds runs no step at all.
        // Tests that count steps or look at the state after a single one rely on this.
        while (!done()) {
            if (clock.elapsed() > 5000)
                return false;
            manage.run();
        }
        return true;
    }

    // The next trace's sweep number, or -1 when the play list is empty; no recorded sweep is
    // negative, so the two cannot be mixed up.
    qint64 take()
    {
        TracePtr trace;
        return cache().takeNext(trace) ? trace->index : -1;
    }
};

} // namespace

// Each test builds its own Loader, one at a time, because OpenRecording and SweepIndexVariant keep
// the open file's numbers in static members. The two files made in initTestCase are shared and
// stay unchanged afterwards; a test that damages a file writes one of its own.
class TestPlaybackBlockManage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file1000; // 1000 traces, 5 blocks
    QString m_broken;   // 1000 traces, block 1 unreadable

    // The rows of tests that run the same body in both modes: stepped directly, where the state
    // after a step is exact, and on the pool, where the worker may already be further on.
    static void addModes() { QTest::addColumn<bool>("onPool"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file1000 = m_dir.filePath("numbered.db");
        QVERIFY(NumberedRecording::write(m_file1000, 1000));
        m_broken = m_dir.filePath("broken.db");
        QVERIFY(NumberedRecording::write(m_broken, 1000));
        // With 200 traces to a block, block 1 holds sweeps 200 to 399; these are the ones missing
        // from playback of this file.
        QVERIFY(NumberedRecording::breakBlock(m_broken, 1));
    }

    void opensTheInformationRow()
    {
        Loader loader;
        QList<int> resolutions;
        QVERIFY(loader.manage.openRecording(m_file1000, resolutions));
        // 1000 traces fill five blocks of 200 exactly, so the end block is as large as the others.
        QCOMPARE(OpenRecording::TraceCount, qint64(1000));
        QCOMPARE(int(OpenRecording::OneBlockSize), 200);
        QCOMPARE(int(OpenRecording::EndBlockSize), 200);
        QCOMPARE(int(SweepIndexVariant::OneBlockSize), 200);
        QVERIFY(!resolutions.isEmpty());
        QVERIFY(std::is_sorted(resolutions.cbegin(), resolutions.cend()));
        // The generator gives trace k the time offset 10 * k, hence 4500 for sweep 450.
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(450))), qint64(4500));
        QList<MaxAmptEntry> entries;
        QVERIFY(loader.manage.loadLevel(resolutions.first(), entries));
        // Strictly ascending: a sweep number must not appear twice within a level.
        for (int i = 1; i < entries.size(); ++i)
            QVERIFY(entries[i - 1].sweepNumber < entries[i].sweepNumber);
        // Closing clears the trace count, and a time offset asked for without an open file is 0
        // rather than the value read before.
        loader.manage.closeRecording();
        QCOMPARE(OpenRecording::TraceCount, qint64(0));
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(450))), qint64(0));
    }

    void aBlocksTimeOffsetsAreReadOnceWhileTheFileIsOpen()
    {
        // A file of its own, since block 2 is broken below while the loader has it open.
        const QString path = m_dir.filePath("offsets.db");
        QVERIFY(NumberedRecording::write(path, 1000));
        Loader loader;
        QList<int> resolutions;
        QVERIFY(loader.manage.openRecording(path, resolutions));
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(450))), qint64(4500));
        // Sweeps 400 to 599 are in block 2. Its offsets were fetched for sweep 450, so breaking it
        // now shows whether sweep 451 is answered from memory or from the file.
        QVERIFY(NumberedRecording::breakBlock(path, 2));
        // Block 2 is not read again for another of its sweeps.
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(451))), qint64(4510));
        // Sweep 650 is in block 3, not asked for so far and still intact: the file itself remains
        // readable.
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(650))), qint64(6500));
        // Opened again, the file is read afresh.
        QVERIFY(loader.manage.openRecording(path, resolutions));
        // Has to be announced before the call that warns; Qt Test fails the test if an announced
        // message does not come. The unreadable block then gives the offset 0.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Trace block 2 cannot be read"));
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(451))), qint64(0));
    }

    void restartLoadsTheBlockOfTheTarget_data()
    {
        addModes();
        QTest::newRow("direct") << false;
        QTest::newRow("pool") << true;
    }

    void restartLoadsTheBlockOfTheTarget()
    {
        QFETCH(bool, onPool);
        Loader loader(onPool);
        QVERIFY(loader.open(m_file1000, 0, 999));
        // Connected before the restart is requested, so that the single reset it causes is counted
        // even if the worker is quick.
        QSignalSpy reset(&loader.manage, &PlaybackBlockManage::resetSignal);
        loader.manage.requestRestart(450);
        loader.go();
        QVERIFY(loader.until([&] { return loader.cache().playListSize() > 0; }));
        QCOMPARE(reset.count(), 1);
        const QList<qint64> sweeps = loader.cache().playListSweeps();
        // Only direct mode has an exact size here. Block 2 holds 400 to 599, and without the 50
        // sweeps before 450 there are 150 left; on the pool more blocks may have followed.
        if (!onPool) {
            // One step: block 2 read, its sweeps before 450 dropped.
            QCOMPARE(sweeps.size(), 150);
            QCOMPARE(loader.cache().loadBlockNumber(), qint64(3));
        }
        // The modulo is for the pool: with up to 800 sweeps from 450 on, the list can run past 999
        // and go on at 0.
        for (int i = 0; i < sweeps.size(); ++i)
            QCOMPARE(sweeps[i], qint64((450 + i) % 1000));
        TracePtr first;
        QVERIFY(loader.cache().takeNext(first));
        QCOMPARE(first->index, qint64(450));
        // 450 / 200 = 2: the trace knows the block it came from.
        QCOMPARE(first->blockId, qint64(2));
        QCOMPARE(first->points[0], 450.0f);
    }

    // A seek that waits for its sweep: read at once when the worker is
    // between steps, otherwise left to the worker. Either way the target
    // comes first, and a block that cannot be read is passed over.
    void restartNowLandsOnItsTarget_data()
    {
        QTest::addColumn<bool>("onPool");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("first");
        QTest::newRow("worker between steps") << true << false << qint64(450) << qint64(450);
        QTest::newRow("loader not running") << false << false << qint64(450) << qint64(450);
        // Sweep 250 lies in the broken block 1 (200 to 399), so the first sweep that can be played
        // is 400, the start of block 2.
        QTest::newRow("unreadable block") << true << true << qint64(250) << qint64(400);
    }

    void restartNowLandsOnItsTarget()
    {
        QFETCH(bool, onPool);
        QFETCH(bool, broken);
        QFETCH(qint64, target);
        QFETCH(qint64, first);
        Loader loader(onPool);
        QVERIFY(loader.open(broken ? m_broken : m_file1000, 0, 999));
        // Every time offset known, so that the worker's steps between loads are short.
        for (qint64 block = 0; block < 5; ++block)
            loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(block * 200)));
        // Counts the resets of both threads, and so tells when a seek has been carried out,
        // whoever did it.
        QSignalSpy reset(&loader.manage, &PlaybackBlockManage::resetSignal);
        // Restarts done on this thread, inside restartNow; the worker's come from its own.
        std::atomic<int> resetsHere{0};
        // The direct connection is what makes this count right: the lambda runs in the thread that
        // emits, so currentThread() tells who did the restart. A queued one would run the worker's
        // resets on this thread and count them here. The counter is atomic because the lambda can
        // be called from either thread.
        QObject::connect(
            &loader.manage, &PlaybackBlockManage::resetSignal, &loader.manage,
            [&resetsHere, self = QThread::currentThread()] {
                if (QThread::currentThread() == self)
                    ++resetsHere;
            },
            Qt::DirectConnection);
        loader.manage.requestRestart(0);
        loader.go();
        // A worker caught in a step leaves the read to itself: of a few
        // seeks, at least one finds it between steps.
        bool landedAtOnce = false;
        for (int attempt = 0; attempt < 10 && !landedAtOnce; ++attempt) {
            // A full play list and a prefetched block leave the worker nothing to load, which is
            // when it is most likely to be found between steps.
            QVERIFY(loader.until([&] {
                return loader.cache().playListSize() == loader.cache().capacity() &&
                       !loader.cache().isPrefetchEmpty();
            }));
            // Both counts are taken before the seek, so that resets of earlier attempts do not
            // pass for this one.
            const int before = reset.count();
            const int beforeHere = resetsHere.load();
            loader.manage.restartNow(target);
            landedAtOnce = onPool && resetsHere.load() > beforeHere;
            // When the read was done here, the target must head the list as soon as restartNow()
            // returns, with no waiting.
            if (landedAtOnce)
                QCOMPARE(loader.cache().playListSweeps().value(0, -1), target);
            // The reset is awaited before the list is looked at: the sweeps from before the seek
            // would otherwise satisfy the size check, and take() would return one of them.
            QVERIFY(loader.until([&] { return reset.count() > before; }));
            QVERIFY(loader.until([&] { return loader.cache().playListSize() > 0; }));
            QCOMPARE(loader.take(), first);
            // Without a worker there is no race to win, so one attempt is enough.
            if (!onPool)
                break;
        }
        // An unreadable target block is never landed on at once: in that row all ten seeks are
        // left to the worker, and each must still reach sweep 400.
        QCOMPARE(landedAtOnce, onPool && !broken);
    }

    void capacityFollowsTheRange_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("stop");
        QTest::addColumn<int>("capacity");
        // Both ends belong to the range: 0 to 149 is 150 sweeps. The capacity is twice the number
        // of sweeps, which counts as 400 at most: 900 sweeps give 800 too. A start behind the stop
        // gives 0.
        QTest::newRow("150 sweeps") << qint64(0) << qint64(149) << 300;
        QTest::newRow("one sweep") << qint64(7) << qint64(7) << 2;
        QTest::newRow("400 sweeps") << qint64(0) << qint64(399) << 800;
        QTest::newRow("more") << qint64(100) << qint64(999) << 800;
        QTest::newRow("crossed") << qint64(9) << qint64(3) << 0;
    }

    void capacityFollowsTheRange()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, stop);
        QFETCH(int, capacity);
        // No file is opened: the capacity comes from the two bounds alone.
        Loader loader;
        loader.setRange(start, stop);
        QCOMPARE(loader.cache().capacity(), capacity);
    }

    void aSmallRangeLoopsInThePlayList_data()
    {
        addModes();
        QTest::newRow("direct") << false;
        QTest::newRow("pool") << true;
    }

    void aSmallRangeLoopsInThePlayList()
    {
        QFETCH(bool, onPool);
        Loader loader(onPool);
        QVERIFY(loader.open(m_file1000, 0, 149));
        loader.manage.requestRestart(0);
        loader.go();
        // 150 sweeps in the range give a capacity of 300, so the filled list holds the whole loop
        // twice.
        QVERIFY2(loader.until([&] { return loader.cache().playListSize() == 300; }),
                 qPrintable(QStringLiteral("the play list held %1 sweeps, 300 expected")
                                .arg(loader.cache().playListSize())));
        const QList<qint64> sweeps = loader.cache().playListSweeps();
        for (int i = 0; i < 300; ++i)
            QCOMPARE(sweeps[i], qint64(i % 150));
        // 320 takes are more than the 300 sweeps of the first filling, so the last 20 were
        // certainly added while the list was being emptied. The wait before each take also checks
        // that the list is topped up to its capacity again.
        for (int k = 0; k < 320; ++k) {
            QVERIFY2(loader.until([&] { return loader.cache().playListSize() == 300; }),
                     qPrintable(QStringLiteral("the play list held %1 sweeps, 300 expected")
                                    .arg(loader.cache().playListSize())));
            QCOMPARE(loader.take(), qint64(k % 150));
        }
    }

    void playbackWrapsAtTheRangeEnds_data()
    {
        QTest::addColumn<bool>("onPool");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QList<qint64>>("expected");
        // The range is 100 to 299: forward, the stop itself is played before the start follows.
        const QList<qint64> forward{295, 296, 297, 298, 299, 100, 101, 102};
        // Backward playback goes on at the sweep before the range stop.
        const QList<qint64> backward{104, 103, 102, 101, 100, 298, 297, 296};
        for (bool pool : {false, true}) {
            const char *mode = pool ? "pool" : "direct";
            QTest::addRow("forward, %s", mode)
                << pool << int(PlaybackBlockCache::Forward) << qint64(295) << forward;
            QTest::addRow("backward, %s", mode)
                << pool << int(PlaybackBlockCache::Backward) << qint64(104) << backward;
        }
    }

    void playbackWrapsAtTheRangeEnds()
    {
        QFETCH(bool, onPool);
        QFETCH(int, direction);
        QFETCH(qint64, from);
        QFETCH(QList<qint64>, expected);
        Loader loader(onPool);
        QVERIFY(loader.open(m_file1000, 100, 299));
        // The position is set before the direction. With nothing in the play list yet, turning to
        // Backward keeps it, and 104 is the first sweep taken.
        loader.cache().setLoadPosition(from);
        loader.cache().setDirection(direction);
        loader.go();
        // All eight sweeps are in the list before the first is taken, so take() cannot return -1
        // here for want of loading.
        QVERIFY(loader.until([&] { return loader.cache().playListSize() >= expected.size(); }));
        QList<qint64> taken;
        for (int i = 0; i < expected.size(); ++i)
            taken << loader.take();
        QCOMPARE(taken, expected);
    }

    void aDirectionChangeDropsThePrefetchedBlock()
    {
        Loader loader;
        QList<int> resolutions;
        QVERIFY(loader.manage.openRecording(m_file1000, resolutions));
        // 700 traces: sweeps 0..349 twice; the second read of block 1 fills
        // the list at 349 and keeps 350..399 prefetched.
        loader.setRange(0, 349);
        QVERIFY2(loader.until([&] { return loader.cache().playListSize() == 700; }),
                 qPrintable(QStringLiteral("the play list held %1 sweeps, 700 expected")
                                .arg(loader.cache().playListSize())));
        QVERIFY(!loader.cache().isPrefetchEmpty());
        QCOMPARE(loader.cache().playListSweeps().last(), qint64(349));

        loader.cache().setDirection(PlaybackBlockCache::Backward);
        // No step was run in between: setDirection() itself drops the block, whose sweeps 350 to
        // 399 were fetched for going forward.
        QVERIFY(loader.cache().isPrefetchEmpty());
        QCOMPARE(loader.cache().direction(), int(PlaybackBlockCache::Backward));
        // Sweep 0 is the list's first; backward the sweep before the range stop comes next.
        QCOMPARE(loader.cache().loadPosition(), qint64(348));
        // 348 / 200 = 1, the very block just dropped; it has to be read again for the other
        // direction.
        QCOMPARE(loader.cache().loadBlockNumber(), qint64(1));
        // One step is enough to have a block in hand again.
        loader.manage.run();
        QVERIFY(!loader.cache().isPrefetchEmpty());
    }

    void traceWindowAroundTheCurrentTrace_data()
    {
        QTest::addColumn<bool>("onPool");
        QTest::addColumn<qint64>("restart");
        QTest::addColumn<int>("takes");
        // count is the window size asked for, first and last are the sweeps it should span, and
        // index is the place of the current trace in it. The current trace is the last one taken:
        // restart + takes - 1.
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("index");
        for (bool pool : {false, true}) {
            const char *mode = pool ? "pool" : "direct";
            // 200 on each side of sweep 400.
            QTest::addRow("middle, %s", mode)
                << pool << qint64(0) << 401 << 401 << qint64(200) << qint64(600) << 200;
            // Sweep 0 is never taken.
            QTest::addRow("recording start, %s", mode)
                << pool << qint64(0) << 6 << 401 << qint64(1) << qint64(205) << 4;
            // Nor the recording's last sweep.
            QTest::addRow("recording end, %s", mode)
                << pool << qint64(990) << 6 << 401 << qint64(990) << qint64(998) << 5;
            // An even count has no middle: around sweep 10 there is one sweep before and two
            // after.
            QTest::addRow("even count, %s", mode)
                << pool << qint64(0) << 11 << 4 << qint64(9) << qint64(12) << 1;
            QTest::addRow("one, %s", mode)
                << pool << qint64(0) << 11 << 1 << qint64(10) << qint64(10) << 0;
        }
    }

    void traceWindowAroundTheCurrentTrace()
    {
        QFETCH(bool, onPool);
        QFETCH(qint64, restart);
        QFETCH(int, takes);
        QFETCH(int, count);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(int, index);
        Loader loader(onPool);
        QVERIFY(loader.open(m_file1000, 0, 999));
        loader.manage.requestRestart(restart);
        loader.go();
        for (int i = 0; i < takes; ++i) {
            // The list is filled up before every take, so that after the last one it still holds
            // the sweeps the window needs on the far side.
            QVERIFY2(loader.until([&] { return loader.cache().playListSize() == 800; }),
                     qPrintable(QStringLiteral("the play list held %1 sweeps, 800 expected")
                                    .arg(loader.cache().playListSize())));
            // The modulo covers a restart near the end of the recording, where the takes could
            // pass sweep 999.
            QCOMPARE(loader.take(), (restart + i) % 1000);
        }
        QList<TracePtr> window;
        // The third argument is the recording's last sweep, 999 here.
        QCOMPARE(loader.cache().traceWindow(window, count, OpenRecording::TraceCount - 1), index);
        QCOMPARE(window.first()->index, first);
        QCOMPARE(window.last()->index, last);
        // Size and neighbours together prove that the window has neither gaps nor repeated sweeps.
        QCOMPARE(window.size(), int(last - first + 1));
        for (int i = 1; i < window.size(); ++i)
            QCOMPARE(window[i]->index, window[i - 1]->index + 1);
    }

    // Nothing was taken, so there is no trace to centre on: the index is -1 and the list stays
    // empty.
    void noTraceWindowWithoutACurrentTrace()
    {
        Loader loader;
        loader.setRange(0, 999);
        QList<TracePtr> window;
        QCOMPARE(loader.cache().traceWindow(window, 401, 999), -1);
        QVERIFY(window.isEmpty());
    }

    // Damaged files.

    void aFileWithoutBlocksInItsInformationRowIsRefused()
    {
        const QString path = m_dir.filePath("noinfo.db");
        QVERIFY(NumberedRecording::write(path, 450));
        // Only the counts in the information row become 0; the trace blocks stay in the file. The
        // refusal thus rests on that row.
        QVERIFY(NumberedRecording::emptyInfoRow(path));
        Loader loader;
        QList<int> resolutions;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Database opened failed!"));
        QVERIFY(!loader.manage.openRecording(path, resolutions));
        // A refused file leaves nothing half open: no recording, no resolutions and no trace
        // count.
        QVERIFY(!loader.manage.isOpen());
        QVERIFY(resolutions.isEmpty());
        QCOMPARE(OpenRecording::TraceCount, qint64(0));
    }

    void playbackGoesOnPastABlockThatCannotBeRead_data()
    {
        addModes();
        QTest::newRow("direct") << false;
        QTest::newRow("pool") << true;
    }

    void playbackGoesOnPastABlockThatCannotBeRead()
    {
        QFETCH(bool, onPool);
        Loader loader(onPool);
        QVERIFY(loader.open(m_broken, 0, 999));
        // Announced in direct mode only, where the warnings come from the test's own thread while
        // it makes the steps.
        if (!onPool) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Trace block 1 cannot be read"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getTraceData"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("block 1 .* skipped"));
        }
        loader.manage.requestRestart(0);
        loader.go();
        // 300 sweeps are more than block 0 holds, so the list can only get this long by going past
        // block 1.
        QVERIFY(loader.until([&] { return loader.cache().playListSize() >= 300; }));
        for (qint64 expected = 0; expected < 300; ++expected) {
            QVERIFY(loader.until([&] { return loader.cache().playListSize() >= 300; }));
            // Sweeps 0 to 199 come unchanged; from the 200th take on, the number is 200 higher, so
            // 200 becomes 400.
            QCOMPARE(loader.take(), expected < 200 ? expected : expected + 200);
        }
        // Passed over, not asked for again: the loop comes back to it.
        loader.setRange(150, 250);
        loader.manage.requestRestart(150);
        // The first sweep tells the new list from the old one. 60 sweeps reach past the 50
        // readable ones of this range, into its second round.
        QVERIFY(loader.until([&] {
            const QList<qint64> sweeps = loader.cache().playListSweeps();
            return sweeps.size() >= 60 && sweeps.first() == 150;
        }));
        const QList<qint64> sweeps = loader.cache().playListSweeps();
        // Of 150 to 250 only 150 to 199 can be read. These are entries 0 to 49, and entry 50 is
        // the start of the loop again.
        QCOMPARE(sweeps[49], qint64(199));
        QCOMPARE(sweeps[50], qint64(150));
    }

    // A paused playback's loader, with its play list and the next block in
    // hand, reads nothing more of the file: a damaged block further on is
    // not even come across while nothing is taken.
    void aPausedLoaderReadsNoFurtherBlock()
    {
        // Ten blocks are more than the play list's 800 sweeps and the prefetched block need, so
        // some of the file remains unread.
        const QString path = m_dir.filePath("paused.db");
        QVERIFY(NumberedRecording::write(path, 2000)); // 10 blocks
        Loader loader;
        QVERIFY(loader.open(path, 0, 1999));
        loader.manage.requestRestart(0);
        QVERIFY(loader.until([&] { return !loader.cache().isPrefetchEmpty(); }));
        const qint64 next = loader.cache().loadBlockNumber();
        // Block 9 must still lie ahead. Had it been loaded already, breaking it would prove
        // nothing.
        QVERIFY2(next < 9, qPrintable(QStringLiteral("block %1 to load next").arg(next)));
        QVERIFY(NumberedRecording::breakBlock(path, 9));
        QSignalSpy skipped(&loader.manage, &PlaybackBlockManage::blockSkipped);
        // Both counters are kept: a step could decode the block in hand again without reading the
        // file, and a check of the reads alone would not show it.
        const qint64 readsBefore = loader.manage.blocksRead();
        const qint64 decodesBefore = loader.manage.blocksDecoded();
        // As many idle steps as there are blocks left, and more.
        for (int step = 0; step < 12; ++step)
            loader.manage.run();
        // The block number is for the failure message; -1 stands for no skipped block, as first()
        // needs a list that is not empty.
        const qint64 read = skipped.isEmpty() ? -1 : skipped.first().first().toLongLong();
        QVERIFY2(skipped.isEmpty(),
                 qPrintable(QStringLiteral("block %1 was read while paused").arg(read)));
        QCOMPARE(loader.cache().loadBlockNumber(), next);
        // Not even the block in hand is read or decoded again.
        QVERIFY2(loader.manage.blocksRead() == readsBefore &&
                     loader.manage.blocksDecoded() == decodesBefore,
                 qPrintable(QStringLiteral("12 idle steps read %1 block(s) and decoded %2")
                                .arg(loader.manage.blocksRead() - readsBefore)
                                .arg(loader.manage.blocksDecoded() - decodesBefore)));
    }

    // Concurrency: the worker on the pool while the GUI thread edits.

    void rangeEditsWhileTheWorkerLoads()
    {
        Loader loader(true);
        QVERIFY(loader.open(m_file1000, 0, 999));
        loader.manage.requestRestart(0);
        loader.go();
        QElapsedTimer clock;
        clock.start();
        int shown = 0;
        for (int i = 0; clock.elapsed() < 600; ++i) {
            // Starts run from 0 to 899, and the stop lies 1 to 98 sweeps higher, so it never
            // passes 997. For i = 5 the range is 185 to 251.
            const qint64 start = (i * 37) % 900;
            loader.setRange(start, start + 1 + (i * 13) % 98);
            // Only every fifth edit comes with a restart; the others change the range under a
            // worker that keeps its position.
            if (i % 5 == 0)
                loader.manage.requestRestart(start);
            TracePtr trace;
            if (loader.cache().takeNext(trace)) {
                // Point 0 and the index were recorded as the same number, so a trace mixed from
                // two sweeps would show here.
                QCOMPARE(qint64(trace->points[0]), trace->index);
                ++shown;
            }
            QList<TracePtr> window;
            // The result does not matter: the call is there to read the cache while the worker
            // changes it.
            loader.cache().traceWindow(window, 21, 999);
            // A span of the clock is the test: the loader's thread gets room to
            // run between the requests, so that they cross its work at many points.
            QThread::usleep(300);
        }
        // An empty play list is no error inside the loop, so this makes sure that some traces were
        // really compared.
        QVERIFY(shown > 0);
    }

    void aTraceHandedOutOutlivesTheCacheRefill()
    {
        Loader loader(true);
        QVERIFY(loader.open(m_file1000, 0, 999));
        loader.manage.requestRestart(0);
        loader.go();
        QVERIFY(loader.until([&] { return loader.cache().playListSize() > 0; }));
        // The pointer shares ownership of the trace, which is what should keep it alive once the
        // cache has let go of it.
        TracePtr held;
        QVERIFY(loader.cache().takeNext(held));
        QList<TracePtr> window;
        QVERIFY(loader.cache().traceWindow(window, 3, 999) >= 0);
        // The worker throws the whole cache away and fills it elsewhere.
        loader.manage.requestRestart(700);
        // Sweep 700 at the head shows that the old content is gone; only then are the held traces
        // worth checking.
        QVERIFY(loader.until([&] {
            const QList<qint64> sweeps = loader.cache().playListSweeps();
            return !sweeps.isEmpty() && sweeps.first() == 700;
        }));
        QCOMPARE(held->index, qint64(0));
        QCOMPARE(held->points[0], 0.0f);
        // Point j holds -80 + j, so point 3, the last of four, is -77.
        QCOMPARE(held->points[3], -77.0f);
        for (const TracePtr &trace : qAsConst(window))
            QCOMPARE(qint64(trace->points[0]), trace->index);
    }

    void stoppingEndsTheTaskWithFinished()
    {
        Loader loader(true);
        QVERIFY(loader.open(m_file1000, 0, 999));
        loader.go();
        QVERIFY(loader.until([&] { return loader.cache().playListSize() > 0; }));
        // Connected before the stop is asked for, otherwise a quick worker could finish unseen and
        // the wait would run out.
        QSignalSpy finished(&loader.manage, &PlaybackBlockManage::finished);
        loader.manage.stopLoading();
        QVERIFY(finished.wait(5000));
        // By the time finished arrives, the loader must already report that it is no longer
        // loading.
        QVERIFY(!loader.manage.isLoading());
        // Open still: the GUI thread's connection is not the worker's.
        QCOMPARE(loader.manage.traceTimeOffset(SweepIndexVariant(qlonglong(10))), qint64(100));
    }
};

// Provides the application object and event loop that the waits above need, and runs the private
// slots in the order they are declared.
QTEST_MAIN(TestPlaybackBlockManage)
#include "tst_playbackblockmanage.moc"
