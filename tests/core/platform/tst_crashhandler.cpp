/*
 * Checks that a dying process leaves a dump file and a log line, and that the text formatters
 * behind them give exact results. main() gives the same binary one of two roles: with the crash
 * argument it is a child that logs one warning and then dies in the requested way, otherwise it
 * runs the Qt tests. The parent test starts that child in a temporary folder, waits for its death,
 * then reads the dump from the folder and the log from the path its own stamp leads to. Kind and
 * stamp travel on the command line, so both processes name the same log file.
 */
#include "core/platform/crashhandler.h"
#include "core/platform/loghandler.h"
#include "core/platform/programversion.h"
#include "core/platform/signalsafeformat.h"
#include "core/platform/startstamp.h"

#include <QtTest>

#include <csignal>
#include <cstdlib>
#ifndef _WIN32
#include <unistd.h>
#endif

// The crash tests run this binary again as a child that crashes on purpose:
//   tst_crashhandler --crash <kind> <stamp>
namespace {
const char CrashArgument[] = "--crash";
const char ChildBuildTime[] = "2024-01-02 03:04:05 UTC";

// Real faults, hidden from the sanitizers, which would otherwise report and
// exit before the signal is raised.
#if defined(__GNUC__) || defined(__clang__)
#define NOT_SANITIZED __attribute__((no_sanitize("address", "undefined")))
#define TRAP() __builtin_trap()
#else
#define NOT_SANITIZED
#define TRAP() std::abort()
#endif

// The pointer itself is volatile: a null the compiler can see lets it drop
// the store (at -O1) or turn it into another fault.
volatile int *volatile nullTarget = nullptr;

// The fault address is 0, which the parent looks for as a full row of zero digits.
NOT_SANITIZED void writeThroughNull()
{
    *nullTarget = 1;
}

// Volatile operands keep the compiler from working the division out itself, and the volatile
// result keeps it from dropping the division as unused. Integers are needed: a floating-point
// division by zero gives infinity by default and raises no signal.
volatile int dividend = 7;
volatile int zero = 0;
volatile int quotient = 0;

NOT_SANITIZED void divideByZero()
{
    quotient = dividend / zero;
}

// Needs argv[2] and argv[3], which main() guarantees by asking for exactly four arguments. Stamp,
// build time and both handlers are in place before the warning and the crash, since the parent
// looks for all of them in the files.
int crashChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QByteArray kind = argv[2];
    setStartStamp(QString::fromLatin1(argv[3]));
    setProgramBuildTime(ChildBuildTime);
    installCrashHandler();
    qInstallMessageHandler(messageHandler);
    // Becomes the first log line, so that the crash line has to be appended as the second.
    qWarning("about to crash");
    if (kind == "segv")
        writeThroughNull();
    else if (kind == "fpe")
        divideByZero();
    else if (kind == "ill")
        TRAP();
    else if (kind == "abort")
        std::abort();
#ifndef Q_OS_WIN
    else if (kind == "kill")
        ::kill(::getpid(), SIGSEGV);
#endif
    // Reached for an unknown kind or when the fault did not end the process; the parent then sees
    // a normal exit and fails its CrashExit check.
    return 0;
}

// The seconds must already be shifted to local time, as localSeconds() does: the formatter is
// given no time zone.
QString fromLocalSeconds(long long seconds)
{
    char text[DumpFileNameSize];
    formatDumpFileName(text, seconds);
    return QString::fromLatin1(text);
}

// Relabels the local date and time as UTC without converting them. At UTC+8, 03:04:05 yields the
// seconds of 03:04:05 UTC, where toSecsSinceEpoch() on the local time would yield those of
// 19:04:05 the day before.
long long localSeconds(const QDateTime &time)
{
    return QDateTime(time.date(), time.time(), Qt::UTC).toSecsSinceEpoch();
}
} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void dumpFileName_data();
    void dumpFileName();
    void logTimeAndNumbers();
    void crashLeavesDumpAndLogLine_data();
    void crashLeavesDumpAndLogLine();
};

void TestCrashHandler::dumpFileName_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    QTest::newRow("example") << at(2024, 1, 2, 3, 4, 5) << "DumpFile-20240102-030405.dmp";
    QTest::newRow("epoch") << at(1970, 1, 1, 0, 0, 0) << "DumpFile-19700101-000000.dmp";
    QTest::newRow("leap day") << at(2024, 2, 29, 23, 59, 59) << "DumpFile-20240229-235959.dmp";
    QTest::newRow("century leap day")
        << at(2000, 2, 29, 12, 0, 0) << "DumpFile-20000229-120000.dmp";
    // 2100 is no leap year; with a plain every-fourth-year rule this moment would print as 29
    // February.
    QTest::newRow("after non-leap century")
        << at(2100, 3, 1, 0, 0, 1) << "DumpFile-21000301-000001.dmp";
    QTest::newRow("new year's eve")
        << at(2023, 12, 31, 23, 59, 59) << "DumpFile-20231231-235959.dmp";
    // This is second -1. Integer division in C++ rounds toward zero, so -1 / 86400 gives day 0;
    // the day has to be rounded down to -1, leaving 86399 seconds, to reach 23:59:59.
    QTest::newRow("before the epoch")
        << at(1969, 12, 31, 23, 59, 59) << "DumpFile-19691231-235959.dmp";
}

void TestCrashHandler::dumpFileName()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(fromLocalSeconds(time.toSecsSinceEpoch()), expected);
}

