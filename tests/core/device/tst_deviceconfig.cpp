/*
 * Checks how the loader turns device.ini and rbw.ini into the DeviceLimits values and bandwidth
 * tables, and what remains when a file is absent, malformed or out of range. Cases write small ini
 * files into a fresh temporary folder, load them through DeviceConfig, then compare the limits,
 * and in places the logged lines, with what is expected. The limits are global state that outlives
 * a case, so init() puts the defaults back first. Constructing a DeviceConfig already loads once,
 * so cases that count log lines build the object before they start capturing. The last cases call
 * the table and grid builders and the save function directly.
 */
#include "core/device/deviceconfig.h"
#include "core/device/devicelimits.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace DeviceLimits;

namespace {

// Joined by literal concatenation, so TESTS_SOURCE_DIR has to expand to a string literal.
const QString shippedConfigDir = QStringLiteral(TESTS_SOURCE_DIR "/../config");

// Replaces the file's whole content. The QFile closes when the helper returns, which flushes the
// text before the loader opens the path. A failed open marks the test as failed but returns from
// this helper alone; the calling case runs on.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The few values the conversion table below looks at, by key.
double limit(const QString &key)
{
    // Everything is returned as double, so that limits of different number types fit one
    // "expected" column.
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
    if (key == "RBW_NOISE_BANDWIDTH")
        return RBW_NOISE_BANDWIDTH;
    if (key == "MAX_DEMOD_CIC")
        return double(MAX_DEMOD_CIC);
    if (key == "MIN_REFLEVEL_DBM")
        return MIN_REFLEVEL_DBM;
    if (key == "MINFREQ")
        return MINFREQ;
    if (key == "MIN_SWEEP_POINTS")
        return MIN_SWEEP_POINTS;
    if (key == "SWEEP_POINTS")
        return SWEEP_POINTS;
    if (key == "MIN_ATT")
        return MIN_ATT;
    if (key == "MAX_ATT")
        return MAX_ATT;
    if (key == "MARKER_SIZE")
        return MARKER_SIZE;
    // A key without a branch is a mistake in a data table, so the whole run aborts instead of a
    // row failing. A row with a new key needs a branch above. qFatal does not return, hence no
    // value here.
    qFatal("no accessor for %s", qPrintable(key));
}

// The keys come out in ascending order whatever their order in the ini file, so expected lists
// must be written sorted.
QList<quint64> keysOf(const RbwTable &table)
{
    return table.keys();
}

// "group key" of every "bad value" warning the loader logged, in order: a
// wrong number must cost one warning, not a line per claimed element.
QStringList badValuesIn(const LogCapture &log)
{
    // Takes the two words after the prefix: a warning starting "[DeviceConfig] bad value: sweep
    // MIN_SWEEP_POINTS " gives "sweep MIN_SWEEP_POINTS". Warnings worded otherwise are passed
    // over.
    static const QRegularExpression badValue("^\\[DeviceConfig\\] bad value: (\\S+) (\\S+) ");
    QStringList found;
    for (const QString &text : log.texts(QtWarningMsg)) {
        const QRegularExpressionMatch match = badValue.match(text);
        if (match.hasMatch())
            found << match.captured(1) + ' ' + match.captured(2);
    }
    return found;
}

// Writes an array in the QSettings ini layout. Element n holds n * 10, so the loaded numbers tell
// which elements were read: indices {1, 3} give 10 and 30. The size is passed as text so that rows
// can claim a wrong or unreadable one.
QByteArray listArray(const QByteArray &name, const QByteArray &key, const QByteArray &size,
                     const QList<int> &indices)
{
    QByteArray text = "[" + name + "]\n";
    // A null size leaves the line out altogether; an empty but non-null one would still write
    // "size=".
    if (!size.isNull())
        text += "size=" + size + "\n";
    for (int index : indices)
        text +=
            QByteArray::number(index) + "\\" + key + "=" + QByteArray::number(index * 10) + "\n";
    return text;
}

// The path is escaped because characters such as the dot in "device.ini" mean something else in a
// pattern. Anchoring both ends makes the whole message match, not a part of it.
QRegularExpression loadFail(const QString &path)
{
    return QRegularExpression("^\\[DeviceConfig\\] load fail: \"" +
                              QRegularExpression::escape(path) + "\"$");
}

} // namespace

