/*
 * Checks the timeout lookup and the records that carry a command, its reply chunks and its sharing
 * between threads. Data-driven slots take their rows from the matching _data slot and compare
 * against literal tables and debug strings. A CommTask holds its CommBuffer through a shared
 * pointer, so copies of the task lead to one buffer; later tests rely on that when a record
 * crosses a queued signal. The threaded tests join or stop their threads before the locals those
 * threads refer to go away.
 */
#include "link/records/commbuffer.h"
#include "link/records/commtask.h"
#include "link/records/linkmetatypes.h"
#include "link/records/message.h"
#include "link/records/realtimedata.h"
#include "link/records/realtimetask.h"
#include "link/worker/timeoutprofile.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace {
// Folds the index onto the four USB levels and adds both halves of the pair. Index 5 becomes level
// 1, giving 7590 + 30360 = 37950.
int usbProfileSum(const int &i)
{
    const QPair<int, int> p = timeoutProfile(2, i % 4);
    return p.first + p.second;
}
} // namespace

class TestLinkRecords : public QObject
{
    Q_OBJECT
private slots:
    void timeoutProfileTable_data();
    void timeoutProfileTable();
    void timeoutProfileFromManyThreads();

    void taskDefaultsAndSharing();
    void taskDebugText_data();
    void taskDebugText();

    void bufferTakeFirstAndTakeAll();
    void bufferDebugTextCutsData();
    void stampsAreConsecutiveAcrossBuffers();
    void bufferUnderConcurrentWritersAndReaders();

    void metaTypesTravelThroughQueuedSignals();
};

void TestLinkRecords::timeoutProfileTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("deadline");

    // In these tables the row is the level and the two columns are timeoutMs and deadline. The
    // last table serves both type 3 and type 4.
    const int serial[4][2] = {{1500, 5000}, {4000, 15000}, {8000, 30000}, {15000, 60000}};
    const int usb[4][2] = {{2530, 7590}, {7590, 30360}, {15180, 63250}, {30360, 126500}};
    const int other[4][2] = {{500, 2000}, {2000, 8000}, {4000, 16000}, {8000, 30000}};
    for (int level = 0; level < 4; ++level) {
        QTest::addRow("serial/%d", level) << 1 << level << serial[level][0] << serial[level][1];
        QTest::addRow("usb/%d", level) << 2 << level << usb[level][0] << usb[level][1];
        QTest::addRow("tcp/%d", level) << 3 << level << other[level][0] << other[level][1];
        QTest::addRow("vxi11/%d", level) << 4 << level << other[level][0] << other[level][1];
    }
    // Level 1 is used because its 2000/8000 differs from the 3000/12000 given for a level out of
    // range, so the row tells the two cases apart.
    QTest::newRow("none uses the tcp table") << 0 << 1 << 2000 << 8000;
    // A level outside 0 to 3 gives 3000/12000 whichever type asks. The rows try the first value
    // past the end, one below zero and one far off.
    QTest::newRow("serial level 4") << 1 << 4 << 3000 << 12000;
    QTest::newRow("tcp level -1") << 3 << -1 << 3000 << 12000;
    QTest::newRow("usb level 99") << 2 << 99 << 3000 << 12000;
}

void TestLinkRecords::timeoutProfileTable()
{
    QFETCH(int, type);
    QFETCH(int, level);
    QFETCH(int, timeoutMs);
    QFETCH(int, deadline);
    QCOMPARE(timeoutProfile(type, level), qMakePair(timeoutMs, deadline));
}