void TestCrashHandler::logTimeAndNumbers()
{
    char time[LogTimeSize];
    formatLogTime(time, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC).toSecsSinceEpoch());
    QCOMPARE(QByteArray(time), QByteArray("2024-01-02 03:04:05"));

    char number[NumberTextSize];
    // The smallest long long has no positive counterpart, so a formatter that simply negates its
    // input would overflow on it.
    const long long values[] = {0, 11, -6, std::numeric_limits<long long>::max(),
                                std::numeric_limits<long long>::min()};
    for (long long value : values) {
        const std::size_t length = formatNumber(number, value);
        QCOMPARE(QByteArray(number), QByteArray::number(value));
        // The length leaves out the terminating zero: 2 for -6.
        QCOMPARE(length, std::size_t(QByteArray::number(value).size()));
    }
}

void TestCrashHandler::crashLeavesDumpAndLogLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("signalNumber");
    // Only a real fault has an address; a sent signal names its sender.
    QTest::addColumn<bool>("fault");
    QTest::newRow("segmentation fault") << "segv" << int(SIGSEGV) << true;
    QTest::newRow("division by zero") << "fpe" << int(SIGFPE) << true;
    QTest::newRow("illegal instruction") << "ill" << int(SIGILL) << true;
    QTest::newRow("abort") << "abort" << int(SIGABRT) << false;
    // Same signal number as the first row but another origin, so the dump's wording has to follow
    // how the signal arose and not its number.
    QTest::newRow("segmentation signal sent by kill") << "kill" << int(SIGSEGV) << false;
}

void TestCrashHandler::crashLeavesDumpAndLogLine()
{
    QFETCH(QString, kind);
    QFETCH(int, signalNumber);
    QFETCH(bool, fault);
#ifdef Q_OS_WIN
    QSKIP("Windows writes a minidump through the exception filter; checked by hand there");
#endif
#ifdef __SANITIZE_THREAD__
    // ThreadSanitizer's run-time takes memory faults for itself.
    if (signalNumber == SIGSEGV)
        QSKIP("ThreadSanitizer handles SIGSEGV itself");
#endif

    QTemporaryDir workingDirectory;
    QVERIFY(workingDirectory.isValid());
    const QString stamp = QStringLiteral("crashtest_") + kind;
    setStartStamp(stamp);
    const QString logPath = logFilePath();
    // The handler appends, so a log left by an earlier run would upset the line count below.
    QFile::remove(logPath);

    QProcess child;
    child.setWorkingDirectory(workingDirectory.path());
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    const QDateTime before = QDateTime::currentDateTime();
    child.start(QCoreApplication::applicationFilePath(), {CrashArgument, kind, stamp});
    QVERIFY(child.waitForStarted(60000));
    // Read while the child is known to have started; QProcess reports 0 once it has finished.
    const QByteArray childPid = QByteArray::number(child.processId());
    QVERIFY(child.waitForFinished(60000));
    const QDateTime after = QDateTime::currentDateTime();

    // Died of the original signal.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // After a crash on Unix, QProcess gives the terminating signal as the exit code. A handler
    // that ended the process with a plain exit would fail here.
    QCOMPARE(child.exitCode(), signalNumber);

    // The folder started out empty, so the dump has to be the only file in it.
    const QStringList dumps = QDir(workingDirectory.path()).entryList(QDir::Files);
    QCOMPARE(dumps.size(), 1);
    const QString dump = dumps.first();
    // Lists a name for each second the child may have crashed in: a run from 10:00:00 to 10:00:01
    // allows 09:59:59, 10:00:00 and 10:00:01.
    QStringList possible;
    // time() reads the coarse clock, which may lag the precise one by a tick.
    for (long long s = localSeconds(before) - 1; s <= localSeconds(after); ++s)
        possible << fromLocalSeconds(s);
    QVERIFY2(possible.contains(dump), qPrintable(dump));

    QFile dumpFile(workingDirectory.filePath(dump));
    QVERIFY(dumpFile.open(QIODevice::ReadOnly));
    const QByteArray dumpText = dumpFile.readAll();
    QVERIFY2(dumpText.startsWith("Crash: signal " + QByteArray::number(signalNumber)), dumpText);
    const QByteArray firstLine = dumpText.left(dumpText.indexOf('\n'));
    if (fault) {
        QVERIFY2(firstLine.contains(", fault address 0x"), firstLine);
        QVERIFY2(!firstLine.contains("sent by"), firstLine);
    } else {
        QVERIFY2(firstLine.contains(", sent by process " + childPid + ","), firstLine);
        QVERIFY2(!firstLine.contains("fault address"), firstLine);
    }
    // Two hex digits per byte of a pointer: 16 zeros on a 64-bit machine.
    if (kind == "segv")
        QVERIFY2(
            firstLine.contains(", fault address 0x" + QByteArray(2 * sizeof(void *), '0') + ","),
            firstLine);
    QVERIFY2(firstLine.endsWith(", process " + childPid), firstLine);
    QVERIFY2(dumpText.contains(QByteArray("\nProgram: version ") + programVersion() + ", built " +
                               ChildBuildTime + "\n"),
             dumpText.left(300));
    QVERIFY(dumpText.contains("Backtrace:\n"));
    QVERIFY(dumpText.contains("Memory map:\n"));

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    log.close();
    QFile::remove(logPath);
    // Two lines and the empty rest after the last "\n".
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].contains(" Warning: about to crash File: "), lines[0]);
    QVERIFY2(lines[1].contains(" Fatal: Crash: signal " + QByteArray::number(signalNumber)),
             lines[1]);
    QVERIFY2(lines[1].contains(dump.toLatin1()), lines[1]);
    // The crash line has no source position, so file and function are empty and the line number is
    // 0; the "\r" is what splitting at "\n" leaves.
    QVERIFY(lines[1].endsWith(" File: : 0: \r"));
}

// The child role is decided before Qt Test sees the arguments, since it would reject the crash
// argument as unknown.
int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], CrashArgument) == 0)
        return crashChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestCrashHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashhandler.moc"