// QtTest runs the private slots in the order declared here, and a slot named with _data supplies
// the rows of the slot it is named after. init() runs again before each row, so rows do not
// inherit limits or files from one another.
class TestDeviceConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void loadsShippedProfile();
    void keyConversion_data();
    void keyConversion();
    void valuesOutOfOrderOrBoundsFallBack_data();
    void valuesOutOfOrderOrBoundsFallBack();
    void arraySizeIsOnlyAClaim_data();
    void arraySizeIsOnlyAClaim();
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
    // A new folder for every case: QSettings keeps parsed files by path and
    // may take a rewritten file of the same size in the same second for the
    // one it has parsed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDeviceConfig::init()
{
    restoreDefaults();
    // The new folder is created while the old one still exists, so the two cannot share a path;
    // the assignment then deletes the old one with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDeviceConfig::loadsShippedProfile()
{
    // The capture below starts after the construction and so sees the second load alone. The exact
    // list comparisons also show that loading again replaces the lists instead of appending to
    // them.
    DeviceConfig config(shippedConfigDir);
    LogCapture log;
    QVERIFY(config.load());
    QCOMPARE(badValuesIn(log), QStringList());
    QCOMPARE(MAXFREQ, 3.2e9);
    QCOMPARE(MINFREQ, 9e3);
    QCOMPARE(MAXSPAN, MAXFREQ);
    // QCOMPARE wants the same type on both sides, hence the unsigned suffixes and the quint64
    // casts.
    QCOMPARE(MAX_SWEEP_POINTS, 10001u);
    QCOMPARE(TRACE_SIZE, 5u);
    QCOMPARE(MARKER_SIZE, 8u);
    QCOMPARE(MAX_RBW, quint64(3000000));
    QCOMPARE(FREQ_COUNT_GREA, QVector<double>({1e3, 1e4, 1e5, 1e6}));
    QCOMPARE(EMI_RBWSTEP_GREA, QVector<double>({1, 2, 4}));
    QCOMPARE(rbwTable.firstKey(), quint64(1));
    QCOMPARE(rbwTable.lastKey(), MAX_RBW);
    QCOMPARE(vbwTable.size(), rbwTable.size());
    QCOMPARE(keysOf(emiBwTable), QList<quint64>({200, 9000, 120000, 1000000}));
    // The grid is built in whole decades: for a maximum of 3.2e9 the last one runs from 1e9 to
    // 9e9.
    QCOMPARE(logGridFrequencies.last(), 9e9);
}

void TestDeviceConfig::keyConversion_data()
{
    // Each row puts one key into device.ini. Where "warns" is true the text must be refused, and
    // "expected" is then the key's default.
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
    QTest::newRow("noise bandwidth of another filter") << "sweep"
                                                       << "RBW_NOISE_BANDWIDTH"
                                                       << "1.128" << 1.128 << false;
    // Exponent form is accepted for a count as long as the number is whole: 2.0001e+04 is 20001.
    QTest::newRow("count written back as a double") << "sweep"
                                                    << "MAX_SWEEP_POINTS"
                                                    << "2.0001e+04" << 20001.0 << false;
    // Values that would become zero divisors or empty ranges keep the default.
    // The shipped analyzer's maximum, not a foreign one.
    QTest::newRow("max frequency not a number") << "freq"
                                                << "MAXFREQ"
                                                << "abc" << 3.2e9 << true;
    QTest::newRow("no traces") << "trace"
                               << "TRACE_SIZE"
                               << "0" << 5.0 << true;
    QTest::newRow("negative point count") << "sweep"
                                          << "MAX_SWEEP_POINTS"
                                          << "-5" << 1024.0 << true;
    // A fraction is refused, not rounded: 7.5 gives the default 70, neither 7 nor 8.
    QTest::newRow("decimal text with fraction") << "sweep"
                                                << "RBW_SPAN_AUTO_RATE"
                                                << "7.5" << 70.0 << true;
    // Ten RBWs of noise bandwidth is a typing error: every density would
    // read 10 dB low.
    QTest::newRow("noise bandwidth of no filter") << "sweep"
                                                  << "RBW_NOISE_BANDWIDTH"
                                                  << "10.645" << 1.0645 << true;
    // Read as hexadecimal, 0x800 would be 2048, which is also the default. The value alone cannot
    // tell the two outcomes apart, so this row rests on the warning.
    QTest::newRow("hex text for decimal key") << "demod"
                                              << "DEMOD_SWEEP_POINT"
                                              << "0x800" << 2048.0 << true;
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number holds; cut down
    // to 32 bits it would turn into 0.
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

    writeFile(m_dir->filePath("device.ini"),
              QString("[%1]\n%2=%3\n").arg(group, key, text).toUtf8());
    // rbw.ini has to exist even though no row looks at it, because load() returns false when
    // either file cannot be read.
    writeFile(m_dir->filePath("rbw.ini"), "[RBW]\nsize=0\n");
    // This also demands the warning: QtTest fails the row if no matching message arrives. It must
    // be registered before the object is built, since construction already loads.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[DeviceConfig\\] bad value:"));
    QVERIFY(DeviceConfig(m_dir->path()).load());
    QCOMPARE(limit(key), expected);
    // The span limit follows the maximum frequency in accepted and refused rows alike: 6.2e9 gives
    // 6.2e9 for both, "abc" gives 3.2e9 for both.
    QCOMPARE(limit("MAXSPAN"), limit("MAXFREQ"));
    // Keys absent from the file take their defaults.
    if (key != "TRACE_SIZE")
        QCOMPARE(TRACE_SIZE, 5u);
}

void TestDeviceConfig::valuesOutOfOrderOrBoundsFallBack_data()
{
    // "expected" names just the limits a row cares about, while "badValues" is the complete list
    // of warnings in order, so an additional warning fails the row too.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QStringList>("badValues");

    const QByteArray points = "[sweep]\nMIN_SWEEP_POINTS=101\nSWEEP_POINTS=801\n"
                              "MAX_SWEEP_POINTS=10001\n";
    QTest::newRow("consistent values")
        << points << QVariantMap{{"SWEEP_POINTS", 801}} << QStringList();
    QTest::newRow("only defaults")
        << QByteArray() << QVariantMap{{"MAXFREQ", 3.2e9}} << QStringList();
    // The minimum gives way and the maximum stays: 20000 exceeds 10001, so the minimum returns to
    // 201, which fits, and one warning is logged.
    QTest::newRow("minimum above its maximum")
        << QByteArray("[sweep]\nMIN_SWEEP_POINTS=20000\nMAX_SWEEP_POINTS=10001\n")
        << QVariantMap{{"MIN_SWEEP_POINTS", 201}, {"MAX_SWEEP_POINTS", 10001}}
        << QStringList{"sweep MIN_SWEEP_POINTS"};
    // 50 lies below the minimum of 101, so the sweep points return to 801, which fits between 101
    // and the default maximum of 1024.
    QTest::newRow("sweep points below the minimum")
        << QByteArray("[sweep]\nMIN_SWEEP_POINTS=101\nSWEEP_POINTS=50\n")
        << QVariantMap{{"MIN_SWEEP_POINTS", 101}, {"SWEEP_POINTS", 801}}
        << QStringList{"sweep SWEEP_POINTS"};
    // The minimum's default is still above the maximum: both fall back.
    QTest::newRow("default of the minimum not enough")
        << QByteArray("[sweep]\nMIN_SWEEP_POINTS=5000\nMAX_SWEEP_POINTS=150\n")
        << QVariantMap{{"MIN_SWEEP_POINTS", 201}, {"MAX_SWEEP_POINTS", 1024}, {"SWEEP_POINTS", 801}}
        << QStringList{"sweep MIN_SWEEP_POINTS", "sweep MAX_SWEEP_POINTS"};
    // As with the sweep points, the lower limit is the one replaced: 5e9 becomes 0 and the maximum
    // of 3.2e9 is kept.
    QTest::newRow("start above stop frequency")
        << QByteArray("[freq]\nMAXFREQ=3.2e9\nMINFREQ=5e9\n")
        << QVariantMap{{"MAXFREQ", 3.2e9}, {"MAXSPAN", 3.2e9}, {"MINFREQ", 0.0}}
        << QStringList{"freq MINFREQ"};
    QTest::newRow("negative span") << QByteArray("[freq]\nMINSPAN=-100\n")
                                   << QVariantMap{{"MINSPAN", 0.0}} << QStringList{"freq MINSPAN"};
    QTest::newRow("trace count that would be allocated")
        << QByteArray("[trace]\nTRACE_SIZE=100000000\n") << QVariantMap{{"TRACE_SIZE", 5}}
        << QStringList{"trace TRACE_SIZE"};
    // 4000000000 still fits an unsigned 32-bit number, so the conversion succeeds and an upper
    // bound has to refuse it.
    QTest::newRow("marker count beyond any instrument")
        << QByteArray("[trace]\nMARKER_SIZE=4000000000\n") << QVariantMap{{"MARKER_SIZE", 8}}
        << QStringList{"trace MARKER_SIZE"};
    QTest::newRow("sweep points beyond any instrument")
        << QByteArray("[sweep]\nMAX_SWEEP_POINTS=4000000000\n")
        << QVariantMap{{"MAX_SWEEP_POINTS", 1024}} << QStringList{"sweep MAX_SWEEP_POINTS"};
    // 1e300 is a valid, finite double; refusing it takes a bound on the value, not a check of the
    // text.
    QTest::newRow("max frequency beyond any instrument")
        << QByteArray("[freq]\nMAXFREQ=1e300\n")
        << QVariantMap{{"MAXFREQ", 3.2e9}, {"MAXSPAN", 3.2e9}} << QStringList{"freq MAXFREQ"};
    QTest::newRow("negative attenuation")
        << QByteArray("[ampt]\nMIN_ATT=-10\nMAX_ATT=50\n")
        << QVariantMap{{"MIN_ATT", 0}, {"MAX_ATT", 50}} << QStringList{"ampt MIN_ATT"};
}

void TestDeviceConfig::valuesOutOfOrderOrBoundsFallBack()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariantMap, expected);
    QFETCH(QStringList, badValues);

    writeFile(m_dir->filePath("device.ini"), text);
    writeFile(m_dir->filePath("rbw.ini"), "[RBW]\nsize=0\n");
    DeviceConfig config(m_dir->path()); // loads once already
    // Started after the construction, so that a bad value counts once and not once per load.
    LogCapture log;
    QVERIFY(config.load());
    QCOMPARE(badValuesIn(log), badValues);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(limit(it.key()), it.value().toDouble());
    // These orderings must hold in all rows, whichever values were replaced. With 5000 and 150 in
    // the file, the result is 201 <= 801 <= 1024.
    QVERIFY(MINFREQ < MAXFREQ);
    QVERIFY(MIN_SWEEP_POINTS <= SWEEP_POINTS && SWEEP_POINTS <= MAX_SWEEP_POINTS);
}

