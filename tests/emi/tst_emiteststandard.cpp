/*
 * Tests the loading of an EMI standard from a project file: its setup levels, limit lines,
 * detector settings and segment table, and the notices raised when a part is refused. Each test
 * writes a complete valid project with a few lines changed into a temporary directory and loads
 * it, either directly or through loadShared(). A successful load places the object in a
 * process-wide registry that owns it from then on, so cleanup empties the registry after each
 * test. Levels are written in the unit of the limit lines, dBµV unless changed, and are held in
 * dBm, 107 lower.
 */
#include "analysis/limit/limitmarker.h"
#include "core/device/deviceconfig.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emitestlimit.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "model/settings/settingnotice.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A project as "Group/key" = value lines, in file order.
using Entries = QList<QPair<QString, QString>>;

// 150 kHz to 1 GHz in two segments, a limit line for every detector in dBµV.
Entries validProject()
{
    // The quasi-peak detector is off but still has a dwell time and a limit, so tests can see that
    // a disabled detector keeps its values.
    Entries e = {
        {"SetUp/Start_Hz", "150000"},      {"SetUp/Stop_Hz", "1000000000"},
        {"SetUp/HighPegel", "97"},         {"SetUp/LowPegel", "47"},
        {"MEAS/PeakDetect", "true"},       {"MEAS/PeakDwellTime_ms", "5"},
        {"MEAS/PeakLimit", "Peak_LIMIT"},  {"MEAS/QPeakDetect", "false"},
        {"MEAS/QPeakDwellTime_ms", "100"}, {"MEAS/QPeakLimit", "QPeak_LIMIT"},
        {"MEAS/AvgDetect", "true"},        {"MEAS/AvgDwellTime_ms", "20"},
        {"MEAS/AvgLimit", "Avg_LIMIT"},
    };
    const QStringList limits = {"Peak_LIMIT", "QPeak_LIMIT", "Avg_LIMIT"};
    for (int k = 0; k < limits.size(); ++k) {
        const QString g = limits.at(k) + "/";
        e << qMakePair(g + "Units", QStringLiteral("dB\u00B5V"));
        e << qMakePair(g + "Freq1", QStringLiteral("150000"));
        // Each detector's line lies 10 dB below the one before: 56 and 46 dBµV for peak, 46 and 36
        // for quasi-peak, 36 and 26 for average. A mix-up of the lines therefore shows in the
        // levels.
        e << qMakePair(g + "Lev1", QString::number(56 - 10 * k));
        e << qMakePair(g + "Freq2", QStringLiteral("500000"));
        e << qMakePair(g + "Lev2", QString::number(46 - 10 * k));
    }
    // The columns follow the order of the keys below. The first row stops at 30 MHz where the
    // second starts, since a gap would make the table invalid.
    const QList<QStringList> segments = {
        {"150000", "30000000", "1", "9000", "1.0", "20", "6", "10"},
        {"30000000", "1000000000", "2", "120000", "1.0", "27", "8", "5"},
    };
    const QStringList keys = {"startFreq_", "stopFreq_",      "dwellTime_ms_",  "rbw_",
                              "rbwStep_",   "peakThreshold_", "peakOffset_dB_", "peakMaxNumber_"};
    for (int s = 0; s < segments.size(); ++s)
        for (int k = 0; k < keys.size(); ++k)
            e << qMakePair("SEGMENT/" + keys.at(k) + QString::number(s + 1), segments.at(s).at(k));
    return e;
}

// "Group/key=value" replaces or adds a line, "-Group/key" removes it.
void applyChanges(Entries &entries, const QStringList &changes)
{
    for (const QString &change : changes) {
        const bool remove = change.startsWith('-');
        // The key ends at the first '=' and the value is all that follows it. "MEAS/PeakLimit="
        // thus leaves the key in place with an empty value, which is not the same as removing it
        // with a leading '-'.
        const QString key = remove ? change.mid(1) : change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const QPair<QString, QString> &e) { return e.first == key; });
        if (remove) {
            // Removing a key that does not exist does nothing, so a misspelt removal in a data row
            // leaves the project valid.
            if (found != entries.end())
                entries.erase(found);
        } else if (found != entries.end()) {
            found->second = value;
        } else {
            // A new line goes to the end of the list; iniText() puts it under its group whatever
            // its position.
            entries << qMakePair(key, value);
        }
    }
}

