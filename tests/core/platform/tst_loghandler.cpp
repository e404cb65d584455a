/*
 * Tests the message handler that turns Qt log calls into lines of a log file named after the run's
 * start stamp. lineLayout() hands fixed input to formatLogLine() and compares the whole string;
 * the other tests install the handler through a LogRun, log with Qt's own macros and read the file
 * back. The stamp is global state, so each LogRun has one of its own and sets it before asking for
 * the path. Files are split at "\n", which leaves one empty part more than there are lines and a
 * "\r" at the end of each line.
 */
#include "core/platform/loghandler.h"
#include "core/platform/querylog.h"
#include "core/platform/startstamp.h"

#include <QtTest>

#include <thread>
#include <vector>

namespace {
// A fixed time keeps the expected lines independent of the clock.
const QDateTime Noon(QDate(2024, 1, 2), QTime(12, 0, 0));

// Installs the handler for one test with a stamp of its own, and starts
// from an empty log file.
class LogRun
{
public:
    // The stamp comes first because the path follows from it. The old file goes before the handler
    // is installed, as the handler appends to what it finds.
    explicit LogRun(const QString &stamp)
    {
        setStartStamp(stamp);
        m_path = logFilePath();
        QFile::remove(m_path);
        m_previous = qInstallMessageHandler(messageHandler);
    }
    // The handler is taken out first, so that no later line goes to the file being removed. The
    // stamp stays as this run set it.
    ~LogRun()
    {
        qInstallMessageHandler(m_previous);
        QFile::remove(m_path);
    }
    // Reads by the remembered path, because logFilePath() follows the newest stamp and may name
    // another run's file by now. A file that can't be opened reads as empty, and the caller's
    // check of the text then fails.
    QByteArray contents() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QtMessageHandler m_previous;
    QString m_path;
};
} // namespace

class TestLogHandler : public QObject
{
    Q_OBJECT
private slots:
    void lineLayout_data();
    void lineLayout();
    void fileNameAndLineEnds();
    void appendsToExistingFile();
    void concurrentMessagesStayWhole();
    void messagesCarryTheirSourcePosition();
    void newStartStampStartsItsOwnFile();
    void linesOfOtherWritersKeepTheirPlace();
    void sizeIsBoundedPerRun();
    void perQueryLinesAreOffByDefault();
};

// The type travels as an int, so that a row can also hold a number that is no QtMsgType.
void TestLogHandler::lineLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("expected");

    QTest::newRow("warning without position")
        << int(QtWarningMsg) << "abc" << QByteArray() << 0 << QByteArray()
        << "2024-01-02 12:00:00 Warning: abc File: : 0: ";
    QTest::newRow("debug") << int(QtDebugMsg) << "m" << QByteArray() << 0 << QByteArray()
                           << "2024-01-02 12:00:00 Debug: m File: : 0: ";
    QTest::newRow("info") << int(QtInfoMsg) << "m" << QByteArray() << 0 << QByteArray()
                          << "2024-01-02 12:00:00 Info: m File: : 0: ";
    QTest::newRow("critical") << int(QtCriticalMsg) << "m" << QByteArray() << 0 << QByteArray()
                              << "2024-01-02 12:00:00 Critical: m File: : 0: ";
    QTest::newRow("fatal") << int(QtFatalMsg) << "m" << QByteArray() << 0 << QByteArray()
                           << "2024-01-02 12:00:00 Fatal: m File: : 0: ";
    // The word goes together with its colon, while the spaces on either side of it stay, hence two
    // in a row.
    QTest::newRow("unknown type has no level word")
        << 99 << "m" << QByteArray() << 0 << QByteArray() << "2024-01-02 12:00:00  m File: : 0: ";
    QTest::newRow("with position")
        << int(QtWarningMsg) << "abc" << QByteArray("src/link/devicecontroller.cpp") << 42
        << QByteArray("void DeviceController::reset()")
        << "2024-01-02 12:00:00 Warning: abc File: src/link/devicecontroller.cpp: 42: void "
           "DeviceController::reset()";
    // A line built by chained QString::arg() calls would take the message's own %1 for a place to
    // fill with the next value.
    QTest::newRow("placeholders in the text stay")
        << int(QtInfoMsg) << "value %1 and %2" << QByteArray("a.cpp") << 7 << QByteArray("f")
        << "2024-01-02 12:00:00 Info: value %1 and %2 File: a.cpp: 7: f";
    // The file name arrives as UTF-8 bytes; read as Latin-1, the two bytes of "ü" would come out
    // as two characters.
    QTest::newRow("non-ASCII text and position")
        << int(QtWarningMsg) << QString::fromUtf8("配置失败") << QByteArray("ü.cpp") << 1
        << QByteArray("f")
        << QString::fromUtf8("2024-01-02 12:00:00 Warning: 配置失败 File: ü.cpp: 1: f");
    // Only the part after the last separator is left, unlike the relative path above, which is
    // printed whole.
    QTest::newRow("absolute path outside the source tree names the file")
        << int(QtWarningMsg) << "m" << QByteArray("/usr/include/qt5/QtCore/qstring.h") << 3
        << QByteArray("f") << "2024-01-02 12:00:00 Warning: m File: qstring.h: 3: f";
    // Backslashes have to count as separators on every platform the test runs on.
    QTest::newRow("drive path outside the source tree names the file")
        << int(QtWarningMsg) << "m" << QByteArray("C:\\build\\src\\a.cpp") << 3 << QByteArray("f")
        << "2024-01-02 12:00:00 Warning: m File: a.cpp: 3: f";
}

