/*
 * Tests how AnalyseUI keeps its docks, display pages and input locks in step with the measurement
 * objects. Most tests flip a switch on the fixture's Measure, AnalyseMode or SweepPlayback object
 * and then look at the interface, which has to follow by itself. The last group sends events to
 * single widgets while a playback runs, to see which ones are swallowed and how a swallowed click
 * affects the commit on focus-out. The current mode, the settings path and LineEdit's skip flag
 * are shared by the whole process, so init() and cleanup() put them into a known state around each
 * test.
 */
#include "ui/display/displayfixture.h"

#include "core/platform/settingsstore.h"

#include "analysis/limit/limitmeas.h"
#include "measure/harmonic.h"
#include "measure/intermoddistortion.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "measure/threeddata.h"
#include "model/trace/trace.h"
#include "recording/sweepplayback.h"
#include "ui/panels/recording/sweeprecordingplaybackform.h"
#include "ui/display/frames/analysewaveform.h"
#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/widgets/lineedit.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/panels/analysis/moremeasurementsform.h"
#include "ui/panels/analysis/sweepsettingsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Keeps the order in which the host lists its docks. The tests compare with alphabetical lists, so
// the host has to return them in that order too.
QStringList dockNames(const WindowBase *host)
{
    QStringList names;
    for (const QDockWidget *dock : host->docks())
        names << dock->objectName();
    return names;
}

// Asks isHidden() and not isVisible(), because most tests never show the main window, and a child
// of an unshown window is never visible even when it is open. A name without a dock gives false as
// well.
bool dockShown(AnalyseUI *ui, const QString &name)
{
    QDockWidget *dock = ui->dockByName(name);
    return dock && !dock->isHidden();
}

// Translates the analysis interface's texts into marked ones, so a test sees
// which texts went through the translation system and in which context.
class MarkingTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no entry, so texts of other contexts fall
    // through to the next translator or to the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "AnalyseUI") != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
    // A QTranslator without a loaded catalogue calls itself empty, and installTranslator() then
    // returns false and announces no language change.
    bool isEmpty() const override { return false; }
};

// Records what reaches a widget after the application's filters.
class EventLog : public QObject
{
public:
    QList<QEvent::Type> seen;
    // Returning false passes the event on, so logging does not change how the widget reacts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen << event->type();
        return false;
    }
};

// Lets a data row name a widget before the interface exists: the _data functions only store the
// number, and target() finds the widget once init() has built the interface for that row.
enum Target
{
    SweepEditor,
    SweepSelector,
    ReferenceEditor,
    ReferenceUnitSelector,
    MarkerKey,
    DisplayButton,
    PlaybackKey
};
} // namespace

class TestAnalyseUI : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so no
    // row sees the docks or switches of another.
    void init();
    void cleanup();
    void docksSitInTheirHostsUnderTheirNames();
    void dockTitles_data();
    void dockTitles();
    void resultDocksStartClosedOnTheAnalysisPage();
    void showSignalsOpenAndCloseDocks_data();
    void showSignalsOpenAndCloseDocks();
    void measurementLocks_data();
    void measurementLocks();
    void theLastLockSignalDecides();
    void playbackLocksTheMeasureSwitches();
    void restoreDockVisibilityFollowsTheSwitches();
    void currentWaveFormIsTheVisibleMeasurementDisplay();
    void playbackFilter_data();
    void playbackFilter();
    void swallowedEditorInputSkipsTheNextCommit();
    void onlyTheFocusOutOfTheSwallowedInputIsSkipped();

private:
    SweepPlayback *player() const;
    QWidget *target(Target which) const;

    std::unique_ptr<DisplayFixture> fixture;
    // The hosts save and restore their layouts; each test starts from none.
    std::unique_ptr<QTemporaryDir> settingsDir;
    // Built last and released first, because it follows objects that belong to the fixture.
    std::unique_ptr<AnalyseUI> ui;
};