// Collects the groups in the order they first appear and then writes each once with all its lines,
// so entries of one group need not be adjacent.
QByteArray iniText(const Entries &entries)
{
    QStringList groups;
    for (const auto &e : entries)
        if (!groups.contains(e.first.section('/', 0, 0)))
            groups << e.first.section('/', 0, 0);
    QString text;
    for (const QString &g : groups) {
        text += "[" + g + "]\n";
        for (const auto &e : entries)
            if (e.first.section('/', 0, 0) == g)
                text += e.first.section('/', 1) + "=" + e.second + "\n";
        text += "\n";
    }
    // UTF-8 because the units contain µ; a reader has to use the same codec.
    return text.toUtf8();
}

// The levels as the loaded line holds them, in dBm and not in the unit of the file.
QVector<double> levels(const EMITestLimit *limit)
{
    QVector<double> out;
    for (const LimitPoint &p : limit->line()->points())
        out << p.level;
    return out;
}

QVector<double> frequencies(const EMITestLimit *limit)
{
    QVector<double> out;
    for (const LimitPoint &p : limit->line()->points())
        out << p.frequency;
    return out;
}

const QString exampleProject =
    QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/EMI/Example_9kHz-1GHz.prj");

} // namespace

class tst_EMITestStandard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void missingFileHasNoAuthority();
    void loadedValues();
    void amptRecord_data();
    void amptRecord();
    void fieldStrength_data();
    void fieldStrength();
    void limitGroupWithTooManyPointsIsRefused();
    void oversizedProjectIsRefusedUnread();
    void missingLimitGroupIsAnEmptyLine();
    void dottedFrequencyIsWholeHertz();
    void registryReusesAndDiscardsEdits();
    void failedLoadKeepsRegistry();
    void exampleProjectLoads();

private:
    // Writes the valid project with the changes applied and returns its path, or an empty string
    // when the file cannot be opened. A second call with the same name replaces the file.
    QString writeProject(const QStringList &changes, const QString &name = "t.prj");

    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<NoticeRecorder> m_recorder;
};

void tst_EMITestStandard::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_recorder = std::make_unique<NoticeRecorder>();
}

void tst_EMITestStandard::cleanup()
{
    // The registry is static and would keep the loaded standards beyond this test. It is emptied
    // first, while the limits and the directory they were loaded with still exist.
    EMITestStandard::clearRegistry();
    m_recorder.reset();
    m_dir.reset();
    m_limits.reset();
}

QString tst_EMITestStandard::writeProject(const QStringList &changes, const QString &name)
{
    Entries entries = validProject();
    applyChanges(entries, changes);
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(iniText(entries));
    // The QFile is closed and flushed as it goes out of scope, so the content is on disk when the
    // caller gets the path.
    return path;
}

