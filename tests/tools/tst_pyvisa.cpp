/*
 * Runs a Python client once against a simulator started in the same process, then checks what the
 * client printed. initTestCase holds the whole conversation and leaves the client's standard
 * output in output. Each row of clientReads only searches that text, so the rows need no simulator
 * and do not depend on each other's order. If initTestCase skips or fails, Qt Test runs no row.
 */
#include "simulatorthread.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

// The simulated instrument read by an independent client: PyVISA with the
// pyvisa-py backend of the system's Python (Debian python3-pyvisa,
// python3-pyvisa-py), not whatever python3 comes first on the PATH. The
// client holds one conversation (data/pyvisa_check.py) and prints a line per
// check; every row here is one of those lines.
class TestPyVisa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clientReads_data();
    void clientReads();

private:
    QString python = QStringLiteral("/usr/bin/python3");
    QByteArray output;
};

void TestPyVisa::initTestCase()
{
    if (!QFileInfo(python).isExecutable())
        QSKIP("no /usr/bin/python3 on this machine");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyvisa, pyvisa_py")});
    // waitForFinished also returns false when the process never started or ran past 30 seconds.
    // The exit code means something only after a normal exit, so the status is tested first.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        QSKIP("PyVISA with the pyvisa-py backend is not installed for /usr/bin/python3 "
              "(Debian packages python3-pyvisa and python3-pyvisa-py; scripts/deps installs "
              "them)");

    // The simulator lives only as long as this function, so the client has to finish before it
    // returns. The 1001 passed to the client below is the count that the "trace block" row
    // expects.
    SimulatorThread simulator;
    QVERIFY2(simulator.start(), qPrintable(simulator.errorString()));
    QProcess client;
    client.start(python, {QStringLiteral(TEST_DATA_DIR "/pyvisa_check.py"),
                          QString::number(simulator.port()), QStringLiteral("1001")});
    QVERIFY(client.waitForFinished(120000));
    output = client.readAllStandardOutput();
    const QByteArray errors = client.readAllStandardError();
    // Standard output is put before the errors in the message, so a failed run shows how far the
    // conversation got.
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
             (output + errors).constData());
}

void TestPyVisa::clientReads_data()
{
    QTest::addColumn<QByteArray>("line");

    const QByteArray noError = "0,\"No error\"";
    // The explicit QByteArray matches the column type, as Qt Test would store a bare literal as a
    // QString. Rows that append noError are already byte arrays.
    QTest::newRow("identity") << QByteArray("identity SimInstruments,SA-SIM,000001,1.0.0");
    QTest::newRow("trace block") << QByteArray("block 1001 values");

    QTest::newRow("self-test") << QByteArray("*TST? 0");
    QTest::newRow("options") << QByteArray("*OPT? 0");
    QTest::newRow("SCPI version") << QByteArray(":SYSTem:VERSion? 1999.0");
    QTest::newRow("operation complete query") << QByteArray("*OPC? 1");
    QTest::newRow("event status enable") << QByteArray("*ESE? 0");
    QTest::newRow("service request enable") << QByteArray("*SRE? 0");
    QTest::newRow("error count") << QByteArray(":SYSTem:ERRor:COUNt? 0");
    QTest::newRow("all errors") << ":SYSTem:ERRor:ALL? " + noError;
    QTest::newRow("next error") << ":SYSTem:ERRor? " + noError;

    // Error queue (4), event summary (32) and master summary (64).
    QTest::newRow("status byte after a command error") << QByteArray("stb-after-command-error 100");
    // Bit 5 of the event status register, value 32, is the command error; the out-of-range row
    // expects bit 4, value 16, the execution error.
    QTest::newRow("event status after a command error") << QByteArray("esr-after-command-error 32");
    QTest::newRow("error after a command error")
        << QByteArray("error-after-command-error -113,\"Undefined header\"");
    QTest::newRow("event status after a value out of range")
        << QByteArray("esr-after-out-of-range 16");
    QTest::newRow("error after a value out of range")
        << QByteArray("error-after-out-of-range -222,\"Data out of range\"");
    QTest::newRow("status byte once all is read") << QByteArray("stb-after-reading-all 0");

    QTest::newRow("event status after *OPC") << QByteArray("esr-after-opc 1");
    // Reading the event status register clears it, so the second read gives 0.
    QTest::newRow("event status read twice") << QByteArray("esr-read-twice 0");

    QTest::newRow("line with a failing command answers what came before")
        << QByteArray("line-with-error 10000000");
    QTest::newRow("commands after the failing one did not run")
        << QByteArray("span-after-line 10000000");
    QTest::newRow("the failing command's error")
        << QByteArray("error-of-line -113,\"Undefined header\"");
    QTest::newRow("query with a parameter")
        << QByteArray("query-with-parameter -108,\"Parameter not allowed\"");
    QTest::newRow("unmodelled query") << QByteArray("unmodelled-query -113,\"Undefined header\"");
}

void TestPyVisa::clientReads()
{
    QFETCH(QByteArray, line);
    const QList<QByteArray> lines = output.split('\n');
    // The whole line has to be equal; a row that is merely a prefix of a printed line fails.
    QVERIFY2(lines.contains(line), output.constData());
}

QTEST_GUILESS_MAIN(TestPyVisa)
#include "tst_pyvisa.moc"