void TestAnalyseUI::init()
{
    settingsDir = std::make_unique<QTemporaryDir>();
    // Has to come before the interface is built, or the hosts would restore their layouts from
    // another settings file.
    SettingsStore::setFilePath(settingsDir->filePath(QStringLiteral("Setting.ini")));
    fixture = std::make_unique<DisplayFixture>();
    Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
    // The constructor is handed nothing, yet the docks follow the fixture's measurements, so the
    // fixture and the mode have to be in place by now.
    ui = std::make_unique<AnalyseUI>();
}

void TestAnalyseUI::cleanup()
{
    // Stops a playback while the interface and the fixture both still exist, since the stop signal
    // closes docks and releases locks. player() copes with a missing fixture, so this also works
    // when init() did not finish.
    if (player() && player()->isPlaying())
        player()->setPlaybackActive(false);
    // The flag is static and would otherwise make the first focus-out of the next test commit
    // nothing.
    LineEdit::setSkipFocusOutCommit(false);
    ui.reset();
    fixture.reset();
    // The path is changed only after the interface and the fixture are gone, so anything they save
    // on the way out still lands in the temporary folder, which is removed last.
    SettingsStore::setFilePath(QString());
    settingsDir.reset();
}

// Gives null when there is no fixture, no analysis mode, or when the playback object is of another
// type.
SweepPlayback *TestAnalyseUI::player() const
{
    AnalyseMode *mode = fixture ? fixture->analyse() : nullptr;
    return mode ? qobject_cast<SweepPlayback *>(mode->sweepPlayback()) : nullptr;
}

// findChild() matches both the type and the object name, so renaming a widget in a form makes this
// return null. Callers that do not check the result then crash instead of failing cleanly.
QWidget *TestAnalyseUI::target(Target which) const
{
    switch (which) {
    case SweepEditor:
        return ui->sweepSettingsForm()->findChild<LineEdit *>(QStringLiteral("centerLineEdit"));
    case SweepSelector:
        return ui->sweepSettingsForm()->findChild<QComboBox *>(QStringLiteral("freqRefBox"));
    case ReferenceEditor:
        return ui->sweepSettingsForm()->findChild<LineEdit *>(QStringLiteral("refLineEdit"));
    case ReferenceUnitSelector:
        return ui->sweepSettingsForm()->findChild<QComboBox *>(QStringLiteral("refBox"));
    case MarkerKey:
        return ui->measurementsForm()->findChild<QPushButton *>(QStringLiteral("mToCenterBtn"));
    case DisplayButton:
        return ui->analyseWaveForm()->findChild<QPushButton *>(QStringLiteral("spanBtn"));
    case PlaybackKey:
        // dockByName() takes the panel's name without the "Dock" suffix that the dock's own object
        // name carries.
        return ui->dockByName(QStringLiteral("SweepRecordingPlaybackForm"))
            ->widget()
            ->findChild<QPushButton *>(QStringLiteral("pPlayBtn"));
    }
    // Reached only for a number outside the enum, which a cast from a data row could bring in.
    return nullptr;
}

void TestAnalyseUI::docksSitInTheirHostsUnderTheirNames()
{
    // QCOMPARE on string lists checks content and order, so a dock that is added, dropped or moved
    // to another host fails here.
    QCOMPARE(dockNames(ui->mainWindow()),
             (QStringList{"MeasurementsFormDock", "MoreMeasurementsFormDock",
                          "SweepRecordingPlaybackFormDock", "SweepSettingsFormDock"}));
    QCOMPARE(
        dockNames(ui->centerWindow()),
        (QStringList{"ChannelPowerFormDock", "HarmonicListFormDock", "IntermodDistortionFormDock",
                     "LimitMeasFormDock", "PeakTableFormDock", "PhaseNoiseListFormDock",
                     "PlaybackOverviewMapFormDock", "SemListFormDock"}));
    QCOMPARE(dockNames(ui->centerInnerWindow()),
             (QStringList{"ThreeDMeanFormDock", "TimeSpecFormDock", "WaveStackLayoutDock"}));
    QVERIFY(ui->centerInnerWindow()->isTabbedLayout());

    // Each dock holds the panel of its name.
    for (const WindowBase *host : std::initializer_list<const WindowBase *>{
             ui->mainWindow(), ui->centerWindow(), ui->centerInnerWindow()}) {
        for (QDockWidget *dock : host->docks()) {
            QVERIFY2(dock->widget(), qPrintable(dock->objectName()));
            // For example, the panel "PeakTableForm" has to sit in "PeakTableFormDock". The other
            // tests ask dockByName() for the panel's name and count on this pairing.
            QCOMPARE(dock->widget()->objectName() + QStringLiteral("Dock"), dock->objectName());
        }
    }
    // The four displays are the pages of the stack, in their order.
    QStackedWidget *stack = ui->waveStack();
    QCOMPARE(stack->count(), 4);
    QCOMPARE(stack->widget(AnalyseUI::AnalysisPage), ui->analyseWaveForm());
    // The stack only hands out QWidget pointers here, so these pages are recognised by class name.
    // QCOMPARE compares C strings by content, not by address.
    QCOMPARE(stack->widget(AnalyseUI::HarmonicPage)->metaObject()->className(), "HarmonicWaveForm");
    QCOMPARE(stack->widget(AnalyseUI::PhaseNoisePage)->metaObject()->className(),
             "PhaseNoiseWaveForm");
    QCOMPARE(stack->widget(AnalyseUI::SemPage)->metaObject()->className(), "SemWaveForm");
}