// Each row changes the valid project and names the verdict and the exact notices expected. Some
// refusals raise none, such as those for a detector's dwell time, so an empty list does not mean
// that the load succeeded.
void tst_EMITestStandard::load_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QVector<double>>("stepFactors");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("notices");

    const QVector<double> shipped = {1, 2, 4};
    const QString segmentError = "SEGMENT read faild!(Segmentation error)";
    QTest::newRow("valid") << QStringList() << shipped << true << QStringList();
    // An empty value and a missing key both count as no limit named. The load fails because this
    // applies to all three detectors.
    QTest::newRow("no limit named")
        << QStringList{"MEAS/PeakLimit=", "MEAS/QPeakLimit=", "-MEAS/AvgLimit"} << shipped << false
        << QStringList{"t.prj read faild!(Limit is Null)"};
    QTest::newRow("second segment starts 100 Hz late")
        << QStringList{"SEGMENT/startFreq_2=30000100"} << shipped << false
        << QStringList{segmentError};
    QTest::newRow("RBW not an EMI bandwidth")
        << QStringList{"SEGMENT/rbw_2=100000"} << shipped << false << QStringList{segmentError};
    QTest::newRow("RBW of 0") << QStringList{"SEGMENT/rbw_1=0"} << shipped << false
                              << QStringList{segmentError};
    // 3 is absent from the device's list {1, 2, 4}. Loading a file applies that list, whereas
    // EMITestSEG::checkSegments() alone accepts a factor outside it.
    QTest::newRow("RBW step not a factor")
        << QStringList{"SEGMENT/rbwStep_1=3.0"} << shipped << false << QStringList{segmentError};
    // A device list holding 0 must not let a segment through that no scan can cut.
    QTest::newRow("RBW step 0") << QStringList{"SEGMENT/rbwStep_1=0"} << QVector<double>{0, 1, 2, 4}
                                << false << QStringList{segmentError};
    // As with 0, the device list is made to contain the value, so the refusal must come from the
    // sign and not from the lookup.
    QTest::newRow("RBW step below 0")
        << QStringList{"SEGMENT/rbwStep_1=-1"} << QVector<double>{-1, 1, 2, 4} << false
        << QStringList{segmentError};
    // Both keys are moved to 150050 so that the segments stay contiguous; the 50 Hz width is then
    // the one fault in the table.
    QTest::newRow("segment narrower than the minimum FFT span")
        << QStringList{"SEGMENT/stopFreq_1=150050", "SEGMENT/startFreq_2=150050"} << shipped
        << false << QStringList{segmentError};
    QTest::newRow("segment value not a number") << QStringList{"SEGMENT/peakMaxNumber_2=many"}
                                                << shipped << false << QStringList{segmentError};
    // Without its first start key the group counts as having no segment, although the other keys
    // remain.
    QTest::newRow("no segment") << QStringList{"-SEGMENT/startFreq_1"} << shipped << false
                                << QStringList{segmentError};
    QTest::newRow("peak dwell time missing")
        << QStringList{"-MEAS/PeakDwellTime_ms"} << shipped << false << QStringList();
    QTest::newRow("peak dwell time not a number")
        << QStringList{"MEAS/PeakDwellTime_ms=fast"} << shipped << false << QStringList();
    QTest::newRow("limit point not a level")
        << QStringList{"QPeak_LIMIT/Lev2=loud"} << shipped << false
        << QStringList{"QPeak_LIMIT read faild!(Mark point error)"};
    // A stop above the device's maximum is reduced to it, and load() checks this. A start above
    // the maximum leaves no range to scan, so the next row is refused.
    QTest::newRow("stop above the maximum frequency")
        << QStringList{"SetUp/Stop_Hz=5000000000"} << shipped << true << QStringList();
    QTest::newRow("start above the maximum frequency")
        << QStringList{"SetUp/Start_Hz=4000000000"} << shipped << false
        << QStringList{"t.prj read faild!(超出最大扫描频率)"};
    // Each of these used to load with "加载CISPR成功".
    QTest::newRow("peak dwell time -1e308 ms")
        << QStringList{"MEAS/PeakDwellTime_ms=-1e308"} << shipped << false << QStringList();
    // 1001 ms is just beyond the upper limit of 1000 ms for a detector's dwell time.
    QTest::newRow("average dwell time above 1000 ms")
        << QStringList{"MEAS/AvgDwellTime_ms=1001"} << shipped << false << QStringList();
    QTest::newRow("segment dwell time -1e308 ms")
        << QStringList{"SEGMENT/dwellTime_ms_1=-1e308"} << shipped << false
        << QStringList{segmentError};
    QTest::newRow("peak count -5")
        << QStringList{"SEGMENT/peakMaxNumber_1=-5"} << shipped << false << QStringList{segmentError};
    // The largest 32-bit int converts without error, so a check for a readable number alone would
    // accept it.
    QTest::newRow("peak count 2147483647")
        << QStringList{"SEGMENT/peakMaxNumber_2=2147483647"} << shipped << false
        << QStringList{segmentError};
    QTest::newRow("peak threshold 1e308 dBuV")
        << QStringList{"SEGMENT/peakThreshold_1=1e308"} << shipped << false
        << QStringList{segmentError};
    QTest::newRow("negative peak offset")
        << QStringList{"SEGMENT/peakOffset_dB_2=-1"} << shipped << false << QStringList{segmentError};
    // Unlike SetUp/Stop_Hz, a segment's stop is not reduced to the maximum; the table is refused.
    QTest::newRow("segment above the maximum frequency")
        << QStringList{"SEGMENT/stopFreq_2=5000000000"} << shipped << false
        << QStringList{segmentError};
    // There is a start key for segment 4 but none for segment 3. The stray key makes the table
    // invalid and is not silently dropped.
    QTest::newRow("segment beyond a gap")
        << QStringList{"SEGMENT/startFreq_4=1000000000"} << shipped << false
        << QStringList{segmentError};
    QStringList tooMany;
    // The project already has segments 1 and 2, so adding start keys from 3 to maxSegments + 1
    // gives exactly one too many.
    for (int s = 3; s <= EMITestSEG::maxSegments + 1; ++s)
        tooMany << QStringLiteral("SEGMENT/startFreq_%1=x").arg(s);
    QTest::newRow("one segment more than the instrument holds")
        << tooMany << shipped << false << QStringList{segmentError};
    // 1e308 is a finite double and passes a check for a readable number, so it is the range check
    // that has to catch it.
    QTest::newRow("reference level 1e308")
        << QStringList{"SetUp/HighPegel=1e308"} << shipped << false
        << QStringList{"t.prj read faild!(SetUp error)"};
    QTest::newRow("reference level not a number")
        << QStringList{"SetUp/HighPegel=high"} << shipped << false
        << QStringList{"t.prj read faild!(SetUp error)"};
    QTest::newRow("bottom level -1e308")
        << QStringList{"SetUp/LowPegel=-1e308"} << shipped << false
        << QStringList{"t.prj read faild!(SetUp error)"};
    QTest::newRow("negative start")
        << QStringList{"SetUp/Start_Hz=-1e308"} << shipped << false
        << QStringList{"t.prj read faild!(SetUp error)"};
    QTest::newRow("limit level 1e308")
        << QStringList{"Avg_LIMIT/Lev2=1e308"} << shipped << false
        << QStringList{"Avg_LIMIT read faild!(Point out of range)"};
    QTest::newRow("limit frequency -1e308")
        << QStringList{"Peak_LIMIT/Freq2=-1e308"} << shipped << false
        << QStringList{"Peak_LIMIT read faild!(Point out of range)"};
    // 30 MHz to 1 GHz at 200 Hz: 160 kHz a band, thousands of bands.
    QTest::newRow("range needs more than 100 bands")
        << QStringList{"SEGMENT/rbw_2=200"} << shipped << false << QStringList{"超出最大扫描点数"};
}

