#include "core/device/deviceconfig.h"
#include "core/device/devicelimits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace DeviceLimits;

namespace {

const QString shippedConfigDir = QStringLiteral(TESTS_SOURCE_DIR "/../config");

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The few values the conversion table below looks at, by key.
double limit(const QString &key)
{
    if (key == "MAXFREQ")
        return MAXFREQ;
    if (key == "MAXSPAN")
        return MAXSPAN;
    if (key == "MINSPAN")
        return MINSPAN;
    if (key == "MINFREQ_OFFSET")
        return MINFREQ_OFFSET;
    if (key == "TRACE_SIZE")
        return TRACE_SIZE;
    if (key == "MAX_SWEEP_POINTS")
        return MAX_SWEEP_POINTS;
    if (key == "RBW_SPAN_AUTO_RATE")
        return RBW_SPAN_AUTO_RATE;
    if (key == "DEMOD_SWEEP_POINT")
        return DEMOD_SWEEP_POINT;
    if (key == "MAX_DEMOD_CIC")
        return double(MAX_DEMOD_CIC);
    if (key == "MIN_REFLEVEL_DBM")
        return MIN_REFLEVEL_DBM;
    qFatal("no accessor for %s", qPrintable(key));
}

QList<quint64> keysOf(const RbwTable &table)
{
    return table.keys();
}

QRegularExpression loadFail(const QString &path)
{
    return QRegularExpression("^\\[DeviceConfig\\] load fail: \"" +
                              QRegularExpression::escape(path) + "\"$");
}

} // namespace

class TestDeviceConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void loadsShippedProfile();
    void keyConversion_data();
    void keyConversion();
    void bandwidthTables();
    void loadLogLines();
    void missingOrBrokenFiles_data();
    void missingOrBrokenFiles();
    void completeRbwTableKeepsOneThreeFiveSteps_data();
    void completeRbwTableKeepsOneThreeFiveSteps();
    void completeRbwTableKeepsKnownEntries();
    void decadeGrid_data();
    void decadeGrid();
    void savedValueIsWrittenBackNotApplied();
    void saveWithoutFileWritesNothing();

private:
    QTemporaryDir m_dir;
};

void TestDeviceConfig::init()
{
    restoreDefaults();
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

void TestDeviceConfig::loadsShippedProfile()
{
    DeviceConfig config(shippedConfigDir);
    QVERIFY(config.load());
    QCOMPARE(MAXFREQ, 3.2e9);
    QCOMPARE(MINFREQ, 9e3);
    QCOMPARE(MAXSPAN, MAXFREQ);
    QCOMPARE(MAX_SWEEP_POINTS, 10001u);
    QCOMPARE(TRACE_SIZE, 5u);
    QCOMPARE(MARKER_SIZE, 8u);
    QCOMPARE(MAX_RBW, quint64(3000000));
    QCOMPARE(FREQ_COUNT_GREA, QVector<double>({1e3, 1e4, 1e5, 1e6}));
    QCOMPARE(EMI_RBWSTEP_GREA.size(), emiBwTable.size());
    QCOMPARE(rbwTable.firstKey(), quint64(1));
    QCOMPARE(rbwTable.lastKey(), MAX_RBW);
    QCOMPARE(vbwTable.size(), rbwTable.size());
    QCOMPARE(keysOf(emiBwTable), QList<quint64>({200, 9000, 120000, 1000000}));
    QCOMPARE(logGridFrequencies.last(), 9e9);
}

void TestDeviceConfig::keyConversion_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("warns");

    QTest::newRow("plain double") << "freq"
                                  << "MAXFREQ"
                                  << "6.2e9" << 6.2e9 << false;
    QTest::newRow("negative double") << "freq"
                                     << "MINFREQ_OFFSET"
                                     << "-1e9" << -1e9 << false;
    QTest::newRow("explicit zero span") << "freq"
                                        << "MINSPAN"
                                        << "0" << 0.0 << false;
    QTest::newRow("signed level") << "ampt"
                                  << "MIN_REFLEVEL_DBM"
                                  << "-120" << -120.0 << false;
    QTest::newRow("decimal text") << "sweep"
                                  << "RBW_SPAN_AUTO_RATE"
                                  << "35" << 35.0 << false;
    QTest::newRow("count written back as a double") << "sweep"
                                                    << "MAX_SWEEP_POINTS"
                                                    << "2.0001e+04" << 20001.0 << false;
    // Values that would become zero divisors or empty ranges keep the default.
    QTest::newRow("max frequency not a number") << "freq"
                                                << "MAXFREQ"
                                                << "abc" << 3.8e9 << true;
    QTest::newRow("no traces") << "trace"
                               << "TRACE_SIZE"
                               << "0" << 5.0 << true;
    QTest::newRow("negative point count") << "sweep"
                                          << "MAX_SWEEP_POINTS"
                                          << "-5" << 1024.0 << true;
    QTest::newRow("decimal text with fraction") << "sweep"
                                                << "RBW_SPAN_AUTO_RATE"
                                                << "7.5" << 70.0 << true;
    QTest::newRow("hex text for decimal key") << "demod"
                                              << "DEMOD_SWEEP_POINT"
                                              << "0x800" << 2048.0 << true;
    QTest::newRow("cic beyond 32 bits") << "demod"
                                        << "MAX_DEMOD_CIC"
                                        << "4294967296" << 6000.0 << true;
}

