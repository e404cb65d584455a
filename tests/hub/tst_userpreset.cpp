/*
 * Exercises the hub's saving and loading of user presets with test modes that write known values
 * into a parameter block and log their restores. PresetModeFactory supplies these modes, and they
 * share its log, from which the tests read the restore order. On a save the existing modes fill
 * the working block, which goes to disk behind a 4-byte prefix. On a load, a wrong size, a damaged
 * byte or an objection from a mode must stop everything before the first restore. The tests start
 * from a new hub in mode 0 and a new temporary folder.
 */
#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/plot/sweepparams.h"
#include "hub/download/filedownloadmanager.h"
#include "hub/modefactory.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamfile.h"
#include "hub/preset/userparamlayout.h"
#include "hub/spectrum.h"
#include "model/mode/analysetracedata.h"
#include "model/mode/modebase.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/bandwidthparams.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "support/recordingmessagesink.h"

#include <QtTest>

#include <cstring>

// The hub's user presets: what a save reports and keeps, which files a load
// refuses without touching anything, the order in which the modes restore
// themselves, and the regions of modes that were never opened.
namespace L = UserParamLayout;
using namespace PresetBytes;

namespace {

// The standard groups' bandwidth group.
Bandwidth *bandwidthOf(ModeBase *mode)
{
    return static_cast<Bandwidth *>(mode->bandwidth());
}

// The offsets of the analysis region's standard groups.
constexpr int FrequencyRecord = 24;
// The offsets count from the start of the block; in a file everything lies 4 bytes later. With the
// field offsets used below, the reference level is at 80 + 8 = 88 and the sweep time at 152 + 8 =
// 160.
constexpr int AmptRecord = 80;
constexpr int BandwidthRecord = 128;
constexpr int SweepRecord = 152;

// A mode with the four standard groups. The analysis mode (0) writes them
// into its region field by field; the demodulation (2) and EMI (3) modes
// only count their saves in their regions. Every restore is logged.
class PresetTestMode : public ModeBase
{
    Q_OBJECT
public:
    // The log is held as a bare pointer to the factory's list, so it must outlive the mode.
    PresetTestMode(int systemMode, QStringList *log, QObject *parent)
        : ModeBase(parent), systemMode(systemMode), log(log)
    {
        installStandardGroups();
        auto *container = new AnalyseTraceData;
        auto *trace = new Trace(m_spectrumData, this);
        trace->setIndex(1);
        container->setTraces(QVector<Trace *>{trace});
        container->selectTrace(0);
        m_traceData = container;
    }

    // Any number other than 0 and 2 falls to the EMI region, so mode 1 would share it with mode 3.
    int region() const
    {
        return systemMode == 0 ? L::AnalyseRegion : systemMode == 2 ? L::DemodRegion : L::EmiRegion;
    }

    // Where the demodulation and EMI modes keep their amplitude record.
    int amplitudeRecord() const { return region() + (systemMode == 2 ? 32 : 80); }

    // Modes 2 and 3 read the counter at region + 4 and put it back one higher. A block that starts
    // at 0 thus shows 1 after a single save, which lets a test tell a region written once from one
    // written twice.
    void saveState(char *block) override
    {
        if (systemMode != 0) {
            putI32(block, region() + 4, i32(block, region() + 4) + 1);
            return;
        }
        FrequencyParams f;
        frequency()->getParams(f);
        putDouble(block, FrequencyRecord + 0, f.center);
        putDouble(block, FrequencyRecord + 8, f.span);
        AmptParams a;
        ampt()->getParams(a);
        putI32(block, AmptRecord + 0, a.unitIndex);
        putSwitch(block, AmptRecord + 5, a.attenuationAuto);
        putDouble(block, AmptRecord + 8, a.refLevel);
        putU16(block, AmptRecord + 16, a.attenuation);
        putDouble(block, AmptRecord + 24, a.scaleDiv);
        const BandwidthParams b = bandwidthOf(this)->getParams();
        putSwitch(block, BandwidthRecord + 1, b.rbwAuto);
        putI64(block, BandwidthRecord + 8, b.rbw);
        const SweepParams s = sweep()->getParams();
        putSwitch(block, SweepRecord + 0, s.timeAuto);
        putDouble(block, SweepRecord + 8, s.time);
    }

