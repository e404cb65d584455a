/*
 * Checks how a limit line is written to and read from an INI file through LimitMeas, directly with
 * writeLineFile and readLineFile and through the save and load slots that ask for a path. A test
 * fills a line or writes raw text into a temporary directory, runs one of these calls and compares
 * the points, the collected notices and, in places, the table signal. The recurring claim is that
 * reading is all or nothing: a refused file leaves the present points alone. Dialogs and notices
 * go through global hooks, which init sets and cleanup takes out again.
 */
#include "analysis/limit/limitlinefile.h"
#include "analysis/limit/limitmeas.h"
#include "analysis/sweepfixture.h"
#include "core/device/devicelimits.h"
#include "core/platform/settingsstore.h"
#include "core/values/amptvariant.h"
#include "core/widgets/filedialogsink.h"
#include "model/settings/settingnotice.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Answers every dialog with one prepared path and remembers what it was asked.
class PreparedDialogs : public FileDialogSink
{
public:
    QString saveFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        // A call adds three entries, so the first dialog's caption, folder and filter are at 0, 1
        // and 2 until init resets the list.
        asked << caption << folder << filter;
        return answer;
    }
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        asked << caption << folder << filter;
        return answer;
    }
    // Left empty, it stands for a dialog the user cancelled.
    QString answer;
    QStringList asked;
};

QVector<double> levels(const LimitMarkerBase *line)
{
    QVector<double> out;
    for (const LimitPoint &p : line->points())
        out.append(p.level);
    return out;
}

QVector<double> frequencies(const LimitMarkerBase *line)
{
    QVector<double> out;
    for (const LimitPoint &p : line->points())
        out.append(p.frequency);
    return out;
}

} // namespace

class tst_LimitLineFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripInTheDisplayUnit_data();
    void roundTripInTheDisplayUnit();
    void missingUnitsReadsDbuV();
    void frequenciesReadAsWritten_data();
    void frequenciesReadAsWritten();
    void shorterLineOverALongerOne();
    void unsortedFileIsTakenInFrequencyOrder_data();
    void unsortedFileIsTakenInFrequencyOrder();
    void malformedGroupLeavesTheLine_data();
    void malformedGroupLeavesTheLine();
    void refusedFileKeepsTheLine_data();
    void refusedFileKeepsTheLine();
    void aFullLineLoads();
    void oversizedFileIsRefusedUnread();
    void fileWithoutPointsKeepsTheLine_data();
    void fileWithoutPointsKeepsTheLine();
    void emptyLineIsNotWritten();

    void saveSlotWritesTheEditedLine();
    void loadSlotReportsAFailure();
    void cancelledDialogsDoNothing();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeText(const QString &name, const QByteArray &text);
    void fillLine(LimitMarker *line, const QVector<QPointF> &points);

    // Members are destroyed in reverse order, so even without cleanup m_meas goes before the
    // m_sweep data it points to.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SweepFixture> m_sweep;
    std::unique_ptr<LimitMeas> m_meas;
    PreparedDialogs m_dialogs;
    QStringList m_notices;
};

void tst_LimitLineFile::init()
{
    // A new directory per test keeps files and the stored Limit/Path of an earlier test out of the
    // next one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SettingsStore::setFilePath(path("Setting.ini"));
    m_notices.clear();
    // The handler captures this object, so cleanup has to replace it before the object is gone.
    // Notices are appended in the order they are raised, which lets a test check the last one or
    // the full sequence.
    SettingNotice::setHandler([this](const QString &text) { m_notices << text; });
    m_dialogs = PreparedDialogs();
    FileDialogSink::install(&m_dialogs);
    m_sweep = std::make_unique<SweepFixture>();
    m_sweep->bundle.setAxis(0, 100e6);
    m_meas = std::make_unique<LimitMeas>(&m_sweep->bundle.data, &m_sweep->traces);
    m_meas->init();
}

void tst_LimitLineFile::cleanup()
{
    // The measurement is dropped before the sweep data it points to; the directory with the files
    // is removed last.
    m_meas.reset();
    m_sweep.reset();
    FileDialogSink::install(nullptr);
    SettingNotice::setHandler({});
    m_dir.reset();
}