void TestLogHandler::lineLayout()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QByteArray, function);
    QFETCH(QString, expected);

    // Empty columns become null pointers, as in a message logged without a position. The context
    // stores bare pointers, so the byte arrays must live until the line is formatted.
    const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), line,
                                     function.isEmpty() ? nullptr : function.constData(), nullptr);
    QCOMPARE(formatLogLine(QtMsgType(type), context, message, Noon), expected);
}

void TestLogHandler::fileNameAndLineEnds()
{
    LogRun run(QStringLiteral("20240102_030405"));
    QCOMPARE(logFilePath(),
             QCoreApplication::applicationDirPath() + "/log/log_20240102_030405.log");

    qWarning("abc");
    qInfo().noquote() << "x %1 y";
    const QByteArray text = run.contents();
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last "\n"
    QVERIFY(text.endsWith("\r\n"));
    // File, line and function are left open here, since they depend on where the call stands.
    const QRegularExpression warning(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Warning: abc File: .*: \\d+: .*\\r$"));
    QVERIFY2(warning.match(QString::fromUtf8(lines[0])).hasMatch(), lines[0]);
    QVERIFY2(lines[1].contains(" Info: x %1 y File: "), lines[1]);
}

void TestLogHandler::appendsToExistingFile()
{
    // A second run started in the same second writes into the same file.
    LogRun run(QStringLiteral("20240102_030406"));
    // Nothing has been logged under this stamp yet, and QFile does not create missing folders.
    QVERIFY(QDir().mkpath(logFolderPath()));
    {
        // The block closes the file, so its bytes are on disk before the handler appends.
        QFile earlier(logFilePath());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\r\n");
    }
    qWarning("later run");
    const QByteArray text = run.contents();
    QVERIFY(text.startsWith("earlier run\r\n"));
    QVERIFY(text.contains("Warning: later run File: "));
}

void TestLogHandler::concurrentMessagesStayWhole()
{
    LogRun run(QStringLiteral("20240102_030407"));
    const int threads = 4;
    const int perThread = 50;
    // Plain threads, joined: a thread checker sees their end ordered before
    // the file is read, as it would not through QtConcurrent's pool.
    std::vector<std::thread> writers;
    for (int id = 0; id < threads; ++id)
        writers.emplace_back([id] {
            for (int n = 0; n < perThread; ++n)
                qWarning("thread %d message %d end", id, n);
        });
    for (std::thread &writer : writers)
        writer.join();

    const QList<QByteArray> lines = run.contents().split('\n');
    // 4 * 50 lines and the empty rest: 201.
    QCOMPARE(lines.size(), threads * perThread + 1);
    // Anchored at both ends, so a line with a piece of another thread's message before its text,
    // or without its own end, does not match.
    const QRegularExpression whole(
        QStringLiteral("^\\S+ \\S+ Warning: thread \\d message \\d+ end File: .*\\r$"));
    QSet<QString> seen;
    for (int i = 0; i < threads * perThread; ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        QVERIFY2(whole.match(line).hasMatch(), lines[i]);
        // Cuts the text before " end", then skips date, time and level: "2024-01-02 12:00:00
        // Warning: thread 2 message 7 end File: ..." becomes "thread 2 message 7". Equal texts
        // fall together in the set, so 200 entries mean that none was lost or doubled.
        seen.insert(line.section(QLatin1String(" end"), 0, 0).section(QLatin1Char(' '), 3));
    }
    QCOMPARE(seen.size(), threads * perThread);
}

void TestLogHandler::messagesCarryTheirSourcePosition()
{
    // Every build type records positions, release builds included.
    LogRun run(QStringLiteral("20240102_030408"));
    // Names the line right below, so the qWarning() must stay directly under this one.
    const int line = __LINE__ + 1;
    qWarning("positioned");
    const QByteArray text = run.contents();
    // Named from the source tree's folder, whatever folder the program was built in.
    QVERIFY2(text.contains(" File: tests/core/platform/tst_loghandler.cpp: " +
                           QByteArray::number(line) + ": "),
             text);
    QVERIFY2(text.contains("messagesCarryTheirSourcePosition"), text);
}

void TestLogHandler::newStartStampStartsItsOwnFile()
{
    LogRun first(QStringLiteral("20240102_030409"));
    qWarning("first run");
    {
        // The new stamp is set while the handler is in use, so the handler has to leave the file
        // it was writing to and start another one.
        LogRun second(QStringLiteral("20240102_030410"));
        qWarning("second run");
        QVERIFY(second.contents().contains("Warning: second run File: "));
        QVERIFY(!second.contents().contains("first run"));
    }
    // Read after the second run has ended: its lines must not have gone to the first file, and
    // removing its file must not have touched this one.
    const QByteArray text = first.contents();
    QVERIFY(text.contains("Warning: first run File: "));
    QVERIFY(!text.contains("second run"));
}

void TestLogHandler::linesOfOtherWritersKeepTheirPlace()
{
    // The file stays open between lines; a line appended meanwhile by another
    // writer (the crash handler, a second run of the same second) must be
    // neither overwritten nor moved.
    LogRun run(QStringLiteral("20240102_030411"));
    // Makes the handler open its file before the other writer comes in.
    qWarning("before");
    {
        QFile other(logFilePath());
        QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Append));
        other.write("2024-01-02 03:04:11 Fatal: from elsewhere File: : 0: \r\n");
    }
    // A handler that wrote at its own remembered position would now overwrite the other writer's
    // line; it has to write at the current end of the file.
    qWarning("after");
    const QList<QByteArray> lines = run.contents().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].contains(" Warning: before File: "), lines[0]);
    QCOMPARE(lines[1], QByteArray("2024-01-02 03:04:11 Fatal: from elsewhere File: : 0: \r"));
    QVERIFY2(lines[2].contains(" Warning: after File: "), lines[2]);
}