void TestDeviceConfig::keyConversion()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, warns);

    writeFile(m_dir.filePath("device.ini"),
              QString("[%1]\n%2=%3\n").arg(group, key, text).toUtf8());
    writeFile(m_dir.filePath("rbw.ini"), "[RBW]\nsize=0\n");
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[DeviceConfig\\] bad value:"));
    QVERIFY(DeviceConfig(m_dir.path()).load());
    QCOMPARE(limit(key), expected);
    QCOMPARE(limit("MAXSPAN"), limit("MAXFREQ"));
    // Keys absent from the file take their defaults.
    if (key != "TRACE_SIZE")
        QCOMPARE(TRACE_SIZE, 5u);
}

void TestDeviceConfig::bandwidthTables()
{
    writeFile(m_dir.filePath("device.ini"), "[freq]\nMAXFREQ=1e9\n");
    writeFile(m_dir.filePath("rbw.ini"), "[RBW]\n"
                                         "1\\rbw=1000\n1\\cic=100\n1\\shift=3\n"
                                         "2\\rbw=300\n2\\response=2.5\n2\\delayRate=0.25\n"
                                         "3\\rbw=1000\n3\\cic=200\n"
                                         "4\\cic=7\n"
                                         "size=4\n"
                                         "[TESTRBW]\nsize=0\n"
                                         "[VBW]\n1\\vbw=10\n1\\cvc=1A\n2\\vbw=30\nsize=2\n");
    QVERIFY(DeviceConfig(m_dir.path()).load());

    QCOMPARE(keysOf(rbwTable), QList<quint64>({0, 300, 1000}));
    QCOMPARE(rbwTable.value(1000).cic, 200u); // the later duplicate stays
    QCOMPARE(rbwTable.value(1000).shift, quint16(0));
    QCOMPARE(rbwTable.value(1000).delayRate, 0.5);
    QCOMPARE(rbwTable.value(300).response, 2.5);
    QCOMPARE(rbwTable.value(300).delayRate, 0.25);
    QCOMPARE(rbwTable.value(0).cic, 7u); // an element without "rbw"
    QCOMPARE(rbwTable.value(300).firstFactor, 10.0);
    QCOMPARE(rbwTable.value(300).secondFactor, 0.2);
    QVERIFY(testRbwTable.isEmpty());
    QVERIFY(emiBwTable.isEmpty());
    QCOMPARE(vbwTable.value(10).cvc, quint16(0x1a));
    QCOMPARE(vbwTable.value(30).cvc, quint16(0));
    QVERIFY(FREQ_COUNT_GREA.isEmpty());
    QCOMPARE(logGridFrequencies.last(), 9e9);
}