// Writes the bytes without newline translation. The local QFile closes on return, so a QSettings
// opened afterwards sees the whole text. A failed open marks the test as failed but returns from
// this helper only.
void tst_LimitLineFile::writeText(const QString &name, const QByteArray &text)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Takes x in hertz and y in dBm and appends in the given order, so a test can build a line that is
// not sorted by frequency.
void tst_LimitLineFile::fillLine(LimitMarker *line, const QVector<QPointF> &points)
{
    for (const QPointF &p : points)
        line->appendPoint(LimitMarkerBase::makePoint(p.x(), p.y()));
}

void tst_LimitLineFile::roundTripInTheDisplayUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("unitName");
    QTest::newRow("dBm") << int(AmptVariant::Dbm) << "dBm";
    QTest::newRow("dBuV") << int(AmptVariant::DbuV) << "dB\u00B5V";
}

void tst_LimitLineFile::roundTripInTheDisplayUnit()
{
    QFETCH(int, unit);
    m_sweep->bundle.ampt.setUnitIndex(unit);
    // In whole hertz these become 3000000, 1000000 and 3000000, so the first and third tie,
    // although the third was the lower one before rounding.
    fillLine(m_meas->upperLine(), {{3e6, -30.25}, {1000000.4, -20}, {2999999.6, -70.5}});
    {
        // Leaving the scope destroys the QSettings, whose destructor writes pending changes to the
        // file before it is opened again.
        QSettings settings(path("a.limit"), QSettings::IniFormat);
        QVERIFY(m_meas->writeLineFile(settings, "Limit"));
    }
    QSettings written(path("a.limit"), QSettings::IniFormat);
    QTEST(written.value("Limit/Units").toString(), "unitName");
    // Freq2 is the second point of the list, 1000000.4 Hz: the file keeps list order and rounds to
    // whole hertz, and sorting happens on reading.
    QCOMPARE(written.value("Limit/Freq2").toString(), QString("1000000"));

    LimitMeas other(&m_sweep->bundle.data, &m_sweep->traces);
    other.init();
    QVERIFY(other.readLineFile(written, "Limit"));
    // Read back in frequency order; the two points at 3 MHz keep theirs.
    QCOMPARE(frequencies(other.upperLine()), (QVector<double>{1e6, 3e6, 3e6}));
    // -30.25 stays ahead of -70.5 because the sort sees the rounded, equal frequencies and has to
    // be stable. Levels get a tolerance, as converting to dBµV and back may change the last bits.
    const QVector<double> read = levels(other.upperLine());
    const QVector<double> expected{-20, -30.25, -70.5};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(read.at(i) - expected.at(i)) < 1e-9, qPrintable(QString::number(read.at(i))));
}

// A group without Units is taken as dBµV: 30 dBµV less 107 is -77 dBm.
void tst_LimitLineFile::missingUnitsReadsDbuV()
{
    writeText("b.limit", "[Limit]\nFreq1=1000000\nLev1=30\n");
    QSettings settings(path("b.limit"), QSettings::IniFormat);
    QVERIFY(m_meas->readLineFile(settings, "Limit"));
    QCOMPARE(levels(m_meas->upperLine()), QVector<double>{-77.0});
}

void tst_LimitLineFile::frequenciesReadAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hz");
    QTest::newRow("whole hertz") << "1000000" << 1e6;
    QTest::newRow("exponent") << "1.5e6" << 1.5e6;
    QTest::newRow("fraction") << "1000000.5" << 1000000.5;
    // Two full stops make this no plain number, so they are taken as digit grouping and 1000000
    // remains. A single stop, as in the row before, stays a decimal point.
    QTest::newRow("digits grouped by full stops") << "1.000.000" << 1e6;
    QTest::newRow("blanks around") << " 2500 " << 2500.0;
}

void tst_LimitLineFile::frequenciesReadAsWritten()
{
    QFETCH(QString, text);
    writeText("c.limit", QStringLiteral("[Limit]\nUnits=dBm\nFreq1=%1\nLev1=-20\n").arg(text).toUtf8());
    QSettings settings(path("c.limit"), QSettings::IniFormat);
    QVERIFY(m_meas->readLineFile(settings, "Limit"));
    QTEST(m_meas->upperLine()->points().first().frequency, "hz");
}

