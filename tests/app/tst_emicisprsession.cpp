/*
 * Loads a four-segment CISPR project through the settings panel and follows each later change from
 * a control to the simulated instrument's state. The small readers at the top fetch single numbers
 * from that state through onInstrument, and the waits call them again until the value arrives.
 * Table edits come first and leave segment 4 current, which the segment steps of the settings list
 * rely on. That list pairs each control with a test of the setting it changes and, where given,
 * the text its editor must end up showing.
 */
#include "application.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emisweep.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/answeringdialogs.h"
#include "support/applicationsession.h"
#include "support/cisprprojectfile.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/paintwatch.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/emi/emicisprlistform.h"
#include "ui/panels/emi/emisettingsform.h"
#include "ui/widgets/lineedit.h"

#include <QComboBox>
#include <QDockWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

// The EMI settings panel and the CISPR segment table in the application
// against the simulated instrument: "CISPR频段" loads a project on both
// sides, the table lists its segments, an edit in a row changes that row's
// segment on the instrument, and each page of the settings panel changes
// its setting there and shows the value the instrument keeps.
// SPECAN_SHOTS_DIR=<folder> keeps the pictures.
namespace {
// The texts in the box's own order, so a comparison also catches segments that are listed out of
// order.
QStringList itemsOf(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A number the instrument keeps under a key of its own.
double stored(SimulatorThread &sim, const QString &key)
{
    // A key the instrument does not hold also reads as 0, so the expected values used with this
    // function are all other than 0.
    double value = 0;
    onInstrument(sim,
                 [&](InstrumentState &state) { value = state.values().value(key).toDouble(); });
    return value;
}

// Segments are numbered from 1, as in the table, and the number must exist because the result of
// segment() is dereferenced; the project here has 1 to 4.
double segmentValue(SimulatorThread &sim, int number,
                    const std::function<double(const EmiReceiverTables::Segment &)> &field)
{
    double value = 0;
    // The lambda writes to a local by reference, so this relies on onInstrument having run it
    // before it returns.
    onInstrument(
        sim, [&](InstrumentState &state) { value = field(*state.emiTables().segment(number)); });
    return value;
}

// For values that have an accessor of their own on the state, such as the reference level, rather
// than a key or a segment field.
double instrument(SimulatorThread &sim, const std::function<double(InstrumentState &)> &read)
{
    double value = 0;
    onInstrument(sim, [&](InstrumentState &state) { value = read(state); });
    return value;
}

} // namespace

class TestEmiCisprSession : public QObject
{
    Q_OBJECT

private slots:
    // One slot for the whole session: the settings steps need the project loaded and the segment
    // selected by the steps before them.
    void settingsAndSegmentsAgainstTheInstrument();
};

void TestEmiCisprSession::settingsAndSegmentsAgainstTheInstrument()
{
    RecordingMessageSink sink;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    limits.emplace();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    QTemporaryDir projects;
    // Answers the file dialog that the project button opens, so the path has to be set before that
    // button is clicked.
    AnsweringDialogs dialog;
    dialog.answer =
        writeCisprProject(projects.path(), QStringLiteral("Four.prj"), fourCisprSegments());
    QVERIFY(!dialog.answer.isEmpty());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    // The simulator looks in the folder the application loads from, so the project's file name
    // alone is enough to find it there.
    options.limits.emiProjectFolder = projects.path();
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // Set before connecting, so the application has to take the EMI mode over from the instrument.
    onInstrument(sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIScanConfig *scan = mode->emiMeasure()->scanConfig();

    AppWindow *window = app.appWindow();
    auto *settings = window->findChild<EMISettingsForm *>();
    auto *table = window->findChild<EMICISPRListForm *>();
    QVERIFY(settings && table);
    QTRY_VERIFY_WITH_TIMEOUT(settings->isVisible(), WaitMs);
    if (auto *dock = window->findChild<QDockWidget *>(QStringLiteral("EMICISPRListFormDock")))
        dock->raise();

    // The project, through the settings panel's button.
    auto *cispr = settings->findChild<QPushButton *>(QStringLiteral("cisprBtn"));
    // The button shows "--" until a project is loaded, and afterwards the file name without its
    // ".prj".
    QCOMPARE(cispr->text(), QString("--"));
    actOnPanel(settings, QStringLiteral("cisprBtn"), Click, QString(), 0);
    QString loaded;
    // The comma expression fetches the project name afresh on each try and then compares it; the
    // outer parentheses keep it one macro argument.
    QTRY_VERIFY_WITH_TIMEOUT(
        (onInstrument(sim, [&loaded](InstrumentState &state) { loaded = state.emiProject(); }),
         loaded == QLatin1String("Four.prj")),
        WaitMs);
    auto *rows = table->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(rows->rowCount(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(cispr->text(), QString("Four"), WaitMs);
    QCOMPARE(cispr->toolTip(), QString("Four"));
    const QStringList numbers{"1", "2", "3", "4"};
    auto *bwSegments = settings->findChild<QComboBox *>(QStringLiteral("bwSelectBandBox"));
    auto *sweepSegments = settings->findChild<QComboBox *>(QStringLiteral("sweepSelectBandBox"));
    auto *tableSegments = table->findChild<QComboBox *>(QStringLiteral("selectBandBox"));
    QTRY_COMPARE_WITH_TIMEOUT(itemsOf(bwSegments), numbers, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(itemsOf(sweepSegments), numbers, WaitMs);
    QCOMPARE(itemsOf(tableSegments), numbers);

    // A segment chosen on the settings panel shows in the table's column.
    actOnPanel(settings, QStringLiteral("sweepSelectBandBox"), Choose, QStringLiteral("3"), 0);
    // Sections count from 0 and the combo's texts from 1, so choosing "3" gives section 2.
    QCOMPARE(scan->currentSection(), 2);
    QCOMPARE(tableSegments->currentText(), QString("3"));
    QCOMPARE(table->findChild<LineEdit *>(QStringLiteral("startFreqEdit"))->text(),
             QString("30.000000 MHz"));
    keepPicture(window, QStringLiteral("emi_cispr_window.png"));
    keepPicture(table, QStringLiteral("emi_cispr_table.png"));

    // A keypad entry in row 2's start cell changes segment 2 on the
    // instrument, not the current segment 3.
    auto *rowTwoStart = qobject_cast<LineEdit *>(rows->cellWidget(1, 1));
    QVERIFY(rowTwoStart);
    rowTwoStart->inputSet(QStringLiteral("200 kHz"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        segmentValue(sim, 2, [](const EmiReceiverTables::Segment &s) { return s.start; }), 200e3,
        WaitMs);
    // Segment 3 was current when the entry was made, so an edit sent to the current segment
    // instead of the row's would show here.
    QCOMPARE(segmentValue(sim, 3, [](const EmiReceiverTables::Segment &s) { return s.start; }),
             30e6);
    QCOMPARE(rowTwoStart->text(), QString("200.000 kHz"));
    // Row 4's RBW combo.
    auto *rowFourRbw = qobject_cast<QComboBox *>(rows->cellWidget(3, 3));
    QVERIFY(rowFourRbw);
    const int megahertz = rowFourRbw->findText(QStringLiteral("1.000000 MHz"));
    // Setting the index from code does not emit activated(), which Qt keeps for a user's choice,
    // so the signal is emitted by hand.
    rowFourRbw->setCurrentIndex(megahertz);
    emit rowFourRbw->activated(megahertz);
    QTRY_COMPARE_WITH_TIMEOUT(
        segmentValue(sim, 4, [](const EmiReceiverTables::Segment &s) { return s.rbw; }), 1e6,
        WaitMs);

    // The row edits made their rows current: segment 4 is current now.
    QCOMPARE(scan->currentSection(), 3);

    // Every page: the setting reaches the instrument, and the panel shows
    // what the instrument keeps.
    struct Step
    {
        // The object name of the control; it also serves as the failure message, to tell which
        // step went wrong.
        QString control;
        int action;
        QString text;
        int argument;
        // Called repeatedly until it returns true or the wait runs out, so it has to read the
        // current value on each call.
        std::function<bool()> kept;
        QString shown; // the editor's text afterwards; empty: not checked
    };
    // Returns a test to be run later, so the value is captured by copy; the key is kept as a bare
    // pointer, which suits string literals only.
    const auto meterKey = [&sim](const char *key, double value) {
        return [&sim, key, value] { return qFuzzyCompare(stored(sim, QLatin1String(key)), value); };
    };
    // The field is passed as a pointer to member, so one helper serves both the RBW step and the
    // dwell time.
    const auto segmentIs = [&sim](int number, double EmiReceiverTables::Segment::*field,
                                  double value) {
        return [&sim, number, field, value] {
            return qFuzzyCompare(
                segmentValue(sim, number,
                             [field](const EmiReceiverTables::Segment &s) { return s.*field; }),
                value);
        };
    };
    // qFuzzyCompare works relative to the size of its arguments and is of no use near 0. Adding
    // 1000 to both sides keeps them well away from it: a reference level of -17 is compared as
    // 983, with a tolerance of about 1e-9.
    const auto stateIs = [&sim](std::function<double(InstrumentState &)> read, double value) {
        return [&sim, read, value] {
            return qFuzzyCompare(instrument(sim, read) + 1000, value + 1000);
        };
    };
    // The panel takes the reference level in dBuV and the instrument keeps dBm, 107 lower: 90
    // typed is -17 there, while the editor still shows "90.00". The single-sweep step ("单次") is
    // checked on the application's own sweep object, the others on the instrument.
    const QList<Step> steps = {
        {"meterFreqEdit", Keypad, "100 MHz", 0, meterKey("EMI/meter/frequency", 1e8), ""},
        {"refLineEdit", Typed, "90", 0,
         stateIs([](InstrumentState &s) { return s.refLevel(); }, 90 - 107), "90.00"},
        {"attenLineEdit", Keypad, "20", 0,
         stateIs([](InstrumentState &s) { return s.attenuation(); }, 20), "20"},
        {"preampBox", Choose, "打开", 0,
         stateIs([](InstrumentState &s) { return s.preamp() ? 1.0 : 0.0; }, 1), ""},
        {"bwMeterRbwEdit", Keypad, "120 kHz", 0, meterKey("EMI/meter/bandwidth", 120e3),
         "120.000 kHz"},
        {"sweepModeBox", Choose, "单次", 0,
         [mode] { return mode->emiSweep()->scanMode().isSingle(); }, ""},
        {"sweepCountEdit", Keypad, "3", 0, meterKey("EMI/scan/count", 3), "3"},
        {"sweepRbwStepEdit", Keypad, "2", 0, segmentIs(4, &EmiReceiverTables::Segment::rbwStep, 2),
         "2.0"},
        {"sweepDwellTimeEdit", Keypad, "10 ms", 0,
         segmentIs(4, &EmiReceiverTables::Segment::dwell, 0.01), "10.000000 ms"},
        {"meterDwellTimeEdit", Keypad, "20 ms", 0, meterKey("EMI/meter/dwell", 0.02),
         "20.000000 ms"},
    };
    for (const Step &step : steps) {
        actOnPanel(settings, step.control, step.action, step.text, step.argument);
        // A failed check inside a helper returns only from that helper, so the failure is looked
        // for here to stop at the step that caused it.
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(step.control));
        QVERIFY2(QTest::qWaitFor(step.kept, WaitMs), qPrintable(step.control));
        // The editor is looked up only when a text is given: the combo boxes in the list are no
        // LineEdit and leave it empty.
        if (!step.shown.isEmpty()) {
            auto *editor = settings->findChild<LineEdit *>(step.control);
            QTRY_COMPARE_WITH_TIMEOUT(editor->text(), step.shown, WaitMs);
        }
    }
    QVERIFY(settings->findChild<LineEdit *>(QStringLiteral("sweepCountEdit"))->isEnabled());
    // Index 1 is "打开" (on), chosen in the list above, where the combo's own display was left
    // unchecked.
    QCOMPARE(settings->findChild<QComboBox *>(QStringLiteral("preampBox"))->currentIndex(), 1);
    if (picturesWanted()) {
        // The panel in front, painted as it stands now.
        auto *dock = window->findChild<QDockWidget *>(QStringLiteral("EMISettingsFormDock"));
        if (dock)
            dock->raise();
        // The watch is made after the dock is raised and a paint is then requested, so the
        // pictures wait for at least one paint of the panel in front.
        PaintWatch painted(settings);
        painted.requestPaint();
        QTRY_VERIFY2_WITH_TIMEOUT(painted.paints() > 0,
                                  "the raised EMI settings panel was not painted", WaitMs);
    }
    keepPicture(settings, QStringLiteral("emi_settings_panel.png"));
    keepPicture(window, QStringLiteral("emi_settings_window.png"));
    // Any message the application asked to show during the session fails the test, with the first
    // one's text as the reason.
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

// The slot builds its own Application, so this main creates none.
QTEST_APPLESS_MAIN(TestEmiCisprSession)
#include "tst_emicisprsession.moc"
