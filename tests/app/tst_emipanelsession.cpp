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
#include "model/settings/ampt.h"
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

#include <optional>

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

// Where a meter bar stands: the top row of its colour and the row richest in
// the limit's red, in the half of the box the bar fills; -1 for none.
struct MeterBarRows
{
    int levelTop = -1;
    int limit = -1;
};

MeterBarRows meterBarRows(const QImage &picture, const QRect &box, QColor colour)
{
    MeterBarRows rows;
    int mostRed = 0;
    const int left = box.left() + box.width() / 2 + 2;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int coloured = 0;
        int red = 0;
        for (int x = left; x < box.right() - 1; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            coloured += pixel == colour.rgb() ? 1 : 0;
            red += pixel == QColor(Qt::red).rgb() ? 1 : 0;
        }
        if (rows.levelTop < 0 && coloured > 2)
            rows.levelTop = y;
        if (red > mostRed) {
            mostRed = red;
            rows.limit = y;
        }
    }
    return rows;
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
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    limits.emplace();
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
    QVERIFY(start->property("running").toBool());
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
    // The bar stands where the scene's carrier lies on the plot's scale:
    // -20 dBm at 100 MHz, a continuous tone, which every detector reads at
    // its level. The limit at -30 dBm is a red line 10 dB lower.
    meters->setMeterLimitValue(1, AmptVariant(-30.0, AmptVariant::Dbm));
    const Ampt *ampt = mode->ampt();
    const double topDbm = ampt->refLevel().toUnit(AmptVariant::Dbm);
    const double rangeDb = 10 * ampt->scaleDiv().toDouble();
    auto *box = bar->findChild<QWidget *>(QStringLiteral("detectWidget"));
    QVERIFY(box);
    const QRect area(box->mapTo(bar, QPoint(0, 0)), box->size());
    const auto rowOf = [&](double dbm) {
        return area.top() + (topDbm - dbm) / rangeDb * (area.height() - 1);
    };
    // A user reads a level off the bar to within 2 dB.
    const double pixelsPer2Db = 2.0 / rangeDb * area.height() + 1;
    MeterBarRows rows;
    const bool standing = waitForPanel([&] {
        rows = meterBarRows(bar->grab().toImage(), area, meters->meters().at(1)->color());
        return std::abs(rows.levelTop - rowOf(-20.0)) <= pixelsPer2Db &&
               std::abs(rows.limit - rowOf(-30.0)) <= 1.5;
    });
    QVERIFY2(standing, qPrintable(QStringLiteral("bar top at row %1 (-20 dBm: %2), limit line "
                                                 "at row %3 (-30 dBm: %4); reading %5 dBm")
                                      .arg(rows.levelTop)
                                      .arg(rowOf(-20.0))
                                      .arg(rows.limit)
                                      .arg(rowOf(-30.0))
                                      .arg(meters->meters().at(1)->value().toDouble())));
    keepPicture(window, QStringLiteral("emi_panel_meters.png"));
    keepPicture(bar, QStringLiteral("emi_meter_bar.png"));
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiPanelSession)
#include "tst_emipanelsession.moc"
