#include "ui/display/displayfixture.h"

#include "support/keeppicture.h"
#include "support/paintwatch.h"
#include "support/windowstylechanges.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/window/windowmeas.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "measure/harmonic.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "measure/sem.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/overlay/harmonictracewidget.h"
#include "ui/display/overlay/phasenoisetracewidget.h"
#include "ui/display/overlay/semtracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/plot/harmonicplotwidget.h"
#include "ui/display/plot/phasenoiseplotwidget.h"
#include "ui/display/plot/semplotwidget.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

// The overlay repaints from the key of what it reads: new sweeps are painted
// without a style sheet set
// anywhere, and every other change it shows still reaches the screen within
// a tick or two.
class TestOverlayKey : public QObject
{
    Q_OBJECT
private slots:
    void sweepsAlonePaintWithoutRecordingOrRestyling_data();
    void sweepsAlonePaintWithoutRecordingOrRestyling();
    void eachOtherChangeRepaints_data();
    void eachOtherChangeRepaints();
    void markerReadingRepaintsOnlyItsReadout();
    void measurementOverlayChangeRepaints_data();
    void measurementOverlayChangeRepaints();
};

namespace {

constexpr int KeyedWidth = 400;
constexpr int KeyedHeight = 300;

// A plot with its overlay laid in, as the display frame builds it.
template <typename Plot, typename Overlay> struct KeyedDisplay
{
    KeyedDisplay()
    {
        plot.setOverlay(overlay);
        plot.resize(KeyedWidth, KeyedHeight);
        plot.show();
    }
    // One tick of the overlay's clock; the paints it made.
    qint64 tick()
    {
        const qint64 before = overlay->paintCount();
        QMetaObject::invokeMethod(overlay, "refreshOverlay");
        return overlay->paintCount() - before;
    }
    // Ticks by hand until a tick paints nothing (a paint may move what the
    // next one reads), a few at most; whether the overlay came to rest.
    bool tickUntilQuiet()
    {
        int settling = 0;
        while (tick() > 0 && settling < 3)
            ++settling;
        return tick() == 0;
    }
    // Shown, with the clock stopped: only the ticks made by hand paint.
    bool settle()
    {
        if (!QTest::qWaitForWindowExposed(&plot))
            return false;
        overlay->repaintClock()->stop();
        return tickUntilQuiet();
    }
    Plot plot;
    Overlay *overlay = new Overlay;
};
using KeyedAnalyseDisplay = KeyedDisplay<AnalysePlotWidget, AnalyseTraceWidget>;

// Gathers where a widget is repainted, in its own coordinates.
class PaintRegions : public QObject
{
public:
    PaintRegions(QWidget *widget, QRegion *painted) : painted(painted)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            *painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion *painted;
};

// The data generation of a trace at the overlay's last paint.
class PaintedTraceGeneration : public QObject
{
public:
    PaintedTraceGeneration(QWidget *overlay, const BaseTrace *trace) : trace(trace)
    {
        overlay->installEventFilter(this);
    }
    quint64 generation = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            generation = trace->dataGeneration();
        return false;
    }

private:
    const BaseTrace *trace;
};

} // namespace

void TestOverlayKey::sweepsAlonePaintWithoutRecordingOrRestyling_data()
{
    QTest::addColumn<int>("sweepMs");
    QTest::addColumn<int>("sweepCount");
    // Faster than the screen refreshes, and slower.
    QTest::newRow("5 ms sweeps") << 5 << 200;
    QTest::newRow("100 ms sweeps") << 100 << 20;
}

// An averaging trace, whose state button tells the count at every sweep:
// the sweeps alone change nothing but the data and that text.
void TestOverlayKey::sweepsAlonePaintWithoutRecordingOrRestyling()
{
    QFETCH(int, sweepMs);
    QFETCH(int, sweepCount);
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    Trace *trace = mode->currentTrace();
    trace->setState(StateTraceVariant::Average);
    mode->markers().at(0)->setState(Marker::NORMal);
    mode->markers().at(0)->setFreq(mode->frequency()->center().toDouble());
    KeyedAnalyseDisplay display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    QTRY_VERIFY2_WITH_TIMEOUT(display.overlay->paintCount() > 0, "the overlay was never painted",
                              60000);

    PaintedTraceGeneration painted(display.overlay, trace);
    int ticks = 0;
    int ticksBehind = 0;
    // Connected after the overlay's own look at the tick: by then the
    // newest sweep must be on the screen.
    connect(display.overlay->repaintClock(), &QTimer::timeout, this, [&] {
        ++ticks;
        ticksBehind += painted.generation != trace->dataGeneration();
    });
    WindowStyleChanges styles(&display.plot);
    const double top = mode->ampt()->refLevel().toDouble();
    int sweeps = 0;
    QTimer instrument;
    instrument.setInterval(sweepMs);
    connect(&instrument, &QTimer::timeout, this, [&] {
        const double level = top - (sweeps % 2 ? 40.0 : 60.0);
        trace->dataRefresh(QVector<double>(trace->pointCount(), level), 0, true);
        ++sweeps;
    });
    instrument.start();
    QVERIFY2(QTest::qWaitFor([&] { return sweeps >= sweepCount; }, 60000),
             qPrintable(QStringLiteral("%1 of %2 sweeps came").arg(sweeps).arg(sweepCount)));
    instrument.stop();
    QTRY_VERIFY2_WITH_TIMEOUT(painted.generation == trace->dataGeneration(),
                              "the last sweep was never painted", 10000);

    QVERIFY2(ticks > 0, "the overlay's clock never ticked during the sweeps");
    QVERIFY2(ticksBehind == 0,
             qPrintable(QStringLiteral("%1 of %2 ticks left a newer sweep unpainted")
                            .arg(ticksBehind)
                            .arg(ticks)));
    QVERIFY2(styles.count() == 0,
             qPrintable(QStringLiteral("%1 style changes in the window for %2 sweeps")
                            .arg(styles.count())
                            .arg(sweeps)));
}