void TestDeviceConfig::arraySizeIsOnlyAClaim_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<QStringList>("badValues");

    auto freqs = [](const QByteArray &size, const QList<int> &indices) {
        return listArray("FREQ_COUNT_GREA", "freq", size, indices);
    };
    QTest::newRow("size as written") << QByteArray("device.ini") << freqs("2", {1, 2})
                                     << QVector<double>{10, 20} << QStringList();
    // The loader must stop at the elements that exist: two values and one warning, not a hundred
    // million zeros.
    QTest::newRow("hundred million claimed, two present")
        << QByteArray("device.ini") << freqs("100000000", {1, 2}) << QVector<double>{10, 20}
        << QStringList{"FREQ_COUNT_GREA size"};
    QTest::newRow("one more claimed than present")
        << QByteArray("device.ini") << freqs("3", {1, 2}) << QVector<double>{10, 20}
        << QStringList{"FREQ_COUNT_GREA size"};
    // Up to the last element present, a missing one in between reads 0.
    QTest::newRow("gap inside") << QByteArray("device.ini") << freqs("3", {1, 3})
                                << QVector<double>{10, 0, 30} << QStringList();
    // A smaller claim is obeyed without a warning, so the second element stays unread.
    QTest::newRow("fewer claimed than present")
        << QByteArray("device.ini") << freqs("1", {1, 2}) << QVector<double>{10} << QStringList();
    QTest::newRow("negative size") << QByteArray("device.ini") << freqs("-4", {1, 2})
                                   << QVector<double>() << QStringList{"FREQ_COUNT_GREA size"};
    QTest::newRow("size not a number") << QByteArray("device.ini") << freqs("many", {1})
                                       << QVector<double>() << QStringList{"FREQ_COUNT_GREA size"};
    // 1100 elements are really present and claimed, but the expected list ends with element 1024,
    // whose value is 10240. The cut is reported as a bad size.
    QList<int> many;
    QVector<double> firstThousand;
    for (int i = 1; i <= 1100; ++i) {
        many << i;
        if (i <= 1024)
            firstThousand << i * 10;
    }
    QTest::newRow("more present than any table holds")
        << QByteArray("device.ini") << freqs("1100", many) << firstThousand
        << QStringList{"FREQ_COUNT_GREA size"};
    QTest::newRow("bandwidths: hundred million claimed")
        << QByteArray("rbw.ini") << listArray("RBW", "rbw", "100000000", {1, 2, 3})
        << QVector<double>{10, 20, 30} << QStringList{"RBW size"};
    QTest::newRow("video bandwidths: hundred million claimed")
        << QByteArray("rbw.ini") << listArray("VBW", "vbw", "100000000", {1}) << QVector<double>{10}
        << QStringList{"VBW size"};
}

