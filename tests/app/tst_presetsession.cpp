#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/plot/frequencyparams.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emimodestate.h"
#include "emi/emistandardfile.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamfile.h"
#include "hub/preset/userparamlayout.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modebase.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/widgets/lineedit.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QtTest>

#include <cmath>
#include <optional>

// A user preset in a connected run with the real analysis mode: the bytes
// the save puts at the offsets of the file format, and a load that brings
// the simulated instrument back to the saved settings. Preset resets the
// instrument, and the marker fields then show its markers. The EMI mode's
// region is judged before anything is restored.
namespace {
// The file starts with the block's length.
constexpr int Block = 4;

// The standard groups' bandwidth group.
Bandwidth *bandwidthOf(ModeBase *mode)
{
    return static_cast<Bandwidth *>(mode->bandwidth());
}

struct InstrumentSettings
{
    double center = 0, span = 0, refLevel = 0, rbw = 0, attenuation = 0;
    bool rbwAuto = true, attenuationAuto = true;
    QString trace2Mode;

    bool operator==(const InstrumentSettings &o) const
    {
        return center == o.center && span == o.span && refLevel == o.refLevel && rbw == o.rbw &&
               attenuation == o.attenuation && rbwAuto == o.rbwAuto &&
               attenuationAuto == o.attenuationAuto && trace2Mode == o.trace2Mode;
    }
};

char *toString(const InstrumentSettings &s)
{
    return qstrdup(QStringLiteral("centre %1 span %2 ref %3 rbw %4%5 att %6%7 trace2 %8")
                       .arg(s.center)
                       .arg(s.span)
                       .arg(s.refLevel)
                       .arg(s.rbw)
                       .arg(s.rbwAuto ? " auto" : "")
                       .arg(s.attenuation)
                       .arg(s.attenuationAuto ? " auto" : "")
                       .arg(s.trace2Mode)
                       .toUtf8()
                       .constData());
}

InstrumentSettings instrumentSettings(SimulatorThread &sim)
{
    InstrumentSettings s;
    sim.runOnThread([&sim, &s] {
        InstrumentState &state = sim.server()->instrument();
        s.center = state.center();
        s.span = state.span();
        s.refLevel = state.refLevel();
        s.rbw = state.rbw();
        s.rbwAuto = state.rbwAuto();
        s.attenuation = state.attenuation();
        s.attenuationAuto = state.attenuationAuto();
        s.trace2Mode = state.trace(2).mode;
    });
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void changeSettings(ModeBase *mode, const QString &center, const QString &span, const QString &ref,
                    const QString &att, const QString &rbw, int trace2State)
{
    mode->frequency()->centerInputSlot(center);
    mode->frequency()->spanInputSlot(span);
    mode->ampt()->refInputSlot(ref);
    mode->ampt()->attInputSlot(att);
    bandwidthOf(mode)->rbwInputSlot(rbw);
    mode->traceStateSlot(1, trace2State);
}

} // namespace

class TestPresetSession : public QObject
{
    Q_OBJECT
private slots:
    void savedPresetRestoresTheInstrument();
    void presetShowsTheInstrumentsMarkers();
    void emiRegionIsJudgedBeforeItIsRestored();
    void presetAllLeavesProgramAndInstrumentAgreeing();
    void everyRegionIsJudgedBeforeAnythingIsApplied_data();
    void everyRegionIsJudgedBeforeAnythingIsApplied();
};

void TestPresetSession::savedPresetRestoresTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    ModeBase *mode = hub->currentMode();
    QVERIFY(mode);

