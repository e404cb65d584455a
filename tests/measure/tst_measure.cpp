/*
 * Builds a fresh sandbox and instrument fixture around each test row, drives the `Measure` hub
 * through the slots a panel would call, and checks its state, signals and saved bytes. Table rows
 * carry small functions as data, so one test body serves many switches. Harmonics, phase noise and
 * the emission mask are handled by number through shared helpers, because they exclude each other
 * and change the instrument's settings. The preset tests save a section, overwrite chosen bytes at
 * offsets from `UserParamLayout`, then load or judge it. In most tests the order of setup, spying
 * and operation decides what is being proved.
 */
#include "core/device/devicelimits.h"
#include "core/platform/settingsstore.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamlayout.h"
#include "measure/acprmeasure.h"
#include "measure/harmonic.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "measure/phasenoisetrace.h"
#include "measure/threeddata.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/measurefixture.h"
#include "support/presetfieldbytes.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

// The measurement hub: its switches and what they switch off, the preset,
// and its section of the user preset block, byte by byte.
namespace {

namespace L = UserParamLayout;

using Operation = std::function<void(Measure *)>;

// Every signal by which the hub shows a change.
struct ShowSpies
{
    // Counting starts when the struct is built, so build it after the setup whose signals should
    // not count and before the operation under test.
    explicit ShowSpies(Measure *m)
        : spies{new QSignalSpy(m, &Measure::showChannelSignal),
                new QSignalSpy(m, &Measure::showChannelWidget),
                new QSignalSpy(m, &Measure::showAcprSignal),
                new QSignalSpy(m, &Measure::resetTableAcpr),
                new QSignalSpy(m, &Measure::showObwSignal),
                new QSignalSpy(m, &Measure::showObwWidget),
                new QSignalSpy(m, &Measure::showTimeSpeWidget),
                new QSignalSpy(m, &Measure::showSignal),
                new QSignalSpy(m, &Measure::showChannelMeasValueSignal)}
    {
    }
    // The list holds raw pointers and owns them. A copy of the struct would delete the same spies
    // twice, so keep it as a single local.
    ~ShowSpies() { qDeleteAll(spies); }
    // A QSignalSpy is a list with one entry per emission, so the sum is the number of emissions
    // over all the signals watched, not the number of signals that fired.
    int total() const
    {
        int n = 0;
        for (const QSignalSpy *spy : spies)
            n += spy->count();
        return n;
    }
    QList<QSignalSpy *> spies;
};

} // namespace

// The macro specialises a Qt template and must stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after. Without it `Operation` could not be a
// column of test data.
Q_DECLARE_METATYPE(Operation)