    // Applies frequency, bandwidth and sweep at once in mode 0, but merely stages the amplitude in
    // m_pendingAmptParams for a later step. Modes 2 and 3 stage their amplitude record and touch
    // nothing else.
    void restoreParams(const char *block) override
    {
        // The level is read before anything changes, so the log line shows whether new amplitude
        // settings had already been applied when this restore began.
        AmptParams now;
        ampt()->getParams(now);
        *log << QStringLiteral("restore %1 (ref level %2)").arg(systemMode).arg(now.refLevel);
        if (systemMode != 0) {
            // This is a raw byte copy, so the record in the block must have the memory layout of
            // AmptParams. The test that stores a record by hand writes it in the same form.
            std::memcpy(m_pendingAmptParams, block + amplitudeRecord(), sizeof(AmptParams));
            return;
        }
        // The groups start from their current parameters and have just the stored fields replaced,
        // so a field that saveState() does not write keeps its present value.
        FrequencyParams f;
        frequency()->getParams(f);
        f.center = doubleAt(block, FrequencyRecord + 0);
        f.span = doubleAt(block, FrequencyRecord + 8);
        frequency()->applyParams(f);
        BandwidthParams b = bandwidthOf(this)->getParams();
        b.rbwAuto = switchAt(block, BandwidthRecord + 1);
        b.rbw = i64(block, BandwidthRecord + 8);
        bandwidthOf(this)->applyParams(b);
        SweepParams s = sweep()->getParams();
        s.timeAuto = switchAt(block, SweepRecord + 0);
        s.time = doubleAt(block, SweepRecord + 8);
        sweep()->applyParams(s);
        AmptParams a = now;
        a.unitIndex = i32(block, AmptRecord + 0);
        a.attenuationAuto = switchAt(block, AmptRecord + 5);
        a.refLevel = doubleAt(block, AmptRecord + 8);
        a.attenuation = u16(block, AmptRecord + 16);
        a.scaleDiv = doubleAt(block, AmptRecord + 24);
        *m_pendingAmptParams = a;
    }

    // Staging has to come before applying; with the two calls swapped, the mode would apply
    // whatever amplitude was staged earlier.
    void restoreState(const char *block) override
    {
        restoreParams(block);
        applyAmptParams(*m_pendingAmptParams);
    }

    // The demodulation mode refuses a sweep time of 0 in the analysis
    // region, so a refusal by a mode that is not the current one shows.
    QString presetFault(const char *block) const override
    {
        // An empty string means no objection. The value checked lies at 160 in the analysis
        // region, which mode 0 writes, so mode 2 can object while mode 0 is current.
        if (systemMode == 2 && doubleAt(block, SweepRecord + 8) == 0)
            return QStringLiteral("sweep time out of range");
        return QString();
    }

    int systemMode;
    QStringList *log;
};

// The modes made here keep a pointer to log, so the factory has to outlive the hub that uses them.
class PresetModeFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return new PresetTestMode(systemMode, &log, parent);
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
    QStringList log;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so existing content is replaced. The result is true only if the file opened
// and accepted the full length.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A snapshot of six values that lets a test compare a mode before and after a load in one step.
// Equality is exact, with no tolerance, so a restore must bring back the very same numbers.
struct Settings
{
    double center, span, refLevel, rbw, sweepTime;
    int attenuation;

    static Settings of(ModeBase *mode)
    {
        FrequencyParams f;
        mode->frequency()->getParams(f);
        AmptParams a;
        mode->ampt()->getParams(a);
        return {f.center,
                f.span,
                a.refLevel,
                double(bandwidthOf(mode)->getParams().rbw),
                mode->sweep()->getParams().time,
                a.attenuation};
    }
    bool operator==(const Settings &o) const
    {
        return center == o.center && span == o.span && refLevel == o.refLevel && rbw == o.rbw &&
               sweepTime == o.sweepTime && attenuation == o.attenuation;
    }
};

// QCOMPARE finds this overload through the namespace of its argument and prints the text on a
// mismatch. Qt Test frees the result with delete[], which is why it is allocated with qstrdup.
char *toString(const Settings &s)
{
    return qstrdup(QStringLiteral("centre %1 span %2 ref %3 rbw %4 time %5 att %6")
                       .arg(s.center)
                       .arg(s.span)
                       .arg(s.refLevel)
                       .arg(s.rbw)
                       .arg(s.sweepTime)
                       .arg(s.attenuation)
                       .toUtf8()
                       .constData());
}

// Goes through the slots that take typed text, so units are parsed as for user input: "1.5 GHz"
// must end up as 1.5e9.
void setSettings(ModeBase *mode, const QString &center, const QString &span, const QString &ref,
                 const QString &att, const QString &rbw, const QString &time)
{
    mode->frequency()->centerInputSlot(center);
    mode->frequency()->spanInputSlot(span);
    mode->ampt()->refInputSlot(ref);
    mode->ampt()->attInputSlot(att);
    bandwidthOf(mode)->rbwInputSlot(rbw);
    mode->sweep()->timeInputSlot(time);
}

} // namespace

