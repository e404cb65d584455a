/*
 * Runs one connected session from start to quit and checks readings, painted pixels and pointer
 * input on the same live plot. Settings go in through the mode's slots, sweeps arrive in the
 * trace, and grabbing the plot repaints it, so the waits for a reading grab before they look. Each
 * stage builds on the state the last one left: the bands are switched off for a reference picture,
 * then on again for the drag, and the retune for occupied bandwidth comes last.
 */
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/detectvariant.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/acprmeasure.h"
#include "measure/measure.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"

#include <QtTest>

#include <cmath>

// Adjacent channel power and the occupied bandwidth in a connected run
// against the simulated instrument, whose scene holds a main channel with
// weaker neighbours at plus and minus 5 MHz and a wide channel elsewhere:
// the powers follow the live sweeps, the bands are painted on the live plot
// where their frequencies lie, and dragging a band moves its offset.
namespace {
constexpr double MainCentre = 1.5e9;
constexpr double ChannelWidth = 1e6;
constexpr double MainPower = -30.0;
constexpr double AdjacentOffset = 5e6;
constexpr double AdjacentPower = -70.0;
// Far outside the 1490 to 1510 MHz shown in the first part, so this channel comes into view only
// after the retune to 2.5 GHz.
constexpr double WideCentre = 2.5e9;
constexpr double WideWidth = 4e6;
constexpr double WidePower = -20.0;

// Builds one scene entry. The centre is written in fixed notation because the default format keeps
// six significant digits; 1.495e9, 1e6 and -70 give "CHANnel,1495000000,1e+06,-70".
QString channel(double centre, double width, double power)
{
    return QStringLiteral("CHANnel,%1,%2,%3").arg(centre, 0, 'f', 0).arg(width).arg(power);
}

// Columns of one row where two pictures differ.
QVector<int> changedColumns(const QImage &a, const QImage &b, int y)
{
    // Only columns present in both pictures are compared; the row must lie inside both.
    QVector<int> columns;
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
            columns << x;
    return columns;
}

} // namespace

class TestAcprSession : public QObject
{
    Q_OBJECT
private slots:
    void neighboursAreMeasuredPaintedAndDragged();
};