// The titles are the untranslated source texts, which a dock shows while no translator is
// installed. dockTitles() builds the translated expectation from the same column.
void TestAnalyseUI::dockTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("sweep settings") << "SweepSettingsForm"
                                    << "扫描设置";
    QTest::newRow("measurements") << "MeasurementsForm"
                                  << "测量";
    QTest::newRow("more") << "MoreMeasurementsForm"
                          << "更多";
    QTest::newRow("recording") << "SweepRecordingPlaybackForm"
                               << "扫描记录和回放";
    QTest::newRow("limit") << "LimitMeasForm"
                           << "区域测量";
    QTest::newRow("intermod") << "IntermodDistortionForm"
                              << "三阶交调失真";
    QTest::newRow("channel power") << "ChannelPowerForm"
                                   << "信道功率";
    QTest::newRow("peak table") << "PeakTableForm"
                                << "峰值表";
    QTest::newRow("overview") << "PlaybackOverviewMapForm"
                              << "总览图";
    QTest::newRow("display") << "WaveStackLayout"
                             << "频谱图";
    QTest::newRow("spectrogram") << "TimeSpecForm"
                                 << "时间频谱图";
    QTest::newRow("3-D") << "ThreeDMeanForm"
                         << "三维频谱图";
    // A result dock shares the tab bar of the result area: a tab without a
    // title names nothing the user could pick.
    QTest::newRow("harmonic list") << "HarmonicListForm"
                                   << "谐波";
    QTest::newRow("phase noise list") << "PhaseNoiseListForm"
                                      << "相位噪声";
    QTest::newRow("mask list") << "SemListForm"
                               << "频谱发射模板";
}

void TestAnalyseUI::dockTitles()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QDockWidget *dock = ui->dockByName(name);
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), title);

    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    // Called directly, so the test does not depend on a language change event being delivered.
    ui->retranslateDocks();
    QCoreApplication::removeTranslator(&marking);
    // The title is stored text and keeps its mark after the translator is gone. "测量" has to read
    // "EN:测量"; a title set as a plain literal, or translated in another context, would come back
    // without the mark.
    QCOMPARE(dock->windowTitle(), title.isEmpty() ? title : QStringLiteral("EN:") + title);
}

void TestAnalyseUI::resultDocksStartClosedOnTheAnalysisPage()
{
    // The ten closed and the five open names together cover all docks of the three hosts, 4 + 8 +
    // 3 = 15, so a new dock needs an entry in one of the two lists.
    for (const char *name : {"ChannelPowerForm", "LimitMeasForm", "PlaybackOverviewMapForm",
                             "IntermodDistortionForm", "PeakTableForm", "HarmonicListForm",
                             "PhaseNoiseListForm", "SemListForm", "TimeSpecForm", "ThreeDMeanForm"})
        QVERIFY2(!dockShown(ui.get(), QLatin1String(name)), name);
    for (const char *name : {"SweepSettingsForm", "MeasurementsForm", "MoreMeasurementsForm",
                             "SweepRecordingPlaybackForm", "WaveStackLayout"})
        QVERIFY2(dockShown(ui.get(), QLatin1String(name)), name);
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::AnalysisPage));
    QCOMPARE(ui->currentWaveForm(), ui->analyseWaveForm());
}

