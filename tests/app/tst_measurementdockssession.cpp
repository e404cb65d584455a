/*
 * Runs one long test that starts the application, connects it to a simulator thread loaded with a
 * fixed signal scene, and drives two measurement docks through their widgets. Input goes in
 * through synthetic clicks and keys, or through model slots for the sweep settings. Results are
 * read back as cell text and polled with a timeout, because sweeps and instrument commands
 * complete asynchronously. The stages share one session and depend on their order: the channel
 * power stage must switch its measurement off before the intercept stage retunes.
 */
#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/detectvariant.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/acprmeasure.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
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
#include "ui/frame/appwindow.h"
#include "ui/panels/analysis/channelpowerform.h"
#include "ui/panels/analysis/intermoddistortionform.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/widgets/combobox.h"
#include "ui/widgets/lineedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

// The channel power and intercept docks of the running application against
// the simulated instrument, worked as a user works them: the adjacent
// channel table shows live powers of the scene's neighbours once an offset
// is switched on, an offset typed into another row widens the instrument's
// span, and the intercept dock shows the levels of a two-tone scene and
// moves a tone's marker to a typed frequency.
//
// SPECAN_SHOTS_DIR=<folder> keeps the pictures of both docks.
namespace {
// Expected table values derive from these levels: a neighbour at -70 against a main channel at -30
// reads -40 relative.
constexpr double DockMainCentre = 1.5e9;
constexpr double DockChannelWidth = 1e6;
constexpr double DockMainPower = -30.0;
constexpr double NeighbourPower = -70.0;
// Tones 2 MHz apart put the third-order products at 2 x 2.199 - 2.201 = 2.197 GHz and 2 x 2.201 -
// 2.199 = 2.203 GHz, both inside the 10 MHz span used around 2.2 GHz.
constexpr double DockF1 = 2.199e9;
constexpr double DockF2 = 2.201e9;
constexpr double DockToneLevel = -20.0;
constexpr double DockProductLevel = -80.0;

QStringList scene()
{
    const auto channel = [](double centre, double power) {
        // Fixed notation without decimals keeps 1.5e9 as 1500000000; the default format would
        // write an exponent.
        return QStringLiteral("CHANnel,%1,%2,%3")
            .arg(centre, 0, 'f', 0)
            .arg(DockChannelWidth)
            .arg(power);
    };
    const auto tone = [](double hz, double level) {
        return QStringLiteral("CW,%1,%2").arg(hz, 0, 'f', 0).arg(level);
    };
    return {channel(DockMainCentre, DockMainPower),
            channel(DockMainCentre - 5e6, NeighbourPower),
            channel(DockMainCentre + 5e6, NeighbourPower),
            tone(DockF1, DockToneLevel),
            tone(DockF2, DockToneLevel),
            tone(2 * DockF1 - DockF2, DockProductLevel),
            tone(2 * DockF2 - DockF1, DockProductLevel)};
}

// Finds a panel by object name, whether or not it is visible, so callers wait for isVisible()
// themselves. The first name match ends the search, and the result is null if its type is not T.
template <class T> T *shownPanel(const char *name)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name))
            return qobject_cast<T *>(widget);
    return nullptr;
}

// The number a result cell shows, or not a number.
double cellValue(QTableWidget *table, int row, int column)
{
    bool ok = false;
    // Only the text before the first space is parsed, which drops a unit. The placeholder "--"
    // fails to parse and becomes NaN. The cell must already hold an item.
    const QString text = table->item(row, column)->text().section(QLatin1Char(' '), 0, 0);
    const double value = text.toDouble(&ok);
    return ok ? value : std::nan("");
}

// A NaN compares false here, so a cell still showing "--" counts as not near and a polling caller
// keeps waiting.
bool nearDock(double value, double wanted, double within)
{
    return std::abs(value - wanted) < within;
}

void keepDockPicture(QWidget *panel, const QString &file)
{
    const QString folder = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    // Climbs from the panel to its enclosing dock so the picture includes the dock's frame; a
    // panel outside any dock is grabbed alone.
    QWidget *dock = panel;
    while (dock && !qobject_cast<QDockWidget *>(dock))
        dock = dock->parentWidget();
    (dock ? dock : panel)->grab().save(QDir(folder).filePath(file));
}