// Loads one changed project and checks four things together: the verdict, loaded(), the notices,
// and that the object is registered exactly when it was loaded.
void tst_EMITestStandard::load()
{
    QFETCH(QStringList, changes);
    QFETCH(QVector<double>, stepFactors);
    QFETCH(bool, loaded);
    QFETCH(QStringList, notices);
    // Set before load() because the segment check reads this static list. It is shared by the
    // whole process and the next row sets it again.
    DeviceLimits::EMI_RBWSTEP_GREA = stepFactors;

    const QString path = writeProject(changes);
    // On the heap because a successful load hands the object to the registry. Until then the
    // unique_ptr frees it when the load is refused.
    auto standard = std::make_unique<EMITestStandard>(nullptr);
    QCOMPARE(standard->load(path), loaded);
    QCOMPARE(standard->loaded(), loaded);
    QCOMPARE(m_recorder->notices, notices);
    QCOMPARE(EMITestStandard::registered(path) == standard.get(), loaded);
    if (loaded) {
        QCOMPARE(standard->fileName(), QStringLiteral("t.prj"));
        QCOMPARE(standard->path(), path);
        QVERIFY(standard->stop().toDouble() <= DeviceLimits::MAXFREQ);
        standard.release(); // the registry owns it now
    }
}

void tst_EMITestStandard::missingFileHasNoAuthority()
{
    // May live on the stack since the load fails, and an object that failed to load is not
    // registered.
    EMITestStandard standard(nullptr);
    // Has to be announced before the load. QtTest also fails the test if the expected warning does
    // not appear.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^EMITestStandard absFilePath load fail: .*gone\\.prj$"));
    QVERIFY(!standard.load(m_dir->filePath("gone.prj")));
    QCOMPARE(m_recorder->notices, QStringList{"gone.prj read faild!(Have no authority)"});
}