    changeSettings(mode, "1.25 GHz", "20 MHz", "-20", "20", "100 kHz", 1);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSettings(sim).trace2Mode, QStringLiteral("MAXHold"),
                              WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSettings(sim).rbw, 100e3, WaitMs);
    const InstrumentSettings saved = instrumentSettings(sim);
    QCOMPARE(saved.center, 1.25e9);
    QCOMPARE(saved.span, 20e6);

    QTemporaryDir dir;
    const QString path = dir.filePath("session.user");
    QVERIFY(hub->saveUserParamSlot(path));

    // The records sit at the offsets of the file format.
    using namespace PresetBytes;
    const QByteArray file = readAll(path);
    QCOMPARE(file.size(), 31732);
    const char *block = file.constData() + Block;
    QCOMPARE(doubleAt(block, 24 + 0), 1.25e9);  // frequency record: centre
    QCOMPARE(doubleAt(block, 24 + 8), 20e6);    // span
    QCOMPARE(doubleAt(block, 24 + 32), 1.24e9); // start
    QCOMPARE(doubleAt(block, 24 + 40), 1.26e9); // stop
    QCOMPARE(doubleAt(block, 80 + 8), -20.0);   // amplitude record: reference level
    QCOMPARE(int(u16(block, 80 + 16)), 20);     // attenuation
    QCOMPARE(int(u8(block, 80 + 5)), 0);        // attenuation manual
    QCOMPARE(int(u8(block, 128 + 1)), 0);       // bandwidth record: RBW manual
    QCOMPARE(i64(block, 128 + 8), qint64(100000));
    QCOMPARE(i32(block, 176 + 40 + 0), 1); // trace 2 record: MAXHold
    QCOMPARE(i32(block, 696), 0);          // current trace
    QCOMPARE(doubleAt(block, 8), 1.0);     // never written by the mode
    QVERIFY(UserParamBlock::fromBytes(file.mid(Block)).hasValidCrc());

    changeSettings(mode, "500 MHz", "5 MHz", "-40", "30", "10 kHz", 0);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSettings(sim).rbw, 10e3, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSettings(sim).trace2Mode, QStringLiteral("WRITe"), WaitMs);
    QVERIFY(!(instrumentSettings(sim) == saved));

    QVERIFY(hub->loadUserParamSlot(path));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSettings(sim), saved, WaitMs);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));

    // The regions of the modes never opened are judged like the others:
    // bytes no mode would write there refuse the whole file, naming the
    // region, and nothing changes. As saved, they come back out of a save as
    // they went in. The measurement suite's, the recorder's and the player's
    // parts are judged like the rest of the analysis region, so they stay
    // as saved.
    const int afterPlayer = 712 + 7488 + 352 + 432;
    UserParamBlock foreign = UserParamBlock::fromBytes(file.mid(Block));
    for (int i = afterPlayer; i < 31720; ++i)
        foreign.data()[i] = char((i * 13 + 5) & 0xFF);
    foreign.stampCrc();
    const QString foreignPath = dir.filePath("foreign.user");
    QCOMPARE(UserParamFile::save(foreignPath, foreign), UserParamFile::Ok);
    const UserParamBlock beforeForeign = hub->userParamBlock();
    QVERIFY(!hub->loadUserParamSlot(foreignPath));
    QVERIFY2(hub->userParamError().contains(QStringLiteral("demodulation")),
             qPrintable(hub->userParamError()));
    QCOMPARE(hub->userParamBlock(), beforeForeign);
    const QString againPath = dir.filePath("again.user");
    QVERIFY(hub->saveUserParamSlot(againPath));
    const QByteArray again = readAll(againPath).mid(Block);
    QCOMPARE(again.mid(afterPlayer, 31720 - afterPlayer),
             file.mid(Block).mid(afterPlayer, 31720 - afterPlayer));
    QCOMPARE(PresetBytes::storedString(again.constData(), 8200 + 44), QStringLiteral("RECORD_"));

    // A recorder's part that would lead its files out of their folder
    // refuses the whole file, naming the field; nothing changes.
    UserParamBlock hostile = UserParamBlock::fromBytes(file.mid(Block));
    PresetBytes::putStoredString(hostile.data(), 8200 + 44, QStringLiteral("../../R_"));
    hostile.stampCrc();
    const QString hostilePath = dir.filePath("hostile.user");
    QCOMPARE(UserParamFile::save(hostilePath, hostile), UserParamFile::Ok);
    const UserParamBlock working = hub->userParamBlock();
    QVERIFY(!hub->loadUserParamSlot(hostilePath));
    QVERIFY2(hub->userParamError().contains(QStringLiteral("recording file prefix")),
             qPrintable(hub->userParamError()));
    QCOMPARE(hub->userParamBlock(), working);

    app.quitApp();
}