// Writing must remove the rest of a longer line. With Freq3 and Freq4 left from the first save,
// the numbering 1 to 4 would have no gap and the read would return four points instead of two.
void tst_LimitLineFile::shorterLineOverALongerOne()
{
    fillLine(m_meas->upperLine(), {{1e6, -10}, {2e6, -20}, {3e6, -30}, {4e6, -40}});
    {
        QSettings settings(path("d.limit"), QSettings::IniFormat);
        QVERIFY(m_meas->writeLineFile(settings, "Limit"));
        settings.setValue("Other/Keep", 1);
    }
    m_meas->upperLine()->clear();
    fillLine(m_meas->upperLine(), {{5e6, -50}, {6e6, -60}});
    {
        QSettings settings(path("d.limit"), QSettings::IniFormat);
        QVERIFY(m_meas->writeLineFile(settings, "Limit"));
    }
    QSettings settings(path("d.limit"), QSettings::IniFormat);
    QVERIFY(!settings.contains("Limit/Freq3"));
    QCOMPARE(settings.value("Other/Keep").toInt(), 1); // other groups stay
    m_meas->upperLine()->clear();
    QVERIFY(m_meas->readLineFile(settings, "Limit"));
    QCOMPARE(frequencies(m_meas->upperLine()), (QVector<double>{5e6, 6e6}));
}

void tst_LimitLineFile::unsortedFileIsTakenInFrequencyOrder_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("descending") << "descending-frequencies";
    QTest::newRow("out of turn") << "frequencies-out-of-turn";
}

// A line is drawn and judged from its lowest frequency up; a file written
// in another order is taken sorted, each level staying with its frequency.
void tst_LimitLineFile::unsortedFileIsTakenInFrequencyOrder()
{
    QFETCH(QString, fixture);
    QSettings settings(QStringLiteral(TEST_DATA_DIR "/") + fixture + ".limit",
                       QSettings::IniFormat);
    QVERIFY(m_meas->readLineFile(settings, "Limit"));
    QCOMPARE(frequencies(m_meas->upperLine()), (QVector<double>{995e6, 997e6, 999e6}));
    QCOMPARE(levels(m_meas->upperLine()), (QVector<double>{-30, -20, -10}));
}

void tst_LimitLineFile::malformedGroupLeavesTheLine_data()
{
    QTest::addColumn<QByteArray>("group");
    // Two complete points come before the broken one; they must not be taken over either.
    QTest::newRow("third level missing")
        << QByteArray("Freq1=1000\nLev1=-1\nFreq2=2000\nLev2=-2\nFreq3=3000\n");
    QTest::newRow("frequency not a number") << QByteArray("Freq1=1000\nLev1=-1\nFreq2=abc\nLev2=-2\n");
    QTest::newRow("level not a number") << QByteArray("Freq1=1000\nLev1=low\n");
    QTest::newRow("endless frequency") << QByteArray("Freq1=inf\nLev1=-1\n");
    QTest::newRow("empty level") << QByteArray("Freq1=1000\nLev1=\n");
}

void tst_LimitLineFile::malformedGroupLeavesTheLine()
{
    QFETCH(QByteArray, group);
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    writeText("e.limit", "[Limit]\nUnits=dBm\n" + group);
    QSettings settings(path("e.limit"), QSettings::IniFormat);
    QSignalSpy table(m_meas.get(), &LimitMeas::updateTable);
    QVERIFY(!m_meas->readLineFile(settings, "Limit"));
    QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});
    // The text is compared exactly, so the notice in the program and the one here must change
    // together.
    QCOMPARE(m_notices, QStringList{"Limit read faild!(Mark point error)"});
    QCOMPARE(table.count(), 0);
    // The reader must leave the group it opened on the failing path too; otherwise the caller's
    // next keys would be looked up inside Limit.
    QVERIFY(settings.group().isEmpty());
}

namespace {

// Builds a group with point i at i kHz and -1 dBm. The default badAt of 0 matches no point,
// because numbering starts at 1. For example, pointsText(3, 2) gives 1, 2 and 3 kHz with Lev2=low.
QByteArray pointsText(int count, int badAt = 0)
{
    QByteArray text = "[Limit]\nUnits=dBm\n";
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("Freq%1=%2\nLev%1=%3\n")
                    .arg(i)
                    .arg(i * 1000)
                    .arg(i == badAt ? QStringLiteral("low") : QStringLiteral("-1"))
                    .toUtf8();
    }
    return text;
}

} // namespace