namespace {

// The three measurements that retune the instrument, by number: 0
// harmonics, 1 phase noise, 2 the emission mask.
void switchDynamic(Measure *m, int which, bool on)
{
    // This goes through the public slots, so switching one on also switches off the one that was
    // running. A number other than 0 or 1 means the emission mask.
    if (which == 0)
        m->harmonic()->harmonicSwitchSlot(on);
    else if (which == 1)
        m->phaseNoise()->phaseNoiseSwitchSlot(on);
    else
        m->sem()->semSwitchSlot(on);
}

// Uses the same numbering as switchDynamic(); the two must be changed together.
bool dynamicIsOn(Measure *m, int which)
{
    if (which == 0)
        return m->harmonic()->state().isOn();
    if (which == 1)
        return m->phaseNoise()->state().isOn();
    return m->sem()->semState().isOn();
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in `_data` fills the table for
// the slot of the same name, which then runs once per row.
class TestMeasure : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no setting carries over
    // from one row to the next.
    void init();
    void cleanup();
    void switchesAndTheDynamicMeasurements_data();
    void switchesAndTheDynamicMeasurements();
    void blankTraceRefusesSwitchingOn_data();
    void blankTraceRefusesSwitchingOn();
    void channelPowerDrivesAcpr();
    void acprOnWidensTheSpanUpToTheBands();
    void presetKeepsTheLogAndTheFolder();
    void sectionLayout();
    void sectionRoundTrip();
    void folderField_data();
    void folderField();
    void craftedFolderFieldIsNotFollowed();
    void acprRecordOffIsNotApplied();
    void traceNumbers_data();
    void traceNumbers();
    void loadWhileTheCurrentTraceIsBlank();
    void dynamicMeasurementsExcludeEachOther_data();
    void dynamicMeasurementsExcludeEachOther();
    void phaseNoiseMeasuresOnAfterHarmonicsGoOff();
    void presetWithSeveralOnRunsTheFirst();
    void switchOffGivesTheInstrumentBack_data();
    void switchOffGivesTheInstrumentBack();
    void presetSuitePartIsJudged_data();
    void presetSuitePartIsJudged();

private:
    // A folder whose path has exactly `bytes` UTF-8 bytes.
    QString folderOfLength(int bytes);
    void chooseFolder(const QString &folder);
    void dynamicOn();
    bool anyDynamicOn() const;

    // Left to themselves the members would be destroyed in reverse order, the sandbox before the
    // fixture. cleanup() resets them explicitly so that the fixture goes first, while its folder
    // is still there.
    std::unique_ptr<MeasureFixture> f;
    std::unique_ptr<MeasureSandbox> sandbox;
};

void TestMeasure::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestMeasure::cleanup()
{
    f.reset();
    sandbox.reset();
}

// Lengthens the sandbox's path by a slash and up to 100 letters a pass, which keeps each folder
// name short enough for the file system. From a 20-byte path to 299 bytes: 278 are left after the
// slash, so 100 are added (121 bytes), then 100 more (222), then 76 (299).
QString TestMeasure::folderOfLength(int bytes)
{
    QString path = sandbox->dir.path();
    while (path.toUtf8().size() < bytes) {
        // The 1 taken off is the slash. When just one byte is missing, `left` is 0 and the slash
        // alone completes the length.
        const int left = bytes - path.toUtf8().size() - 1;
        path += QLatin1Char('/') + QString(std::min(left, 100), QLatin1Char('d'));
    }
    // The sandbox's own path must not be longer than `bytes`: the loop would not run and the
    // length would be wrong. Tests that need only some folder therefore ask for the sandbox's
    // length plus a few bytes.
    Q_ASSERT(path.toUtf8().size() == bytes);
    QDir().mkpath(path);
    return path;
}

// The dialog's answer has to be in place before the slot runs, because the slot asks for the
// folder at once.
void TestMeasure::chooseFolder(const QString &folder)
{
    sandbox->dialog.folder = folder;
    f->measure()->channelPowerDirectorySlot();
}

// Harmonics go on through their slot, the other two through plain state setters, since their slots
// would switch off whatever was running. Callers ask only whether at least one is on, so they do
// not depend on how many are.
void TestMeasure::dynamicOn()
{
    Measure *m = f->measure();
    m->harmonic()->harmonicSwitchSlot(true);
    m->phaseNoise()->setState(true);
    m->sem()->setSemState(SwitchVariant(1));
}

bool TestMeasure::anyDynamicOn() const
{
    Measure *m = f->measure();
    return m->harmonic()->state().isOn() || m->phaseNoise()->state().isOn() ||
           m->sem()->semState().isOn();
}

// `before` brings a measurement to the state the operation starts from, so that the "off" rows
// really switch something off. Only channel power off and ACPR off leave the dynamic measurements
// running; OBW, time spectrum and 3-D end them in both directions.
void TestMeasure::switchesAndTheDynamicMeasurements_data()
{
    QTest::addColumn<Operation>("before");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("dynamicOff");

    // A real function that does nothing, because calling an empty std::function throws.
    const Operation nothing = [](Measure *) {};
    QTest::newRow("channel power on")
        << nothing << Operation([](Measure *m) { m->channelPowerSwitchSlot(true); }) << true;
    QTest::newRow("channel power off")
        << Operation([](Measure *m) { m->channelPowerSwitchSlot(true); })
        << Operation([](Measure *m) { m->channelPowerSwitchSlot(false); }) << false;
    QTest::newRow("ACPR on") << nothing
                             << Operation([](Measure *m) { m->setAcprState(SwitchVariant(1)); })
                             << true;
    QTest::newRow("ACPR off") << Operation([](Measure *m) { m->setAcprState(SwitchVariant(1)); })
                              << Operation([](Measure *m) { m->setAcprState(SwitchVariant(0)); })
                              << false;
    QTest::newRow("OBW on") << nothing << Operation([](Measure *m) { m->obwSwitchSlot(true); })
                            << true;
    QTest::newRow("OBW off") << Operation([](Measure *m) { m->obwSwitchSlot(true); })
                             << Operation([](Measure *m) { m->obwSwitchSlot(false); }) << true;
    QTest::newRow("time spectrum on")
        << nothing << Operation([](Measure *m) { m->timeSpectrumSwitchSlot(true); }) << true;
    QTest::newRow("time spectrum off")
        << Operation([](Measure *m) { m->timeSpectrumSwitchSlot(true); })
        << Operation([](Measure *m) { m->timeSpectrumSwitchSlot(false); }) << true;
    QTest::newRow("3-D on") << nothing
                            << Operation([](Measure *m) { m->threeSpectrumSwitchSlot(true); })
                            << true;
    QTest::newRow("3-D off") << Operation([](Measure *m) { m->threeSpectrumSwitchSlot(true); })
                             << Operation([](Measure *m) { m->threeSpectrumSwitchSlot(false); })
                             << true;
}

void TestMeasure::switchesAndTheDynamicMeasurements()
{
    QFETCH(Operation, before);
    QFETCH(Operation, operation);
    QFETCH(bool, dynamicOff);
    // `before` must run ahead of dynamicOn(): it may switch on a measurement that ends the dynamic
    // ones, and then there would be nothing left for the operation to switch off.
    before(f->measure());
    dynamicOn();
    operation(f->measure());
    QCOMPARE(!anyDynamicOn(), dynamicOff);
}

// A QVERIFY that fails inside one of these lambdas returns from the lambda only. The failure is
// recorded, but the test function goes on with its remaining checks.
void TestMeasure::blankTraceRefusesSwitchingOn_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Operation>("check");