void tst_EMITestStandard::loadedValues()
{
    // The stop of 5 GHz is there to be reduced to the maximum frequency, and the antenna key is
    // one the valid project does not have.
    const QString path = writeProject({"SetUp/Stop_Hz=5000000000", "SetUp/ANT=ant_01"});
    auto *standard = EMITestStandard::loadShared(path, nullptr);
    QVERIFY(standard);

    QCOMPARE(standard->start().toDouble(), 150e3);
    QCOMPARE(standard->stop().toDouble(), DeviceLimits::MAXFREQ);
    QCOMPARE(standard->antennaFile(), QStringLiteral("ant_01"));
    QCOMPARE(standard->unit(), int(AmptVariant::DbuV));
    // Display levels are read in the unit of the limit lines and held in dBm.
    QCOMPARE(standard->highLevel().toDouble(), -10.0);
    QCOMPARE(standard->lowLevel().toDouble(), -60.0);

    QCOMPARE(standard->limitNames(), QStringList({"Peak_LIMIT", "QPeak_LIMIT", "Avg_LIMIT"}));
    QCOMPARE(standard->measRecords().size(), 3);
    // A setting pairs the detector's switch with its dwell time in nanoseconds, so 5 ms becomes
    // 5e6.
    QCOMPARE(standard->measRecords().at(0).setting(), qMakePair(true, 5e6));
    // Switched off, yet its 100 ms is kept.
    QCOMPARE(standard->measRecords().at(1).setting(), qMakePair(false, 100e6));
    QCOMPARE(standard->measRecords().at(2).setting(), qMakePair(true, 20e6));

    QCOMPARE(standard->limits().size(), 3);
    const EMITestLimit *peak = standard->limits().at(0);
    QVERIFY(peak->loaded());
    QCOMPARE(peak->name(), QStringLiteral("Peak_LIMIT"));
    QCOMPARE(frequencies(peak), QVector<double>({150e3, 500e3}));
    // 56 and 46 dBµV less 107 give these levels in dBm; the average line below starts from 36 and
    // 26.
    QCOMPARE(levels(peak), QVector<double>({-51.0, -61.0}));
    QCOMPARE(levels(standard->limits().at(2)), QVector<double>({-71.0, -81.0}));

    QCOMPARE(standard->segmentLists().size(), 1);
    const EMITestSEG *list = standard->segmentLists().first();
    QVERIFY(list->loaded());
    QCOMPARE(list->detectorType(), 2);
    QCOMPARE(list->segments().size(), 2);
    const EMITestSEGParam &second = list->segments().at(1);
    // Numbers count from 0 while the keys in the file count from 1, so startFreq_2 belongs to
    // number 1.
    QCOMPARE(second.number, 1);
    QCOMPARE(second.start.toDouble(), 30e6);
    QCOMPARE(second.stop.toDouble(), 1e9);
    QCOMPARE(second.dwellTime.toDouble(), 2e6);
    QCOMPARE(second.rbw.toDouble(), 120e3);
    QCOMPARE(second.rbwStep, 1.0);
    // 27 dBµV in the file is -80 dBm here. The offset in the next line is a difference in dB and
    // is not converted.
    QCOMPARE(second.peakThreshold.toDouble(), 27.0 - 107.0);
    QCOMPARE(second.peakOffset.toDouble(), 8.0);
    QCOMPARE(second.peakMaxNumber, 5);
}