void TestLinkRecords::timeoutProfileFromManyThreads()
{
    // The first lookups race to build the tables; every thread must see them whole.
    QVector<int> levels(64);
    // Levels 0 to 63 put sixteen threads on each of the four USB rows.
    std::iota(levels.begin(), levels.end(), 0);
    // Plain threads, joined, so that a thread checker sees every step.
    QVector<int> sums(levels.size());
    // The pointer is taken once, before a thread starts, because data() on a non-const QVector may
    // detach. Each thread then writes only its own element, which needs no lock as long as sums is
    // not resized.
    int *out = sums.data();
    std::vector<std::thread> lookups;
    for (int level : qAsConst(levels))
        lookups.emplace_back([out, level] { out[level] = usbProfileSum(level); });
    // Joining comes before the checks: it makes the written sums visible here, and a failing
    // QCOMPARE returns at once, which would destroy threads still joinable and end the program.
    for (std::thread &lookup : lookups)
        lookup.join();
    const int expected[4] = {2530 + 7590, 7590 + 30360, 15180 + 63250, 30360 + 126500};
    for (int i = 0; i < sums.size(); ++i)
        QCOMPARE(sums.at(i), expected[i % 4]);
}

void TestLinkRecords::taskDefaultsAndSharing()
{
    CommTask task;
    QCOMPARE(task.result, CommTask::Failure);
    QCOMPARE(task.type, CommTask::Normal);
    QCOMPARE(task.mode, CommTask::Query);
    QCOMPARE(task.timeout, false);
    QCOMPARE(task.timeoutMs, 2000);
    QCOMPARE(task.deadline, 8000);
    QCOMPARE(task.startTime, qint64(0));
    QCOMPARE(int(task.prio), 2);
    QVERIFY(task.buffer.isNull());

    task.cmd = "*IDN?\r\n";
    task.buffer.reset(new CommBuffer);
    // The copy takes the shared pointer, not the chunks, so a chunk appended through copy.buffer
    // below is counted in task.buffer as well.
    const CommTask copy = task;
    QCOMPARE(copy.buffer.data(), task.buffer.data());
    QCOMPARE(copy.cmd.constData(), task.cmd.constData()); // implicitly shared, not copied
    copy.buffer->append(CommBuffer::Chunk("reply"));
    QCOMPARE(task.buffer->size(), 1);
}

void TestLinkRecords::taskDebugText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("withBuffer");
    QTest::addColumn<QString>("expected");

    // The first three values are type, mode and result as plain integers. The expected text holds
    // a real carriage return and line feed, since the command is printed unescaped.
    QTest::newRow("query without buffer")
        << 0 << 1 << 0 << false
        << "CommTask { id=7, type=Normal, mode=Query, prio=2, cmd=\"*IDN?\r\n\", "
           "result=\"Failure\", timeout=on(2000ms), deadline=8000ms, buffer=invaild }";
    QTest::newRow("streaming set with empty buffer")
        << 1 << 0 << 1 << true
        << "CommTask { id=7, type=Streaming, mode=Set, prio=2, cmd=\"*IDN?\r\n\", "
           "result=\"Success\", timeout=on(2000ms), deadline=8000ms, buffer=0 chunks  }";
    // None of 5, 9 and 7 is a value toString() has a name for, so each of the three fields must
    // print as Unknown.
    QTest::newRow("unknown values")
        << 5 << 9 << 7 << false
        << "CommTask { id=7, type=Unknown, mode=Unknown, prio=2, cmd=\"*IDN?\r\n\", "
           "result=\"Unknown\", timeout=on(2000ms), deadline=8000ms, buffer=invaild }";
    QTest::newRow("file timed out")
        << 2 << 1 << 2 << false
        << "CommTask { id=7, type=File, mode=Query, prio=2, cmd=\"*IDN?\r\n\", "
           "result=\"Timeout\", timeout=on(2000ms), deadline=8000ms, buffer=invaild }";
}

void TestLinkRecords::taskDebugText()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, result);
    QFETCH(bool, withBuffer);
    QFETCH(QString, expected);

    // Fields not set here keep their defaults, which is where prio=2, 2000ms and 8000ms in the
    // expected texts come from. Changing a default in CommTask therefore breaks these rows too.
    CommTask task;
    task.id = 7;
    task.cmd = "*IDN?\r\n";
    task.timeout = true;
    task.type = static_cast<CommTask::Type>(type);
    task.mode = static_cast<CommTask::Mode>(mode);
    task.result = static_cast<CommTask::Result>(result);
    if (withBuffer)
        task.buffer.reset(new CommBuffer);
    QCOMPARE(task.toString(), expected);
}

