/*
 * Works the limit line editor through its own widgets and compares three views of each change: the
 * points held by the limit lines, the text in the table cells and the geometry drawn by the plot.
 * The single test is one long sequence in which later steps rely on what earlier ones left behind.
 * The line edited and extended first is the one written to the file, and that file is then read
 * into another line. Waits with a timeout stand where the link or the window system has to catch
 * up.
 */
#include "analysis/limit/limitmarker.h"
#include "application.h"
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emifixture.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emistandardfile.h"
#include "emi/emiteststandard.h"
#include "emi/emitrace.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "simulatorthread.h"
#include "support/answeringdialogs.h"
#include "support/applicationsession.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/plot/emiplotwidget.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/emi/emilimitform.h"
#include "ui/widgets/lineedit.h"

#include <QDockWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The limit line editor in the application against the simulated
// instrument, with the example standard's lines: a point of the QPeak line
// is edited in its cell and the plot draws the line anew, the line grows,
// the offsets move, and the line is saved to a "*.limit" file and loaded
// into the RMS-average line. SPECAN_SHOTS_DIR=<folder> keeps the pictures.
namespace {
// Frequencies are rounded to 1 Hz and levels to 0.001, so a line that went through a file compares
// equal despite tiny floating point differences. A point at 150000 Hz and -87 becomes "150000
// -87.000".
QStringList pointTexts(const LimitMarker *line)
{
    QStringList list;
    for (const LimitPoint &p : line->points())
        list << QString::number(p.frequency, 'f', 0) + QLatin1Char(' ') +
                    QString::number(p.level, 'f', 3);
    return list;
}

} // namespace

class TestEmiLimitSession : public QObject
{
    Q_OBJECT

private slots:
    void limitEditorInTheApplication();
};