class TestUserPreset : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveWritesTheFileAndKeepsItsImage();
    void failedSaveKeepsTheSavedImage();
    void refusedFileAppliesNothing_data();
    void refusedFileAppliesNothing();
    void fileAModeRefusesAppliesNothing();
    void roundTripOfTheGroups();
    void otherModesFirstAmplitudeLast();
    void regionsOfModesNeverOpenedPassThrough();
    void saveAtStartWritesDefaultRegions();
    void modeWithoutAStoredRecordKeepsItsAmplitude_data();
    void modeWithoutAStoredRecordKeepsItsAmplitude();
    void emptyPathLoadsNothing();
    void downloadNeedsAReadyHub();

private:
    // The cast is valid because the hub gets its modes from PresetModeFactory. The result changes
    // with switchMode(), so a pointer kept across a switch refers to the earlier mode.
    PresetTestMode *mode() const { return static_cast<PresetTestMode *>(hub->currentMode()); }

    std::unique_ptr<PresetModeFactory> factory;
    std::unique_ptr<Spectrum> hub;
    std::unique_ptr<QTemporaryDir> dir;
    RecordingMessageSink messages;

    QString newestNote() const { return messages.notes.isEmpty() ? QString() : messages.notes.last(); }
};

void TestUserPreset::init()
{
    // The factory must be set before switchMode(0), which has the hub create its first mode. Modes
    // 2 and 3 come into being when a test switches to them.
    factory = std::make_unique<PresetModeFactory>();
    hub = std::make_unique<Spectrum>(nullptr);
    hub->setModeFactory(factory.get());
    hub->switchMode(0);
    dir = std::make_unique<QTemporaryDir>();
}

void TestUserPreset::cleanup()
{
    // The hub goes first because its modes point to the factory's log. The message sink lives
    // through the whole run, so its notes are cleared to keep one test's messages out of the next.
    hub.reset();
    factory.reset();
    dir.reset();
    messages.notes.clear();
}

void TestUserPreset::saveWritesTheFileAndKeepsItsImage()
{
    setSettings(mode(), "1.5 GHz", "20 MHz", "-20", "20", "100 kHz", "50 ms");
    const QString path = dir->filePath("first.user");
    QVERIFY(hub->saveUserParamSlot(path));
    QCOMPARE(newestNote(), QStringLiteral("存储数据至本地 %1...").arg(path));
    QVERIFY(hub->userParamError().isEmpty());

    const QByteArray file = readAll(path);
    // The size is 4 prefix bytes plus a block of 31728. Both the saved image and the working block
    // must equal what follows the prefix.
    QCOMPARE(file.size(), 31732);
    QCOMPARE(file.mid(4), hub->savedUserParamBlock().bytes());
    QCOMPARE(hub->savedUserParamBlock(), hub->userParamBlock());
    QVERIFY(hub->userParamBlock().hasValidCrc());
    // The centre is at file byte 4 + 24 = 28 and the reference level at 4 + 80 + 8 = 92.
    QCOMPARE(doubleAt(file.constData() + 4, FrequencyRecord), 1.5e9);
    QCOMPARE(doubleAt(file.constData() + 4, AmptRecord + 8), -20.0);
}