void TestLogHandler::sizeIsBoundedPerRun()
{
    constexpr qint64 limit = 2000;
    setLogFileLimit(limit);
    LogRun run(QStringLiteral("20240102_030420"));
    // LogRun clears only the current file; the earlier part has to go as well, and its path is
    // asked for once the new stamp is set.
    QFile::remove(previousLogFilePath());
    // Each line takes more than 50 bytes, so 500 of them come to over 25000 and pass the limit of
    // 2000 many times.
    for (int i = 0; i < 500; ++i)
        qInfo("line %d of a long run", i);
    const QByteArray current = run.contents();
    QFile previousFile(previousLogFilePath());
    QVERIFY(previousFile.open(QIODevice::ReadOnly));
    const QByteArray previous = previousFile.readAll();
    previousFile.close();
    // The limit is global. It is reset ahead of the checks below, because a failing check returns
    // from the function at once.
    setLogFileLimit(0);
    QFile::remove(previousLogFilePath());

    QVERIFY2(current.size() <= limit, QByteArray::number(current.size()));
    QVERIFY2(previous.size() <= limit, QByteArray::number(previous.size()));
    // The newest lines are kept, whole, and the parts follow each other.
    QVERIFY(current.contains("line 499 of a long run"));
    QVERIFY(current.endsWith("\r\n"));
    // Trimmed so that the last part is a real line and not the empty rest.
    const QList<QByteArray> lastOfPrevious = previous.trimmed().split('\n');
    const QList<QByteArray> firstOfCurrent = current.split('\n');
    const QRegularExpression number(QStringLiteral("line (\\d+) of"));
    const int before = number.match(QString::fromLatin1(lastOfPrevious.last())).captured(1).toInt();
    const int after = number.match(QString::fromLatin1(firstOfCurrent.first())).captured(1).toInt();
    QCOMPARE(after, before + 1);
}

// The lines of every request, reply and poll would grow a run's log by
// megabytes an hour: they are written only when asked for.
void TestLogHandler::perQueryLinesAreOffByDefault()
{
    LogRun run(QStringLiteral("20240102_030421"));
    qCDebug(queryLog) << "runTask :SENSe:FREQuency:CENTer?";
    // Shows that the handler is writing, without which the missing query line would prove nothing.
    qInfo("kept");
    QVERIFY(!queryLog().isDebugEnabled());
    const QByteArray text = run.contents();
    QVERIFY(!text.contains("runTask"));
    QVERIFY(text.contains("kept"));
}

QTEST_GUILESS_MAIN(TestLogHandler)
#include "tst_loghandler.moc"