void tst_LimitLineFile::refusedFileKeepsTheLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // Each of these used to load, whole or in part, with "加载成功".
    QTest::newRow("one point too many") << pointsText(101) << "More than 100 points";
    QTest::newRow("100,000 points") << pointsText(100000) << "More than 100 points";
    // The count is checked before the values: point 120 is unreadable, yet the reason given is the
    // number of points and not a point error.
    QTest::newRow("malformed point after the 100th")
        << pointsText(150, 120) << "More than 100 points";
    // Numbering must run from 1 without a gap. Stopping quietly after point 2 would lose the point
    // at 4000 Hz, so the gap refuses the file.
    QTest::newRow("points after a gap")
        << QByteArray("[Limit]\nFreq1=1000\nLev1=-1\nFreq2=2000\nLev2=-2\nFreq4=4000\nLev4=-4\n")
        << "Mark point error";
    QTest::newRow("level without its frequency")
        << QByteArray("[Limit]\nFreq1=1000\nLev1=-1\nLev2=-2\n") << "Mark point error";
    QTest::newRow("level 1e308 dBm")
        << QByteArray("[Limit]\nUnits=dBm\nFreq1=1000\nLev1=1e308\n") << "Point out of range";
    QTest::newRow("level above the device's")
        << QByteArray("[Limit]\nUnits=dBm\nFreq1=1000\nLev1=500\n") << "Point out of range";
    QTest::newRow("level below the device's")
        << QByteArray("[Limit]\nUnits=dBm\nFreq1=1000\nLev1=-1000\n") << "Point out of range";
    // The first point is good, so the range check has to reach the later points as well.
    QTest::newRow("frequency -1e308 Hz")
        << QByteArray("[Limit]\nUnits=dBm\nFreq1=1000\nLev1=-1\nFreq2=-1e308\nLev2=-1\n")
        << "Point out of range";
    QTest::newRow("frequency 1e308 Hz")
        << QByteArray("[Limit]\nUnits=dBm\nFreq1=1e308\nLev1=-1\n") << "Point out of range";
}

// A file is judged whole before the line changes: the line in force stays,
// and the reason is shown.
void tst_LimitLineFile::refusedFileKeepsTheLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    writeText("g.limit", text);
    {
        QSettings settings(path("g.limit"), QSettings::IniFormat);
        QSignalSpy table(m_meas.get(), &LimitMeas::updateTable);
        QVERIFY(!m_meas->readLineFile(settings, "Limit"));
        QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});
        QCOMPARE(m_notices, QStringList{"Limit read faild!(" + reason + ")"});
        QCOMPARE(table.count(), 0);
    }
    m_dialogs.answer = path("g.limit");
    m_meas->loadLineSlot();
    // Only the last notice is compared. For the 100,000 point row the slot gives a different
    // reason before it, since it refuses that file by size.
    QCOMPARE(m_notices.last(), QString("加载失败"));
    QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});
}

// As many points as a line holds, at the ends of the device's range and in
// no particular order, load whole.
void tst_LimitLineFile::aFullLineLoads()
{
    QByteArray text = pointsText(100);
    // The range includes its ends: 0 Hz, MAXFREQ and RF_LIMIT_LEVEL are accepted. Points 1 and 2
    // become the lowest and the highest frequency, which puts the file out of order.
    text.replace("Freq1=1000\n", "Freq1=0\n");
    // Fixed notation without decimals writes the frequency out in full; the default format keeps
    // six significant digits and could change the value.
    text.replace("Freq2=2000\n", "Freq2=" + QByteArray::number(DeviceLimits::MAXFREQ, 'f', 0) + "\n");
    text.replace("Lev1=-1\n", "Lev1=" + QByteArray::number(DeviceLimits::RF_LIMIT_LEVEL) + "\n");
    writeText("full.limit", text);
    QSettings settings(path("full.limit"), QSettings::IniFormat);
    QVERIFY(m_meas->readLineFile(settings, "Limit"));
    QCOMPARE(m_meas->upperLine()->pointCount(), 100);
    // In frequency order: 0 Hz, 3 kHz ... 100 kHz, the top frequency last.
    QCOMPARE(m_meas->upperLine()->points().at(1).frequency, 3000.0);
    QCOMPARE(m_meas->upperLine()->points().last().frequency, DeviceLimits::MAXFREQ);
    QVERIFY(m_notices.isEmpty());
}

// 100,000 points took seconds to take apart before the count refused them.
void tst_LimitLineFile::oversizedFileIsRefusedUnread()
{
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    writeText("big.limit", pointsText(100000));
    // Guards the test itself: with a larger maxFileBytes the file would get as far as the point
    // count and be refused for another reason.
    QVERIFY(QFileInfo(path("big.limit")).size() > LimitLineFile::maxFileBytes);
    m_dialogs.answer = path("big.limit");
    m_meas->loadLineSlot();
    QCOMPARE(m_notices, (QStringList{"Limit read faild!(File too large)", "加载失败"}));
    QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});
}

