#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/logcapture.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"

#include <QtTest>

// Dragging the analysis plot against the simulated instrument: the display
// pans live, and the start, stop and reference level commands reach the
// instrument once each, at the release.
namespace {
// The simulator logs every command it executes at debug level, on its own
// thread. The settings commands among those in `instrumentLog` whose header
// contains `header` (queries left out).
QStringList settingsCommands(const LogCapture &instrumentLog, const QString &header)
{
    QStringList found;
    for (const QString &line : instrumentLog.texts()) {
        if (!line.startsWith(QLatin1String("command:")))
            continue;
        const QString command = line.mid(8).trimmed().remove(QLatin1Char('"'));
        if (command.contains(header, Qt::CaseInsensitive) && !command.contains(QLatin1Char('?')))
            found.append(command);
    }
    return found;
}

// How often the instrument has executed the clear-status command, which the
// test sends as a mark behind the program's commands.
int marksReached(const LogCapture &instrumentLog)
{
    int marks = 0;
    for (const QString &line : instrumentLog.texts()) {
        if (line.startsWith(QLatin1String("command:")) && line.contains(QLatin1String("*CLS")))
            ++marks;
    }
    return marks;
}

} // namespace

class TestPlotDrag : public QObject
{
    Q_OBJECT
private slots:
    void dragPansLiveAndCommitsOnceAtRelease();
};

void TestPlotDrag::dragPansLiveAndCommitsOnceAtRelease()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    // After the application's own handler is in place.
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    QVERIFY(loadShippedScpiProfile());

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    Frequency *frequency = mode->frequency();
    Ampt *ampt = mode->ampt();

    // A known display: 1 GHz centre, 100 MHz span, centre step 10 MHz,
    // -10 dBm reference at 10 dB per division.
    frequency->spanInputSlot(QStringLiteral("100000000"), 0);
    frequency->centerInputSlot(QStringLiteral("1000000000"), 0);
    frequency->stepInputSlot(QStringLiteral("10000000"), 0);
    ampt->refInputSlot(QStringLiteral("-10"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!settingsCommands(instrumentLog, QStringLiteral("RLEV")).isEmpty(),
                             WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(frequency->center().toDouble(), 1e9, WaitMs);
    QCOMPARE(frequency->step().toDouble(), 10e6);
    QCOMPARE(ampt->refLevel().toDouble(), -10.0);
    QCOMPARE(ampt->scaleDiv().toDouble(), 10.0);

    QWidget window;
    auto *plot = new AnalysePlotWidget(&window);
    auto *overlay = new AnalyseTraceWidget;
    plot->setOverlay(overlay);
    plot->setGeometry(0, 0, 1000, 500);
    window.resize(1000, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(overlay->size(), QSize(1000, 500));
    QWindow *handle = window.windowHandle();
    QTRY_VERIFY_WITH_TIMEOUT(!mode->sweep()->mode().isOn(), WaitMs);
    instrumentLog.clear();

    // Through the window, as the pointer would: the overlay's text frame
    // lies on top and passes the events on.
    QTest::mouseMove(handle, QPoint(100, 100));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(handle, QPoint(150, 120));
    QTest::mouseMove(handle, QPoint(200, 150));
    QTRY_COMPARE_WITH_TIMEOUT(frequency->center().toDouble(), 990e6, WaitMs);
    QCOMPARE(ampt->refLevel().toDouble(), 0.0);
    // Live sweeps held while panning by a pause; the sweep mode stays the user's.
    QVERIFY(RealtimePauseGuard::pauseCount() > 0);
    QVERIFY(!mode->sweep()->mode().isOn());
    // A command the drag had sent would reach the instrument before a mark
    // sent after it, the link keeping the order of plain commands; none may.
    app.deviceController()->send({-1, 0, 0, QStringLiteral("*CLS")});
    QTRY_VERIFY2_WITH_TIMEOUT(marksReached(instrumentLog) == 1,
                              "the mark sent after the drag did not reach the instrument", WaitMs);
    QCOMPARE(settingsCommands(instrumentLog, QStringLiteral("FREQ")), QStringList());
    QCOMPARE(settingsCommands(instrumentLog, QStringLiteral("RLEV")), QStringList());

    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTRY_VERIFY_WITH_TIMEOUT(!settingsCommands(instrumentLog, QStringLiteral("RLEV")).isEmpty(),
                             WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        !settingsCommands(instrumentLog, QStringLiteral("FREQuency:STOP")).isEmpty(), WaitMs);
    // A second command of the release would reach the instrument before a
    // mark sent now.
    app.deviceController()->send({-1, 0, 0, QStringLiteral("*CLS")});
    QTRY_VERIFY2_WITH_TIMEOUT(marksReached(instrumentLog) == 2,
                              "the mark sent after the release did not reach the instrument",
                              WaitMs);
    const QStringList starts = settingsCommands(instrumentLog, QStringLiteral("FREQuency:STAR"));
    const QStringList stops = settingsCommands(instrumentLog, QStringLiteral("FREQuency:STOP"));
    const QStringList levels = settingsCommands(instrumentLog, QStringLiteral("RLEV"));
    QCOMPARE(starts.size(), 1);
    QCOMPARE(stops.size(), 1);
    QCOMPARE(levels.size(), 1);
    QVERIFY2(starts.first().endsWith(QLatin1String(" 940000000")), qPrintable(starts.first()));
    QVERIFY2(stops.first().endsWith(QLatin1String(" 1040000000")), qPrintable(stops.first()));
    QVERIFY2(levels.first().endsWith(QLatin1String(" 0.00 dBm")), qPrintable(levels.first()));
    // Acquisition is back, and the sweep was continuous throughout.
    QTRY_COMPARE_WITH_TIMEOUT(RealtimePauseGuard::pauseCount(), 0, WaitMs);
    QVERIFY(!mode->sweep()->mode().isOn());
    QCOMPARE(frequency->center().toDouble(), 990e6);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestPlotDrag)

#include "tst_plotdrag.moc"
