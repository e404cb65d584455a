/*
 * Saves and loads CISPR projects in a temporary folder and checks the text on disk, the set-up
 * read back, the notices, the remembered folder and the commands sent. Every test starts from the
 * shipped example project loaded into a fresh EMIMode. A test changes the live amplitude, detector
 * or segment settings, writes them through writeCisprProject or the save slot, and then inspects
 * the file as raw text with rawValues or reads it into an EMITestStandard. The standard registry,
 * settings store, remembered folder and byte writer are shared by the whole process, so init and
 * cleanup must reset them around each test.
 */
#include "analysis/limit/limitmarker.h"
#include "core/device/setting.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/values/amptvariant.h"
#include "emi/cisprprojectwriter.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emitestlimit.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "support/answeringdialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The file's values as written, "<group>/<key>" -> the text after "=".
QMap<QString, QString> rawValues(const QString &path)
{
    // Parsed by hand rather than with the project's reader, so the writer is checked without
    // relying on the code that reads it back. "[SetUp]" followed by "Start_Hz=9000" gives
    // "SetUp/Start_Hz" -> "9000". A file that cannot be opened gives an empty map.
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QString group;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        // Only the first "=" separates, so a value may contain more of them. Lines without one, or
        // with nothing before it, are skipped; a key repeated in a group keeps its last value.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(group + QLatin1Char('/') + line.left(equals), line.mid(equals + 1));
    }
    return values;
}

// The file's groups, sorted: the ini writer keeps an order of its own.
QStringList groupsOf(const QString &path)
{
    // Groups are derived from the keys, so a header with no key under it does not appear, while a
    // key with an empty value still counts.
    QStringList groups;
    for (const QString &key : rawValues(path).keys()) {
        const QString group = key.section(QLatin1Char('/'), 0, 0);
        if (!groups.contains(group))
            groups << group;
    }
    groups.sort();
    return groups;
}

// The marker keeps a file that cannot be opened distinct from an empty one when a test compares
// contents.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Takes the first argument of each recorded signal as Content, so it only suits spies on signals
// such as send that carry one. The order is the order of emission.
QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).value<Content>().text;
    return list;
}

const QString cisprGroup = QString::fromLatin1(SettingKeys::CisprGroup);
const QString absFilePathKey = QString::fromLatin1(SettingKeys::AbsFilePathKey);

} // namespace

// The CISPR project file: what the writer puts into it, that the reader
// gets the same set-up back, that a failed save keeps the old file, and the
// load and save slots with their folder, messages and instrument command.
class tst_CisprProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writtenValues_data();
    void writtenValues();
    void readBackGivesTheSameSetUp_data();
    void readBackGivesTheSameSetUp();
    void withoutLimitPointsTheFileHasNoLimitAndDoesNotLoad();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void saveSlotRemembersTheFolder();
    void saveSlotWithoutStandardAsksNothing();
    void loadSlotLoadsRemembersAndTellsTheInstrument();
    void failedLoadKeepsTheStandard();
    void loadAfterASaveShowsWhatWasSaved_data();
    void loadAfterASaveShowsWhatWasSaved();

private:
    // Looked up through the current mode on each call, because init replaces the mode and a stored
    // pointer would dangle.
    EMIMeasure *measure() const { return mode->emiMeasure(); }
    EMITestSEG *segments() const { return mode->standardProvider()->segments(); }
    // Usable only between init and cleanup, while the temporary folder exists.
    QString path(const QString &name) const { return dir->filePath(name); }

    // Rebuilt before every test function and every data row, so changes made in one row cannot
    // reach the next.
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<NoticeRecorder> notices;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<EMIMode> mode;
    // Replies to file dialogs with the path in answer, counts them in fileDialogs and keeps the
    // path the program proposed in offered.
    std::unique_ptr<AnsweringDialogs> dialogs;
};

// Runs once before all tests. Content has to be a registered meta type before a QSignalSpy can
// record signals that carry it.
void tst_CisprProjectFile::initTestCase()
{
    qRegisterMetaType<Content>();
    loadScpiCatalogue();
}