    QTest::newRow("channel power")
        << Operation([](Measure *m) { m->channelPowerSwitchSlot(true); })
        << Operation([](Measure *m) { QVERIFY(!m->channelPowerState().isOn()); });
    QTest::newRow("ACPR") << Operation([](Measure *m) { m->setAcprState(SwitchVariant(1)); })
                          << Operation([](Measure *m) { QVERIFY(!m->acprState().isOn()); });
    QTest::newRow("OBW") << Operation([](Measure *m) { m->obwSwitchSlot(true); })
                         << Operation([](Measure *m) { QVERIFY(!m->obwState().isOn()); });
    // In the last row the slot counts traces from 0 and index() counts from 1: slot 2 asks for the
    // third trace, which is blank, and a target that stayed on the first trace reads 1.
    QTest::newRow("time spectrum")
        << Operation([](Measure *m) { m->timeSpectrumSwitchSlot(true); })
        << Operation([](Measure *m) { QVERIFY(!m->timeSpectrumState().isOn()); });
    // Slot 3: phase noise, on here, shows its own curves in the first two.
    QTest::newRow("channel power trace")
        << Operation([](Measure *m) { m->channelPowerSelectTraceSlot(2); })
        << Operation([](Measure *m) { QCOMPARE(m->channelPowerTrace()->index(), quint16(1)); });
}

void TestMeasure::blankTraceRefusesSwitchingOn()
{
    QFETCH(Operation, operation);
    QFETCH(Operation, check);
    // Harmonics switched on put the current trace to write: blanked after.
    dynamicOn();
    f->mode->trace(1)->setState(StateTraceVariant::Blank);
    f->mode->trace(2)->setState(StateTraceVariant::Blank);
    f->trace()->setState(StateTraceVariant::Blank);
    // The spies come after dynamicOn() and the blanking, both of which may emit signals of their
    // own.
    ShowSpies spies(f->measure());
    operation(f->measure());
    check(f->measure());
    // A refusal has to be complete: no signal from the hub, and the dynamic measurements keep
    // running although an accepted switch would have ended them.
    QCOMPARE(spies.total(), 0);
    QVERIFY(anyDynamicOn());
}

// ACPR follows channel power only if at least one offset is on. Switching channel power off takes
// ACPR with it but leaves the offsets' own switches, so the user's choice holds for the next time.
void TestMeasure::channelPowerDrivesAcpr()
{
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    QVERIFY(!m->acprState().isOn());
    m->channelPowerSwitchSlot(false);

    m->acprList().at(1)->setOn(true);
    m->channelPowerSwitchSlot(true);
    QVERIFY(m->channelPowerState().isOn());
    QVERIFY(m->acprState().isOn());
    m->channelPowerSwitchSlot(false);
    QVERIFY(!m->acprState().isOn());
    QVERIFY(m->acprList().at(1)->isOn());
    QVERIFY(!m->acprList().at(0)->isOn());
}

// The defaults need 2 x (5 MHz + 0.5 MHz) = 11 MHz; a span of exactly that
// is set again, a wider one is kept.
void TestMeasure::acprOnWidensTheSpanUpToTheBands()
{
    Measure *m = f->measure();
    QCOMPARE(m->acprRequiredSpan(), 11e6);
    m->setAcprState(SwitchVariant(1));
    QCOMPARE(f->span(), 11e6);
    m->setAcprState(SwitchVariant(0));
    // The span is already 11 MHz here, so a comparison of spans could not show that it is set
    // again; the sync signal can. The spy is made after ACPR went off, so that it hears the second
    // switching on alone.
    QSignalSpy sent(f->mode->frequency(), &Frequency::sendSync);
    m->setAcprState(SwitchVariant(1));
    QVERIFY(!sent.isEmpty());
    m->setAcprState(SwitchVariant(0));
    // ACPR is off while the span changes, so that the next line is a real switching on and gets
    // the chance to alter the 20 MHz.
    f->mode->frequency()->setSpan(20e6);
    m->setAcprState(SwitchVariant(1));
    QCOMPARE(f->span(), 20e6);
}