void TestDeviceConfig::arraySizeIsOnlyAClaim()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QFETCH(QVector<double>, expected);
    QFETCH(QStringList, badValues);

    // The file that is not under test is written empty instead of being left out: load() needs
    // both, and an empty one adds no elements or log lines to the counts below.
    writeFile(m_dir->filePath("device.ini"), file == "device.ini" ? text : QByteArray());
    writeFile(m_dir->filePath("rbw.ini"), file == "rbw.ini" ? text : QByteArray());
    DeviceConfig config(m_dir->path()); // loads once already
    LogCapture log;
    QVERIFY(config.load());
    QCOMPARE(badValuesIn(log), badValues);
    // One debug line per element read, not per element claimed.
    QVERIFY2(log.texts().size() == expected.size() + badValues.size(),
             qPrintable(log.texts().mid(0, 5).join('\n')));

    QVector<double> loaded = FREQ_COUNT_GREA;
    // A row fills one of the two bandwidth tables. Joining the keys of both means the comparison
    // also fails if the other table is not empty.
    if (file == "rbw.ini") {
        loaded.clear();
        for (quint64 bw : rbwTable.keys() + vbwTable.keys())
            loaded << double(bw);
    }
    QCOMPARE(loaded, expected);
}

void TestDeviceConfig::bandwidthTables()
{
    writeFile(m_dir->filePath("device.ini"), "[freq]\nMAXFREQ=1e9\n");
    // The sections are irregular on purpose: elements 1 and 3 share a bandwidth, element 4 has
    // none, element 2 leaves out fields, [TESTRBW] is empty and [EMI] is absent.
    writeFile(m_dir->filePath("rbw.ini"), "[RBW]\n"
                                          "1\\rbw=1000\n1\\cic=100\n1\\shift=3\n"
                                          "2\\rbw=300\n2\\response=2.5\n2\\delayRate=0.25\n"
                                          "3\\rbw=1000\n3\\cic=200\n"
                                          "4\\cic=7\n"
                                          "size=4\n"
                                          "[TESTRBW]\nsize=0\n"
                                          "[VBW]\n1\\vbw=10\n1\\cvc=1A\n2\\vbw=30\nsize=2\n");
    QVERIFY(DeviceConfig(m_dir->path()).load());

    // Four elements give three keys: elements 1 and 3 fall together on 1000, and element 4,
    // without a bandwidth, lands on 0.
    QCOMPARE(keysOf(rbwTable), QList<quint64>({0, 300, 1000}));
    QCOMPARE(rbwTable.value(1000).cic, 200u); // the later duplicate stays
    // Element 3 replaces element 1 as a whole: the shift of 3 is not carried over, and fields that
    // element 3 leaves out take their defaults.
    QCOMPARE(rbwTable.value(1000).shift, quint16(0));
    QCOMPARE(rbwTable.value(1000).delayRate, 0.5);
    QCOMPARE(rbwTable.value(300).response, 2.5);
    QCOMPARE(rbwTable.value(300).delayRate, 0.25);
    QCOMPARE(rbwTable.value(0).cic, 7u); // an element without "rbw"
    QCOMPARE(rbwTable.value(300).firstFactor, 10.0);
    QCOMPARE(rbwTable.value(300).secondFactor, 0.2);
    // In a file that can be read, an empty or absent section gives an empty table. The default
    // tables stay in place only when a file cannot be read, as missingOrBrokenFiles expects.
    QVERIFY(testRbwTable.isEmpty());
    QVERIFY(emiBwTable.isEmpty());
    // The text is read as hexadecimal without a prefix: 1A is 26.
    QCOMPARE(vbwTable.value(10).cvc, quint16(0x1a));
    QCOMPARE(vbwTable.value(30).cvc, quint16(0));
    QVERIFY(FREQ_COUNT_GREA.isEmpty());
    QCOMPARE(logGridFrequencies.last(), 9e9);
}