void TestDeviceConfig::loadLogLines()
{
    writeFile(m_dir.filePath("device.ini"), "[FREQ_COUNT_GREA]\n1\\freq=1000\nsize=1\n"
                                            "[EMI_RBWSTEP_GREA]\n1\\rbwStep=80\nsize=1\n");
    writeFile(m_dir.filePath("rbw.ini"), "[RBW]\n1\\rbw=1000\n1\\cic=100\n1\\response=2.5\nsize=1\n"
                                         "[TESTRBW]\n1\\rbw=30\nsize=1\n"
                                         "[EMI]\n1\\rbw=9000\n1\\cic=8\nsize=1\n"
                                         "[VBW]\n1\\vbw=10\n1\\cvc=1A\nsize=1\n");
    const QList<QByteArray> lines = {
        "[DeviceConfig] load FREQ_COUNT_GREA: freq: 1000",
        "[DeviceConfig] load EMI_RBWSTEP_GREA: rbwStep: 80",
        "[DeviceConfig] load rbw: bw= 1000 cic= 100 response= 2.5 \t",
        "[DeviceConfig] load test rbw: bw= 30 cic= 0 response= 0 \t",
        "[DeviceConfig] load EMI BW: bw= 9000 cic= 8 response= 0 \t",
        "[DeviceConfig] load vbw: bw= 10 cvc= 1703936",
    };
    for (const QByteArray &line : lines)
        QTest::ignoreMessage(QtDebugMsg, line.constData());
    QVERIFY(DeviceConfig(m_dir.path()).load());
}

void TestDeviceConfig::missingOrBrokenFiles_data()
{
    QTest::addColumn<bool>("deviceBroken");
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("device.ini missing") << true << false;
    QTest::newRow("device.ini is a folder") << true << true;
    QTest::newRow("rbw.ini missing") << false << false;
    QTest::newRow("rbw.ini is a folder") << false << true;
}

void TestDeviceConfig::missingOrBrokenFiles()
{
    QFETCH(bool, deviceBroken);
    QFETCH(bool, asFolder);
    const QString device = m_dir.filePath("device.ini");
    const QString rbw = m_dir.filePath("rbw.ini");
    const QString broken = deviceBroken ? device : rbw;
    if (!deviceBroken)
        writeFile(device, "[freq]\nMAXFREQ=2e9\n[trace]\nTRACE_SIZE=4\n");
    else
        writeFile(rbw, "[RBW]\n1\\rbw=77\nsize=1\n");
    if (asFolder)
        QVERIFY(QDir().mkpath(broken));

    QTest::ignoreMessage(QtWarningMsg, loadFail(broken));
    QVERIFY(!DeviceConfig(m_dir.path()).load());

    // Whatever was not read keeps usable defaults.
    QCOMPARE(MAXFREQ, deviceBroken ? 3.8e9 : 2e9);
    QCOMPARE(TRACE_SIZE, deviceBroken ? 5u : 4u);
    QCOMPARE(MAX_SWEEP_POINTS, 1024u);
    QVERIFY(SWEEP_POINTS > 0 && DEMOD_SWEEP_POINT > 0 && MAX_SCALE_DIV > 0);
    QVERIFY(!rbwTable.isEmpty());
    QVERIFY(!vbwTable.isEmpty());
    QVERIFY(!emiBwTable.isEmpty());
    QVERIFY(!rbwTable.contains(77));
    QVERIFY(!logGridFrequencies.isEmpty());
}

void TestDeviceConfig::completeRbwTableKeepsOneThreeFiveSteps_data()
{
    QTest::addColumn<quint64>("maxRbw");
    QTest::addColumn<QList<quint64>>("expected");
    QTest::newRow("zero empties the table") << quint64(0) << QList<quint64>();
    QTest::newRow("one") << quint64(1) << QList<quint64>({1});
    QTest::newRow("seven") << quint64(7) << QList<quint64>({1, 3, 5});
    QTest::newRow("ten") << quint64(10) << QList<quint64>({1, 3, 5, 10});
    QTest::newRow("3 MHz") << quint64(3000000)
                           << QList<quint64>({1,     3,      5,      10,     30,      50,     100,
                                              300,   500,    1000,   3000,   5000,    10000,  30000,
                                              50000, 100000, 300000, 500000, 1000000, 3000000});
}

void TestDeviceConfig::completeRbwTableKeepsOneThreeFiveSteps()
{
    QFETCH(quint64, maxRbw);
    QFETCH(QList<quint64>, expected);
    RbwTable table;
    table.insert(2, RbwEntry());
    table.insert(5000000, RbwEntry());
    completeRbwTable(maxRbw, table);
    QCOMPARE(keysOf(table), expected);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        QCOMPARE(it->rbw, it.key());
}