namespace {

enum class Change
{
    MarkerMoved,
    MarkerTurnedOn,
    MarkerToDelta,
    LimitLinesOn,
    WindowLevelLineMoved,
    ReferenceLevel,
    TraceColour,
    TraceState,
    SelectedTrace,
    Resize,
    Style,
};

} // namespace

Q_DECLARE_METATYPE(Change)

void TestOverlayKey::eachOtherChangeRepaints_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("marker moved") << Change::MarkerMoved;
    QTest::newRow("marker turned on") << Change::MarkerTurnedOn;
    QTest::newRow("marker to delta") << Change::MarkerToDelta;
    QTest::newRow("limit lines on") << Change::LimitLinesOn;
    QTest::newRow("window level line moved") << Change::WindowLevelLineMoved;
    QTest::newRow("reference level") << Change::ReferenceLevel;
    QTest::newRow("trace colour") << Change::TraceColour;
    QTest::newRow("trace state") << Change::TraceState;
    QTest::newRow("selected trace") << Change::SelectedTrace;
    QTest::newRow("resize") << Change::Resize;
    QTest::newRow("style") << Change::Style;
}

// The overlay is ticked by hand here, its clock stopped: a paint that Qt
// makes by itself (after a resize, a new style) is not counted, only those
// the ticks make.
void TestOverlayKey::eachOtherChangeRepaints()
{
    QFETCH(Change, change);
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    Trace *first = mode->trace(0);
    Trace *second = mode->trace(1);
    const double top = mode->ampt()->refLevel().toDouble();
    for (Trace *trace : {first, second}) {
        trace->setState(StateTraceVariant::Refresh);
        trace->setDisplayData(QVector<double>(trace->pointCount(), top - 50.0));
    }
    const double centre = mode->frequency()->center().toDouble();
    const double span = mode->frequency()->span().toDouble();
    Marker *marker = mode->markers().at(0);
    marker->setState(Marker::NORMal);
    marker->setFreq(centre);
    WindowMeas *window = fixture.measure()->windowMeas();
    if (change == Change::WindowLevelLineMoved) {
        window->setWinMeas(SwitchVariant(1));
        window->limitLineSwitchSlot(true);
    }
    // The trace colours are the application's, as the colour chooser sets
    // them: the next test finds them as they were.
    installDefaultTraceColors();
    const QColor firstColour = traceColor(first->colorIndex());
    const auto restoreColour =
        qScopeGuard([&] { setTraceColor(first->colorIndex(), firstColour); });

    KeyedAnalyseDisplay display;
    QVERIFY2(display.settle(), "the overlay is not shown, or repaints without a change");

    switch (change) {
    case Change::MarkerMoved:
        marker->setFreq(centre + span / 5);
        break;
    case Change::MarkerTurnedOn:
        mode->markers().at(1)->setState(Marker::NORMal);
        break;
    case Change::MarkerToDelta:
        marker->setState(Marker::DELTa);
        break;
    case Change::LimitLinesOn:
        fixture.measure()->limitMeas()->setLimitMeas(SwitchVariant(1));
        break;
    case Change::WindowLevelLineMoved:
        // Between the window's fresh lines, a division and two under the top.
        window->setLimitUp(AmptVariant(top - 15.0, AmptVariant::Dbm));
        break;
    case Change::ReferenceLevel:
        mode->ampt()->setRefLevel(AmptVariant(top - 10.0, AmptVariant::Dbm));
        break;
    case Change::TraceColour:
        setTraceColor(first->colorIndex(), QColor(250, 120, 0));
        break;
    case Change::TraceState:
        first->setState(StateTraceVariant::View);
        break;
    case Change::SelectedTrace:
        mode->traceSelectTraceSlot(1);
        break;
    case Change::Resize:
        display.plot.resize(KeyedWidth - 60, KeyedHeight - 40);
        break;
    case Change::Style:
        display.plot.setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 90);"));
        break;
    }
    // A new size and a new style reach the overlay as events, which bring
    // paints of Qt's own; the other changes are left to the ticks alone.
    if (change == Change::Resize || change == Change::Style)
        QCoreApplication::processEvents();
    QVERIFY(!display.overlay->repaintClock()->isActive());
    const qint64 painted = display.tick() + display.tick();
    QVERIFY2(painted > 0, "no tick repainted the overlay after the change");
    keepPicture(&display.plot, QStringLiteral("overlay_key_%1.png")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()))
                                   .replace(QLatin1Char(' '), QLatin1Char('_')));
    QVERIFY2(display.tickUntilQuiet(), "the overlay goes on repainting after the change");
}