void tst_LimitLineFile::fileWithoutPointsKeepsTheLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("other group") << QByteArray("[Other]\nFreq1=1000\nLev1=-1\n");
    QTest::newRow("units only") << QByteArray("[Limit]\nUnits=dBm\n");
    QTest::newRow("no first point") << QByteArray("[Limit]\nFreq2=1000\nLev2=-1\n");
    QTest::newRow("empty file") << QByteArray();
}

// A file without a point holds no line: reading it is no success, and the
// line in force stays.
void tst_LimitLineFile::fileWithoutPointsKeepsTheLine()
{
    QFETCH(QByteArray, text);
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    writeText("h.limit", text);
    {
        QSettings settings(path("h.limit"), QSettings::IniFormat);
        QSignalSpy table(m_meas.get(), &LimitMeas::updateTable);
        QVERIFY(!m_meas->readLineFile(settings, "Limit"));
        QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});
        QCOMPARE(table.count(), 0);
    }
    m_dialogs.answer = path("h.limit");
    m_meas->loadLineSlot();
    QCOMPARE(m_notices.last(), QString("加载失败"));
    QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});
}

void tst_LimitLineFile::emptyLineIsNotWritten()
{
    QSettings settings(path("i.limit"), QSettings::IniFormat);
    // Both refusals must come before a key is set: first an empty line, then a filled line with an
    // empty group name.
    QVERIFY(!m_meas->writeLineFile(settings, "Limit"));
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    QVERIFY(!m_meas->writeLineFile(settings, QString()));
    settings.sync();
    QVERIFY(settings.allKeys().isEmpty());
}

void tst_LimitLineFile::saveSlotWritesTheEditedLine()
{
    fillLine(m_meas->upperLine(), {{1e6, -10}});
    fillLine(m_meas->lowerLine(), {{2e6, -60}, {3e6, -70}});
    m_meas->lineEditSlot(1);
    m_dialogs.answer = path("lower.limit");
    m_meas->saveLineSlot();
    QCOMPARE(m_dialogs.asked.at(0), QString("保存限制线"));
    QVERIFY(m_dialogs.asked.at(1).contains("/Limit_"));
    QCOMPARE(m_dialogs.asked.at(2), QString("*.limit"));
    QCOMPARE(m_notices, QStringList{"保存成功" + path("lower.limit")});
    QVERIFY(!SettingsStore::read("Limit", "Path").toString().isEmpty());

    // Loaded into the upper line while that one is edited.
    m_meas->lineEditSlot(0);
    m_notices.clear();
    // The dialog still answers with lower.limit. Loading fills the edited line, now the upper one,
    // and the lower line keeps its own two points.
    m_meas->loadLineSlot();
    QCOMPARE(m_notices, QStringList{"加载成功"});
    QCOMPARE(frequencies(m_meas->upperLine()), (QVector<double>{2e6, 3e6}));
    QCOMPARE(levels(m_meas->upperLine()), (QVector<double>{-60, -70}));
    QCOMPARE(m_meas->lowerLine()->pointCount(), 2);
}

void tst_LimitLineFile::loadSlotReportsAFailure()
{
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    writeText("bad.limit", "[Limit]\nFreq1=1000\n");
    m_dialogs.answer = path("bad.limit");
    m_meas->loadLineSlot();
    QCOMPARE(m_notices.last(), QString("加载失败"));
    QCOMPARE(frequencies(m_meas->upperLine()), QVector<double>{7e6});

    m_notices.clear();
    m_meas->upperLine()->clear();
    m_dialogs.answer = path("empty.limit");
    m_meas->saveLineSlot();
    QCOMPARE(m_notices, QStringList{"保存失败"});
    QVERIFY(!QFile::exists(path("empty.limit")) || QFile(path("empty.limit")).size() == 0);
}

void tst_LimitLineFile::cancelledDialogsDoNothing()
{
    fillLine(m_meas->upperLine(), {{7e6, -7}});
    // An empty path from either dialog must end the slot before it reads, writes or raises a
    // notice.
    m_dialogs.answer.clear();
    m_meas->saveLineSlot();
    m_meas->loadLineSlot();
    QVERIFY(m_notices.isEmpty());
    QVERIFY(SettingsStore::read("Limit", "Path").isNull());
}

QTEST_MAIN(tst_LimitLineFile)
#include "tst_limitlinefile.moc"