void TestDeviceConfig::loadLogLines()
{
    writeFile(m_dir->filePath("device.ini"), "[FREQ_COUNT_GREA]\n1\\freq=1000\nsize=1\n"
                                             "[EMI_RBWSTEP_GREA]\n1\\rbwStep=80\nsize=1\n");
    writeFile(m_dir->filePath("rbw.ini"),
              "[RBW]\n1\\rbw=1000\n1\\cic=100\n1\\response=2.5\nsize=1\n"
              "[TESTRBW]\n1\\rbw=30\nsize=1\n"
              "[EMI]\n1\\rbw=9000\n1\\cic=8\nsize=1\n"
              "[VBW]\n1\\vbw=10\n1\\cvc=1A\nsize=1\n");
    // The cvc figure is the value from the file times 65536: 1A is 26, and 26 * 65536 = 1703936.
    // The table itself keeps 0x1a, as bandwidthTables checks. The blank and tab that end the
    // bandwidth lines belong to the expected text.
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
    QVERIFY(DeviceConfig(m_dir->path()).load());
}

void TestDeviceConfig::missingOrBrokenFiles_data()
{
    QTest::addColumn<bool>("deviceBroken");
    // A folder under the file's name exists but cannot be read as a file, so a loader that merely
    // tested for existence would be caught here.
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
    const QString device = m_dir->filePath("device.ini");
    const QString rbw = m_dir->filePath("rbw.ini");
    const QString broken = deviceBroken ? device : rbw;
    // The intact file gets values that differ from the defaults, so the checks at the end show
    // whether it was applied.
    if (!deviceBroken)
        writeFile(device, "[freq]\nMAXFREQ=2e9\n[trace]\nTRACE_SIZE=4\n");
    else
        writeFile(rbw, "[RBW]\n1\\rbw=77\nsize=1\n");
    if (asFolder)
        QVERIFY(QDir().mkpath(broken));

    QTest::ignoreMessage(QtWarningMsg, loadFail(broken));
    QVERIFY(!DeviceConfig(m_dir->path()).load());

    // Whatever was not read keeps usable defaults.
    QCOMPARE(MAXFREQ, deviceBroken ? 3.2e9 : 2e9);
    // With rbw.ini broken, the values of device.ini still count: 2e9 and 4 traces.
    QCOMPARE(TRACE_SIZE, deviceBroken ? 5u : 4u);
    QCOMPARE(MAX_SWEEP_POINTS, 1024u);
    QVERIFY(SWEEP_POINTS > 0 && DEMOD_SWEEP_POINT > 0 && MAX_SCALE_DIV > 0);
    QVERIFY(!rbwTable.isEmpty());
    QVERIFY(!vbwTable.isEmpty());
    QVERIFY(!emiBwTable.isEmpty());
    // With device.ini broken, the readable rbw.ini is not applied either: its bandwidth of 77 must
    // not appear, and the tables keep their defaults.
    QVERIFY(!rbwTable.contains(77));
    QVERIFY(!logGridFrequencies.isEmpty());
}