void TestEmiLimitSession::limitEditorInTheApplication()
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
    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    // One preset answer serves both saving and loading, so the load further down reads back the
    // file just written.
    dialogs.answer = dir.filePath(QStringLiteral("qpeak.limit"));

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // Set before the link is made, so the application has to take the mode over from the
    // instrument.
    onInstrument(sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    // The cast comes only after the wait above, because until the mode has changed the current
    // mode may be of another type and the cast would give null.
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();
    EMILimit *limit = measure->emiLimit();
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    QVERIFY(standard);
    measure->setStandard(standard);
    // Trace 2 measures quasi-peak: the plot draws the QPeak line over it.
    EMITrace *qpeakTrace = mode->trace(1);
    qpeakTrace->setDetector(EMIDetectVariant::detectVariant(indexOf(EmiDetector::QPeak)));
    qpeakTrace->setState(StateTraceVariant::Refresh);
    LimitMarker *qpeak = limit->lines().at(1);
    const int standardPoints = qpeak->pointCount();
    // Two points are the least the test can use: the second is edited and the first shows that its
    // neighbour stays as it was.
    QVERIFY(standardPoints >= 2);

    AppWindow *window = app.appWindow();
    window->resize(1600, 1000);
    auto *panel = window->findChild<EMILimitForm *>();
    auto *plot = window->findChild<EMIPlotWidget *>();
    QVERIFY(panel && plot);
    // Climbs from the panel to the nearest enclosing dock and raises it, since a dock tabbed
    // behind another would keep the panel from becoming visible.
    for (QWidget *w = panel; w; w = w->parentWidget()) {
        if (auto *dock = qobject_cast<QDockWidget *>(w)) {
            dock->raise();
            break;
        }
    }
    auto *table = panel->findChild<QTableWidget *>(QStringLiteral("qPeakTable"));
    QVERIFY(table);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible() && panel->width() > 300, WaitMs);

    actOnPanel(panel, QStringLiteral("lineEditBox"), Choose, QStringLiteral("准峰值 Limit"), 0);
    QCOMPARE(limit->editIndex(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(table->isVisible(), WaitMs);
    QCOMPARE(table->rowCount(), standardPoints);

    // Point 2 lowered to 20 dBuV in its cell: the plot draws the line anew.
    plot->grab();
    // A copy, taken after the grab has painted the plot, so the later repaint can't change it.
    const QVector<QPointF> drawnBefore = qpeak->screenPoints();
    QVERIFY(!drawnBefore.isEmpty());
    const double untouched = qpeak->points().at(0).level;
    // Rows count from 0, so row 1 is the second point. The cell holds an editor widget, not a
    // table item.
    auto *level = qobject_cast<LineEdit *>(table->cellWidget(1, 2));
    QVERIFY(level);
    QTest::mousePress(level, Qt::LeftButton);
    QTest::mouseRelease(level, Qt::LeftButton);
    level->clear();
    QTest::keyClicks(level, QStringLiteral("20"));
    QTest::keyClick(level, Qt::Key_Return);
    // The line keeps its levels in dBm: 20 dBµV is stored as 20 - 107 = -87, and converting it
    // back must give the typed value.
    QCOMPARE(AmptVariant(qpeak->points().at(1).level, AmptVariant::Dbm).toString(AmptVariant::DbuV),
             QStringLiteral("20.00 dBµV"));
    QCOMPARE(level->text(), QStringLiteral("20.00 dBµV"));
    QCOMPARE(qpeak->points().at(0).level, untouched);
    plot->grab();
    QVERIFY(qpeak->screenPoints() != drawnBefore);

    // One more point, and the offsets.
    actOnPanel(panel, QStringLiteral("addLimitBtn"), Click, QString(), 0);
    QCOMPARE(table->rowCount(), standardPoints + 1);
    actOnPanel(panel, QStringLiteral("amptOffsetEdit"), Typed, QStringLiteral("-3.5"), 0);
    QCOMPARE(panel->findChild<LineEdit *>(QStringLiteral("amptOffsetEdit"))->text(),
             QStringLiteral("-3.50"));
    QCOMPARE(limit->shiftAmpt().toDouble(), -3.5);
    keepPicture(panel, QStringLiteral("emi_limit_qpeak.png"));
    keepPicture(window, QStringLiteral("emi_limit_window.png"));

    // Saved, then loaded into the RMS-average line.
    actOnPanel(panel, QStringLiteral("saveLineBtn"), Click, QString(), 0);
    QCOMPARE(notices.last(), QStringLiteral("保存成功") + dialogs.answer);
    actOnPanel(panel, QStringLiteral("lineEditBox"), Choose, QStringLiteral("有效值平均 Limit"), 0);
    QCOMPARE(limit->editIndex(), 2);
    auto *average = panel->findChild<QTableWidget *>(QStringLiteral("rmsAvgTable"));
    QCOMPARE(panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget(),
             average->parentWidget());
    actOnPanel(panel, QStringLiteral("loadBtn"), Click, QString(), 0);
    QCOMPARE(notices.last(), QStringLiteral("加载成功"));
    // The whole lists must match, so points left over from the line's earlier content would fail
    // here too.
    QCOMPARE(pointTexts(limit->lines().at(2)), pointTexts(qpeak));
    QCOMPARE(average->rowCount(), standardPoints + 1);
    auto *loadedLevel = qobject_cast<LineEdit *>(average->cellWidget(1, 2));
    QVERIFY(loadedLevel);
    QCOMPARE(loadedLevel->text(), QStringLiteral("20.00 dBµV"));
    keepPicture(panel, QStringLiteral("emi_limit_loaded.png"));

    // The handler refers to the local list of notices, so it is removed before that list goes out
    // of scope.
    SettingNotice::setHandler({});
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    // Quits while the simulator still exists: sim is declared after app and is therefore destroyed
    // first.
    app.quitApp();
}

// The test constructs its own Application, so this main must not create an application object as
// QTEST_MAIN would.
QTEST_APPLESS_MAIN(TestEmiLimitSession)
#include "tst_emilimitsession.moc"