void TestMeasure::presetKeepsTheLogAndTheFolder()
{
    Measure *m = f->measure();
    const QString folder = folderOfLength(sandbox->dir.path().size() + 10);
    chooseFolder(folder);
    m->channelPowerSwitchSlot(true);
    // Unit 2 is MHz, so this makes 2 MHz, which differs from the 1 MHz expected after the preset.
    m->channelBwInputSlot(QStringLiteral("2"), 2);
    m->acprList().at(0)->setOn(true);
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());

    m->preset();
    QVERIFY(m->isChannelPowerRecording());
    QCOMPARE(m->channelPowerFolder(), folder);
    QVERIFY(!m->channelPowerState().isOn());
    QVERIFY(!m->acprState().isOn());
    QCOMPARE(m->channelBw(), 1e6);
    QVERIFY(!m->acprList().at(0)->isOn());
    QCOMPARE(m->obwPercent(),
             std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT));
    // The preset left the recording running, so the record slot is pressed again before cleanup()
    // removes the folder.
    m->channelPowerRecordSlot();
}

void TestMeasure::sectionLayout()
{
    using namespace PresetBytes;
    Measure *m = f->measure();
    const QString folder = folderOfLength(sandbox->dir.path().size() + 20);
    chooseFolder(folder);
    m->timeSpectrumSwitchSlot(true);
    // The offset has to be on before channel power is switched on, otherwise ACPR would stay off
    // and byte 24 would be 0.
    m->acprList().at(1)->setOn(true);
    m->acprList().at(1)->setOffset(7e6, false);
    m->acprList().at(1)->setBandwidth(3e5, false);
    m->channelPowerSwitchSlot(true);
    m->channelBwInputSlot(QStringLiteral("2.5"), 2);
    m->obwSwitchSlot(true);
    m->percentInputSlot(QStringLiteral("95"), 0);
    // A blank trace is refused as a target, so both traces are set to refresh before they are
    // selected.
    f->mode->trace(2)->setState(StateTraceVariant::Refresh);
    f->mode->trace(3)->setState(StateTraceVariant::Refresh);
    m->channelPowerSelectTraceSlot(2);
    m->obwSelectTraceSlot(3);
    m->threeSpectrumSwitchSlot(true);

    QByteArray section(L::MeasureStateSize, '\0');
    char *s = section.data();
    // The offsets below are plain numbers on purpose: they pin the file format, so a constant
    // changed in `UserParamLayout` fails here instead of moving the test along with it.
    m->saveState(s);
    QCOMPARE(int(u8(s, 0)), 1); // time spectrum
    QCOMPARE(int(u8(s, 1)), 1); // 3-D
    QCOMPARE(int(u8(s, 2)), 1); // OBW
    QCOMPARE(doubleAt(s, 8), 95.0);
    // Trace numbers are stored from 1: index 2 becomes 3 and index 3 becomes 4.
    QCOMPARE(i32(s, 16), 3);     // channel power trace number
    QCOMPARE(i32(s, 20), 4);     // OBW trace number
    QCOMPARE(int(u8(s, 24)), 1); // ACPR: follows channel power with an offset on
    QCOMPARE(int(u8(s, 25)), 1); // channel power
    QCOMPARE(doubleAt(s, 32), 2.5e6);
    // The folder field starts with its capacity in 4 bytes, followed by 300 bytes of text: 40 + 4
    // + 300 = 344, where the ACPR records begin.
    QCOMPARE(i32(s, 40), 300);
    QCOMPARE(storedString(s, 40), folder);
    // An ACPR record takes 24 bytes, with the switch at 0, the offset at 8 and the bandwidth at
    // 16. The second therefore starts at 368 and the third at 392.
    QCOMPARE(int(u8(s, 344)), 0);
    QCOMPARE(doubleAt(s, 344 + 8), 5e6);
    QCOMPARE(doubleAt(s, 344 + 16), 1e6);
    QCOMPARE(int(u8(s, 368)), 1);
    QCOMPARE(doubleAt(s, 368 + 8), 7e6);
    QCOMPARE(doubleAt(s, 368 + 16), 3e5);
    QCOMPARE(int(u8(s, 392)), 0);
    // The buffer was zeroed before the save, so these bytes stay 0 only if saveState() puts
    // nothing else into the gaps between fields.
    for (int padding : {3, 4, 5, 6, 7, 26, 27, 28, 29, 30, 31})
        QCOMPARE(int(u8(s, padding)), 0);
}