void TestAnalyseUI::showSignalsOpenAndCloseDocks_data()
{
    // The number selects a case in switchTo() of showSignalsOpenAndCloseDocks(), so the two lists
    // have to stay in step.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("dock");
    QTest::newRow("peak list of a trace") << 0 << "PeakTableForm";
    QTest::newRow("channel power") << 1 << "ChannelPowerForm";
    QTest::newRow("limit measurement") << 2 << "LimitMeasForm";
    QTest::newRow("intermodulation") << 3 << "IntermodDistortionForm";
    QTest::newRow("spectrogram") << 4 << "TimeSpecForm";
    QTest::newRow("3-D spectrum") << 5 << "ThreeDMeanForm";
    QTest::newRow("playback") << 6 << "PlaybackOverviewMapForm";
}

void TestAnalyseUI::showSignalsOpenAndCloseDocks()
{
    QFETCH(int, source);
    QFETCH(QString, dock);
    AnalyseMode *mode = fixture->analyse();
    Measure *measure = fixture->measure();
    QVERIFY(mode && measure);
    fixture->liveCurrentTrace();
    // Only the measurement objects are touched, never the interface, so a dock can move only
    // because AnalyseUI reacts to their signals.
    const auto switchTo = [&](bool on) {
        switch (source) {
        case 0:
            // Any trace, not only the one whose peaks are listed.
            mode->trace(2)->setPeakListEnabled(SwitchVariant(on ? 1 : 0));
            break;
        case 1:
            measure->channelPowerSwitchSlot(on);
            break;
        case 2:
            measure->limitMeasSwitchSlot(on);
            break;
        case 3:
            measure->intermodDistortion()->toiSwitchSlot(on);
            break;
        case 4:
            measure->timeSpectrumSwitchSlot(on);
            break;
        case 5:
            // The 3-D view refuses to start on a blank trace.
            mode->setTraceState(0, StateTraceVariant(StateTraceVariant::Refresh));
            // Trace 0, just set to Refresh, is also made the selected one, so the view does not
            // start from a blank trace. Both steps run again for switching off, where they repeat
            // the same state.
            mode->traceSelectTraceSlot(0);
            measure->threeSpectrumSwitchSlot(on);
            break;
        case 6:
            player()->setPlaybackActive(on);
            break;
        }
    };
    // Both directions matter: a dock that ignored its switch would already fail the first check,
    // since result docks start closed.
    switchTo(true);
    QVERIFY(dockShown(ui.get(), dock));
    switchTo(false);
    QVERIFY(!dockShown(ui.get(), dock));
}

void TestAnalyseUI::measurementLocks_data()
{
    QTest::addColumn<int>("measurement");
    QTest::addColumn<QString>("dock");
    QTest::addColumn<int>("page");
    // False only for phase noise, which leaves the centre frequency editor usable while the
    // reference unit, scale, average and marker inputs are locked as for the others.
    QTest::addColumn<bool>("allSweepInputsLocked");
    QTest::newRow("harmonics") << 0 << "HarmonicListForm" << int(AnalyseUI::HarmonicPage) << true;
    QTest::newRow("phase noise") << 1 << "PhaseNoiseListForm" << int(AnalyseUI::PhaseNoisePage)
                                 << false;
    QTest::newRow("emission mask") << 2 << "SemListForm" << int(AnalyseUI::SemPage) << true;
}

