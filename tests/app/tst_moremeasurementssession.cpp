#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "measure/persistence.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "instrumentstate.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/analysis/moremeasurementsform.h"
#include "ui/panels/analysis/sweepsettingsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

// The "更多" dock of the running application against the simulated
// instrument, worked as a user works it: harmonics and phase noise switched
// on and off from their pages, the emission mask set to the 3GPP template
// with its mask on, which locks the template's values and runs the mask
// measurement.
//
// SPECAN_SHOTS_DIR=<folder> keeps a picture of the dock per template.
namespace {
constexpr double Carrier = 1e9;

template <class T> T *shownMeasurePanel(const char *name)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name))
            return qobject_cast<T *>(widget);
    return nullptr;
}

// The whole page, past what the dock's scroll area shows.
void keepPagePicture(MoreMeasurementsForm *panel, const QString &file)
{
    const QString folder = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    auto *page = panel->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents_2"));
    // Sections just shown or hidden are laid out once the posted requests run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    page->grab().save(QDir(folder).filePath(file));
}

void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(text);
}

// Pixels the persistence picture has drawn on.
int paintedPixels(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

} // namespace

class TestMoreMeasurementsSession : public QObject
{
    Q_OBJECT
private slots:
    void measurementsSwitchedAndSetFromTheDock();
    void phaseNoiseAfterHarmonicsGivesTheSettingsBack_data();
    void phaseNoiseAfterHarmonicsGivesTheSettingsBack();
};

void TestMoreMeasurementsSession::measurementsSwitchedAndSetFromTheDock()
{
    RecordingMessageSink boxes;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << QStringLiteral("CW,%1,-20").arg(Carrier, 0, 'f', 0);
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    mode->frequency()->centerInputSlot(QStringLiteral("1 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));
    LiveAnalysePlot plot;
    QVERIFY(QTest::qWaitForWindowExposed(&plot.window));

    auto *more = shownMeasurePanel<MoreMeasurementsForm>("MoreMeasurementsForm");
    QVERIFY(more);
    const auto control = [more](const char *name) {
        return more->findChild<QWidget *>(QLatin1String(name));
    };

    // Harmonics on and off from their page, with a fundamental typed there.
    actOnPanel(more, QStringLiteral("hFundamentalEdit"), Typed, QStringLiteral("100 MHz"), 0);
    QCOMPARE(measure->harmonic()->fundamentalFreq().toDouble(), 100e6);
    actOnPanel(more, QStringLiteral("hOpenCheck"), Click, QString(), 0);
    QVERIFY(measure->harmonic()->state().isOn());
    QVERIFY(qobject_cast<QCheckBox *>(control("hOpenCheck"))->isChecked());
    actOnPanel(more, QStringLiteral("hOpenCheck"), Click, QString(), 0);
    QVERIFY(!measure->harmonic()->state().isOn());

    // Phase noise: a typed carrier starts the measurement there, and its
    // switch stops it.
    actOnPanel(more, QStringLiteral("pCarrierEdit"), Typed, QStringLiteral("1 GHz"), 0);
    QCOMPARE(measure->phaseNoise()->carrierFreq().toDouble(), Carrier);
    QVERIFY(measure->phaseNoise()->state().isOn());
    QVERIFY(qobject_cast<QCheckBox *>(control("pOpenCheck"))->isChecked());
    actOnPanel(more, QStringLiteral("pOpenCheck"), Click, QString(), 0);
    QVERIFY(!measure->phaseNoise()->state().isOn());
    actOnPanel(more, QStringLiteral("pOpenCheck"), Click, QString(), 0);
    QVERIFY(measure->phaseNoise()->state().isOn());
    actOnPanel(more, QStringLiteral("pOpenCheck"), Click, QString(), 0);
    QVERIFY(!measure->phaseNoise()->state().isOn());
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);

    // The emission mask: every template pictured, then 3GPP with its mask on.
    SEM *sem = measure->sem();
    auto *templates = qobject_cast<QComboBox *>(control("configMaskBox"));
    QVERIFY(templates);
    for (const QString &name :
         {QStringLiteral("802.11b"), QStringLiteral("802.11g"), QStringLiteral("802.11n"),
          QStringLiteral("802.16"), QStringLiteral("用户")}) {
        choose(templates, name);
        QCOMPARE(sem->configType(), templates->currentIndex());
        keepPagePicture(more, QStringLiteral("more-%1.png").arg(templates->currentIndex()));
    }
    actOnPanel(more, QStringLiteral("semCenterEdit"), Typed, QStringLiteral("1 GHz"), 0);
    choose(templates, QStringLiteral("3GPP"));
    QVERIFY(control("duplexWidget")->isVisible() || !more->isVisible());
    actOnPanel(more, QStringLiteral("maskOpenCheck"), Click, QString(), 0);
    QVERIFY(sem->threeGppState().isOn());
    // The 3GPP mask is loaded and locked; its RBWs stay the user's.
    QCOMPARE(sem->channelIBW().toDouble(), 3.84e6);
    QVERIFY(!control("chChannelBwEdit")->isEnabled());
    QVERIFY(!control("ofsStartFreqEdit")->isEnabled());
    QVERIFY(control("chRbwEdit")->isEnabled());
    QVERIFY(control("ofsSelectBox")->isEnabled());
    keepPagePicture(more, QStringLiteral("more-1.png"));

    QSignalSpy rows(sem, &SEM::updateTable);
    actOnPanel(more, QStringLiteral("semOpenCheck"), Click, QString(), 0);
    QVERIFY(sem->semState().isOn());
    QTRY_VERIFY_WITH_TIMEOUT((plot.grab(), rows.count() >= SEM::OffsetCount), WaitMs);
    // The mask measurement sweeps the span that holds every offset of the mask.
    QTRY_VERIFY_WITH_TIMEOUT(mode->frequency()->span().toDouble() >= sem->measurementSpan() - 1,
                             WaitMs);
    actOnPanel(more, QStringLiteral("semOpenCheck"), Click, QString(), 0);
    QVERIFY(!sem->semState().isOn());

    // Persistence from its page paints from the live sweeps on the page's
    // own plot. The test's second plot goes first: a trace painted on two
    // plots of different sizes never completes a sweep on an unchanged plot.
    plot.window.hide();
    AnalysePlotWidget *pagePlot = nullptr;
    for (AnalysePlotWidget *candidate : app.appWindow()->findChildren<AnalysePlotWidget *>()) {
        if (candidate->isVisible())
            pagePlot = candidate;
    }
    QVERIFY(pagePlot);
    Persistence *persistence = measure->persistence();
    auto *persistenceRow = more->findChild<QLayout *>(QStringLiteral("persistenceLayout"));
    QVERIFY(persistenceRow && persistenceRow->count() == 1);
    QTest::mousePress(persistenceRow->itemAt(0)->widget(), Qt::LeftButton);
    actOnPanel(more, QStringLiteral("perOpenCheck"), Click, QString(), 0);
    QVERIFY(persistence->isOn());
    QCOMPARE(persistence->targetTrace(), mode->currentTrace());
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(pagePlot->persistenceImage()) > 100, WaitMs);
    if (!qEnvironmentVariableIsEmpty("SPECAN_SHOTS_DIR"))
        app.appWindow()->grab().save(QDir(qEnvironmentVariable("SPECAN_SHOTS_DIR"))
                                         .filePath(QStringLiteral("persistence.png")));
    actOnPanel(more, QStringLiteral("perOpenCheck"), Click, QString(), 0);
    QVERIFY(!persistence->isOn());

    sim.reset();
    app.quitApp();
}