void TestUserPreset::failedSaveKeepsTheSavedImage()
{
    const QString path = dir->filePath("good.user");
    QVERIFY(hub->saveUserParamSlot(path));
    const UserParamBlock saved = hub->savedUserParamBlock();
    const QByteArray before = readAll(path);

    // Moving the centre first makes the state to be saved differ from the stored image, so an
    // image replaced in spite of the failure would show.
    mode()->frequency()->centerInputSlot(QStringLiteral("2 GHz"));
    const QString nowhere = dir->filePath("missing/folder/bad.user");
    QVERIFY(!hub->saveUserParamSlot(nowhere));
    QCOMPARE(hub->savedUserParamBlock(), saved);
    QVERIFY(!hub->userParamError().isEmpty());
    QCOMPARE(newestNote(), QStringLiteral("Failed to save path %1").arg(nowhere));
    QVERIFY(!QFile::exists(nowhere));
    QCOMPARE(readAll(path), before);
}

void TestUserPreset::refusedFileAppliesNothing_data()
{
    QTest::addColumn<QString>("damage");
    // The size must match exactly: 31731 and 31733 bytes are both refused. The flipped byte leaves
    // the size right, so the CRC has to reveal it.
    QTest::newRow("one byte short") << "short";
    QTest::newRow("one byte long") << "long";
    QTest::newRow("flipped byte") << "flip";
    QTest::newRow("missing") << "missing";
}

void TestUserPreset::refusedFileAppliesNothing()
{
    QFETCH(QString, damage);
    setSettings(mode(), "1 GHz", "10 MHz", "-30", "10", "30 kHz", "20 ms");
    QString path = dir->filePath("damaged.user");
    QVERIFY(hub->saveUserParamSlot(path));
    QByteArray file = readAll(path);
    // The flip changes one bit of file byte 4 + 24 + 3 = 31, inside the stored centre frequency,
    // so a load that skipped the CRC would apply another frequency. In the missing case the
    // content stays as it was and path moves to a name that does not exist.
    if (damage == "short")
        file.chop(1);
    else if (damage == "long")
        file.append('\n');
    else if (damage == "flip")
        file[4 + FrequencyRecord + 3] = char(file[4 + FrequencyRecord + 3] ^ 0x40);
    else
        path = dir->filePath("absent.user");
    QVERIFY(writeAll(dir->filePath("damaged.user"), file));

    // All six values differ from those in the file, so even a partly applied load would show. The
    // working block is copied too, since a refused load must leave it alone as well.
    setSettings(mode(), "2 GHz", "5 MHz", "-10", "30", "10 kHz", "40 ms");
    const Settings before = Settings::of(mode());
    const UserParamBlock working = hub->userParamBlock();
    factory->log.clear();
    QVERIFY(!hub->loadUserParamSlot(path));
    QCOMPARE(Settings::of(mode()), before);
    QCOMPARE(hub->userParamBlock(), working);
    QVERIFY(factory->log.isEmpty());
    QVERIFY(!hub->userParamError().isEmpty());
    QVERIFY2(newestNote().startsWith(hub->userParamError()), qPrintable(newestNote()));
}

// One mode refusing its part refuses the whole file before any mode restores.
void TestUserPreset::fileAModeRefusesAppliesNothing()
{
    // Going to 2 and back leaves a demodulation mode that exists but is not current; it is the one
    // that will object.
    hub->switchMode(2);
    hub->switchMode(0);
    setSettings(mode(), "1 GHz", "10 MHz", "-30", "10", "30 kHz", "20 ms");
    const QString path = dir->filePath("hostile.user");
    QVERIFY(hub->saveUserParamSlot(path));
    QByteArray file = readAll(path);
    UserParamBlock block = UserParamBlock::fromBytes(file.mid(4));
    // The CRC is stamped after the zero is written; otherwise the checksum would refuse the file
    // and presetFault() would not be reached. The replacement starts at byte 4 to keep the prefix.
    putDouble(block.data(), SweepRecord + 8, 0.0);
    block.stampCrc();
    file.replace(4, block.bytes().size(), block.bytes());
    QVERIFY(writeAll(path, file));

    setSettings(mode(), "2 GHz", "5 MHz", "-10", "30", "10 kHz", "40 ms");
    const Settings before = Settings::of(mode());
    const UserParamBlock working = hub->userParamBlock();
    factory->log.clear();
    QVERIFY(!hub->loadUserParamSlot(path));
    QCOMPARE(Settings::of(mode()), before);
    QCOMPARE(hub->userParamBlock(), working);
    QVERIFY(factory->log.isEmpty());
    QCOMPARE(hub->userParamError(), QStringLiteral("sweep time out of range"));
    QVERIFY2(newestNote().startsWith(hub->userParamError()), qPrintable(newestNote()));
}