// In the EMI mode with the shipped example project loaded: a preset the
// program saved loads again,
// and one whose project's first segment starts past its stop is refused,
// naming the field, before anything of it is restored.
void TestPresetSession::emiRegionIsJudgedBeforeItIsRestored()
{
    RecordingMessageSink sink;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    app.init();
    // The receiver's bandwidths and RBW steps the project uses.
    limits.emplace();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    app.modeSwitchSlot(SysModeVariant::EMI);
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(hub->isReady(), "the EMI mode configured and synchronised", WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    QVERIFY(mode->emiMeasure()->loadStandard(exampleProjectPath()));

    QTemporaryDir dir;
    const QString path = dir.filePath("emi.user");
    QVERIFY(hub->saveUserParamSlot(path));
    QVERIFY2(hub->loadUserParamSlot(path), qPrintable(hub->userParamError()));

    // The scan table's first segment record: start, then stop.
    const int firstSegment = 9272 + 13784;
    UserParamBlock hostile = UserParamBlock::fromBytes(readAll(path).mid(Block));
    QVERIFY(PresetBytes::doubleAt(hostile.constData(), firstSegment + 16) < 2e8);
    PresetBytes::putDouble(hostile.data(), firstSegment + 8, 2e8);
    hostile.stampCrc();
    const QString hostilePath = dir.filePath("hostile.user");
    QCOMPARE(UserParamFile::save(hostilePath, hostile), UserParamFile::Ok);
    const UserParamBlock working = hub->userParamBlock();
    QVERIFY(!hub->loadUserParamSlot(hostilePath));
    QVERIFY2(hub->userParamError().contains(QStringLiteral("EMI segment 1 frequency range")),
             qPrintable(hub->userParamError()));
    QCOMPARE(hub->userParamBlock(), working);

    // The EMI mode's own start and stop, each within range, the start above
    // the stop.
    UserParamBlock startAboveStop = UserParamBlock::fromBytes(readAll(path).mid(Block));
    const int emiFrequency = UserParamLayout::EmiRegion + EMIModeState::frequency;
    PresetBytes::putDouble(startAboveStop.data(),
                           emiFrequency + offsetof(FrequencyParams, startFreq), 3e9);
    PresetBytes::putDouble(startAboveStop.data(),
                           emiFrequency + offsetof(FrequencyParams, stopFreq), 1e6);
    startAboveStop.stampCrc();
    const QString startAboveStopPath = dir.filePath("emi-start-above-stop.user");
    QCOMPARE(UserParamFile::save(startAboveStopPath, startAboveStop), UserParamFile::Ok);
    QVERIFY(!hub->loadUserParamSlot(startAboveStopPath));
    QVERIFY2(hub->userParamError().contains(QStringLiteral("EMI start frequency")),
             qPrintable(hub->userParamError()));
    QCOMPARE(hub->userParamBlock(), working);
    app.quitApp();
}

namespace {

// The frequency a marker field shows, in Hz; not a number for any other text.
double shownHz(const QString &text)
{
    const QString unit = text.section(QLatin1Char(' '), 1, 1);
    const double perUnit = unit == QLatin1String("GHz")   ? 1e9
                           : unit == QLatin1String("MHz") ? 1e6
                           : unit == QLatin1String("kHz") ? 1e3
                           : unit == QLatin1String("Hz")  ? 1.0
                                                          : std::nan("");
    return text.section(QLatin1Char(' '), 0, 0).toDouble() * perUnit;
}

} // namespace

// Marker 1 stands at 1.252 GHz on a 20 MHz span around 1.25 GHz. Preset
// resets the instrument, whose markers are then off and whose axis is its
// own: the marker fields show marker 1 off at the instrument's centre, not
// the place it had before.
void TestPresetSession::presetShowsTheInstrumentsMarkers()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->currentMode());
    QVERIFY(mode);
    auto *panel = app.appWindow()->findChild<MeasurementsForm *>();
    QVERIFY(panel);
    auto *frequencyField = panel->findChild<LineEdit *>(QStringLiteral("mSetFreqEdit"));
    auto *typeBox = panel->findChild<QComboBox *>(QStringLiteral("mTypeBox"));
    QVERIFY(frequencyField && typeBox);

    mode->frequency()->centerInputSlot(QStringLiteral("1.25 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("20 MHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSettings(sim).span, 20e6, WaitMs);
    mode->markerSelectSlot(0);
    mode->markerStateSlot(1);
    mode->markerInputSlot(QStringLiteral("1.252 GHz"), 0);
    const auto instrumentMarker = [&sim] {
        InstrumentState::MarkerSettings marker;
        sim.runOnThread([&sim, &marker] { marker = sim.server()->instrument().marker(1); });
        return marker;
    };
    QTRY_COMPARE_WITH_TIMEOUT(instrumentMarker().x, 1.252e9, WaitMs);
    QCOMPARE(shownHz(frequencyField->text()), 1.252e9);

    hub->presetSlot();
    QTRY_VERIFY2_WITH_TIMEOUT(hub->isReady(), "the sync after the reset", 3 * WaitMs);
    const double centre = instrumentSettings(sim).center;
    QVERIFY(centre != 1.25e9);
    QCOMPARE(instrumentMarker().mode, QStringLiteral("OFF"));
    QCOMPARE(typeBox->currentIndex(), 0);
    QVERIFY2(std::abs(shownHz(frequencyField->text()) - centre) < 1.0,
             qPrintable(QStringLiteral("%1 shown, the instrument's centre is %2 Hz")
                            .arg(frequencyField->text())
                            .arg(centre, 0, 'f', 0)));
    app.quitApp();
}