void TestMeasure::sectionRoundTrip()
{
    Measure *m = f->measure();
    const QString folder = folderOfLength(sandbox->dir.path().size() + 30);
    chooseFolder(folder);
    m->acprList().at(2)->setOn(true);
    m->acprList().at(2)->setOffset(4e6, false);
    m->channelPowerSwitchSlot(true);
    m->channelBwInputSlot(QStringLiteral("2"), 2);
    m->obwSwitchSlot(true);
    m->percentInputSlot(QStringLiteral("90"), 0);
    f->mode->trace(1)->setState(StateTraceVariant::Refresh);
    m->channelPowerSelectTraceSlot(1);
    QByteArray section(L::MeasureStateSize, '\0');
    m->saveState(section.data());

    // A second instrument at its defaults: the values checked below can only have come from the
    // section.
    MeasureFixture other;
    Measure *n = other.measure();
    n->loadState(section.constData());
    QVERIFY(n->channelPowerState().isOn());
    QVERIFY(n->acprState().isOn());
    QCOMPARE(n->channelBw(), 2e6);
    QCOMPARE(n->channelPowerFolder(), folder);
    QVERIFY(n->acprList().at(2)->isOn());
    QCOMPARE(n->acprList().at(2)->offset(), 4e6);
    QVERIFY(n->obwState().isOn());
    QCOMPARE(n->obwPercent(), 90.0);
    // The section holds a trace number, not a pointer, so the target must be the second
    // instrument's own trace.
    QCOMPARE(n->channelPowerTrace(), other.mode->trace(1));
    QByteArray again(L::MeasureStateSize, '\0');
    n->saveState(again.data());
    // Saving again must give the same bytes, which also covers fields not checked one by one. The
    // comparison ends where the window record starts.
    QCOMPARE(again.left(L::MeasureWindow), section.left(L::MeasureWindow));
}

// The length counts in UTF-8 bytes. Of the 300 in the field one is needed for the ending zero, so
// 299 is the longest folder that fits and 300 is the first that does not.
void TestMeasure::folderField_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stored");
    QTest::newRow("299 bytes") << 299 << true;
    QTest::newRow("300 bytes") << 300 << false;
    QTest::newRow("320 bytes") << 320 << false;
}

void TestMeasure::folderField()
{
    QFETCH(int, bytes);
    QFETCH(bool, stored);
    const QString folder = folderOfLength(bytes);
    chooseFolder(folder);
    // The limit belongs to the file format alone: the hub goes on using a longer folder.
    QCOMPARE(f->measure()->channelPowerFolder(), folder);
    QByteArray section(L::MeasureStateSize, '\0');
    // An older folder is put into the field first, to show that one too long to store leaves the
    // field as it was and is not cut to a wrong path.
    PresetBytes::putStoredString(section.data(), L::MeasureChannelPowerFolder,
                                 QStringLiteral("/old"));
    f->measure()->saveState(section.data());
    QCOMPARE(PresetBytes::storedString(section.constData(), L::MeasureChannelPowerFolder),
             stored ? folder : QStringLiteral("/old"));
    // Nothing past the field: the first ACPR record is the offsets' own.
    QCOMPARE(PresetBytes::doubleAt(section.constData(), L::MeasureAcprOffsets + 8), 5e6);
}

// A preset file whose capacity field claims more than the field holds and
// whose folder has no end: neither the save nor the load goes past the field.
void TestMeasure::craftedFolderFieldIsNotFollowed()
{
    const QString folder = folderOfLength(sandbox->dir.path().size() + 15);
    chooseFolder(folder);
    QByteArray section(L::MeasureStateSize, '\0');
    f->measure()->saveState(section.data());
    PresetBytes::putI32(section.data(), L::MeasureChannelPowerFolder, 100000);
    // Filling the text right up to the ACPR records leaves no zero in the field, so a reader that
    // trusted the false capacity would run on into the records.
    std::fill(section.begin() + L::MeasureChannelPowerFolder + 4,
              section.begin() + L::MeasureAcprOffsets, 'x');

    f->measure()->loadState(section.constData());
    QCOMPARE(f->measure()->channelPowerFolder(), folder);

    const QString longFolder = folderOfLength(330);
    chooseFolder(longFolder);
    // The save works on a copy, which keeps `section` as the reference for the text bytes.
    QByteArray saved = section;
    f->measure()->saveState(saved.data());
    QCOMPARE(saved.mid(L::MeasureChannelPowerFolder + 4, 300),
             section.mid(L::MeasureChannelPowerFolder + 4, 300));
    // The 330-byte folder does not fit, so the text stays untouched, but the save still puts the
    // true capacity back in place of 100000.
    QCOMPARE(PresetBytes::i32(saved.constData(), L::MeasureChannelPowerFolder), 300);
}