void TestDeviceConfig::completeRbwTableKeepsOneThreeFiveSteps_data()
{
    QTest::addColumn<quint64>("maxRbw");
    QTest::addColumn<QList<quint64>>("expected");
    QTest::newRow("zero empties the table") << quint64(0) << QList<quint64>();
    QTest::newRow("one") << quint64(1) << QList<quint64>({1});
    // The steps are 1, 3 and 5 times a power of ten, up to and including the maximum. After 5
    // comes 10, which is above 7.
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
    // 2 is not a step of the series, and 5000000 is a step but exceeds all the maxima in the rows.
    // Both must be removed.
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
    // An entry already in the table keeps its fields, while an added one starts with a cic and
    // delayRate of 0. That differs from an element loaded from a file, whose absent delayRate
    // reads 0.5.
    QCOMPARE(table.value(1000).cic, 123u);
    QCOMPARE(table.value(1000).delayRate, 0.5);
    QCOMPARE(table.value(3000).cic, 0u);
    QCOMPARE(table.value(3000).delayRate, 0.0);
    QCOMPARE(table.value(3000).firstFactor, 10.0);

    // The largest maximum must not overflow the decade arithmetic.
    RbwTable huge;
    completeRbwTable(std::numeric_limits<quint64>::max(), huge);
    // The largest quint64 is about 1.8e19. The decades from 1 to 1e18 give 19 * 3 = 57 steps and
    // 1e19 is the 58th; the next, 3e19, no longer fits 64 bits.
    QCOMPARE(huge.size(), 58);
    QCOMPARE(huge.lastKey(), quint64(10000000000000000000ull));
}