void TestAnalyseUI::measurementLocks()
{
    QFETCH(int, measurement);
    QFETCH(QString, dock);
    QFETCH(int, page);
    QFETCH(bool, allSweepInputsLocked);
    Measure *measure = fixture->measure();
    // The three measurements have differently shaped switches; this hides the difference so that
    // one test body serves all rows.
    const auto switchTo = [&](bool on) {
        if (measurement == 0)
            measure->harmonic()->harmonicSwitchSlot(on);
        else if (measurement == 1)
            measure->phaseNoise()->setState(on);
        else
            measure->sem()->setSemState(SwitchVariant(on ? 1 : 0));
    };
    // Looked up once and used for both states, which works because locking disables the widgets
    // and does not rebuild them.
    QWidget *editor = target(SweepEditor);
    QWidget *refBox = target(ReferenceUnitSelector);
    QWidget *scaleBox =
        ui->sweepSettingsForm()->findChild<QComboBox *>(QStringLiteral("amptScaleBox"));
    QWidget *average = ui->measurementsForm()->findChild<LineEdit *>(QStringLiteral("tAvgEdit"));
    QWidget *markerKey = target(MarkerKey);

    switchTo(true);
    // For phase noise the column is false, so the editor has to stay enabled; for harmonics and
    // the mask it has to be disabled. isEnabled() is also false when a parent is disabled, so the
    // lock may sit on the widget or on a container around it.
    QCOMPARE(editor->isEnabled(), !allSweepInputsLocked);
    QVERIFY(!refBox->isEnabled());
    QVERIFY(!scaleBox->isEnabled());
    QVERIFY(!average->isEnabled());
    QVERIFY(!markerKey->isEnabled());
    QVERIFY(dockShown(ui.get(), dock));
    QCOMPARE(ui->waveStack()->currentIndex(), page);

    switchTo(false);
    // Every input has to be usable again, including the editor that phase noise never locked.
    for (QWidget *input : {editor, refBox, scaleBox, average, markerKey})
        QVERIFY2(input->isEnabled(), qPrintable(input->objectName()));
    QVERIFY(!dockShown(ui.get(), dock));
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::AnalysisPage));
}

void TestAnalyseUI::theLastLockSignalDecides()
{
    // Harmonics, phase noise and the mask exclude one another, so starting one while another runs
    // sends a release and a lock in quick succession. A late or doubled release must not undo the
    // lock of the measurement that is now running.
    Measure *measure = fixture->measure();
    measure->harmonic()->harmonicSwitchSlot(true);
    // The mask going on switches harmonics off first: their release comes
    // before the mask's lock, and the mask's page and lock stay.
    measure->sem()->setSemState(SwitchVariant(1));
    // Confirms that the mask really switched harmonics off; without that the checks below would
    // not exercise the release at all.
    QVERIFY(!measure->harmonic()->state().isOn());
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::SemPage));
    QVERIFY(!target(SweepEditor)->isEnabled());
    QVERIFY(!dockShown(ui.get(), QStringLiteral("HarmonicListForm")));
    QVERIFY(dockShown(ui.get(), QStringLiteral("SemListForm")));
    // Harmonics off while off changes nothing.
    measure->harmonic()->harmonicSwitchSlot(false);
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::SemPage));
    QVERIFY(!target(SweepEditor)->isEnabled());

    // Phase noise on after the mask: the mask's lock goes, phase noise's
    // stays; phase noise off then re-enables every sweep input.
    measure->phaseNoise()->setState(true);
    QVERIFY(!measure->sem()->semState().isOn());
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::PhaseNoisePage));
    QVERIFY(!dockShown(ui.get(), QStringLiteral("SemListForm")));
    measure->phaseNoise()->setState(false);
    // The editor is the telling input here: phase noise alone does not lock it, so if it were
    // still disabled, the lock left by the mask would not have been released.
    QVERIFY(target(SweepEditor)->isEnabled());
    QVERIFY(target(ReferenceUnitSelector)->isEnabled());
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::AnalysisPage));
}