// The order matters: the limits must be in force before the mode is built and the project loaded,
// and the folder must exist before the settings path can point into it.
void tst_CisprProjectFile::init()
{
    limits = std::make_unique<EmiDeviceLimits>();
    // Loaded standards are kept in a registry outside the mode; emptying it makes each test read
    // its project from disk again.
    EMITestStandard::clearRegistry();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Sends the settings into the temporary folder, so a test neither reads nor changes those of
    // the real program.
    SettingsStore::setFilePath(path(QStringLiteral("Setting.ini")));
    // An empty folder means that none is remembered yet; the load dialog then starts in the
    // program's EMI folder, as the load slot test checks.
    Setting::setAbsFilePath(QString());
    dialogs = std::make_unique<AnsweringDialogs>();
    mode = std::make_unique<EMIMode>();
    notices = std::make_unique<NoticeRecorder>();
    QVERIFY(measure()->loadStandard(exampleProjectPath()));
    // Loading the example leaves notices of its own; dropping them lets a test look at just those
    // it caused.
    notices->notices.clear();
}

// Qt Test calls this even when a test function stopped at a failed check, so the writer hook is
// removed here and not at the end of the test that sets it. The mode goes before the registry, the
// folder and the limits it was built on; the limits go last, as their destructor restores the
// defaults.
void tst_CisprProjectFile::cleanup()
{
    CisprProjectWriter::setByteWriterForTest({});
    dialogs.reset();
    notices.reset();
    mode.reset();
    EMITestStandard::clearRegistry();
    dir.reset();
    limits.reset();
}

// Each row sets a reference level and a Peak dwell time, then names one key and a regular
// expression for its whole value.
void tst_CisprProjectFile::writtenValues_data()
{
    QTest::addColumn<double>("refDbm");
    QTest::addColumn<double>("peakDwellMs");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pattern");

    // 0 dBm across 50 ohms is 106.99 dBµV, which is expected in the file as the whole number 107.
    QTest::newRow("reference level 0 dBm in dBuV") << 0.0 << 5.0 << "SetUp/HighPegel"
                                                   << "107";
    // Ten divisions of 10 dB below the top: 107 - 100 = 7.
    QTest::newRow("bottom at 10 dB a division") << 0.0 << 5.0 << "SetUp/LowPegel"
                                                << "7";
    QTest::newRow("reference level -20 dBm") << -20.0 << 5.0 << "SetUp/HighPegel"
                                             << "87";
    QTest::newRow("range start") << 0.0 << 5.0 << "SetUp/Start_Hz"
                                 << "9000";
    QTest::newRow("range stop") << 0.0 << 5.0 << "SetUp/Stop_Hz"
                                << "1000000000";
    QTest::newRow("Peak dwell 5 ms") << 0.0 << 5.0 << "MEAS/PeakDwellTime_ms"
                                     << "5";
    // 2.5 ms lies halfway between two whole numbers, so the row accepts 2 or 3 and demands only
    // that no fraction is written.
    QTest::newRow("Peak dwell 2.5 ms is whole ms") << 0.0 << 2.5 << "MEAS/PeakDwellTime_ms"
                                                   << "[23]";
    QTest::newRow("Peak switch") << 0.0 << 5.0 << "MEAS/PeakDetect"
                                 << "true";
    QTest::newRow("Peak limit group") << 0.0 << 5.0 << "MEAS/PeakLimit"
                                      << "Peak_LIMIT";
    // U+00B5 is the micro sign, not the Greek letter mu, which looks the same but would not match.
    QTest::newRow("limit unit") << 0.0 << 5.0 << "Peak_LIMIT/Units"
                                << "dB\u00B5V";
    QTest::newRow("limit frequency") << 0.0 << 5.0 << "Peak_LIMIT/Freq2"
                                     << "150000";
    QTest::newRow("limit level") << 0.0 << 5.0 << "Peak_LIMIT/Lev2"
                                 << "80";
    // Frequencies are expected as plain integers, "150000" and not "150000.0", whereas the RBW
    // step in the next row must keep its decimal point.
    QTest::newRow("150 kHz start without a point") << 0.0 << 5.0 << "SEGMENT/startFreq_2"
                                                   << "150000";
    QTest::newRow("RBW step 1") << 0.0 << 5.0 << "SEGMENT/rbwStep_1"
                                << "1\\.0";
    QTest::newRow("RBW in Hz") << 0.0 << 5.0 << "SEGMENT/rbw_3"
                               << "120000";
    QTest::newRow("segment dwell ms") << 0.0 << 5.0 << "SEGMENT/dwellTime_ms_1"
                                      << "1";
    QTest::newRow("peak threshold dBuV") << 0.0 << 5.0 << "SEGMENT/peakThreshold_1"
                                         << "20";
    QTest::newRow("peak count") << 0.0 << 5.0 << "SEGMENT/peakMaxNumber_3"
                                << "10";
}