void TestDeviceConfig::decadeGrid_data()
{
    QTest::addColumn<double>("maxFreq");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("last");
    // Decades of nine entries are added until the last entry lies above the maximum, so even 0
    // gets the entries 1 to 9.
    QTest::newRow("zero") << 0.0 << 9 << 9.0;
    QTest::newRow("3.8 GHz") << 3.8e9 << 90 << 9e9;
    // 9e9 is not above a maximum of 9e9, so one more decade follows: 90 + 9 = 99 entries, ending
    // at 9e10.
    QTest::newRow("exactly 9 GHz") << 9e9 << 99 << 9e10;
    QTest::newRow("negative") << -1.0 << 0 << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0 << 0.0;
    // No entry could ever exceed an infinite maximum, so the grid has to stay empty instead of
    // growing without end.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0 << 0.0;
}

void TestDeviceConfig::decadeGrid()
{
    QFETCH(double, maxFreq);
    QFETCH(int, count);
    QFETCH(double, last);
    MAXFREQ = maxFreq;
    rebuildLogGridFrequencies();
    // The second call must start the grid afresh; if it appended, the size would be double the
    // expected count.
    rebuildLogGridFrequencies();
    const QVector<double> &grid = DeviceLimits::logGridFrequencies;
    QCOMPARE(grid.size(), count);
    // Entry k is (k mod 9 + 1) times the k/9-th power of ten; a grid of a
    // single decade has no entry 10, so only indices below the size are read.
    for (int k = 0; k < grid.size(); ++k)
        QCOMPARE(grid.at(k), (k % 9 + 1) * std::pow(10.0, k / 9));
    if (count > 0)
        QCOMPARE(grid.last(), last);
}