void TestUserPreset::roundTripOfTheGroups()
{
    setSettings(mode(), "1.234 GHz", "12 MHz", "-25", "25", "300 kHz", "80 ms");
    const Settings saved = Settings::of(mode());
    const QString path = dir->filePath("trip.user");
    QVERIFY(hub->saveUserParamSlot(path));

    setSettings(mode(), "300 MHz", "1 MHz", "0", "5", "1 kHz", "900 ms");
    // Makes sure the second set of values really changed something; without it, a load that did
    // nothing could pass.
    QVERIFY(!(Settings::of(mode()) == saved));
    QVERIFY(hub->loadUserParamSlot(path));
    QCOMPARE(Settings::of(mode()), saved);
    QCOMPARE(hub->userParamBlock().bytes(), readAll(path).mid(4));
}

void TestUserPreset::otherModesFirstAmplitudeLast()
{
    hub->switchMode(3);
    hub->switchMode(2);
    hub->switchMode(0);
    // -40 goes into the file and -5 is what the mode holds when the load begins. Seeing -5 in the
    // log and -40 afterwards shows that the amplitude came after the restore. Modes 3 and 2 log 0
    // because their own level was left untouched.
    mode()->ampt()->refInputSlot(QStringLiteral("-40"));
    const QString path = dir->filePath("modes.user");
    QVERIFY(hub->saveUserParamSlot(path));
    mode()->ampt()->refInputSlot(QStringLiteral("-5"));

    factory->log.clear();
    QVERIFY(hub->loadUserParamSlot(path));
    // The current mode restores last and its amplitude settings come after
    // that: while it restores, the level is still the one before the load.
    QCOMPARE(factory->log, (QStringList{"restore 3 (ref level 0)", "restore 2 (ref level 0)",
                                        "restore 0 (ref level -5)"}));
    AmptParams a;
    mode()->ampt()->getParams(a);
    QCOMPARE(a.refLevel, -40.0);
    // Each existing mode wrote its region once.
    QCOMPARE(i32(hub->userParamBlock().constData(), L::EmiRegion + 4), 1);
    QCOMPARE(i32(hub->userParamBlock().constData(), L::DemodRegion + 4), 1);
}

void TestUserPreset::regionsOfModesNeverOpenedPassThrough()
{
    // A file written by a run that used every mode.
    UserParamBlock foreign;
    // The pattern steps by 7 per byte and repeats after 256, so a region that was cleared or
    // shifted by a few bytes does not match. The CRC covers these bytes and is therefore stamped
    // afterwards.
    for (int i = L::DemodRegion; i < L::CrcOffset; ++i)
        foreign.data()[i] = char((i * 7 + 3) & 0xFF);
    foreign.stampCrc();
    const QString path = dir->filePath("foreign.user");
    QCOMPARE(UserParamFile::save(path, foreign), UserParamFile::Ok);

    QVERIFY(hub->loadUserParamSlot(path));
    // With mode 0 alone in existence, the second save must rewrite the analysis region and carry
    // the rest over from the loaded block. The new centre shows that the loaded bytes were not
    // simply written out again.
    mode()->frequency()->centerInputSlot(QStringLiteral("777 MHz"));
    const QString again = dir->filePath("again.user");
    QVERIFY(hub->saveUserParamSlot(again));
    const QByteArray file = readAll(again).mid(4);
    QCOMPARE(file.mid(L::DemodRegion, L::CrcOffset - L::DemodRegion),
             foreign.bytes().mid(L::DemodRegion, L::CrcOffset - L::DemodRegion));
    QCOMPARE(doubleAt(file.constData(), FrequencyRecord), 777e6);
}

void TestUserPreset::saveAtStartWritesDefaultRegions()
{
    const QString path = dir->filePath("start.user");
    QVERIFY(hub->saveUserParamSlot(path));
    const QByteArray file = readAll(path).mid(4);
    const UserParamBlock fresh;
    QCOMPARE(file.mid(L::DemodRegion, L::CrcOffset - L::DemodRegion),
             fresh.bytes().mid(L::DemodRegion, L::CrcOffset - L::DemodRegion));
    // The CRC takes 2 bytes and 6 zeros close the block. Array lengths must match too, so this
    // also fixes the end at CrcOffset + 8, which in a block of 31728 bytes puts the CRC at 31720.
    QCOMPARE(file.mid(L::CrcOffset + 2), QByteArray(6, '\0'));
}