void tst_CisprProjectFile::writtenValues()
{
    QFETCH(double, refDbm);
    QFETCH(double, peakDwellMs);
    QFETCH(QString, key);
    QFETCH(QString, pattern);
    // The levels in the rows are in dBµV, so the loaded example must have switched the amplitude
    // unit to it first.
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
    QVERIFY(mode->ampt()->setRefLevel(AmptVariant(refDbm, AmptVariant::Dbm)));
    QVERIFY(mode->ampt()->setScaleDiv(DecibelVariant(10.0)));
    // The dwell time is set in nanoseconds: 5 ms * 1e6 = 5e6. Detector 0 is the one written under
    // the Peak keys.
    measure()->searchConfig()->setDetectDwellTime(0, QVariant(peakDwellMs * 1e6));

    const QString file = path(QStringLiteral("written.prj"));
    QVERIFY(measure()->writeCisprProject(file));
    const QMap<QString, QString> values = rawValues(file);
    // Checked separately, since value() returns an empty string for a missing key; on failure the
    // keys that were found are printed.
    QVERIFY2(values.contains(key), qPrintable(values.keys().join(QLatin1Char(' '))));
    const QString written = values.value(key);
    // Anchored to the whole value: unanchored, the pattern "7" for the bottom level would also
    // accept "107".
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(written).hasMatch(),
        qPrintable(written));
    // These checks hold for every row: no antenna entry is written, and the file has exactly these
    // six groups, one limit group for each of the three detectors.
    QVERIFY(!values.contains(QStringLiteral("SetUp/ANT")));
    QCOMPARE(groupsOf(file),
             (QStringList{"Avg_LIMIT", "MEAS", "Peak_LIMIT", "QPeak_LIMIT", "SEGMENT", "SetUp"}));
    QCOMPARE(notices->notices.last(),
             QStringLiteral("保存CISPR配置到本地") + file + QStringLiteral("..."));
}

// The same set-up is saved under three amplitude units, because the levels in the file have to
// survive conversion from and to each of them.
void tst_CisprProjectFile::readBackGivesTheSameSetUp_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("dBuV") << int(AmptVariant::DbuV);
    QTest::newRow("dBm") << int(AmptVariant::Dbm);
    QTest::newRow("dBuV/m") << int(AmptVariant::DbuVm);
}