// The values written differ from the defaults of 5 MHz and 1 MHz, so they would show if the load
// applied a record whose switch is 0.
void TestMeasure::acprRecordOffIsNotApplied()
{
    QByteArray section(L::MeasureStateSize, '\0');
    f->measure()->saveState(section.data());
    char *record = section.data() + L::MeasureAcprOffsets;
    PresetBytes::putU8(record, 0, 0);
    PresetBytes::putDouble(record, 8, 7e6);
    PresetBytes::putDouble(record, 16, 2e6);
    f->measure()->loadState(section.constData());
    const AcprMeasure *offset = f->measure()->acprList().at(0);
    QVERIFY(!offset->isOn());
    QCOMPARE(offset->offset(), 5e6);
    QCOMPARE(offset->bandwidth(), 1e6);
}

// Stored numbers count from 1, so 3 means index 2. A number that names no trace ends at index 0,
// which is also the target a new fixture starts with.
void TestMeasure::traceNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("trace 3") << 3 << 2;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("past the last") << int(DeviceLimits::TRACE_SIZE) + 1 << 0;
    QTest::newRow("huge") << 0x7fffffff << 0;
}

void TestMeasure::traceNumbers()
{
    QFETCH(int, number);
    QFETCH(int, expectedIndex);
    Measure *m = f->measure();
    QByteArray section(L::MeasureStateSize, '\0');
    m->saveState(section.data());
    PresetBytes::putI32(section.data(), L::MeasureChannelPowerTrace, number);
    PresetBytes::putI32(section.data(), L::MeasureObwTrace, number);
    m->loadState(section.constData());
    QCOMPARE(m->channelPowerTrace(), f->mode->trace(expectedIndex));
    QCOMPARE(m->obwTrace(), f->mode->trace(expectedIndex));
}

void TestMeasure::loadWhileTheCurrentTraceIsBlank()
{
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    m->obwSwitchSlot(true);
    QByteArray section(L::MeasureStateSize, '\0');
    m->saveState(section.data());
    // Both are switched off before the load, so that an on state found afterwards could only come
    // from the section. A load is bound by the same refusal over a blank trace as the user's own
    // switching.
    m->channelPowerSwitchSlot(false);
    m->obwSwitchSlot(false);

    f->trace()->setState(StateTraceVariant::Blank);
    m->loadState(section.constData());
    QVERIFY(!m->channelPowerState().isOn());
    QVERIFY(!m->obwState().isOn());
}

// Switching one of them on switches the one running off first: its
// panel hears it off before the new one's panel hears it on.
void TestMeasure::dynamicMeasurementsExcludeEachOther_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    const char *names[] = {"harmonics", "phase noise", "emission mask"};
    // Leaving out equal pairs gives six ordered pairs, so each measurement is tried both as the
    // one running and as the one taking over.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            if (a != b)
                QTest::addRow("%s, then %s", names[a], names[b]) << a << b;
        }
    }
}

void TestMeasure::dynamicMeasurementsExcludeEachOther()
{
    QFETCH(int, first);
    QFETCH(int, second);
    Measure *m = f->measure();
    // All three panels write into one list, as the measurement's number and its new state, which
    // records the order between them. For harmonics and then phase noise it must read "0 1", "0
    // 0", "1 1"; a repeated or missing signal fails as well.
    QStringList heard;
    QObject::connect(m->harmonic(), &Harmonic::showWidget,
                     [&heard](bool on) { heard << QStringLiteral("0 %1").arg(on); });
    QObject::connect(m->phaseNoise(), &PhaseNoise::showWidget,
                     [&heard](bool on) { heard << QStringLiteral("1 %1").arg(on); });
    QObject::connect(m->sem(), &SEM::showWidget,
                     [&heard](bool on) { heard << QStringLiteral("2 %1").arg(on); });
    switchDynamic(m, first, true);
    switchDynamic(m, second, true);
    QVERIFY2(!dynamicIsOn(m, first), "the measurement switched on first is still on");
    QVERIFY(dynamicIsOn(m, second));
    QCOMPARE(heard, (QStringList{QStringLiteral("%1 1").arg(first), QStringLiteral("%1 0").arg(first),
                                 QStringLiteral("%1 1").arg(second)}));
    // The lambdas write into `heard`, which ends with this function, while the hub lives until
    // cleanup(). The measurements are switched off here, while the list still exists.
    for (int which = 0; which < 3; ++which)
        switchDynamic(m, which, false);
}

