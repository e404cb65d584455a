#include "support/logcapture.h"

#include <QLoggingCategory>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

// The tests' log capture: what it keeps, what it passes on, and that it puts
// the handler before it back.
namespace {
Q_LOGGING_CATEGORY(captureTestLog, "specan.test.capture")
Q_LOGGING_CATEGORY(captureOtherLog, "specan.test.other")

// Stands for the handler a capture finds (Qt Test's or the application's):
// counts what reaches it, and is put back when the test ends.
std::atomic<int> linesBehind{0};

// Qt calls a handler on the thread that logs, so the counter has to be atomic.
void countBehind(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++linesBehind;
}

class HandlerBehind
{
public:
    // The counter is shared by the tests, so it is reset before the handler that raises it goes
    // in.
    HandlerBehind()
    {
        linesBehind = 0;
        m_previous = qInstallMessageHandler(countBehind);
    }
    ~HandlerBehind() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};
} // namespace

class TestLogCapture : public QObject
{
    Q_OBJECT
private slots:
    void linesFromManyThreadsAreAllKept();
    void forwarding_data();
    void forwarding();
    void nestedCapturesHandLinesOutward();
    void linesAreReadByTypeAndCategory();
};

// Threads log while the test reads: every line arrives once and whole.
void TestLogCapture::linesFromManyThreadsAreAllKept()
{
    constexpr int threads = 6;
    constexpr int linesEach = 400;
    HandlerBehind behind;
    QSet<QString> seen;
    int caught = 0;
    {
        LogCapture capture;
        // Counts the writers still logging. It is held by reference in the threads, so it has to
        // outlive them, which the join below ensures.
        std::atomic<int> running{threads};
        std::vector<std::thread> writers;
        for (int t = 0; t < threads; ++t) {
            writers.emplace_back([t, &running] {
                for (int n = 0; n < linesEach; ++n)
                    qCWarning(captureTestLog, "writer %d line %d", t, n);
                --running;
            });
        }
        // Zero means each writer has logged its last line, though a thread may still be finishing;
        // only the join makes it sure that all have ended before the final read.
        while (running > 0)
            capture.texts(); // reads race with the writers
        for (std::thread &writer : writers)
            writer.join();
        const QStringList texts = capture.texts();
        caught = texts.size();
        // A set drops repeats, so a line that came twice makes it smaller than the list.
        seen = QSet<QString>(texts.cbegin(), texts.cend());
    }
    // Both counts are needed, each 6 * 400 = 2400: one line lost and another doubled would still
    // give 2400 caught, but only 2399 different ones.
    QCOMPARE(caught, threads * linesEach);
    QCOMPARE(seen.size(), threads * linesEach);
    QVERIFY(seen.contains(QStringLiteral("writer 5 line 399")));
    QCOMPARE(int(linesBehind), 0);
}

void TestLogCapture::forwarding_data()
{
    QTest::addColumn<QByteArray>("caughtCategory"); // empty: every category
    QTest::addColumn<int>("forwarding");
    QTest::addColumn<bool>("lineInThatCategory");
    QTest::addColumn<int>("caught");
    QTest::addColumn<int>("passedOn");

    QTest::newRow("every line, kept") << QByteArray() << int(LogCapture::Keep) << true << 1 << 0;
    QTest::newRow("every line, passed on")
        << QByteArray() << int(LogCapture::PassOn) << true << 1 << 1;
    QTest::newRow("its category, kept")
        << QByteArray("specan.test.capture") << int(LogCapture::Keep) << true << 1 << 0;
    QTest::newRow("its category, passed on")
        << QByteArray("specan.test.capture") << int(LogCapture::PassOn) << true << 1 << 1;
    // The mode concerns caught lines only: a line of another category reaches the handler behind
    // even under Keep.
    QTest::newRow("another category goes by")
        << QByteArray("specan.test.capture") << int(LogCapture::Keep) << false << 0 << 1;
}

// After the capture ends, lines reach the handler before it again.
void TestLogCapture::forwarding()
{
    QFETCH(QByteArray, caughtCategory);
    QFETCH(int, forwarding);
    QFETCH(bool, lineInThatCategory);
    QFETCH(int, caught);
    QFETCH(int, passedOn);

    HandlerBehind behind;
    int caughtLines = 0;
    {
        // An empty category becomes a null pointer, which asks for every category.
        LogCapture capture(caughtCategory.isEmpty() ? nullptr : caughtCategory.constData(),
                           LogCapture::Forwarding(forwarding));
        if (lineInThatCategory)
            qCInfo(captureTestLog) << "the line";
        else
            qCInfo(captureOtherLog) << "the line";
        // A streamed line is sent at the end of its statement, so it has arrived by now. The count
        // is taken here because the capture is gone when it is compared.
        caughtLines = capture.texts().size();
    }
    QCOMPARE(caughtLines, caught);
    QCOMPARE(int(linesBehind), passedOn);
    qCInfo(captureTestLog) << "after the capture";
    // The counter goes on from its earlier value, so a row that passed one line on ends at 2. Had
    // the capture left its own handler in place, this line would not be counted.
    QCOMPARE(int(linesBehind), passedOn + 1);
}

// The inner capture lets the other category through to the handler it found, which is the outer
// capture. That one keeps what it gets, so the counter stays at 0.
void TestLogCapture::nestedCapturesHandLinesOutward()
{
    HandlerBehind behind;
    LogCapture outer;
    {
        LogCapture inner("specan.test.capture");
        qCWarning(captureTestLog) << "inner";
        qCWarning(captureOtherLog) << "outer";
        QCOMPARE(inner.texts(), QStringList{"inner"});
    }
    // The inner capture would have taken this category; its scope has ended, so the line lands in
    // the outer one.
    qCWarning(captureTestLog) << "outer again";
    QCOMPARE(outer.texts(), (QStringList{"outer", "outer again"}));
    QCOMPARE(int(linesBehind), 0);
}

void TestLogCapture::linesAreReadByTypeAndCategory()
{
    LogCapture capture;
    qCDebug(captureTestLog) << "debug";
    qCInfo(captureTestLog) << "info";
    qCWarning(captureOtherLog) << "warning";
    qCCritical(captureTestLog) << "critical";

    QCOMPARE(capture.texts(), (QStringList{"debug", "info", "warning", "critical"}));
    QCOMPARE(capture.texts(QtInfoMsg), QStringList{"info"});
    QCOMPARE(capture.texts("specan.test.other"), QStringList{"warning"});
    // Criticals count as warnings, info lines do not. QtInfoMsg has a higher number than
    // QtCriticalMsg, so comparing the numbers alone would let info lines in.
    QCOMPARE(capture.warnings(), (QStringList{"warning", "critical"}));
    const QList<LogCapture::Line> lines = capture.lines();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(3).type, QtCriticalMsg);
    QCOMPARE(lines.at(3).category, QByteArray("specan.test.capture"));
    capture.clear();
    QVERIFY(capture.lines().isEmpty());
}

QTEST_GUILESS_MAIN(TestLogCapture)

#include "tst_logcapture.moc"