void TestAnalyseUI::playbackLocksTheMeasureSwitches()
{
    MoreMeasurementsForm *more = ui->moreMeasurementsForm();
    auto *harmonic = more->findChild<QCheckBox *>(QStringLiteral("hOpenCheck"));
    auto *phaseNoise = more->findChild<QCheckBox *>(QStringLiteral("pOpenCheck"));
    // Fetched as a plain QWidget, since the test only asks whether it is enabled and need not know
    // its class.
    auto *mask = more->findChild<QWidget *>(QStringLiteral("semOpenCheck"));
    QVERIFY(harmonic && phaseNoise && mask);

    player()->setPlaybackActive(true);
    QVERIFY(dockShown(ui.get(), QStringLiteral("PlaybackOverviewMapForm")));
    QVERIFY(!harmonic->isEnabled());
    QVERIFY(!phaseNoise->isEnabled());
    QVERIFY(!mask->isEnabled());

    player()->setPlaybackActive(false);
    QVERIFY(!dockShown(ui.get(), QStringLiteral("PlaybackOverviewMapForm")));
    // Ending the playback has to release all three switches together, or a measurement could not
    // be started afterwards.
    QVERIFY(harmonic->isEnabled() && phaseNoise->isEnabled() && mask->isEnabled());
}

void TestAnalyseUI::restoreDockVisibilityFollowsTheSwitches()
{
    // Sets the switches, then makes the docks disagree with them in both directions.
    // restoreDockVisibility() has to work from the switches alone, not from what was open before.
    AnalyseMode *mode = fixture->analyse();
    Measure *measure = fixture->measure();
    fixture->liveCurrentTrace();
    measure->channelPowerSwitchSlot(true);
    // The spectrogram switches the dynamic measurements off: it comes first.
    measure->timeSpectrumSwitchSlot(true);
    measure->harmonic()->harmonicSwitchSlot(true);
    mode->peakListTrace()->setPeakListEnabled(SwitchVariant(1));
    // Docks hidden by other means (a layout restored from the file, say).
    for (QDockWidget *dock : ui->centerWindow()->docks())
        dock->close();
    // These two are opened although their switches are off, so the restore also has to close
    // docks.
    ui->showWidgetByName(QStringLiteral("LimitMeasForm"));
    ui->showWidgetByName(QStringLiteral("ThreeDMeanForm"));

    ui->restoreDockVisibility();
    // The channel power, harmonic and peak docks sit in the centre window and were just closed, so
    // they have to reopen. The spectrogram dock belongs to the inner window, which the loop did
    // not touch, and has to stay open. With the six closed names this covers all ten result docks.
    const QStringList open = {"ChannelPowerForm", "HarmonicListForm", "PeakTableForm",
                              "TimeSpecForm"};
    const QStringList closed = {
        "LimitMeasForm", "IntermodDistortionForm", "PlaybackOverviewMapForm", "PhaseNoiseListForm",
        "SemListForm",   "ThreeDMeanForm"};
    for (const QString &name : open)
        QVERIFY2(dockShown(ui.get(), name), qPrintable(name));
    for (const QString &name : closed)
        QVERIFY2(!dockShown(ui.get(), name), qPrintable(name));
    // Neither the page nor the locks are its business.
    measure->harmonic()->harmonicSwitchSlot(false);
    // The mask is off, so this page does not fit the switches. A restore that also picked the page
    // would move away from it.
    ui->waveStack()->setCurrentIndex(AnalyseUI::SemPage);
    ui->restoreDockVisibility();
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::SemPage));
}

void TestAnalyseUI::currentWaveFormIsTheVisibleMeasurementDisplay()
{
    // The window is really shown here, unlike in the other tests, so the current page of the stack
    // is truly visible and the others are not. resultDocksStartClosedOnTheAnalysisPage() asks the
    // same question with the window unshown.
    ui->mainWindow()->resize(1200, 800);
    ui->mainWindow()->show();
    // Page visibility means nothing until the window is on screen; the wait gives up after ten
    // seconds and fails the test.
    QVERIFY(QTest::qWaitForWindowExposed(ui->mainWindow(), 10000));
    QCOMPARE(ui->currentWaveForm(), ui->analyseWaveForm());
    fixture->measure()->phaseNoise()->setState(true);
    QCOMPARE(ui->currentWaveForm(), ui->waveStack()->widget(AnalyseUI::PhaseNoisePage));
    fixture->measure()->phaseNoise()->setState(false);
    QCOMPARE(ui->currentWaveForm(), ui->analyseWaveForm());
}