// Harmonics on, phase noise on, harmonics off: phase noise still runs and
// measures the sweeps of its segment.
void TestMeasure::phaseNoiseMeasuresOnAfterHarmonicsGoOff()
{
    Measure *m = f->measure();
    PhaseNoise *noise = m->phaseNoise();
    m->harmonic()->harmonicSwitchSlot(true);
    noise->phaseNoiseSwitchSlot(true);
    m->harmonic()->harmonicSwitchSlot(false);
    QVERIFY(noise->state().isOn());
    QVERIFY(!m->harmonic()->state().isOn());
    QSignalSpy rows(noise, &PhaseNoise::updataTable);
    // The sweep must have as many values as the mode's sweep has points; a flat one is enough,
    // since only the progress is checked and not the result.
    const QVector<double> flat(f->mode->sweep()->points(), -90.0);
    noise->readTimeMeasure();
    noise->trace1()->dataRefresh(flat, 0, true);
    for (int i = 0; i < PhaseNoise::AveragedSweeps; ++i)
        noise->trace2()->dataRefresh(flat, 0, true);
    // The step to the next segment comes through the event loop, not within the calls above, so
    // the test keeps processing events for up to 5 seconds. One finished segment gives one table
    // row.
    QTRY_VERIFY2_WITH_TIMEOUT(noise->segmentIndex() == 2,
                              "phase noise moving on from its first segment", 5000);
    QCOMPARE(rows.size(), 1);
    noise->phaseNoiseSwitchSlot(false);
}

// A file saved before the three excluded each other may hold phase noise
// and the emission mask both on: the first in the file runs, and the user
// is told that the other stayed off.
void TestMeasure::presetWithSeveralOnRunsTheFirst()
{
    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });
    QByteArray section(L::MeasureStateSize, '\0');
    f->measure()->saveState(section.data());
    // The save supplies an otherwise valid section; only the two switches and the phase noise
    // carrier are changed.
    PresetBytes::putSwitch(section.data(), L::MeasurePhaseNoise + 1, true);
    PresetBytes::putDouble(section.data(), L::MeasurePhaseNoise + 8, 1e9);
    PresetBytes::putSwitch(section.data(), L::MeasureSem, true);
    f->measure()->loadState(section.constData());
    // The handler writes into the local `notices`, so it is removed right after the load, ahead of
    // the checks, which leave the function early when they fail.
    SettingNotice::setHandler(nullptr);
    Measure *m = f->measure();
    QVERIFY(m->phaseNoise()->state().isOn());
    QVERIFY2(!m->sem()->semState().isOn(), "the emission mask runs beside phase noise");
    QCOMPARE(notices.size(), 1);
    m->phaseNoise()->phaseNoiseSwitchSlot(false);
}

void TestMeasure::switchOffGivesTheInstrumentBack_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("rbwAuto");
    QTest::newRow("harmonics, RBW manual") << 0 << false;
    QTest::newRow("harmonics, RBW auto") << 0 << true;
    QTest::newRow("phase noise, RBW manual") << 1 << false;
    QTest::newRow("phase noise, RBW auto") << 1 << true;
    QTest::newRow("emission mask, RBW manual") << 2 << false;
    QTest::newRow("emission mask, RBW auto") << 2 << true;
}

// Each retunes the instrument while it runs (its first step under way);
// switched off, it leaves the centre, span, RBW with its auto state, sweep
// time and reference level as it found them.
void TestMeasure::switchOffGivesTheInstrumentBack()
{
    QFETCH(int, which);
    QFETCH(bool, rbwAuto);
    AnalyseMode *mode = f->mode.get();
    mode->frequency()->centerInputSlot(QStringLiteral("500 MHz"), 0);
    mode->frequency()->spanInputSlot(QStringLiteral("7 MHz"), 0);
    // The RBW is typed first and put on auto afterwards, since the rows without auto need the
    // typed value to remain in force.
    mode->bandwidth()->rbwInputSlot(QStringLiteral("30 kHz"), 0);
    if (rbwAuto)
        mode->bandwidth()->rbwSwitchSlot(true);
    mode->sweep()->timeInputSlot(QStringLiteral("20 ms"), 0);
    mode->ampt()->refInputSlot(QStringLiteral("-25"), 0);
    // The values are read back instead of being taken from the typed texts, so the comparison is
    // with what the instrument really accepted.
    const double centre = mode->frequency()->center().toDouble();
    const double span = mode->frequency()->span().toDouble();
    const double rbw = mode->bandwidth()->rbw().toDouble();
    const double sweepTime = mode->sweep()->time().toDouble();
    const double reference = mode->ampt()->refLevel().toDouble();
    QCOMPARE(span, 7e6);

    Measure *m = f->measure();
    switchDynamic(m, which, true);
    // Both steps are called in each row, also for a measurement that is off. Phase noise has no
    // step call here.
    m->harmonic()->measHarmonicPower();
    m->sem()->measSem();
    // Guards the test itself: had nothing been retuned, the checks after switching off would pass
    // without any restoring.
    QVERIFY2(mode->frequency()->span().toDouble() != span ||
                 mode->frequency()->center().toDouble() != centre,
             "the measurement did not retune");
    switchDynamic(m, which, false);

    QCOMPARE(mode->frequency()->center().toDouble(), centre);
    QCOMPARE(mode->frequency()->span().toDouble(), span);
    QCOMPARE(mode->bandwidth()->rbwAuto().isAuto(), rbwAuto);
    // With auto on, only the auto state is compared. The sweep time was typed by hand, so it must
    // come back as manual together with its value.
    if (!rbwAuto)
        QCOMPARE(mode->bandwidth()->rbw().toDouble(), rbw);
    QVERIFY(!mode->sweep()->timeAuto().isAuto());
    QCOMPARE(mode->sweep()->time().toDouble(), sweepTime);
    QCOMPARE(mode->ampt()->refLevel().toDouble(), reference);
}