void TestAcprSession::neighboursAreMeasuredPaintedAndDragged()
{
    RecordingMessageSink boxes;
    Application app(g_argc, g_argv);
    // Takes its path from the application, so it follows that object, and stands before init() so
    // that it covers the whole run.
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << channel(MainCentre, ChannelWidth, MainPower)
                         << channel(MainCentre - AdjacentOffset, ChannelWidth, AdjacentPower)
                         << channel(MainCentre + AdjacentOffset, ChannelWidth, AdjacentPower)
                         << channel(WideCentre, WideWidth, WidePower);
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);

    mode->frequency()->centerInputSlot(QStringLiteral("1.5 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("20 MHz"));
    static_cast<Bandwidth *>(mode->bandwidth())->rbwInputSlot(QStringLiteral("10 kHz"));
    mode->traceDetectorSlot(0, DetectVariant(DetectVariant::PositivePeak));

    measure->channelPowerSwitchSlot(true);
    measure->selectAcprSlot(0);
    measure->acprSwitchSlot(1);
    QVERIFY(measure->acprState().isOn());
    // The 20 MHz span already holds both neighbours, so switching the measurement on must leave it
    // alone.
    QCOMPARE(mode->frequency()->span().toDouble(), 20e6);
    AcprMeasure *offset = measure->acprList().at(0);

    LiveAnalysePlot plot;
    QVERIFY(QTest::qWaitForWindowExposed(&plot.window));
    Trace *trace = mode->currentTrace();
    trace->restart();
    QTRY_VERIFY_WITH_TIMEOUT(trace->isSweepEnd(), WaitMs);

    // The neighbours lie 40 dB below the main channel.
    const auto neighboursRead = [&] {
        // The neighbours are judged against the measured main power, not the nominal one: with
        // -30.4 dBm read, each side must lie between -71.4 and -69.4 dBm.
        const AcprResult r = offset->result();
        return std::abs(measure->channelPower() - MainPower) < 1.0 &&
               std::abs(r.lower - (measure->channelPower() - 40.0)) < 1.0 &&
               std::abs(r.upper - (measure->channelPower() - 40.0)) < 1.0;
    };
    // The comma operator repaints on every poll before the reading is tested; the outer
    // parentheses keep the macro from splitting the expression into two arguments.
    QTRY_VERIFY_WITH_TIMEOUT((plot.grab(), neighboursRead()), WaitMs);
    // The readings hold over the sweeps that follow.
    const int sweepKey = 0;
    // The address of the local identifies this reader. This first call takes a sweep that is
    // already there, so the loop waits for later ones.
    trace->takeNewSweep(&sweepKey);
    for (int i = 0; i < 5; ++i) {
        plot.grab();
        const AcprResult r = offset->result();
        QVERIFY2(
            neighboursRead(),
            qPrintable(
                QStringLiteral("%1 %2 %3").arg(measure->channelPower()).arg(r.lower).arg(r.upper)));
        QVERIFY2(QTest::qWaitFor([&] { return trace->takeNewSweep(&sweepKey); }, WaitMs),
                 qPrintable(QStringLiteral("sweep %1 of 5 did not come").arg(i + 1)));
    }

    // The bands on the plot, told apart from the picture without them near
    // the top, where no trace is drawn.
    const QImage withBands = plot.grab().toImage();
    const QString picture = qEnvironmentVariable("SPECAN_ACPR_PICTURE");
    if (!picture.isEmpty())
        withBands.save(picture);
    // Read while the measurement is still on, with the plot's own size, so the rectangles can be
    // compared with picture columns.
    const QVector<QRectF> bands = measure->acprBands(QRect(0, 0, plot.Width, plot.Height));
    QCOMPARE(bands.size(), 2);
    measure->selectAcprSlot(0);
    measure->acprSwitchSlot(0);
    measure->channelPowerSwitchSlot(false);
    const QImage without = plot.grab().toImage();
    const QVector<int> changed = changedColumns(withBands, without, 10);
    for (const QRectF &band : bands) {
        // At 40 pixels per MHz the lower band spans columns 180 to 220: column 200 must differ,
        // while 177 and 223, three pixels outside, must not.
        const int middle = int(band.center().x());
        QVERIFY2(changed.contains(middle), qPrintable(QString::number(middle)));
        QVERIFY(!changed.contains(int(band.left()) - 3));
        QVERIFY(!changed.contains(int(band.right()) + 3));
    }
    // 1494.5 .. 1495.5 MHz over 1490 .. 1510 MHz.
    QCOMPARE(int(bands.at(0).left()), 180);
    // The upper band ends at 1505.5 MHz: 15.5 / 20 of 800 pixels is 620.
    QCOMPARE(int(bands.at(1).right()), 620);

    // Dragging the upper band outwards by 40 pixels, as the pointer would.
    measure->channelPowerSwitchSlot(true);
    // The bands were switched off for the reference picture; they must be on and painted again
    // before the pointer can grab one.
    measure->acprSwitchSlot(1);
    plot.grab();
    QWindow *handle = plot.window.windowHandle();
    // Column 600 is 1505 MHz, the middle of the upper band.
    QTest::mouseMove(handle, QPoint(600, 200));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(600, 200));
    QTest::mouseMove(handle, QPoint(620, 200));
    QTest::mouseMove(handle, QPoint(640, 200));
    // 40 of 800 pixels over 20 MHz is 1 MHz, so the offset goes from 5 to 6 MHz.
    const double moved = AdjacentOffset + 40.0 / plot.Width * 20e6;
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(offset->offset() - moved) < 1.0, WaitMs);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(640, 200));
    // Checked again after the release, which must keep the offset the drag reached.
    QVERIFY2(std::abs(offset->offset() - moved) < 1.0,
             qPrintable(QString::number(offset->offset())));
    QCOMPARE(mode->frequency()->span().toDouble(), 20e6);

    // The wide channel's occupied bandwidth.
    measure->channelPowerSwitchSlot(false);
    mode->frequency()->centerInputSlot(QStringLiteral("2.5 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));
    measure->obwSwitchSlot(true);
    measure->percentInputSlot(QStringLiteral("99"), 0);
    trace->restart();
    QTRY_VERIFY_WITH_TIMEOUT(trace->isSweepEnd(), WaitMs);
    // Five percent of 4 MHz allows 3.8 to 4.2 MHz.
    QTRY_VERIFY_WITH_TIMEOUT(
        (plot.grab(), std::abs(measure->obwResult()->bandwidth - WideWidth) < 0.05 * WideWidth),
        WaitMs);
    const ObwResult *obw = measure->obwResult();
    // The width alone would also fit a shifted band, so the middle of the two edges must lie
    // within 200 kHz of the channel's centre.
    QVERIFY(std::abs((obw->lowerFrequency + obw->upperFrequency) / 2 - WideCentre) <
            0.05 * WideWidth);
    const QString obwPicture = qEnvironmentVariable("SPECAN_OBW_PICTURE");
    if (!obwPicture.isEmpty())
        plot.grab().save(obwPicture);
    // The whole session must pass without a message box.
    QCOMPARE(boxes.requests.size(), 0);

    sim.reset();
    app.quitApp();
}

// The test builds its own Application, and Qt allows one application object at a time, so the
// runner creates none.
QTEST_APPLESS_MAIN(TestAcprSession)

#include "tst_acprsession.moc"