void TestDeviceConfig::savedValueIsWrittenBackNotApplied()
{
    const QString device = m_dir->filePath("device.ini");
    // The case writes to copies, which leaves the shipped configuration as it is.
    QVERIFY(QFile::copy(shippedConfigDir + "/device.ini", device));
    QVERIFY(QFile::copy(shippedConfigDir + "/rbw.ini", m_dir->filePath("rbw.ini")));
    // QFile::copy carries the permissions over, so the copy of a read-only file could not be saved
    // to.
    QFile::setPermissions(device, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(DeviceConfig(m_dir->path()).load());

    // The probe found a bigger instrument: it sets the value, then saves it.
    QVERIFY(saveDeviceConfigValue(device, "sweep", "MAX_RBW", 10e6));
    // Saving changes the file and not the limit in memory: MAX_RBW still has the loaded 3000000
    // until the next load.
    QCOMPARE(MAX_RBW, quint64(3000000));
    MAXFREQ = 9e9;
    QVERIFY(saveDeviceConfigValue(device, "freq", "MAXFREQ", 9e9));
    // Saving MAXFREQ also rebuilds the grid from the limit in memory, which is why the caller sets
    // that first. For 9e9 the grid ends at 9e10; the one built by the load ended at 9e9.
    QCOMPARE(DeviceLimits::logGridFrequencies.last(), 9e10);

    QSettings ini(device, QSettings::IniFormat);
    QCOMPARE(ini.value("freq/MAXFREQ").toDouble(), 9e9);
    // A key that was not saved must still be in the file.
    QCOMPARE(ini.value("trace/TRACE_SIZE").toUInt(), 5u);

    // Clears the 9e9 assigned by hand above, so that the values below can have come from the file
    // alone.
    restoreDefaults();
    QVERIFY(DeviceConfig(m_dir->path()).load());
    QCOMPARE(MAXFREQ, 9e9);
    QCOMPARE(MAXSPAN, 9e9);
    QCOMPARE(MAX_RBW, quint64(10000000));
    QCOMPARE(MINFREQ, 9e3);
}

void TestDeviceConfig::saveWithoutFileWritesNothing()
{
    const QString device = m_dir->filePath("device.ini");
    MAXFREQ = 1e3;
    // Builds a grid that ends at 9e3 before the maximum is raised. Should the failed save rebuild
    // it, it would end at 9e10 and the last comparison would notice.
    rebuildLogGridFrequencies();
    const QVector<double> grid = DeviceLimits::logGridFrequencies;
    MAXFREQ = 9e9;
    QTest::ignoreMessage(QtWarningMsg, loadFail(device));
    QVERIFY(!saveDeviceConfigValue(device, "freq", "MAXFREQ", 9e9));
    // QSettings creates a file that does not exist when it writes, so the save has to find out
    // beforehand that there is none.
    QVERIFY(!QFile::exists(device));
    QCOMPARE(DeviceLimits::logGridFrequencies, grid);
}

// Starts a QCoreApplication without the GUI, so this test needs no display.
QTEST_GUILESS_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