void tst_CisprProjectFile::readBackGivesTheSameSetUp()
{
    QFETCH(int, unit);
    Ampt *ampt = mode->ampt();
    // The unit is chosen first and the level then given in dBm, so all rows describe the same
    // physical level in different units.
    ampt->setUnitIndex(unit);
    QVERIFY(ampt->setRefLevel(AmptVariant(-7.0, AmptVariant::Dbm)));
    QVERIFY(ampt->setScaleDiv(DecibelVariant(8.0)));
    EMISearchConfig *search = measure()->searchConfig();
    // Detector 1 is switched off and detector 2 gets 20 ms, so swapped detectors would show up in
    // the comparison.
    search->setDetectOn(1, SwitchVariant(0));
    search->setDetectDwellTime(2, QVariant(20e6));
    // Each segment gets a different field changed, away from the values of the example, so
    // mixed-up segments or keys cannot pass unnoticed.
    segments()->segments()[0].peakMaxNumber = 7;
    segments()->segments()[1].peakThreshold = AmptVariant(-60.0, AmptVariant::Dbm);
    segments()->segments()[2].rbwStep = 2.0;

    const QString file = path(QStringLiteral("roundtrip.prj"));
    QVERIFY(measure()->writeCisprProject(file));
    // A separate object reads the file, so the comparison is between the live set-up and what came
    // from disk, not between the live set-up and itself.
    EMITestStandard read(mode->spectrumData());
    QVERIFY(read.load(file));

    QCOMPARE(read.unit(), unit);
    // With no antenna entry in the file, the reader reports "none".
    QCOMPARE(read.antennaFile(), QStringLiteral("none"));
    QCOMPARE(read.amptParams().refLevel, ampt->refLevel().toDouble());
    QCOMPARE(read.amptParams().scaleDiv, ampt->scaleDiv().toDouble());
    QCOMPARE(read.start().toDouble(), 9e3);
    QCOMPARE(read.stop().toDouble(), 1e9);

    const QVector<EMIMeasDetect> detectors = search->measDetects();
    QCOMPARE(read.measRecords().size(), detectors.size());
    for (int k = 0; k < detectors.size(); ++k)
        QCOMPARE(read.measRecords().at(k).setting(), detectors.at(k).setting());
    // The loop above only shows that both sides agree; these two lines show that the changed
    // values were really in force and came back.
    QCOMPARE(read.measRecords().at(1).setting().first, false);
    QCOMPARE(read.measRecords().at(2).setting().second, 20e6);

    const QVector<LimitMarker *> lines = measure()->emiLimit()->lines();
    QCOMPARE(read.limits().size(), lines.size());
    for (int k = 0; k < lines.size(); ++k) {
        const QVector<LimitPoint> want = lines.at(k)->points();
        const QVector<LimitPoint> got = read.limits().at(k)->line()->points();
        // Equal sizes are required before the points are compared by index.
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(got.at(i).frequency, want.at(i).frequency);
            // QCOMPARE compares doubles relative to their size, which is too strict for a level
            // near zero; converted levels are held to an absolute 1e-9 instead.
            QVERIFY(qAbs(got.at(i).level - want.at(i).level) < 1e-9);
        }
    }

    const QVector<EMITestSEGParam> want = segments()->segments();
    const QVector<EMITestSEGParam> got = read.segmentLists().value(0)->segments();
    QCOMPARE(got.size(), want.size());
    for (int s = 0; s < want.size(); ++s) {
        QCOMPARE(got.at(s).start.toDouble(), want.at(s).start.toDouble());
        QCOMPARE(got.at(s).stop.toDouble(), want.at(s).stop.toDouble());
        QCOMPARE(got.at(s).rbw.toDouble(), want.at(s).rbw.toDouble());
        QCOMPARE(got.at(s).rbwStep, want.at(s).rbwStep);
        QCOMPARE(got.at(s).dwellTime.toDouble(), want.at(s).dwellTime.toDouble());
        QCOMPARE(got.at(s).peakThreshold.toDouble(), want.at(s).peakThreshold.toDouble());
        QCOMPARE(got.at(s).peakOffset.toDouble(), want.at(s).peakOffset.toDouble());
        QCOMPARE(got.at(s).peakMaxNumber, want.at(s).peakMaxNumber);
    }
}