void TestMeasure::presetSuitePartIsJudged_data()
{
    QTest::addColumn<int>("at"); // in the suite's part; -1: all of it
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field"); // empty: the part is taken
    const auto number = presetDoubleBytes;
    const auto integer = presetI32Bytes;
    // The baseline: no bytes are changed and no refusal is expected, so the faults in the other
    // rows come from the bytes they write.
    QTest::newRow("as saved") << 0 << QByteArray() << QString();
    // The window record is judged with the analysis region, ahead of the rest.
    QTest::newRow("all 0xFF") << -1 << QByteArray() << QStringLiteral("window upper limit");
    // Everything before the trace math stays valid, so the refusal must name the first field of
    // the damaged stretch. The row with three bad switches likewise expects the first of them.
    QTest::newRow("0xFF from the trace math on")
        << L::MeasureTraceMath
        << QByteArray(L::MeasureStateSize - L::MeasureTraceMath, '\xFF')
        << QStringLiteral("trace math offset");
    QTest::newRow("switches 0xFF") << 0 << QByteArray(3, '\xFF')
                                   << QStringLiteral("time spectrum switch");
    // A switch byte of 2 is refused, not read as on.
    QTest::newRow("phase noise switch 2")
        << L::MeasurePhaseNoise + 1 << QByteArray(1, '\x02') << QStringLiteral("phase noise switch");
    QTest::newRow("phase noise carrier NaN") << L::MeasurePhaseNoise + 8 << number(std::nan(""))
                                             << QStringLiteral("phase noise carrier");
    QTest::newRow("harmonics, 0 orders")
        << L::MeasureHarmonic + 4 << integer(0) << QStringLiteral("harmonics number of orders");
    QTest::newRow("harmonics, 11 orders")
        << L::MeasureHarmonic + 4 << integer(11) << QStringLiteral("harmonics number of orders");
    QTest::newRow("emission mask switch 0xFF")
        << L::MeasureSem << QByteArray(1, '\xFF') << QStringLiteral("emission mask switch");
    // The selected offset is stored from 0, so the value 5 stands for the sixth.
    QTest::newRow("emission mask offset 6 selected") << L::MeasureSem + 84 << integer(5)
                                                     << QStringLiteral("emission mask selected offset");
    // The offsets' records start at 96 and take 64 bytes each, with the RBW at 24: two records on
    // is the third, hence "offset 3" in the field's name.
    QTest::newRow("emission mask RBW past the list")
        << L::MeasureSem + 96 + 64 * 2 + 24 << integer(19)
        << QStringLiteral("emission mask offset 3 RBW");
    QTest::newRow("OBW percent infinite")
        << L::MeasureObwPercent << number(std::numeric_limits<double>::infinity())
        << QStringLiteral("OBW percent");
    // 24 steps over the first ACPR record and 16 reaches the bandwidth of the second.
    QTest::newRow("ACPR bandwidth negative") << L::MeasureAcprOffsets + 24 + 16 << number(-1.0)
                                             << QStringLiteral("ACPR offset 2 bandwidth");
}

// A file with a valid checksum may still hold anything: the analysis mode
// refuses one whose suite part holds a value out of its range, naming the
// field, before anything of it is restored.
void TestMeasure::presetSuitePartIsJudged()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    // presetFault() takes the whole block, so the mode saves a valid one and only the measurement
    // part is altered, at its place inside the block.
    QByteArray block(L::BlockSize, '\0');
    f->mode->saveState(block.data());
    char *part = block.data() + L::MeasureState;
    if (at < 0)
        std::memset(part, 0xFF, L::MeasureStateSize);
    else
        std::memcpy(part + at, bytes.constData(), size_t(bytes.size()));
    const QString refusal = f->mode->presetFault(block.constData());
    // The refusal may hold more text than the field's name, so only the name is looked for. An
    // empty refusal means that the block is accepted.
    if (field.isEmpty())
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    else
        QVERIFY2(refusal.contains(field),
                 qPrintable(QStringLiteral("expected a refusal naming \"%1\", got \"%2\"")
                                .arg(field, refusal)));
}

QTEST_MAIN(TestMeasure)
#include "tst_measure.moc"