// A held sweep's marker is read again and again, on the noise another level
// each time: the readout shows it at once, and the traces and the plot
// under them, which draw nothing of it, are left as they are.
void TestOverlayKey::markerReadingRepaintsOnlyItsReadout()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    Trace *trace = mode->trace(0);
    const double top = mode->ampt()->refLevel().toDouble();
    trace->setState(StateTraceVariant::Refresh);
    trace->setDisplayData(QVector<double>(trace->pointCount(), top - 50.0));
    Marker *marker = mode->markers().at(0);
    marker->setState(Marker::NORMal);
    marker->setFreq(mode->frequency()->center().toDouble());

    KeyedAnalyseDisplay display;
    QVERIFY2(display.settle(), "the overlay is not shown, or repaints without a change");
    QPushButton *readout = display.overlay->markerStateButtons().at(0);
    QTRY_VERIFY(readout->isVisible());

    QRegion plotRepainted;
    PaintRegions plotPaints(&display.plot, &plotRepainted);
    QRegion overlayRepainted;
    PaintRegions overlayPaints(display.overlay, &overlayRepainted);
    PaintWatch readoutPaints(readout);
    const QString reading = AmptVariant(top - 33.0, AmptVariant::Dbm).toString(AmptVariant::Dbm);
    QVERIFY(!readout->text().contains(reading));
    marker->setReportedAmplitude(top - 33.0);
    // Told with the reading, before any tick looks.
    QVERIFY2(readout->text().contains(reading), qPrintable(readout->text()));
    QTRY_VERIFY(readoutPaints.paints() > 0);
    QCOMPARE(display.tick() + display.tick(), qint64(0));
    const QRect readoutBox(readout->mapTo(&display.plot, QPoint(0, 0)), readout->size());
    QVERIFY2((plotRepainted - readoutBox).isEmpty(), "the plot was repainted beyond the readout");
    QVERIFY2((overlayRepainted - readoutBox).isEmpty(),
             "the traces were repainted beyond the readout");
}

namespace {

enum class MeasurementChange
{
    MaskTotalPower,
    HarmonicOrders,
    NoiseDecade,
};

// Settles the measurement's display, makes the change and expects a paint
// from the next tick or two.
template <typename Plot, typename Overlay>
void expectRepaintAfter(const std::function<void()> &change)
{
    KeyedDisplay<Plot, Overlay> display;
    QVERIFY2(display.settle(), "the overlay is not shown, or repaints without a change");
    change();
    const qint64 painted = display.tick() + display.tick();
    QVERIFY2(painted > 0, "no tick repainted the overlay after the change");
}

} // namespace

Q_DECLARE_METATYPE(MeasurementChange)

void TestOverlayKey::measurementOverlayChangeRepaints_data()
{
    QTest::addColumn<MeasurementChange>("change");
    QTest::newRow("emission mask: total power") << MeasurementChange::MaskTotalPower;
    QTest::newRow("harmonics: orders") << MeasurementChange::HarmonicOrders;
    QTest::newRow("phase noise: a decade measured") << MeasurementChange::NoiseDecade;
}

// The measurement displays draw from the measurement's own results: the
// emission mask's relative limit lines follow the total power, the harmonic
// bars stand in one place per order, the noise curve shows each decade.
void TestOverlayKey::measurementOverlayChangeRepaints()
{
    QFETCH(MeasurementChange, change);
    DisplayFixture fixture;
    fixture.liveCurrentTrace();
    Measure *measure = fixture.measure();
    switch (change) {
    case MeasurementChange::MaskTotalPower:
        measure->sem()->setSemState(SwitchVariant(1));
        QVERIFY(measure->sem()->semState().isOn());
        expectRepaintAfter<SemPlotWidget, SemTraceWidget>(
            [&] { measure->sem()->channelTotalPwrInputSlot(QStringLiteral("-12.5")); });
        break;
    case MeasurementChange::HarmonicOrders:
        expectRepaintAfter<HarmonicPlotWidget, HarmonicTraceWidget>([&] {
            Harmonic *harmonic = measure->harmonic();
            harmonic->setNumberOfOrder(harmonic->numberOfOrder() == 5 ? 6 : 5);
        });
        break;
    case MeasurementChange::NoiseDecade: {
        PhaseNoiseTrace *curve = measure->phaseNoise()->trace1();
        curve->setState(StateTraceVariant::Refresh);
        expectRepaintAfter<PhaseNoisePlotWidget, PhaseNoiseTraceWidget>([&] {
            curve->setDecade({{2e3, -90.0}, {5e3, -95.0}}, 2);
        });
        break;
    }
    }
}

QTEST_MAIN(TestOverlayKey)
#include "tst_overlaykey.moc"
