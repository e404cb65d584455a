#include "analysis/marker/marker.h"
#include "application.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emistandardfile.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/emi/emimeasurementsform.h"
#include "ui/panels/emi/emimeterform.h"
#include "ui/panels/emi/emimetersform.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

// The EMI measurement panel and the meters in the application against the
// simulated instrument, with the example standard loaded: the panel shows
// the receiver's settings, starts and pauses the measurement, moves the
// marker, and switches a meter with its limit on, whose bar then follows
// the instrument's reading. SPECAN_SHOTS_DIR=<folder> keeps the pictures.
namespace {
template <typename Condition> bool waitForPanel(Condition condition)
{
    return QTest::qWaitFor(condition, WaitMs);
}

int pixelsOf(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return count;
}

} // namespace

class TestEmiPanelSession : public QObject
{
    Q_OBJECT

private slots:
    void panelAndMetersAgainstTheInstrument();
};

void TestEmiPanelSession::panelAndMetersAgainstTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    EmiDeviceLimits limits;
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("EMI"));
        state.values().insert(QStringLiteral("EMI/meter/frequency"), QStringLiteral("100000000"));
    });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    QVERIFY(standard);
    measure->setStandard(standard);
    emit measure->showSignal();

    AppWindow *window = app.appWindow();
    auto *panel = window->findChild<EMIMeasurementsForm *>();
    QVERIFY(panel);
    QVERIFY(waitForPanel([&] { return panel->isVisible(); }));
    auto *segments = panel->findChild<QComboBox *>(QStringLiteral("srSelecetBandBox"));
    QCOMPARE(segments->count(), standard->segmentLists().value(0)->segments().size());

    // Start, then pause.
    auto *start = panel->findChild<QPushButton *>(QStringLiteral("measStartBtn"));
    actOnPanel(panel, QStringLiteral("measStartBtn"), Click, QString(), 0);
    QCOMPARE(start->text(), QString("暂停"));
    QCOMPARE(start->styleSheet(), QString("color:#ff0000"));
    keepPicture(window, QStringLiteral("emi_panel_running.png"));
    // A pause during the scan completes once the receiver's trace stands
    // still: within the trace-point poll.
    actOnPanel(panel, QStringLiteral("measStartBtn"), Click, QString(), 0);
    QVERIFY(waitForPanel([&] { return measure->isResume(); }));
    QVERIFY(waitForPanel([&] { return start->text() == QString("开始"); }));
    QCOMPARE(measure->measureState(), 0);

    // A marker switched on; its peak search is asked for.
    Marker *marker = mode->currentMarker();
    actOnPanel(panel, QStringLiteral("mTypeBox"), Choose, QStringLiteral("常态"), 0);
    QCOMPARE(marker->state(), 1);
    actOnPanel(panel, QStringLiteral("mPeakPeakBtn"), Click, QString(), 0);

    // Meter 2 alone, with its limit on.
    EMIMeterConfig *meters = measure->meterConfig();
    actOnPanel(panel, QStringLiteral("mcAllCloseBtn"), Click, QString(), 0);
    auto *metersPanel = window->findChild<EMIMetersForm *>();
    QVERIFY(metersPanel);
    QVERIFY(waitForPanel([&] { return !metersPanel->isVisible(); }));
    actOnPanel(panel, QStringLiteral("mcSelectMeterBox"), Choose, QStringLiteral("2"), 0);
    QCOMPARE(meters->currentIndex(), 1);
    actOnPanel(panel, QStringLiteral("mcMeterSwitchCheck"), Click, QString(), 0);
    actOnPanel(panel, QStringLiteral("mcLimitSwitchCheck"), Click, QString(), 0);
    QVERIFY(meters->meterSwitch(1).isOn());
    QVERIFY(meters->meterLimitSwitch(1).isOn());
    QVERIFY(waitForPanel([&] { return metersPanel->isVisible(); }));
    EMIMeterForm *bar = metersPanel->bars().at(1);
    QVERIFY(waitForPanel([&] { return bar->isVisible() && bar->isRepainting(); }));
    QVERIFY(!metersPanel->bars().at(0)->isVisible());

    // The bar paints the meter's colour and the red limit line.
    QVERIFY(waitForPanel([&] {
        const QImage picture = bar->grab().toImage();
        return pixelsOf(picture, meters->meters().at(1)->color()) > 0 &&
               pixelsOf(picture, Qt::red) > 20;
    }));
    QTest::qWait(500);
    keepPicture(window, QStringLiteral("emi_panel_meters.png"));
    keepPicture(bar, QStringLiteral("emi_meter_bar.png"));
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiPanelSession)
#include "tst_emipanelsession.moc"