void tst_CisprProjectFile::withoutLimitPointsTheFileHasNoLimitAndDoesNotLoad()
{
    // Only the points are removed; the three limit lines stay, so the writer meets lines that
    // exist but are empty.
    for (LimitMarker *line : measure()->emiLimit()->lines())
        line->clear();
    const QString file = path(QStringLiteral("nolimit.prj"));
    QVERIFY(measure()->writeCisprProject(file));
    const QMap<QString, QString> values = rawValues(file);
    for (const char *detector : {"Peak", "QPeak", "Avg"}) {
        const QString key = QStringLiteral("MEAS/%1Limit").arg(QLatin1String(detector));
        // The key must be there with an empty value. Without this check a missing key would pass
        // the next line, as value() gives an empty string for it too.
        QVERIFY2(values.contains(key), qPrintable(key));
        QCOMPARE(values.value(key), QString());
    }
    // No group ending in _LIMIT is left, so there is nothing the empty MEAS entries could refer
    // to.
    QCOMPARE(groupsOf(file), (QStringList{"MEAS", "SEGMENT", "SetUp"}));

    // Writing has added its own notice; clearing lets the comparison below demand exactly one
    // message from the reader.
    notices->notices.clear();
    EMITestStandard read(mode->spectrumData());
    QVERIFY(!read.load(file));
    QCOMPARE(notices->notices,
             QStringList{QStringLiteral("nolimit.prj read faild!(Limit is Null)")});
}

void tst_CisprProjectFile::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("no segments") << "no segments";
    QTest::newRow("segments with a gap") << "gap";
    QTest::newRow("101 scan bands") << "bands";
    QTest::newRow("folder missing") << "folder";
    QTest::newRow("write fails midway") << "midway";
}

// Each row breaks the save in one way, after a dialog answered with a valid-looking path. All must
// end alike: the failure notice, no status message, untouched old contents and no remembered
// folder.
void tst_CisprProjectFile::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, failure);
    QString target = path(QStringLiteral("old.prj"));
    const QByteArray old = "[SetUp]\nStart_Hz=1\n; the project before\n";
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    // A reference into the live set-up, so the changes below are what the save slot sees.
    QVector<EMITestSEGParam> &list = segments()->segments();
    if (failure == QLatin1String("no segments")) {
        list.clear();
    } else if (failure == QLatin1String("gap")) {
        // The second segment of the example starts at 150 kHz; moving it to 160 kHz leaves 10 kHz
        // that no segment covers.
        list[1].start = FreqVariant(160e3, FreqVariant::Hz);
    } else if (failure == QLatin1String("bands")) {
        // The first segment stretched until the whole range needs 101 bands.
        double stop = list[0].stop.toDouble();
        // Grows in steps of 10 kHz so that the count can be caught at 101; the 25 MHz bound ends
        // the loop if it never gets there.
        while (EMIFreq::scanBandCount(list.first().start.toDouble(), list.last().stop.toDouble(),
                                      list) < 101 &&
               stop < 25e6) {
            stop += 10e3;
            list[0].stop = FreqVariant(stop, FreqVariant::Hz);
            // The second segment follows the first, otherwise the save would fail because of
            // overlapping segments and not because of the number of bands.
            list[1].start = list[0].stop;
        }
        // Stops the test if the loop ran into its bound or a step jumped past 101, so that the row
        // is known to test the first count over one hundred.
        QCOMPARE(EMIFreq::scanBandCount(list.first().start.toDouble(), list.last().stop.toDouble(),
                                        list),
                 101);
    } else if (failure == QLatin1String("folder")) {
        target = path(QStringLiteral("missing/old.prj"));
    } else {
        // Writes half of the bytes before reporting failure, so partial output really exists and
        // the old file survives only if it was not overwritten in place.
        CisprProjectWriter::setByteWriterForTest([](QIODevice &file, const QByteArray &bytes) {
            file.write(bytes.left(bytes.size() / 2));
            return false;
        });
    }
    dialogs->answer = target;
    QSignalSpy status(measure(), &EMIMeasure::statusMessage);

    measure()->saveCISPRFileSlot();

    // One dialog appears even with no segments: the set-up is judged after the user has picked a
    // file.
    QCOMPARE(dialogs->fileDialogs, 1);
    QVERIFY2(notices->notices.contains(QStringLiteral("保存CISPR配置失败")),
             qPrintable(notices->notices.join(QLatin1Char('|'))));
    QCOMPARE(status.count(), 0);
    if (failure == QLatin1String("folder"))
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing"))));
    else
        QCOMPARE(bytesOf(target), old);
    // The settings file would also lie in this folder, so the listing rules out both leftover
    // partial output and a Setting.ini written by the failed save.
    QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*")}, QDir::Files),
             (QStringList{"old.prj"}));
    QVERIFY(!SettingsStore::read(cisprGroup, absFilePathKey).isValid());
}