// "Preset all" of the measurement panel's reset menu presets the mode's
// settings on the program's side, where the automatic attenuation of its
// own coupling and the default peak excursion (20 dB and 10 dB) differ from
// what the instrument keeps (10 dB and 6 dB). Afterwards the program shows
// what the instrument holds, each trace and setting alike.
void TestPresetSession::presetAllLeavesProgramAndInstrumentAgreeing()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->currentMode());
    QVERIFY(mode);
    auto *panel = app.appWindow()->findChild<MeasurementsForm *>();
    QVERIFY(panel && panel->resetAction(QStringLiteral("resetAll")));
    const auto instrumentExcursion = [&sim](int number) {
        double db = 0;
        sim.runOnThread([&] { db = sim.server()->instrument().trace(number).peakExcursion; });
        return db;
    };
    const double attenuation = instrumentSettings(sim).attenuation;
    QCOMPARE(mode->ampt()->attenuation().toDouble(), attenuation);
    QCOMPARE(mode->trace(0)->peakExcursion().toDouble(), instrumentExcursion(1));
    QVERIFY(instrumentExcursion(1) != 10.0);

    panel->resetAction(QStringLiteral("resetAll"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(mode->ampt()->attenuation().toDouble(),
                              instrumentSettings(sim).attenuation, WaitMs);
    QCOMPARE(instrumentSettings(sim).attenuation, attenuation);
    QVERIFY(mode->ampt()->attenuationKnown());
    for (int i = 0; i < mode->traces().size(); ++i)
        QTRY_COMPARE_WITH_TIMEOUT(mode->trace(i)->peakExcursion().toDouble(),
                                  instrumentExcursion(i + 1), WaitMs);
    const InstrumentSettings instrument = instrumentSettings(sim);
    QCOMPARE(mode->ampt()->refLevel().toDouble(), instrument.refLevel);
    QCOMPARE(mode->ampt()->attenuationAuto().isAuto(), instrument.attenuationAuto);
    QCOMPARE(mode->frequency()->center().toDouble(), instrument.center);
    QCOMPARE(mode->frequency()->span().toDouble(), instrument.span);
    app.quitApp();
}

namespace {

// What is wrong with a preset file, done to a block the program saved.
void fillWithNan(UserParamBlock &block, int region, int size)
{
    for (int at = region; at + 8 <= region + size; at += 8)
        PresetBytes::putDouble(block.data(), at, std::nan(""));
}

void startAboveStop(UserParamBlock &block)
{
    // The analysis region's frequency record; both edges within range.
    constexpr int frequencyRecord = UserParamLayout::AnalyseRegion + 24;
    PresetBytes::putDouble(block.data(), frequencyRecord + offsetof(FrequencyParams, startFreq),
                           3e9);
    PresetBytes::putDouble(block.data(), frequencyRecord + offsetof(FrequencyParams, stopFreq),
                           1e6);
}

} // namespace

void TestPresetSession::everyRegionIsJudgedBeforeAnythingIsApplied_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("named");
    // Only the analysis mode has been opened: the other regions were never
    // judged by a mode of their own.
    QTest::newRow("EMI region") << "nan-over-the-emi-region.user"
                                << "EMI ";
    QTest::newRow("demodulation region") << "nan-over-the-demodulation-region.user"
                                         << "demodulation ";
    QTest::newRow("start above stop") << "start-above-stop.user"
                                      << "start frequency";
}

