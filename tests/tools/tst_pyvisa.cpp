#include "simulatorthread.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

// The simulated instrument read by an independent client: PyVISA with the
// pyvisa-py backend of the system's Python (Debian python3-pyvisa,
// python3-pyvisa-py), not whatever python3 comes first on the PATH.
class TestPyVisa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsIdentityAndTraceBlock();

private:
    QString python = QStringLiteral("/usr/bin/python3");
};

void TestPyVisa::initTestCase()
{
    if (!QFileInfo(python).isExecutable())
        QSKIP("no /usr/bin/python3 on this machine");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyvisa, pyvisa_py")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        QSKIP("PyVISA with the pyvisa-py backend is not installed for /usr/bin/python3 "
              "(Debian packages python3-pyvisa and python3-pyvisa-py; scripts/deps installs "
              "them)");
}

void TestPyVisa::readsIdentityAndTraceBlock()
{
    SimulatorThread simulator;
    QVERIFY2(simulator.start(), qPrintable(simulator.errorString()));

    QProcess client;
    client.start(python, {QStringLiteral(TEST_DATA_DIR "/pyvisa_check.py"),
                          QString::number(simulator.port()), QStringLiteral("1001")});
    QVERIFY(client.waitForFinished(60000));
    const QByteArray output = client.readAllStandardOutput();
    const QByteArray errors = client.readAllStandardError();
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
             (output + errors).constData());
    QVERIFY2(output.contains("identity SimInstruments,SA-SIM,000001,1.0.0\n"), output.constData());
    QVERIFY2(output.contains("block 1001 values\n"), output.constData());
}

QTEST_GUILESS_MAIN(TestPyVisa)
#include "tst_pyvisa.moc"