void tst_CisprProjectFile::saveSlotRemembersTheFolder()
{
    Setting::setAbsFilePath(dir->path());
    const QString target = path(QStringLiteral("saved.prj"));
    dialogs->answer = target;
    QSignalSpy status(measure(), &EMIMeasure::statusMessage);

    measure()->saveCISPRFileSlot();

    QVERIFY(QFileInfo::exists(target));
    // Only the folder and the start of the proposed name are compared; the rest of the name is
    // left open.
    QVERIFY(dialogs->offered.startsWith(dir->path() + QStringLiteral("/CISPR_")));
    QCOMPARE(SettingsStore::read(cisprGroup, absFilePathKey).toString(),
             QFileInfo(target).absolutePath());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("保存成功 ") + target);
    QCOMPARE(status.at(0).at(1).toInt(), 8000);
}

void tst_CisprProjectFile::saveSlotWithoutStandardAsksNothing()
{
    // With no standard set there is nothing to save, and the slot must return before it opens a
    // dialog.
    measure()->setStandard(nullptr);
    measure()->saveCISPRFileSlot();
    QCOMPARE(dialogs->fileDialogs, 0);
}

void tst_CisprProjectFile::loadSlotLoadsRemembersAndTellsTheInstrument()
{
    const QString project = path(QStringLiteral("Copy of example.prj"));
    QVERIFY(QFile::copy(exampleProjectPath(), project));
    dialogs->answer = project;
    QSignalSpy sent(measure(), &SpectrumBase::send);
    QSignalSpy paused(measure(), &EMIMeasure::sweepPauseChanged);
    QSignalSpy status(measure(), &EMIMeasure::statusMessage);

    measure()->loadCISPRFileSlot();

    QCOMPARE(dialogs->offered, QCoreApplication::applicationDirPath() + QStringLiteral("/EMI"));
    // The first signal must be a pause, and isResume must hold again at the end: the sweep is
    // halted around the load and not left standing.
    QVERIFY(paused.count() >= 1);
    QCOMPARE(paused.first().at(0).toBool(), true);
    QVERIFY(measure()->isResume());
    QCOMPARE(mode->standardProvider()->standard()->path(), project);
    QCOMPARE(SettingsStore::read(cisprGroup, absFilePathKey).toString(), dir->path());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("加载成功 ") + project);
    // Only the last command is compared, since loading may send others before it. It carries the
    // bare file name, spaces included, and not the local path.
    QCOMPARE(texts(sent).last(), scpiEmiLoadCisprFileCmd(QStringLiteral("Copy of example.prj")));

    // The next dialog starts where the project came from, not where the
    // program started.
    dialogs->answer.clear();
    // An empty answer acts as a cancelled dialog; the path it proposed is still recorded and can
    // be checked.
    measure()->loadCISPRFileSlot();
    QCOMPARE(dialogs->offered, dir->path());
    measure()->saveCISPRFileSlot();
    // The save dialog proposes a folder plus a file name, so only the folder part is compared.
    QCOMPARE(QFileInfo(dialogs->offered).absolutePath(), dir->path());

    // The folder remembered at start-up is where the dialog starts.
    Setting::setAbsFilePath(QCoreApplication::applicationDirPath());
    measure()->loadCISPRFileSlot();
    QCOMPARE(dialogs->offered, QCoreApplication::applicationDirPath());
}

