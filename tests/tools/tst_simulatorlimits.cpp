/*
 * Holds a running simulator against the limit tables in the config folder, so that neither can
 * change without the other. One simulator serves all tests, and its settings stay from one row to
 * the next; each message therefore sets a value and reads it back in one go. The limit test asks
 * for values out of range and expects the table's limit as the answer. The bandwidth test sends
 * every entry of the RBW table and expects it back unchanged.
 */
#include "simulatorthread.h"

#include <QSettings>
#include <QTcpSocket>
#include <QtTest>

// The simulated instrument must be the analyzer that the shipped limit
// tables describe: what the configuration probe reads back from it, and the
// resolution bandwidths it accepts, come from config/device.ini and rbw.ini.
namespace {

// TESTS_SOURCE_DIR has to be a string literal, since it is joined with the text after it at
// compile time. The tables are thus read from the source tree, not from a build folder.
QString configFile(const char *name)
{
    return QStringLiteral(TESTS_SOURCE_DIR "/../config/") + QLatin1String(name);
}

class Client
{
public:
    explicit Client(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(3000);
    }
    // Sends one program message and returns its answer line without line end.
    QString query(const QString &line)
    {
        socket.write(line.toUtf8() + "\r\n");
        socket.flush();
        while (!socket.canReadLine()) {
            // The 3 s start afresh with each piece that arrives. On a timeout the result is an
            // empty string, which does not convert to a number and so fails the checks of the
            // callers.
            if (!socket.waitForReadyRead(3000))
                return QString();
        }
        return QString::fromUtf8(socket.readLine()).trimmed();
    }

private:
    QTcpSocket socket;
};

} // namespace

class TestSimulatorLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceLimits_data();
    void deviceLimits();
    void resolutionBandwidthTable();

private:
    SimulatorThread *sim = nullptr;
};

void TestSimulatorLimits::initTestCase()
{
    // QSettings treats a missing file as an empty one, so the files are checked here, where the
    // failure names the real cause.
    QVERIFY(QFile::exists(configFile("device.ini")));
    QVERIFY(QFile::exists(configFile("rbw.ini")));
    sim = new SimulatorThread;
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
}

void TestSimulatorLimits::cleanupTestCase()
{
    delete sim;
    sim = nullptr;
}

void TestSimulatorLimits::deviceLimits_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");
    // The table's value is divided by this before the comparison: with 1e6, an entry of 5000000 ns
    // is expected as an answer of 5 ms.
    QTest::addColumn<double>("unitsPerAnswer");
    QTest::addColumn<QString>("answerSuffix");

    // The probe's own conversation: set far beyond the limit, read it back.
    QTest::newRow("maximum stop frequency")
        << ":SENSe:FREQuency:STOP 100000000000.0;:SENSe:FREQuency:STOP?"
        << "freq/MAXFREQ" << 1.0 << "";
    QTest::newRow("maximum demodulation carrier")
        << ":SENSe:DEMod:AM:CARrier:FREQuency 100000000000.0;"
           ":SENSe:DEMod:AM:CARrier:FREQuency?"
        << "freq/MAXFREQ" << 1.0 << " Hz";
    QTest::newRow("maximum RBW")
        << ":SENSe:BANDwidth:RESolution 1000000000000.0;:SENSe:BANDwidth:RESolution?"
        << "sweep/MAX_RBW" << 1.0 << "";
    QTest::newRow("minimum start frequency") << ":SENSe:FREQuency:STARt 0;:SENSe:FREQuency:STARt?"
                                             << "freq/MINFREQ" << 1.0 << "";
    QTest::newRow("sweep points maximum") << ":SENSe:SWEep:POINts 100000;:SENSe:SWEep:POINts?"
                                          << "sweep/MAX_SWEEP_POINTS" << 1.0 << "";
    QTest::newRow("sweep points minimum") << ":SENSe:SWEep:POINts 1;:SENSe:SWEep:POINts?"
                                          << "sweep/MIN_SWEEP_POINTS" << 1.0 << "";
    // The table holds ns, the instrument answers ms.
    QTest::newRow("shortest sweep time") << ":SENSe:SWEep:TIME 0.000001 s;:SENSe:SWEep:TIME?"
                                         << "sweep/MIN_SWEEP_TIME" << 1e6 << "";
    QTest::newRow("longest sweep time") << ":SENSe:SWEep:TIME 100000 s;:SENSe:SWEep:TIME?"
                                        << "sweep/MAX_SWEEP_TIME" << 1e6 << "";
}

void TestSimulatorLimits::deviceLimits()
{
    QFETCH(QString, message);
    QFETCH(QString, key);
    QFETCH(double, unitsPerAnswer);
    QFETCH(QString, answerSuffix);
    const QSettings table(configFile("device.ini"), QSettings::IniFormat);
    bool ok = false;
    // A missing key gives an empty string, which clears `ok` instead of passing as a limit of 0.
    const double expected = table.value(key).toString().toDouble(&ok) / unitsPerAnswer;
    QVERIFY2(ok, qPrintable(key));

    Client client(sim->port());
    QString answer = client.query(message);
    // An empty suffix matches every answer, and chop(0) then removes nothing.
    QVERIFY2(answer.endsWith(answerSuffix), qPrintable(answer));
    answer.chop(answerSuffix.size());
    QCOMPARE(answer.toDouble(&ok), expected);
    // Text that is no number converts to 0 and would match an expected 0, so the conversion is
    // checked as well.
    QVERIFY(ok);
}

void TestSimulatorLimits::resolutionBandwidthTable()
{
    QSettings table(configFile("rbw.ini"), QSettings::IniFormat);
    const int size = table.beginReadArray(QStringLiteral("RBW"));
    // With an empty table the loop below would test nothing and still pass.
    QVERIFY(size > 0);
    Client client(sim->port());
    double widest = 0;
    for (int i = 0; i < size; ++i) {
        table.setArrayIndex(i);
        const double rbw = table.value(QStringLiteral("rbw")).toString().toDouble();
        // Fixed notation with one decimal avoids the exponent form: by default 1000000 would be
        // sent as "1e+06".
        const QString answer = client.query(
            QStringLiteral(":SENSe:BANDwidth:RESolution %1;:SENSe:BANDwidth:RESolution?")
                .arg(QString::number(rbw, 'f', 1)));
        QCOMPARE(answer.toDouble(), rbw);
        widest = qMax(widest, rbw);
    }
    table.endArray();
    const QSettings device(configFile("device.ini"), QSettings::IniFormat);
    // Ties the two tables together: the widest RBW listed must be the maximum that deviceLimits()
    // checks.
    QCOMPARE(widest, device.value(QStringLiteral("sweep/MAX_RBW")).toString().toDouble());
}

QTEST_GUILESS_MAIN(TestSimulatorLimits)
#include "tst_simulatorlimits.moc"