void TestAnalyseUI::playbackFilter_data()
{
    // An event is swallowed only when a playback runs, the mode is Spectrum, the widget is a
    // locked one and the type is a mouse press, release or double click, a key press or release,
    // or an enter. The rows with false each break one of these conditions, so a failure points at
    // the condition concerned.
    QTest::addColumn<int>("targetWidget");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("swallowed");

    const int spectrum = SysModeVariant::Spectrum;
    QTest::newRow("press on a sweep editor")
        << int(SweepEditor) << int(QEvent::MouseButtonPress) << spectrum << true << true;
    QTest::newRow("release on a sweep editor")
        << int(SweepEditor) << int(QEvent::MouseButtonRelease) << spectrum << true << true;
    QTest::newRow("double click on a sweep selector")
        << int(SweepSelector) << int(QEvent::MouseButtonDblClick) << spectrum << true << true;
    QTest::newRow("key press on a marker key")
        << int(MarkerKey) << int(QEvent::KeyPress) << spectrum << true << true;
    QTest::newRow("key release on a marker key")
        << int(MarkerKey) << int(QEvent::KeyRelease) << spectrum << true << true;
    QTest::newRow("enter on a display button")
        << int(DisplayButton) << int(QEvent::Enter) << spectrum << true << true;
    // The display's reference level and unit stay usable during a playback.
    QTest::newRow("press on the reference level editor")
        << int(ReferenceEditor) << int(QEvent::MouseButtonPress) << spectrum << true << false;
    QTest::newRow("press on the reference unit selector")
        << int(ReferenceUnitSelector) << int(QEvent::MouseButtonPress) << spectrum << true << false;
    QTest::newRow("wheel on a sweep editor")
        << int(SweepEditor) << int(QEvent::Wheel) << spectrum << true << false;
    QTest::newRow("move on a sweep editor")
        << int(SweepEditor) << int(QEvent::MouseMove) << spectrum << true << false;
    QTest::newRow("leave on a display button")
        << int(DisplayButton) << int(QEvent::Leave) << spectrum << true << false;
    QTest::newRow("focus-in on a sweep editor")
        << int(SweepEditor) << int(QEvent::FocusIn) << spectrum << true << false;
    // The playback panel has to keep working during a playback, or its own keys could not control
    // it.
    QTest::newRow("press on the playback panel's key")
        << int(PlaybackKey) << int(QEvent::MouseButtonPress) << spectrum << true << false;
    // The same widget and event as in the first row, with only the playback missing.
    QTest::newRow("press without a playback")
        << int(SweepEditor) << int(QEvent::MouseButtonPress) << spectrum << false << false;
    QTest::newRow("press in the demodulation mode")
        << int(SweepEditor) << int(QEvent::MouseButtonPress) << int(SysModeVariant::Modulation)
        << true << false;
    QTest::newRow("key press in the EMI mode")
        << int(MarkerKey) << int(QEvent::KeyPress) << int(SysModeVariant::EMI) << true << false;
}

void TestAnalyseUI::playbackFilter()
{
    QFETCH(int, targetWidget);
    QFETCH(int, eventType);
    QFETCH(int, mode);
    QFETCH(bool, playing);
    QFETCH(bool, swallowed);

    QWidget *widget = target(Target(targetWidget));
    QVERIFY(widget);
    if (playing)
        player()->setPlaybackActive(true);
    // The playback starts in the Spectrum mode set by init() and the mode changes afterwards, so
    // the demodulation and EMI rows have a running playback and another mode at the same time.
    Setting::setCurrentMode(SysModeVariant(unsigned(mode)));

    EventLog log;
    // Qt runs filters installed on the application before those on the widget, so an event
    // swallowed there never reaches this log.
    widget->installEventFilter(&log);
    const QPointF at(4, 4);
    const auto type = QEvent::Type(eventType);
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // No button causes a move, so its button is NoButton, while the left one is still given as
        // held down.
        QMouseEvent event(type, at, widget->mapToGlobal(at.toPoint()),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        QKeyEvent event(type, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(widget, &event);
        break;
    }
    case QEvent::Wheel: {
        // An angle delta of 120 is one notch of an ordinary mouse wheel; the pixel delta is left
        // empty.
        QWheelEvent event(at, widget->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &event);
        break;
    }
    case QEvent::Enter: {
        QEnterEvent event(at, at, widget->mapToGlobal(at.toPoint()));
        QCoreApplication::sendEvent(widget, &event);
        break;
    }
    case QEvent::FocusIn: {
        QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(widget, &event);
        break;
    }
    default: {
        // A leave event carries no data beyond its type, so the plain base class is enough.
        QEvent event(type);
        QCoreApplication::sendEvent(widget, &event);
        break;
    }
    }
    widget->removeEventFilter(&log);
    // Put back before the check, because a failing QCOMPARE returns at once and cleanup() would
    // then stop the playback in the row's mode.
    Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));

    // For a swallowed press the log lacks the type and the left side is true. Only the sent type
    // is looked for, since the widget may receive other events as a consequence.
    QCOMPARE(!log.seen.contains(type), swallowed);
}