// The broken project has dwell times but no limits or segments, so it opens and parses, yet cannot
// become a standard.
void tst_CisprProjectFile::failedLoadKeepsTheStandard()
{
    EMITestStandard *before = mode->standardProvider()->standard();
    QVERIFY(before);
    const QString broken = path(QStringLiteral("broken.prj"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[MEAS]\nPeakDwellTime_ms=5\nQPeakDwellTime_ms=5\nAvgDwellTime_ms=5\n");
    }
    dialogs->answer = broken;
    QSignalSpy sent(measure(), &SpectrumBase::send);
    QSignalSpy status(measure(), &EMIMeasure::statusMessage);

    measure()->loadCISPRFileSlot();

    // Compares the pointer: the same object must still be in use, not an equal one loaded afresh.
    QCOMPARE(mode->standardProvider()->standard(), before);
    QVERIFY(notices->notices.contains(QStringLiteral("加载CISPR失败")));
    QCOMPARE(status.count(), 0);
    // Other commands are allowed; none may tell the instrument to load the rejected file.
    QVERIFY(texts(sent).filter(QStringLiteral("LOAD")).isEmpty());
    QVERIFY(!SettingsStore::read(cisprGroup, absFilePathKey).isValid());
}

// In the first row the project in use is saved over its own file. In the second, Own.prj was
// loaded earlier and is overwritten while Other.prj is in use, so a copy cached for Own.prj is out
// of date.
QTEST_MAIN(tst_CisprProjectFile)
void tst_CisprProjectFile::loadAfterASaveShowsWhatWasSaved_data()
{
    QTest::addColumn<bool>("overItsOwnFile");
    QTest::newRow("saved over its own file") << true;
    QTest::newRow("saved over another loaded project") << false;
}

// The instrument is told to load the file: the program must show what the
// file holds, not what it cached when it loaded it before.
void tst_CisprProjectFile::loadAfterASaveShowsWhatWasSaved()
{
    QFETCH(bool, overItsOwnFile);
    EMITestStandardProvider *provider = mode->standardProvider();
    EMISearchConfig *search = measure()->searchConfig();
    const QString own = path(QStringLiteral("Own.prj"));
    const QString other = path(QStringLiteral("Other.prj"));
    QVERIFY(QFile::copy(exampleProjectPath(), own));
    QVERIFY(QFile::copy(exampleProjectPath(), other));
    QVERIFY(measure()->loadStandard(own));
    // The starting values of the example, 10 peaks and 100 ms, differ from the 3 peaks and 20 ms
    // set below, so old and new contents can be told apart.
    QCOMPARE(provider->peakNumber(0), 10);
    QCOMPARE(search->measDetectDwellTime(1).toDouble(), 100e6);
    if (!overItsOwnFile)
        QVERIFY(measure()->loadStandard(other));

    provider->setPeakNumber(0, 3);
    search->setDetectDwellTime(1, QVariant(20e6));
    QVERIFY(measure()->writeCisprProject(own));
    // Confirms that the new value reached the disk, so a wrong value after the reload can only
    // come from loading.
    QCOMPARE(rawValues(own).value(QStringLiteral("SEGMENT/peakMaxNumber_1")), QStringLiteral("3"));

    // Another project in between, then the saved one again.
    QVERIFY(measure()->loadStandard(overItsOwnFile ? other : exampleProjectPath()));
    // Back at 100 ms, the edits are gone from the live set-up; the 20 ms found below must
    // therefore come from loading Own.prj.
    QCOMPARE(search->measDetectDwellTime(1).toDouble(), 100e6);
    notices->notices.clear();
    QVERIFY(measure()->loadStandard(own));
    // Exactly one notice, the success message: the reload must not add a warning or report twice.
    QCOMPARE(notices->notices, QStringList(QStringLiteral("加载CISPR成功")));
    QCOMPARE(provider->standard()->path(), own);
    QCOMPARE(provider->peakNumber(0), 3);
    QCOMPARE(search->measDetectDwellTime(1).toDouble(), 20e6);
}

#include "tst_cisprprojectfile.moc"