void TestDeviceConfig::completeRbwTableKeepsKnownEntries()
{
    RbwTable table;
    RbwEntry known;
    known.rbw = 1000;
    known.cic = 123;
    known.delayRate = 0.5;
    table.insert(1000, known);
    completeRbwTable(5000, table);
    QCOMPARE(table.value(1000).cic, 123u);
    QCOMPARE(table.value(1000).delayRate, 0.5);
    QCOMPARE(table.value(3000).cic, 0u);
    QCOMPARE(table.value(3000).delayRate, 0.0);
    QCOMPARE(table.value(3000).firstFactor, 10.0);

    // The largest maximum must not overflow the decade arithmetic.
    RbwTable huge;
    completeRbwTable(std::numeric_limits<quint64>::max(), huge);
    QCOMPARE(huge.size(), 58);
    QCOMPARE(huge.lastKey(), quint64(10000000000000000000ull));
}

void TestDeviceConfig::decadeGrid_data()
{
    QTest::addColumn<double>("maxFreq");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("last");
    QTest::newRow("zero") << 0.0 << 9 << 9.0;
    QTest::newRow("3.8 GHz") << 3.8e9 << 90 << 9e9;
    QTest::newRow("exactly 9 GHz") << 9e9 << 99 << 9e10;
    QTest::newRow("negative") << -1.0 << 0 << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0 << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0 << 0.0;
}

void TestDeviceConfig::decadeGrid()
{
    QFETCH(double, maxFreq);
    QFETCH(int, count);
    QFETCH(double, last);
    MAXFREQ = maxFreq;
    rebuildLogGridFrequencies();
    rebuildLogGridFrequencies();
    QCOMPARE(DeviceLimits::logGridFrequencies.size(), count);
    if (count > 0) {
        QCOMPARE(DeviceLimits::logGridFrequencies.first(), 1.0);
        QCOMPARE(DeviceLimits::logGridFrequencies.at(10), 20.0);
        QCOMPARE(DeviceLimits::logGridFrequencies.last(), last);
    }
}

void TestDeviceConfig::savedValueIsWrittenBackNotApplied()
{
    const QString device = m_dir.filePath("device.ini");
    QVERIFY(QFile::copy(shippedConfigDir + "/device.ini", device));
    QVERIFY(QFile::copy(shippedConfigDir + "/rbw.ini", m_dir.filePath("rbw.ini")));
    QFile::setPermissions(device, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(DeviceConfig(m_dir.path()).load());

    // The probe found a bigger instrument: it sets the value, then saves it.
    QVERIFY(saveDeviceConfigValue(device, "sweep", "MAX_RBW", 10e6));
    QCOMPARE(MAX_RBW, quint64(3000000));
    MAXFREQ = 9e9;
    QVERIFY(saveDeviceConfigValue(device, "freq", "MAXFREQ", 9e9));
    QCOMPARE(DeviceLimits::logGridFrequencies.last(), 9e10);

    QSettings ini(device, QSettings::IniFormat);
    QCOMPARE(ini.value("freq/MAXFREQ").toDouble(), 9e9);
    QCOMPARE(ini.value("trace/TRACE_SIZE").toUInt(), 5u);

    restoreDefaults();
    QVERIFY(DeviceConfig(m_dir.path()).load());
    QCOMPARE(MAXFREQ, 9e9);
    QCOMPARE(MAXSPAN, 9e9);
    QCOMPARE(MAX_RBW, quint64(10000000));
    QCOMPARE(MINFREQ, 9e3);
}

void TestDeviceConfig::saveWithoutFileWritesNothing()
{
    const QString device = m_dir.filePath("device.ini");
    MAXFREQ = 1e3;
    rebuildLogGridFrequencies();
    const QVector<double> grid = DeviceLimits::logGridFrequencies;
    MAXFREQ = 9e9;
    QTest::ignoreMessage(QtWarningMsg, loadFail(device));
    QVERIFY(!saveDeviceConfigValue(device, "freq", "MAXFREQ", 9e9));
    QVERIFY(!QFile::exists(device));
    QCOMPARE(DeviceLimits::logGridFrequencies, grid);
}

QTEST_GUILESS_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