// A preset file is judged whole, the regions of modes not opened in this
// run included, before anything of it is applied: a refused file names its
// field, changes no setting, and leaves nothing of itself in later saves.
void TestPresetSession::everyRegionIsJudgedBeforeAnythingIsApplied()
{
    QFETCH(QString, fixture);
    QFETCH(QString, named);
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    Spectrum *hub = app.spectrum();
    QVERIFY(hub->currentMode() == hub->analyseMode());
    QVERIFY(!hub->emiMode());
    QVERIFY(!hub->demodMode());
    ModeBase *mode = hub->currentMode();
    mode->frequency()->centerInputSlot(QStringLiteral("1.25 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("20 MHz"));

    QTemporaryDir dir;
    const QString savedPath = dir.filePath(QStringLiteral("saved.user"));
    QVERIFY(hub->saveUserParamSlot(savedPath));
    const QByteArray saved = readAll(savedPath);
    UserParamBlock broken = UserParamBlock::fromBytes(saved.mid(Block));
    if (fixture.startsWith(QLatin1String("nan-over-the-emi")))
        fillWithNan(broken, UserParamLayout::EmiRegion, UserParamLayout::EmiRegionSize);
    else if (fixture.startsWith(QLatin1String("nan-over-the-demod")))
        fillWithNan(broken, UserParamLayout::DemodRegion, UserParamLayout::DemodRegionSize);
    else
        startAboveStop(broken);
    broken.stampCrc();
    const QString fixturePath = dir.filePath(fixture);
    QCOMPARE(UserParamFile::save(fixturePath, broken), UserParamFile::Ok);

    const UserParamBlock working = hub->userParamBlock();
    QVERIFY(!hub->loadUserParamSlot(fixturePath));
    QVERIFY2(hub->userParamError().contains(named), qPrintable(hub->userParamError()));
    QCOMPARE(hub->userParamBlock(), working);
    QCOMPARE(mode->frequency()->center().toDouble(), 1.25e9);
    QCOMPARE(mode->frequency()->span().toDouble(), 20e6);
    QVERIFY(!hub->emiMode());
    QVERIFY(!hub->demodMode());

    const QString laterPath = dir.filePath(QStringLiteral("later.user"));
    QVERIFY(hub->saveUserParamSlot(laterPath));
    QCOMPARE(readAll(laterPath), saved);
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestPresetSession)

#include "tst_presetsession.moc"
