// The recording file's writer never makes its caller wait for the writing
// thread: a file held up by a slow folder is opened, written and closed on
// that thread, and the outcome comes through the callbacks. A job enqueued
// ahead of everything else holds the thread, as a stalled network folder
// would, until the test lets it go.

#include "recording/file/backgroundrecordwriter.h"
#include "recording/file/retiredrecordwriters.h"

#include "../recordedfile.h"
#include "tracesource.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace {

constexpr int WriterWaitMs = 20000;

// Holds a writer's thread until released; the hold ends by itself after a
// bound, so that a writer that waits for it fails the test, not the run.
class HeldWriterThread
{
public:
    explicit HeldWriterThread(BackgroundRecordWriter &writer)
    {
        std::shared_future<void> gate = m_release.get_future().share();
        writer.enqueue([gate, ended = m_ended] {
            gate.wait_for(std::chrono::seconds(5));
            ended->store(true);
        });
    }
    ~HeldWriterThread() { release(); }
    void release()
    {
        if (!m_released) {
            m_release.set_value();
            m_released = true;
        }
    }
    // The hold ended, by release or by its bound.
    bool ended() const { return m_ended->load(); }

private:
    std::promise<void> m_release;
    bool m_released = false;
    std::shared_ptr<std::atomic<bool>> m_ended = std::make_shared<std::atomic<bool>>(false);
};

// The outcome a writer reports on its thread, waited for on the test's.
struct WriterOutcome
{
    std::promise<bool> promise;
    std::shared_future<bool> future = promise.get_future().share();
    bool told() const { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    bool waitFor() const
    {
        return future.wait_for(std::chrono::milliseconds(WriterWaitMs)) ==
               std::future_status::ready;
    }
    std::function<void(bool)> callback()
    {
        return [this](bool value) { promise.set_value(value); };
    }
};

} // namespace

class TestBackgroundRecordWriter : public QObject
{
    Q_OBJECT
private slots:
    void createAndFinishReturnWhileTheThreadIsHeld();
    void fileThatCannotBeMadeIsToldAndFailsTheTraces();
    void retiredWritersCompleteTheirFiles();
};

void TestBackgroundRecordWriter::createAndFinishReturnWhileTheThreadIsHeld()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RECORD_held.db"));
    BackgroundRecordWriter writer;
    HeldWriterThread hold(writer);
    WriterOutcome opened;
    writer.create(path, opened.callback());
    QVERIFY2(!hold.ended(), "create waited for the held writing thread");
    QVERIFY(!opened.told());
    QVERIFY(writer.isOpen());
    for (int k = 0; k < 250; ++k)
        QVERIFY(writer.append(makeTrace(7, k, 101)) != BackgroundRecordWriter::AppendResult::Failed);
    WriterOutcome finished;
    writer.finishInBackground(finished.callback());
    QVERIFY2(!hold.ended(), "finishing waited for the held writing thread");
    QCOMPARE(writer.tracesWaiting(), 250);

    hold.release();
    QVERIFY2(opened.waitFor(), "the file was never reported made");
    QVERIFY(opened.future.get());
    QVERIFY2(finished.waitFor(), "the file was never reported complete");
    QVERIFY(finished.future.get());
    const RecordedFile file = RecordedFile::read(path);
    QVERIFY(file.ok);
    QCOMPARE(file.traces.size(), 250);
}

void TestBackgroundRecordWriter::fileThatCannotBeMadeIsToldAndFailsTheTraces()
{
    QTemporaryDir dir;
    BackgroundRecordWriter writer;
    WriterOutcome opened;
    writer.create(dir.filePath(QStringLiteral("missing/folder/RECORD_1.db")), opened.callback());
    QVERIFY2(opened.waitFor(), "the failure was never told");
    QVERIFY(!opened.future.get());
    QCOMPARE(writer.append(makeTrace(7, 0, 11)), BackgroundRecordWriter::AppendResult::Failed);
}

// The owner of a writer goes while its file is held up: the file is still
// completed, by the program's end at the latest.
void TestBackgroundRecordWriter::retiredWritersCompleteTheirFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RECORD_retired.db"));
    auto writer = std::make_unique<BackgroundRecordWriter>();
    auto hold = std::make_unique<HeldWriterThread>(*writer);
    writer->create(path, {});
    for (int k = 0; k < 30; ++k)
        writer->append(makeTrace(7, k, 11));
    writer->finishInBackground({});
    RetiredRecordWriters::take(std::move(writer));
    QVERIFY2(!hold->ended(), "handing the writer over waited for its thread");
    QCOMPARE(RetiredRecordWriters::count(), 1);
    hold->release();
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Completing 1 recording")));
    QVERIFY(RetiredRecordWriters::finishAll(WriterWaitMs));
    QCOMPARE(RetiredRecordWriters::count(), 0);
    QCOMPARE(RecordedFile::read(path).traces.size(), 30);
}

QTEST_GUILESS_MAIN(TestBackgroundRecordWriter)
#include "tst_backgroundrecordwriter.moc"