void TestLinkRecords::bufferTakeFirstAndTakeAll()
{
    CommBuffer buffer;
    CommBuffer::Chunk target;
    target.data = "untouched";
    target.ts = 42;
    // Taking from an empty buffer returns false and leaves the target alone, so a caller must look
    // at the return value before using the chunk.
    QVERIFY(!buffer.takeFirst(target));
    QCOMPARE(target.data, QByteArray("untouched"));
    QCOMPARE(target.ts, qint64(42));

    buffer.append(CommBuffer::Chunk("one"));
    buffer.append(CommBuffer::Chunk("two"));
    buffer.append(CommBuffer::Chunk("three"));
    QVERIFY(buffer.takeFirst(target));
    QCOMPARE(target.data, QByteArray("one"));

    // The first chunk is already gone, so takeAll() hands over the remaining two in the order they
    // were appended and leaves the buffer empty.
    const QList<CommBuffer::Chunk> rest = buffer.takeAll();
    QCOMPARE(rest.size(), 2);
    QCOMPARE(rest.at(0).data, QByteArray("two"));
    QCOMPARE(rest.at(1).data, QByteArray("three"));
    QVERIFY(rest.at(0).ts > target.ts);
    QVERIFY(buffer.isEmpty());
    QVERIFY(buffer.takeAll().isEmpty());
}

void TestLinkRecords::bufferDebugTextCutsData()
{
    CommBuffer buffer;
    CommBuffer::Chunk longChunk;
    // The debug text shows at most 50 bytes of a chunk: 20 of a and 30 of b here, while size still
    // reports 70. Two different letters make the place of the cut visible.
    longChunk.data = QByteArray(20, 'a') + QByteArray(50, 'b'); // 70 bytes
    longChunk.ts = 5;
    buffer.append(longChunk);
    CommBuffer::Chunk withNul;
    // The explicit length keeps the zero byte and what follows it. Size is then 5, but the printed
    // data ends at the zero byte, after ab.
    withNul.data = QByteArray("ab\0cd", 5);
    withNul.ts = 6;
    buffer.append(withNul);

    QCOMPARE(buffer.toString(), QString("2 chunks [0] size=70, ts=5, data:") + QString(20, 'a') +
                                    QString(30, 'b') + "[1] size=5, ts=6, data:ab");
}

void TestLinkRecords::stampsAreConsecutiveAcrossBuffers()
{
    CommBuffer first;
    CommBuffer second;
    first.append(CommBuffer::Chunk("x"));
    second.append(CommBuffer::Chunk("y"));
    CommBuffer::Chunk a;
    CommBuffer::Chunk b;
    QVERIFY(first.takeFirst(a));
    QVERIFY(second.takeFirst(b));
    // The stamps come from one counter shared by both buffers. A difference of exactly 1 holds
    // only while nothing else stamps a chunk between these two.
    QCOMPARE(b.ts, a.ts + 1);
}