// Harmonics on from their page, then phase noise, which switches harmonics
// off and sweeps its segments down to a 3 Hz RBW, then phase noise off: the
// RBW, its Auto box, span and centre on both panels are what they were
// before harmonics, once the instrument has answered everything sent, and
// the instrument's traces 1 and 2 and its averaging count are the user's.
void TestMoreMeasurementsSession::phaseNoiseAfterHarmonicsGivesTheSettingsBack_data()
{
    QTest::addColumn<QString>("rbw");       // typed before harmonics; empty: Auto ticked
    QTest::addColumn<bool>("harmonicsEnd"); // phase noise ended by harmonics going on again
    QTest::newRow("RBW coupled") << QString() << false;
    QTest::newRow("RBW typed") << QStringLiteral("30 kHz") << false;
    QTest::newRow("RBW typed, harmonics on again and off") << QStringLiteral("30 kHz") << true;
}

void TestMoreMeasurementsSession::phaseNoiseAfterHarmonicsGivesTheSettingsBack()
{
    QFETCH(QString, rbw);
    QFETCH(bool, harmonicsEnd);
    RecordingMessageSink boxes;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << QStringLiteral("CW,%1,-20").arg(Carrier, 0, 'f', 0);
    // The narrowest segment's sweeps in tens of milliseconds.
    options.limits.sweepTimeScale = 1e-3;
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    mode->frequency()->centerInputSlot(QStringLiteral("1 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));

    auto *more = shownMeasurePanel<MoreMeasurementsForm>("MoreMeasurementsForm");
    auto *sweepPanel = shownMeasurePanel<SweepSettingsForm>("SweepSettingsForm");
    QVERIFY(more && sweepPanel);
    auto *rbwAuto = more->findChild<QCheckBox *>(QStringLiteral("hRbwAutoCheck"));
    QVERIFY(rbwAuto);
    if (!rbw.isEmpty())
        actOnPanel(more, QStringLiteral("hRbwEdit"), Typed, rbw, 0);
    else if (!rbwAuto->isChecked())
        actOnPanel(more, QStringLiteral("hRbwAutoCheck"), Click, QString(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        hub->isReady() && mode->bandwidth()->rbwAuto().isAuto() == rbw.isEmpty(), WaitMs);
    const auto shown = [&] {
        return QStringList{
            more->findChild<LineEdit *>(QStringLiteral("hRbwEdit"))->text(),
            QString::number(rbwAuto->isChecked()),
            sweepPanel->findChild<LineEdit *>(QStringLiteral("rbwLineEdit"))->text(),
            QString::number(
                sweepPanel->findChild<QCheckBox *>(QStringLiteral("rbwCheck"))->isChecked()),
            sweepPanel->findChild<LineEdit *>(QStringLiteral("centerLineEdit"))->text(),
            sweepPanel->findChild<LineEdit *>(QStringLiteral("spanLineEdit"))->text()};
    };
    // The span typed above and the RBW the instrument couples to it.
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady() && shown().at(5).startsWith(QStringLiteral("10.0")) &&
                                 mode->bandwidth()->rbw().toDouble() < 1e6,
                             WaitMs);
    // The panels show the bandwidth once the instrument has confirmed it.
    QTRY_VERIFY_WITH_TIMEOUT(shown().at(1) == QString::number(rbw.isEmpty()) &&
                                 shown().at(3) == QString::number(rbw.isEmpty()),
                             WaitMs);
    const QStringList before = shown();
    // The user's trace 1 holds its maxima; trace 2 is blank. Harmonics write
    // trace 1, phase noise writes 1 and averages 2 ten times over.
    mode->currentTrace()->stateSwitchSlot(StateTraceVariant::MaxHold);
    const auto instrumentTraces = [&sim] {
        QStringList modes;
        onInstrument(*sim, [&modes](InstrumentState &s) {
            modes << s.trace(1).mode << s.trace(2).mode << s.trace(1).detector
                  << s.trace(2).detector
                  << s.values().value(QStringLiteral(":[SENSe]:AVERage:COUNt"),
                                      QStringLiteral("100"));
        });
        return modes.join(QLatin1Char('|'));
    };
    QTRY_VERIFY_WITH_TIMEOUT(instrumentTraces().startsWith(QStringLiteral("MAXHold|")), WaitMs);
    const QString tracesBefore = instrumentTraces();

    QSignalSpy harmonicRows(measure->harmonic(), &Harmonic::updateTable);
    actOnPanel(more, QStringLiteral("hOpenCheck"), Click, QString(), 0);
    QVERIFY(measure->harmonic()->state().isOn());
    QTRY_VERIFY_WITH_TIMEOUT(!harmonicRows.isEmpty(), WaitMs);

    actOnPanel(more, QStringLiteral("pOpenCheck"), Click, QString(), 0);
    QVERIFY(measure->phaseNoise()->state().isOn());
    QVERIFY(!measure->harmonic()->state().isOn());
    QTRY_VERIFY2_WITH_TIMEOUT(mode->bandwidth()->rbw().toDouble() == 3.0,
                              "phase noise never reached its 3 Hz segment", 4 * WaitMs);

    if (harmonicsEnd) {
        actOnPanel(more, QStringLiteral("hOpenCheck"), Click, QString(), 0);
        QVERIFY(measure->harmonic()->state().isOn());
        QTRY_VERIFY_WITH_TIMEOUT(harmonicRows.size() > 1, WaitMs);
        actOnPanel(more, QStringLiteral("hOpenCheck"), Click, QString(), 0);
        QVERIFY(!measure->harmonic()->state().isOn());
    } else {
        actOnPanel(more, QStringLiteral("pOpenCheck"), Click, QString(), 0);
    }
    QVERIFY(!measure->phaseNoise()->state().isOn());
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shown().join(QLatin1Char('|')), before.join(QLatin1Char('|')),
                              WaitMs);
    // The instrument's traces are the user's again, as the program shows them.
    QTRY_COMPARE_WITH_TIMEOUT(instrumentTraces(), tracesBefore, WaitMs);
    QCOMPARE(mode->currentTrace()->state().type(), int(StateTraceVariant::MaxHold));
    QCOMPARE(boxes.requests.size(), 0);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestMoreMeasurementsSession)

#include "tst_moremeasurementssession.moc"