void TestAnalyseUI::swallowedEditorInputSkipsTheNextCommit()
{
    // The cast holds because target() finds this widget as a LineEdit.
    auto *locked = static_cast<LineEdit *>(target(SweepEditor));
    auto *other = ui->measurementsForm()->findChild<LineEdit *>(QStringLiteral("tAvgEdit"));
    // An editor commits by emitting returnPressed, on focus-out as well, so the spy counts
    // commits.
    QSignalSpy commits(other, &LineEdit::returnPressed);
    player()->setPlaybackActive(true);

    QTest::mouseClick(locked, Qt::LeftButton);
    // Checked before any event processing, because the flag is dropped once pending events have
    // run, as the next test shows.
    QVERIFY(LineEdit::skipFocusOutCommit());
    // The next focus-out of any editor commits nothing and uses the flag up.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    // Sent by hand, since the window is not shown and the click moves no real focus. It goes to
    // another editor than the clicked one, because the flag belongs to the class and not to one
    // editor.
    QCoreApplication::sendEvent(other, &out);
    QCOMPARE(commits.count(), 0);
    QVERIFY(!LineEdit::skipFocusOutCommit());

    // A click on a listed button sets no flag: only editors commit on focus-out.
    QTest::mouseClick(target(MarkerKey), Qt::LeftButton);
    QVERIFY(!LineEdit::skipFocusOutCommit());
    QCoreApplication::sendEvent(other, &out);
    // The same event that was skipped above now commits, so the count goes from 0 to 1.
    QCOMPARE(commits.count(), 1);
}

// A hover over a locked editor is swallowed but skips nothing, and a swallowed
// click skips only the focus-out it brings about: any later one commits.
void TestAnalyseUI::onlyTheFocusOutOfTheSwallowedInputIsSkipped()
{
    auto *locked = static_cast<LineEdit *>(target(SweepEditor));
    auto *other = ui->measurementsForm()->findChild<LineEdit *>(QStringLiteral("tAvgEdit"));
    QSignalSpy commits(other, &LineEdit::returnPressed);
    player()->setPlaybackActive(true);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);

    const QPointF at(5, 5);
    QEnterEvent enter(at, at, locked->mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(locked, &enter);
    // An enter causes no focus change, so a flag set by it would wait for an unrelated focus-out
    // and lose that editor's input.
    QVERIFY(!LineEdit::skipFocusOutCommit());
    QCoreApplication::sendEvent(other, &out);
    QCOMPARE(commits.count(), 1);

    QTest::mouseClick(locked, Qt::LeftButton);
    QVERIFY(LineEdit::skipFocusOutCommit());
    // A focus-out caused by the click would have arrived by now. Running the event loop therefore
    // has to drop an unused flag, so that it cannot hit a later, unrelated commit.
    QCoreApplication::processEvents();
    QVERIFY(!LineEdit::skipFocusOutCommit());
    QCoreApplication::sendEvent(other, &out);
    // The second focus-out commits too: one commit after the hover and one after the flag has
    // lapsed make 2.
    QCOMPARE(commits.count(), 2);
}

// QTEST_MAIN builds the QApplication that widgets need. The class is defined in this source file,
// so its moc output has to be included at the end.
QTEST_MAIN(TestAnalyseUI)
#include "tst_analyseui.moc"