void TestUserPreset::modeWithoutAStoredRecordKeepsItsAmplitude_data()
{
    QTest::addColumn<int>("systemMode");
    QTest::newRow("demodulation") << 2;
    QTest::newRow("EMI") << 3;
}

// A file from a run that never opened the mode holds no amplitude record
// for it, only the zeros of a fresh block. Applied, those would switch the
// attenuation to a manual 0 dB and the unit to dBm; the mode keeps what it
// has and tells the instrument nothing about it.
void TestUserPreset::modeWithoutAStoredRecordKeepsItsAmplitude()
{
    QFETCH(int, systemMode);
    const QString path = dir->filePath("analysis-only.user");
    QVERIFY(hub->saveUserParamSlot(path));

    hub->switchMode(systemMode);
    QCOMPARE(mode()->systemMode, systemMode);
    Ampt *ampt = mode()->ampt();
    // The unit, the level, 30 dB and 5 per division all differ from a record of zeros, so applying
    // one would show. The level is typed with its unit because the group has just been switched to
    // DbuV.
    ampt->setUnitIndex(AmptVariant::DbuV);
    ampt->refInputSlot(QStringLiteral("-20 dBm"));
    ampt->attInputSlot(QStringLiteral("30"));
    ampt->divInputSlot(QStringLiteral("5"));
    AmptParams before;
    ampt->getParams(before);
    QCOMPARE(before.attenuationAuto, quint8(0));
    // The spies are created after the setup so that they count just what the load sends.
    QSignalSpy sent(ampt, &SpectrumBase::send);
    QSignalSpy synced(ampt, &SpectrumBase::sendSync);

    QVERIFY(hub->loadUserParamSlot(path));
    AmptParams after;
    ampt->getParams(after);
    QCOMPARE(after.unitIndex, before.unitIndex);
    QCOMPARE(after.refLevel, -20.0);
    QCOMPARE(after.attenuationAuto, before.attenuationAuto);
    QCOMPARE(after.attenuation, quint16(30));
    QCOMPARE(after.scaleDiv, 5.0);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(synced.count(), 0);

    // A file that holds the mode's record still brings it back.
    const QString withRecord = dir->filePath("with-record.user");
    // The record goes to amplitudeRecord(), the offset from which restoreParams() copies it, and
    // the CRC is stamped after that edit. It repeats the mode's earlier values except for the
    // level, -40 in place of -20, so the restored level can have come only from this record.
    UserParamBlock stored = hub->userParamBlock();
    AmptParams record = before;
    record.refLevel = -40.0;
    std::memcpy(stored.data() + mode()->amplitudeRecord(), &record, sizeof record);
    stored.stampCrc();
    QCOMPARE(UserParamFile::save(withRecord, stored), UserParamFile::Ok);
    QVERIFY(hub->loadUserParamSlot(withRecord));
    ampt->getParams(after);
    QCOMPARE(after.refLevel, -40.0);
    QVERIFY(sent.count() > 0);
}

void TestUserPreset::emptyPathLoadsNothing()
{
    factory->log.clear();
    // An empty path is turned down silently, with no restore and no message, whereas a missing
    // file leaves an error text and a note.
    QVERIFY(!hub->loadUserParamSlot(QString()));
    QVERIFY(factory->log.isEmpty());
    QVERIFY(messages.notes.isEmpty());
}

void TestUserPreset::downloadNeedsAReadyHub()
{
    // The hub comes straight from init(), with no device set up. The refusal must come before a
    // task is queued, so neither a task, a started signal nor a file in the folder may appear.
    QSignalSpy started(hub->fileDownloadManager(), &FileDownloadManager::started);
    QVERIFY(!hub->downloadDeviceLog(dir->path()));
    QVERIFY(hub->fileDownloadManager()->tasks().isEmpty());
    QCOMPARE(started.count(), 0);
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
}

// The moc output included below serves both Q_OBJECT classes, PresetTestMode and TestUserPreset,
// and has to follow their definitions.
QTEST_MAIN(TestUserPreset)
#include "tst_userpreset.moc"