// The reference level is the high level in dBm and the scale is a tenth of the distance between
// the two levels: 97 and 47 give (97 - 47) / 10 = 5 dB. The attenuation is 20 dB plus the part of
// the reference level above 0 dBm.
void tst_EMITestStandard::amptRecord_data()
{
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<double>("refLevel");
    QTest::addColumn<int>("attenuation");
    QTest::addColumn<double>("scaleDiv");

    // RF_LIMIT_LEVEL is 20 dB.
    QTest::newRow("high level below 0 dBm") << "97"
                                            << "47" << -10.0 << 20 << 5.0;
    QTest::newRow("high level 0 dBm") << "107"
                                      << "7" << 0.0 << 20 << 10.0;
    // 117.5 - 107 = 10.5 dBm, and 20 + 10.5 is cut to a whole 30 dB.
    QTest::newRow("high level above 0 dBm") << "117.5"
                                            << "17.5" << 10.5 << 30 << 10.0;
    // Both levels become -107 dBm, so their distance and with it the scale are 0; the load still
    // succeeds. The null strings tell the test to remove the keys, not to write empty values.
    QTest::newRow("levels left out read as 0 dBµV") << QString() << QString() << -107.0 << 20 << 0.0;
}

void tst_EMITestStandard::amptRecord()
{
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(double, refLevel);
    QFETCH(int, attenuation);
    QFETCH(double, scaleDiv);

    const QStringList levels =
        high.isNull() ? QStringList{"-SetUp/HighPegel", "-SetUp/LowPegel"}
                      : QStringList{"SetUp/HighPegel=" + high, "SetUp/LowPegel=" + low};
    auto *standard = EMITestStandard::loadShared(writeProject(levels), nullptr);
    QVERIFY(standard);
    const AmptParams &p = standard->amptParams();
    QCOMPARE(p.unitIndex, int(AmptVariant::DbuV));
    // The casts give both sides of QCOMPARE the same type, which it requires.
    QCOMPARE(int(p.scaleType), 0);
    QCOMPARE(int(p.attenuationAuto), 1);
    QCOMPARE(p.refLevel, refLevel);
    QCOMPARE(int(p.attenuation), attenuation);
    QCOMPARE(p.scaleDiv, scaleDiv);
    QCOMPARE(p.refOffset, 0.0);
    QCOMPARE(int(p.preamp), 0);
}

// The standard takes its unit from the last limit line that is named, and the unit decides whether
// it measures field strength.
void tst_EMITestStandard::fieldStrength_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("fieldStrength");

    QTest::newRow("dBµV") << QStringList() << int(AmptVariant::DbuV) << false;
    QTest::newRow("dBµV/m on the last named line")
        << QStringList{"Avg_LIMIT/Units=dB\u00B5V/m"} << int(AmptVariant::DbuVm) << true;
    // Only the first line has the field-strength unit. The average line comes last in dBµV and
    // decides.
    QTest::newRow("dBpT on an earlier line only")
        << QStringList{"Peak_LIMIT/Units=dBpT"} << int(AmptVariant::DbuV) << false;
    // With the average limit unnamed, the quasi-peak line is the last one named, and its dBµA/m
    // applies.
    QTest::newRow("dBµA/m, the last line unnamed")
        << QStringList{"QPeak_LIMIT/Units=dB\u00B5A/m", "MEAS/AvgLimit="} << int(AmptVariant::DbuAm)
        << true;
}

void tst_EMITestStandard::fieldStrength()
{
    QFETCH(QStringList, changes);
    QFETCH(int, unit);
    QFETCH(bool, fieldStrength);

    auto *standard = EMITestStandard::loadShared(writeProject(changes), nullptr);
    QVERIFY(standard);
    QCOMPARE(standard->unit(), unit);
    QCOMPARE(standard->isFieldStrength(), fieldStrength);
}

void tst_EMITestStandard::limitGroupWithTooManyPointsIsRefused()
{
    QStringList points;
    // Points 1 and 2 replace those of the valid project and 3 to 101 are added, which makes
    // exactly one more than allowed. Frequencies rise by 1 Hz from 100001, so the count is the
    // only thing out of order.
    for (int i = 1; i <= 101; ++i)
        points << QString("Peak_LIMIT/Freq%1=%2").arg(i).arg(100000 + i)
               << QString("Peak_LIMIT/Lev%1=%2").arg(i).arg(i);
    const QString path = writeProject(points);
    QSettings settings(path, QSettings::IniFormat);
    // Must precede the reading of the group, because the unit's µ is stored as UTF-8.
    settings.setIniCodec("UTF-8");

    EMITestLimit limit(&settings, "Peak_LIMIT", nullptr);
    QVERIFY(!limit.loaded());
    // The line is refused as a whole; it does not keep the first 100 points.
    QVERIFY(limit.line()->isEmpty());
    QCOMPARE(m_recorder->notices, QStringList{"Peak_LIMIT read faild!(More than 100 points)"});
}