// Typed into an editor of a table row after pressing into it, then Return.
void typeInto(LineEdit *editor, const QString &text)
{
    QTest::mouseClick(editor, Qt::LeftButton);
    // Without clearing, the typed keys would join the text already in the editor.
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Picks an entry as a user would. setCurrentIndex() does not emit activated(), which Qt reserves
// for user choices, so the signal is raised by hand for slots listening to it. The popup opened by
// the press is closed first.
void chooseIndex(QComboBox *box, int index)
{
    QTest::mousePress(box, Qt::LeftButton);
    box->hidePopup();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

class TestMeasurementDocksSession : public QObject
{
    Q_OBJECT
private slots:
    void adjacentChannelsAndTheInterceptFromTheirDocks();
};

void TestMeasurementDocksSession::adjacentChannelsAndTheInterceptFromTheirDocks()
{
    RecordingMessageSink boxes;
    Application app(g_argc, g_argv);
    // The guard needs the path from the constructed application, and is in place before init() and
    // start() run.
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    // The scene joins the options before the simulator thread is constructed from them.
    options.sceneSignals << scene();
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    // Reads the span from the simulator's own state, not the application's model, so a match shows
    // that the setting reached the instrument. It holds sim by reference and must not be called
    // after the reset at the end.
    const auto instrumentSpan = [&sim] {
        double span = 0;
        onInstrument(*sim, [&span](InstrumentState &state) { span = state.span(); });
        return span;
    };

    mode->frequency()->centerInputSlot(QStringLiteral("1.5 GHz"));
    // A 20 MHz span covers 1.49 to 1.51 GHz, which includes the neighbours at 1.495 and 1.505 GHz.
    mode->frequency()->spanInputSlot(QStringLiteral("20 MHz"));
    static_cast<Bandwidth *>(mode->bandwidth())->rbwInputSlot(QStringLiteral("10 kHz"));
    mode->traceDetectorSlot(0, DetectVariant(DetectVariant::PositivePeak));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSpan(), 20e6, WaitMs);
    LiveAnalysePlot plot;
    QVERIFY(QTest::qWaitForWindowExposed(&plot.window));

    // Channel power from the measurements panel brings up its dock.
    auto *measurements = shownPanel<MeasurementsForm>("MeasurementsForm");
    auto *channelPower = shownPanel<ChannelPowerForm>("ChannelPowerForm");
    QVERIFY(measurements && channelPower);
    actOnPanel(measurements, QStringLiteral("cEnableCheck"), Click, QString(), 0);
    QVERIFY(measure->channelPowerState().isOn());
    QTRY_VERIFY_WITH_TIMEOUT(channelPower->isVisible(), WaitMs);
    auto *table = channelPower->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(table->item(row, 4)->text(), QStringLiteral("--"));

    // Offset 1 on: its neighbours lie 40 dB below the main channel.
    chooseIndex(qobject_cast<ComboBox *>(table->cellWidget(0, 1)), 1);
    QVERIFY(measure->acprList().at(0)->isOn());
    Trace *trace = mode->currentTrace();
    trace->restart();
    // Columns 4 and 6 hold levels relative to the main channel, columns 5 and 7 absolute powers.
    // The plot is grabbed before the cells are read on each poll.
    const auto neighboursShown = [&] {
        plot.grab();
        return nearDock(cellValue(table, 0, 4), -40.0, 1.5) &&
               nearDock(cellValue(table, 0, 6), -40.0, 1.5) &&
               nearDock(cellValue(table, 0, 5), NeighbourPower, 1.5) &&
               nearDock(cellValue(table, 0, 7), NeighbourPower, 1.5);
    };
    QTRY_VERIFY_WITH_TIMEOUT(neighboursShown(), WaitMs);

    // Row 2 on with an offset of 10 MHz: 2 x 10.5 MHz no longer fits 20 MHz.
    chooseIndex(qobject_cast<ComboBox *>(table->cellWidget(1, 1)), 1);
    typeInto(qobject_cast<LineEdit *>(table->cellWidget(1, 2)), QStringLiteral("10 MHz"));
    QCOMPARE(measure->acprList().at(1)->offset(), 10e6);
    QCOMPARE(qobject_cast<LineEdit *>(table->cellWidget(1, 2))->text(),
             QStringLiteral("10.000000 MHz"));
    // The model's span must have grown as soon as the offset is entered, while the instrument
    // follows later and is therefore polled.
    QVERIFY(mode->frequency()->span().toDouble() > 20e6);
    QTRY_VERIFY_WITH_TIMEOUT(instrumentSpan() > 20e6, WaitMs);
    trace->restart();
    // The scene has no signal 10 MHz from the centre, so this asks only for a number, not a level.
    // The outer parentheses keep the comma expression a single macro argument.
    QTRY_VERIFY_WITH_TIMEOUT((plot.grab(), !std::isnan(cellValue(table, 1, 5))), WaitMs);
    // Row 0 must still read the same levels after the span has widened.
    QTRY_VERIFY_WITH_TIMEOUT(neighboursShown(), WaitMs);
    keepDockPicture(channelPower, QStringLiteral("channelpower.png"));

    // The intercept from the measurements panel, over the two tones.
    actOnPanel(measurements, QStringLiteral("cEnableCheck"), Click, QString(), 0);
    QVERIFY(!measure->channelPowerState().isOn());
    mode->frequency()->centerInputSlot(QStringLiteral("2.2 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSpan(), 10e6, WaitMs);
    auto *intercept = shownPanel<IntermodDistortionForm>("IntermodDistortionForm");
    QVERIFY(intercept);
    actOnPanel(measurements, QStringLiteral("opIntermodDistortionCheck"), Click, QString(), 0);
    IntermodDistortion *toi = measure->intermodDistortion();
    QVERIFY(toi->isToiOn());
    QTRY_VERIFY_WITH_TIMEOUT(intercept->isVisible(), WaitMs);
    auto *results = intercept->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    trace->restart();
    // Rows 1 and 2 are the tones, rows 0 and 3 the products. Column 4 is relative to the tones:
    // -80 - (-20) = -60, with a wider tolerance of 3.
    const auto tonesShown = [&] {
        plot.grab();
        return nearDock(cellValue(results, 1, 3), DockToneLevel, 1.5) &&
               nearDock(cellValue(results, 2, 3), DockToneLevel, 1.5) &&
               nearDock(cellValue(results, 0, 4), DockProductLevel - DockToneLevel, 3.0) &&
               nearDock(cellValue(results, 3, 4), DockProductLevel - DockToneLevel, 3.0);
    };
    QTRY_VERIFY_WITH_TIMEOUT(tonesShown(), WaitMs);
    QCOMPARE(results->item(1, 2)->text(), QStringLiteral("2.199000000 GHz"));
    QCOMPARE(results->item(2, 2)->text(), QStringLiteral("2.201000000 GHz"));
    QVERIFY(intercept->findChild<QCheckBox *>(QStringLiteral("lowMonFreqCheck"))->isChecked());

    // A typed tone stops following the peaks, and its marker goes there.
    typeInto(intercept->findChild<LineEdit *>(QStringLiteral("lowMonFreqEdit")),
             QStringLiteral("2.1985 GHz"));
    QVERIFY(!toi->lowMonophonicFreqAuto());
    QVERIFY(!intercept->findChild<QCheckBox *>(QStringLiteral("lowMonFreqCheck"))->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT((plot.grab(), toi->markers().at(1)->point()->frequency() == 2.1985e9),
                             WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        (plot.grab(), results->item(1, 2)->text() == QStringLiteral("2.198500000 GHz")), WaitMs);
    QCOMPARE(intercept->findChild<LineEdit *>(QStringLiteral("lowMonFreqEdit"))->text(),
             QStringLiteral("2.198500000 GHz"));
    keepDockPicture(intercept, QStringLiteral("intercept.png"));

    // Ends the simulator before the application quits; leaving it to scope exit would reverse that
    // order. A failed check returns early and skips both lines, leaving cleanup to the
    // destructors.
    sim.reset();
    app.quitApp();
}

// This main creates no application object, leaving the test body to construct its own Application.
QTEST_APPLESS_MAIN(TestMeasurementDocksSession)

#include "tst_measurementdockssession.moc"
