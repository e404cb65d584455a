#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/freqvariant.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "model/settings/frequency.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/paintwatch.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatedcentre.h"
#include "support/simulatorsession.h"
#include "ui/display/frames/waveform.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/analysis/sweepsettingsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

// The sweep settings panel in the running application against the simulated
// instrument: it shows the instrument's settings once synchronised, a centre
// typed into it reaches the instrument, a change made on the display frame's
// strip shows in it at once, and the harmonic measurement locks its inputs.
namespace {
QString frequencyText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

InputKeyBoardWidget *openSettingsKeypad()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *keypad = qobject_cast<InputKeyBoardWidget *>(widget))
            if (keypad->isVisible())
                return keypad;
    return nullptr;
}

// SPECAN_SHOTS_DIR=<folder> keeps the picture of the synchronised panel in
// its dock, in the dark style.
void keepSettingsPicture(AnalyseUI *ui, SweepSettingsForm *panel)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    if (style.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    ui->showWidgetByName(QStringLiteral("SweepSettingsForm"));
    QDockWidget *dock = ui->dockByName(QStringLiteral("SweepSettingsForm"));
    dock->raise();
    // Laid out and painted in its new style, in front.
    PaintWatch painted(dock);
    painted.requestPaint();
    QTRY_VERIFY2_WITH_TIMEOUT(painted.paints() > 0,
                              "the raised sweep settings panel was not painted in the dark style",
                              WaitMs);
    dock->grab().save(dir + QStringLiteral("/sweep_settings_panel.png"));
    qApp->setStyleSheet(QString());
    Q_UNUSED(panel)
}

} // namespace

class TestSweepSettingsSession : public QObject
{
    Q_OBJECT
private slots:
    void panelFollowsTheInstrument();
};

void TestSweepSettingsSession::panelFollowsTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    auto *ui = qobject_cast<AnalyseUI *>(app.appWindow()->spectrumUI()->currentUI());
    QVERIFY(ui);
    SweepSettingsForm *panel = ui->sweepSettingsForm();
    QVERIFY(panel);
    auto *centre = panel->findChild<LineEdit *>(QStringLiteral("centerLineEdit"));
    QVERIFY(centre);

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);

    // After the initial synchronisation the panel shows the instrument's values.
    QTRY_COMPARE_WITH_TIMEOUT(centre->text(), frequencyText(instrumentCentre(*sim)), WaitMs);
    QCOMPARE(panel->findChild<LineEdit *>(QStringLiteral("spanLineEdit"))->text(),
             frequencyText(mode->frequency()->span().toDouble()));
    keepSettingsPicture(ui, panel);

    // Typed with Return, and on the keypad.
    centre->clear();
    QTest::keyClicks(centre, QStringLiteral("1 GHz"));
    QTest::keyClick(centre, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentCentre(*sim), 1e9, WaitMs);
    QCOMPARE(centre->text(), QStringLiteral("1.000000000 GHz"));
    centre->inputSet(QStringLiteral("1.5"), FreqVariant::GHz);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentCentre(*sim), 1.5e9, WaitMs);

    // A span entered on the display frame's strip shows in the panel at once.
    auto *frame = qobject_cast<WaveForm *>(ui->currentWaveForm());
    QVERIFY(frame);
    auto *spanButton = frame->findChild<QPushButton *>(QStringLiteral("spanBtn"));
    QVERIFY(spanButton);
    spanButton->click();
    InputKeyBoardWidget *keypad = openSettingsKeypad();
    QVERIFY(keypad);
    emit keypad->input(QStringLiteral("20"), qint8(FreqVariant::MHz));
    QCOMPARE(panel->findChild<LineEdit *>(QStringLiteral("spanLineEdit"))->text(),
             QStringLiteral("20.000000 MHz"));
    keypad->close();

    // The harmonic measurement takes every input; the sections still open and close.
    Measure *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    measure->harmonic()->harmonicSwitchSlot(true);
    for (QWidget *input : panel->findChildren<QWidget *>()) {
        if (qobject_cast<QComboBox *>(input) || qobject_cast<QLineEdit *>(input) ||
            qobject_cast<QAbstractButton *>(input) || qobject_cast<ButtonStep *>(input))
            QVERIFY2(!input->isEnabled(), qPrintable(input->objectName()));
    }
    auto *header = qobject_cast<Button *>(
        panel->findChild<QLayout *>(QStringLiteral("frequencyLayout"))->itemAt(0)->widget());
    QVERIFY(header && header->isEnabled());
    QTest::mousePress(header, Qt::LeftButton);
    QVERIFY(panel->findChild<QWidget *>(QStringLiteral("frequencyWidget"))->isHidden());
    QTest::mousePress(header, Qt::LeftButton);
    QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("frequencyWidget"))->isHidden());
    measure->harmonic()->harmonicSwitchSlot(false);
    QVERIFY(centre->isEnabled());

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestSweepSettingsSession)

#include "tst_sweepsettingssession.moc"