// 100,000 segments held the window for seconds before their count was judged.
void tst_EMITestStandard::oversizedProjectIsRefusedUnread()
{
    const QString path = writeProject({});
    {
        // 1 GHz on in 1 kHz steps after the two segments of the project.
        QByteArray more = "[SEGMENT]\n";
        // Each segment is 1 kHz wide and starts where the one before stops: number 3 covers
        // 1000000000 to 1000001000 Hz. The last ends near 1.1 GHz, below the maximum frequency, so
        // the segments' own values give no reason for refusal.
        for (qint64 s = 3; s <= 100000; ++s) {
            // One arg() call replaces every %1, so the segment number is given once for all eight
            // keys.
            more += QStringLiteral("startFreq_%1=%2\nstopFreq_%1=%3\ndwellTime_ms_%1=1\n"
                                   "rbw_%1=200\nrbwStep_%1=1.0\npeakThreshold_%1=20\n"
                                   "peakOffset_dB_%1=6\npeakMaxNumber_%1=10\n")
                        .arg(s)
                        .arg(1000000000 + (s - 3) * 1000)
                        .arg(1000000000 + (s - 2) * 1000)
                        .toLatin1();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(more);
    }
    auto standard = std::make_unique<EMITestStandard>(nullptr);
    QVERIFY(!standard->load(path));
    // The notice names the file's size and not a segmentation error, so the refusal came before
    // the segments were judged.
    QCOMPARE(m_recorder->notices, QStringList{"t.prj read faild!(File too large)"});
    QVERIFY(!EMITestStandard::registered(path));
}

// A detector may name a limit whose group is not in the file. The limit then counts as loaded,
// keeps its name, has no points and uses dBµV, and no notice is raised.
void tst_EMITestStandard::missingLimitGroupIsAnEmptyLine()
{
    auto *standard =
        EMITestStandard::loadShared(writeProject({"MEAS/QPeakLimit=Nowhere_LIMIT"}), nullptr);
    QVERIFY(standard);
    const EMITestLimit *qpeak = standard->limits().at(1);
    QVERIFY(qpeak->loaded());
    QCOMPARE(qpeak->name(), QStringLiteral("Nowhere_LIMIT"));
    QVERIFY(qpeak->line()->isEmpty());
    QCOMPARE(qpeak->units(), QStringLiteral("dB\u00B5V"));
    QVERIFY(m_recorder->notices.isEmpty());
}

// Dots group the digits and are not decimal points: "150.000" is 150000 Hz and "30.000.000" is 30
// MHz, in limit lines and segments alike. The second segment's undotted start of 30000000 still
// meets the first one's stop, so the table passes as contiguous.
void tst_EMITestStandard::dottedFrequencyIsWholeHertz()
{
    auto *standard = EMITestStandard::loadShared(
        writeProject({"Peak_LIMIT/Freq1=150.000", "Peak_LIMIT/Freq2=30.000.000",
                      "SEGMENT/startFreq_1=150.000", "SEGMENT/stopFreq_1=30.000.000"}),
        nullptr);
    QVERIFY(standard);
    QCOMPARE(frequencies(standard->limits().at(0)), QVector<double>({150e3, 30e6}));
    QCOMPARE(standard->segmentLists().first()->segments().first().start.toDouble(), 150e3);
    QCOMPARE(standard->segmentLists().first()->segments().first().stop.toDouble(), 30e6);
}

void tst_EMITestStandard::registryReusesAndDiscardsEdits()
{
    const QString path = writeProject({});
    EMITestStandard *first = EMITestStandard::loadShared(path, nullptr);
    QVERIFY(first);
    QCOMPARE(EMITestStandard::registered(path), first);
    // Edits the shared object in place, as a caller could. The second edit also opens a gap
    // between 30 and 31 MHz, which a check would refuse if the edits survived.
    first->segmentLists().first()->segments()[0].rbwStep = 4.0;
    first->segmentLists().first()->segments()[1].start = FreqVariant(31e6, FreqVariant::Hz);

    // The file changes on disk, but the registered object is what comes back.
    writeProject({"SEGMENT/rbw_1=200"});
    // Returns the same object with its loaded values restored: the factor is 1 again and the start
    // 30 MHz. The bandwidth is still 9 kHz and not the 200 Hz now in the file, so the file was not
    // read again.
    EMITestStandard *again = EMITestStandard::loadShared(path, nullptr);
    QCOMPARE(again, first);
    const QVector<EMITestSEGParam> &segments = again->segmentLists().first()->segments();
    QCOMPARE(segments.at(0).rbwStep, 1.0);
    QCOMPARE(segments.at(0).rbw.toDouble(), 9e3);
    QCOMPARE(segments.at(1).start.toDouble(), 30e6);

    // The registry owned the object, so first, again and the segments reference must not be used
    // after this call.
    EMITestStandard::clearRegistry();
    QCOMPARE(EMITestStandard::registered(path), nullptr);
}

// A project that fails to load is not registered and yields a null pointer, while one registered
// earlier remains, at the same address.
void tst_EMITestStandard::failedLoadKeepsRegistry()
{
    const QString good = writeProject({}, "good.prj");
    EMITestStandard *loaded = EMITestStandard::loadShared(good, nullptr);
    QVERIFY(loaded);
    const QString bad = writeProject({"SEGMENT/rbwStep_2=0"}, "bad.prj");
    QCOMPARE(EMITestStandard::loadShared(bad, nullptr), nullptr);
    QCOMPARE(EMITestStandard::registered(bad), nullptr);
    QCOMPARE(EMITestStandard::registered(good), loaded);
}

void tst_EMITestStandard::exampleProjectLoads()
{
    // With the limits and tables the program ships, not the test's own.
    DeviceLimits::restoreDefaults();
    // Loaded after the defaults are restored, so that values from the configuration take
    // precedence over them.
    DeviceConfig config(QStringLiteral(TESTS_SOURCE_DIR "/../config"));
    QVERIFY(config.load());

    EMITestStandard *standard = EMITestStandard::loadShared(exampleProject, nullptr);
    QVERIFY(standard);
    QVERIFY(m_recorder->notices.isEmpty());
    const QVector<EMITestSEGParam> &segments = standard->segmentLists().first()->segments();
    QCOMPARE(segments.size(), 3);
    QCOMPARE(segments.at(0).start.toDouble(), 9e3);
    QCOMPARE(segments.at(1).start.toDouble(), 150e3);
    QCOMPARE(segments.at(2).start.toDouble(), 30e6);
    QCOMPARE(segments.at(2).stop.toDouble(), 1e9);
    QVERIFY(EMITestSEG::checkSegments(segments));
    // The shipped table needs 17 bands from 9 kHz to 1 GHz, well inside the limit of 100 at which
    // a load is refused.
    QCOMPARE(EMIFreq::scanBandCount(9e3, 1e9, segments), 17);

    QCOMPARE(standard->limitNames(), QStringList({"Peak_LIMIT", "QPeak_LIMIT", "Avg_LIMIT"}));
    for (const EMITestLimit *limit : standard->limits())
        QVERIFY(limit->line()->pointCount() > 1);
    QCOMPARE(standard->unit(), int(AmptVariant::DbuV));
    // A reference level of 0 dBm stands for 107 dBµV, and 10 dB a division for a distance of 100
    // dB between the high and low level.
    QCOMPARE(standard->amptParams().refLevel, 0.0);
    QCOMPARE(standard->amptParams().scaleDiv, 10.0);
    // With the reference level not above 0 dBm nothing is added, so the attenuation is the base
    // value alone.
    QCOMPARE(int(standard->amptParams().attenuation), 0 + DeviceLimits::RF_LIMIT_LEVEL);
}

QTEST_GUILESS_MAIN(tst_EMITestStandard)
#include "tst_emiteststandard.moc"