void TestLinkRecords::bufferUnderConcurrentWritersAndReaders()
{
    // Writers append numbered chunks while readers drain with takeFirst and
    // takeAll; every chunk must come out exactly once, each writer's in order.
    const int writers = 4;
    const int perWriter = 5000;
    CommBuffer buffer;
    std::atomic<int> writersDone{0};
    std::mutex seenLock;
    QVector<QVector<int>> seen(writers);

    auto record = [&](const QByteArray &data) {
        // A chunk reads writer:number, so 2:17 appends 17 to seen[2]. Splitting is done before the
        // lock is taken, which keeps the locked part short.
        const QList<QByteArray> parts = data.split(':');
        std::lock_guard<std::mutex> lock(seenLock);
        seen[parts.at(0).toInt()].append(parts.at(1).toInt());
    };

    // Plain threads, joined, so that a thread checker sees every step.
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        // The writer number is captured by value because w changes as the loop goes on. The rest
        // is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, w] {
            for (int i = 0; i < perWriter; ++i)
                buffer.append(
                    CommBuffer::Chunk(QByteArray::number(w) + ':' + QByteArray::number(i)));
            ++writersDone;
        });
    }
    threads.emplace_back([&] {
        CommBuffer::Chunk chunk;
        // The order of the two conditions matters. Once the writers are done nothing more is
        // appended, so an empty buffer seen after that is final; tested the other way round, a
        // last chunk could arrive between the checks.
        while (writersDone < writers || !buffer.isEmpty())
            if (buffer.takeFirst(chunk))
                record(chunk.data);
    });
    threads.emplace_back([&] {
        while (writersDone < writers || !buffer.isEmpty())
            for (const CommBuffer::Chunk &chunk : buffer.takeAll())
                record(chunk.data);
    });
    for (std::thread &thread : threads)
        thread.join();

    for (int w = 0; w < writers; ++w) {
        QVector<int> numbers = seen.at(w);
        QCOMPARE(numbers.size(), perWriter);
        // Two readers record side by side, so the numbers arrive mixed. With 5000 entries that
        // sort to 0, 1, 2 and so on, none is lost and none is doubled.
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < perWriter; ++i)
            QCOMPARE(numbers.at(i), i);
    }
}

class RecordEmitter : public QObject
{
    Q_OBJECT
signals:
    void task(CommTask task);
    void realtime(RealtimeTask task);
    void message(Message message);
    void data(RealTimeData data);
};

void TestLinkRecords::metaTypesTravelThroughQueuedSignals()
{
    registerLinkMetaTypes();
    QCOMPARE(QMetaType::type("CommTask"), qMetaTypeId<CommTask>());
    QCOMPARE(QMetaType::type("RealtimeTask"), qMetaTypeId<RealtimeTask>());

    QThread thread;
    QObject receiver;
    // The lambdas connected with receiver as context run in the thread it belongs to, so moving it
    // makes them run in the second thread's event loop.
    receiver.moveToThread(&thread);

    RecordEmitter emitter;
    QSharedPointer<CommBuffer> buffer(new CommBuffer);
    QSharedPointer<CommBuffer> arrived;
    QString arrivedText;
    std::atomic<bool> done{false};
    // The queue inside Qt orders what the receiver sees after the emit, out
    // of a thread checker's sight: the hand-over is stated once more here,
    // taken before the receiver touches anything of this thread's.
    std::atomic<bool> handedOver{false};
    connect(
        &emitter, &RecordEmitter::realtime, &receiver,
        [&](const RealtimeTask &t) {
            // The loaded value is not needed; the acquire pairs with the release store before the
            // emits.
            handedOver.load(std::memory_order_acquire);
            arrived = t.task.buffer;
        },
        Qt::QueuedConnection);
    connect(
        &emitter, &RecordEmitter::message, &receiver,
        [&](const Message &m) {
            handedOver.load(std::memory_order_acquire);
            arrivedText = m.text;
            // Set last, after arrivedText. Events queued for one receiver are delivered in posting
            // order, so the realtime slot has run by now and arrived is filled as well.
            done = true;
        },
        Qt::QueuedConnection);

    // Started once wired: the connections' slots are in place before the
    // receiver's thread exists.
    thread.start();

    RealtimeTask rt;
    rt.active = true;
    rt.task.buffer = buffer;
    Message m;
    m.text = "ok";
    handedOver.store(true, std::memory_order_release);
    emit emitter.realtime(rt);
    emit emitter.message(m);
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    QCOMPARE(arrivedText, QString("ok"));
    // Equal pointers show that the queued copy of the record still refers to the sender's buffer
    // and not to a clone.
    QCOMPARE(arrived.data(), buffer.data());
    // The thread must have finished before receiver and the captured locals are destroyed at the
    // end of the function.
    thread.quit();
    thread.wait();
}

QTEST_MAIN(TestLinkRecords)
#include "tst_linkrecords.moc"
