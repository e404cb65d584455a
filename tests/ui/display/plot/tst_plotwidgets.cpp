#include "ui/display/displayfixture.h"

#include "core/style/themecolorregistry.h"
#include "measure/intermoddistortion.h"
#include "measure/persistence.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emistandardfile.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/plot/emiplotwidget.h"
#include "ui/display/plot/harmonicplotwidget.h"
#include "ui/display/plot/logfrequencylabels.h"
#include "ui/display/plot/phasenoiseplotwidget.h"
#include "ui/display/plot/semplotwidget.h"

#include <QMouseEvent>
#include <QtTest>

#include <cmath>
#include <thread>

// The plots paint their graticule where the lines belong, the persistence
// image and the measurement overlays under the right conditions, and feed
// the persistence renderer only while they are on screen.
class TestPlotWidgets : public QObject
{
    Q_OBJECT
private slots:
    void linearGraticule_data();
    void linearGraticule();
    void logarithmicGraticule_data();
    void logarithmicGraticule();
    void phaseNoiseDecadeColumns();
    void styledBackgroundLiesUnderTheGrid();
    void translucentBackgroundLaidOnce_data();
    void translucentBackgroundLaidOnce();
    void gridColourComesFromTheTheme();
    void measurementOverlaysOnlyInTheAnalysisMode_data();
    void measurementOverlaysOnlyInTheAnalysisMode();
    void onlyTheVisiblePlotFeedsPersistence();
    void persistenceSizeWaitsForTheRelease();
    void persistenceImageFromAWorkerThread();
    void emiPlotMeterLine();
    void emiPlotNamesItsDecades();
    void emiPlotLaysItsLabelsOutOncePerAxis();
    void frequencyLabelsKeepApart_data();
    void frequencyLabelsKeepApart();
};

namespace {

constexpr int Width = 401;
constexpr int Height = 301;

void setAxis(Frequency *f, double start, double stop, bool linear)
{
    f->setScaleType(SwitchVariant(linear ? 1 : 0));
    f->setStart(start);
    f->setStop(stop);
}

template <typename Plot>
std::unique_ptr<Plot> makePlot()
{
    auto plot = std::make_unique<Plot>();
    plot->resize(Width, Height);
    return plot;
}

} // namespace

void TestPlotWidgets::linearGraticule_data()
{
    QTest::addColumn<QString>("plot");
    QTest::addColumn<bool>("linearScale");
    QTest::addColumn<double>("stop");
    QTest::newRow("analysis, linear axis") << "analyse" << true << 1e9;
    QTest::newRow("analysis, log axis in zero span") << "analyse" << false << 0.0;
    QTest::newRow("emission mask ignores the log axis") << "sem" << false << 1e9;
    QTest::newRow("harmonics ignores the log axis") << "harmonic" << false << 1e9;
}

void TestPlotWidgets::linearGraticule()
{
    QFETCH(QString, plot);
    QFETCH(bool, linearScale);
    QFETCH(double, stop);
    DisplayFixture fixture;
    Frequency *f = fixture.analyse()->frequency();
    if (stop == 0.0) {
        f->setSpan(0.0);
        f->setScaleType(SwitchVariant(linearScale ? 1 : 0));
        QVERIFY(f->isZeroSpan());
    } else {
        setAxis(f, 1e6, stop, linearScale);
    }
    std::unique_ptr<AnalysePlotWidget> widget;
    if (plot == "sem")
        widget = makePlot<SemPlotWidget>();
    else if (plot == "harmonic")
        widget = makePlot<HarmonicPlotWidget>();
    else
        widget = makePlot<AnalysePlotWidget>();
    const QImage image = render(widget.get());

    const double w = Width - 1;
    const double h = Height - 1;
    // Ten divisions each way; the outer lines sit on the edges.
    for (int i = 1; i <= 9; ++i) {
        QVERIFY2(verticalLineNear(image, w / 10 * i + 1, Height / 2 + 7), qPrintable(QString::number(i)));
        QVERIFY2(horizontalLineNear(image, Width / 2 + 7, h / 10 * i + 1), qPrintable(QString::number(i)));
    }
    QVERIFY(verticalLineNear(image, 0, Height / 2 + 7, 0));
    QVERIFY(verticalLineNear(image, w - 1, Height / 2 + 7));
    QVERIFY(horizontalLineNear(image, Width / 2 + 7, 0, 0));
    QVERIFY(horizontalLineNear(image, Width / 2 + 7, h - 1));
    // Between the lines nothing is drawn.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(QColor(image.pixel(int(w / 10 * i + w / 20), int(h / 20 + 1))), QColor(Qt::black));
}

void TestPlotWidgets::logarithmicGraticule_data()
{
    QTest::addColumn<QString>("plot");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("linearScale");
    QTest::newRow("analysis, 10 Hz to 10 kHz") << "analyse" << 10.0 << 1e4 << false;
    QTest::newRow("analysis, start 0 Hz counts as 1 Hz") << "analyse" << 0.0 << 1e3 << false;
    QTest::newRow("analysis, stop between grid lines") << "analyse" << 100.0 << 4.5e4 << false;
    QTest::newRow("EMI plot whatever the scale") << "emi" << 10.0 << 1e5 << true;
}

void TestPlotWidgets::logarithmicGraticule()
{
    QFETCH(QString, plot);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(bool, linearScale);
    DisplayFixture fixture;
    std::unique_ptr<PlotWidget> widget;
    if (plot == "emi") {
        EMIMode *emi = fixture.switchToEmi();
        QVERIFY(emi);
        setAxis(emi->frequency(), start, stop, linearScale);
        emi->emiFreq()->setMeterFreq(0.0); // no meter line in the way
        widget = makePlot<EMIPlotWidget>();
    } else {
        setAxis(fixture.analyse()->frequency(), start, stop, linearScale);
        widget = makePlot<AnalysePlotWidget>();
    }
    const QImage image = render(widget.get());
    const double w = Width - 1;
    const double s = start < 1e-10 ? 1.0 : start;
    const double extent = std::log10(stop) - std::log10(s);
    const int y = Height / 2 + 7; // between horizontal lines
    QList<double> expected;
    for (double f : DeviceLimits::logGridFrequencies) {
        if (f < s)
            continue;
        const double x = (std::log10(f) - std::log10(s)) / extent * w;
        if (x > w)
            break;
        expected << x;
    }
    QVERIFY(expected.size() >= 10);
    for (double x : expected)
        QVERIFY2(verticalLineNear(image, x, y), qPrintable(QString::number(x)));
    // Columns well away from every expected line and the border stay empty,
    // so neither the ten linear divisions nor lines past stop are drawn.
    int emptyColumns = 0;
    for (int px = 3; px < Width - 3; ++px) {
        bool nearLine = false;
        for (double x : expected)
            nearLine = nearLine || std::abs(px - x) < 3;
        if (nearLine)
            continue;
        QCOMPARE(QColor(image.pixel(px, y)), QColor(Qt::black));
        ++emptyColumns;
    }
    QVERIFY(emptyColumns > 50);
}

void TestPlotWidgets::phaseNoiseDecadeColumns()
{
    DisplayFixture fixture;
    auto widget = makePlot<PhaseNoisePlotWidget>();
    const QImage image = render(widget.get());
    const double w = Width / 5.0;
    const int y = Height / 2 + 7;
    for (int k = 0; k < 5; ++k) {
        const double x0 = k * w;
        // The frame edges, three pixels wide.
        QVERIFY(verticalLineNear(image, x0 + 1, y));
        QVERIFY(verticalLineNear(image, x0 + w - 2, y));
        // One decade per column: 10..100 Hz in the first, 100 Hz..1 kHz next, ...
        const double decade = std::pow(10.0, k + 1);
        for (int m = 2; m <= 9; ++m) {
            const double x = x0 + std::log10(m) * w;
            QVERIFY2(verticalLineNear(image, x, y), qPrintable(QString("%1 x %2").arg(m).arg(decade)));
        }
        // Between 8 and 9 times the decade nothing else is drawn.
        const double between = x0 + (std::log10(8) + std::log10(9)) / 2 * w;
        QCOMPARE(QColor(image.pixel(int(between), y)), QColor(Qt::black));
    }
}

void TestPlotWidgets::styledBackgroundLiesUnderTheGrid()
{
    DisplayFixture fixture;
    setAxis(fixture.analyse()->frequency(), 1e6, 1e9, true);
    auto widget = makePlot<AnalysePlotWidget>();
    widget->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 120);"));
    const QImage image = render(widget.get());
    const double w = Width - 1;
    const double h = Height - 1;
    // The background fills the plot, and the grid lies on top of it.
    QCOMPARE(QColor(image.pixel(int(w / 20), int(h / 20 + 1))), QColor(0, 0, 120));
    const QColor onLine(image.pixel(int(w / 10 * 5 + 1), Height / 2 + 7));
    QVERIFY2(onLine.red() > 20 && onLine.blue() < 120, qPrintable(onLine.name()));
}

void TestPlotWidgets::translucentBackgroundLaidOnce_data()
{
    QTest::addColumn<QString>("plot");
    QTest::newRow("analysis") << "analyse";
    QTest::newRow("emission mask") << "sem";
    QTest::newRow("harmonics") << "harmonic";
}

// A half-transparent background shows the ground under it as it says: laid
// twice, it would cover the ground more than half.
void TestPlotWidgets::translucentBackgroundLaidOnce()
{
    QFETCH(QString, plot);
    DisplayFixture fixture;
    setAxis(fixture.analyse()->frequency(), 1e6, 1e9, true);
    std::unique_ptr<AnalysePlotWidget> widget;
    if (plot == "sem")
        widget = makePlot<SemPlotWidget>();
    else if (plot == "harmonic")
        widget = makePlot<HarmonicPlotWidget>();
    else
        widget = makePlot<AnalysePlotWidget>();
    widget->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 200, 128);"));
    const QImage image = render(widget.get());
    // 200 at an opacity of 128/255 over black.
    const int blue = QColor(image.pixel(int((Width - 1) / 20), int((Height - 1) / 20 + 1))).blue();
    QVERIFY2(std::abs(blue - 100) <= 2, qPrintable(QString::number(blue)));
}

void TestPlotWidgets::gridColourComesFromTheTheme()
{
    DisplayFixture fixture;
    ThemeColorRegistry::apply({{QStringLiteral("PlotWidget::setGridColor"), QColor(200, 0, 0)}});
    QCOMPARE(PlotWidget::gridColor(), QColor(200, 0, 0));
    auto widget = makePlot<AnalysePlotWidget>();
    const QImage image = render(widget.get());
    // The antialiased border line covers part of its pixel: the colour's hue, not its value.
    const QColor border(image.pixel(0, Height / 2 + 7));
    QVERIFY2(border.red() > 100 && border.green() == 0 && border.blue() == 0,
             qPrintable(border.name()));
    ThemeColorRegistry::clear();
}

void TestPlotWidgets::measurementOverlaysOnlyInTheAnalysisMode_data()
{
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("analysis") << int(SysModeVariant::Spectrum) << true;
    QTest::newRow("EMI") << int(SysModeVariant::EMI) << false;
    QTest::newRow("demodulation") << int(SysModeVariant::Modulation) << false;
}

void TestPlotWidgets::measurementOverlaysOnlyInTheAnalysisMode()
{
    QFETCH(int, systemMode);
    QFETCH(bool, drawn);
    DisplayFixture fixture;
    fixture.analyse()->frequency()->setCenter(1e9);
    fixture.analyse()->frequency()->setSpan(10e6);
    Measure *measure = fixture.measure();
    QVERIFY(measure);
    fixture.liveCurrentTrace();
    measure->channelPowerSwitchSlot(true);
    measure->mathSwitchSlot(true);
    measure->intermodDistortion()->toiSwitchSlot(true);
    QSignalSpy intermodRefreshes(measure->intermodDistortion(), &IntermodDistortion::updateSignal);
    const int mathRuns = measure->traceMathRuns();
    auto widget = makePlot<AnalysePlotWidget>();
    Setting::setCurrentMode(SysModeVariant(unsigned(systemMode)));
    const QImage image = render(widget.get());
    // The channel band (1 MHz of 10 MHz) around the centre.
    const QColor inBand(image.pixel(Width / 2 + 7, Height / 2 + 7));
    QCOMPARE(inBand != QColor(Qt::black), drawn);
    // Drawing measures nothing, in any mode: the sweeps do.
    QCOMPARE(measure->traceMathRuns(), mathRuns);
    QCOMPARE(intermodRefreshes.count(), 0);
    const QColor outside(image.pixel(Width / 4 + 7, Height / 2 + 7));
    QCOMPARE(outside, QColor(Qt::black));
}

void TestPlotWidgets::onlyTheVisiblePlotFeedsPersistence()
{
    DisplayFixture fixture;
    Persistence *persistence = fixture.measure()->persistence();
    Trace *trace = fixture.analyse()->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    persistence->targetTraceSlot(0);
    QCOMPARE(persistence->targetTrace(), trace);
    persistence->perSwitchSlot(true);
    // A sweep counts as new once it has also been drawn, as the overlay does.
    AnalyseTraceWidget drawer;
    drawer.resize(Width, Height);
    auto completeSweep = [&](double level) {
        trace->dataRefresh(QVector<double>(trace->pointCount(), level), 0, true);
        render(&drawer);
    };

    AnalysePlotWidget spectrum;
    HarmonicPlotWidget harmonics;
    QVERIFY(!spectrum.isFeedingPersistence());
    spectrum.show();
    harmonics.show();
    harmonics.hide(); // the harmonic page was shown once and left
    QVERIFY(spectrum.isFeedingPersistence());
    QVERIFY(!harmonics.isFeedingPersistence());

    completeSweep(-70.0);
    spectrum.sweepHandle(); // a consumer's first call only registers it
    harmonics.sweepHandle();
    QCOMPARE(persistence->enqueuedCount(), 0);
    for (int i = 0; i < 3; ++i) {
        completeSweep(-60.0 - i);
        spectrum.sweepHandle();
        harmonics.sweepHandle();
        spectrum.sweepHandle(); // the same sweep is not taken twice
    }
    QCOMPARE(persistence->enqueuedCount(), 3);
    QCOMPARE(persistence->lastEnqueued().value(0), -62.0);

    // Shown again, the harmonic plot starts as a new consumer: it never fed while hidden.
    harmonics.show();
    completeSweep(-50.0);
    harmonics.sweepHandle();
    spectrum.sweepHandle();
    QCOMPARE(persistence->enqueuedCount(), 4);

    // A single sweep hands nothing over, nor does persistence off.
    fixture.analyse()->sweep()->setSingle(true);
    completeSweep(-40.0);
    spectrum.sweepHandle();
    fixture.analyse()->sweep()->setSingle(false);
    persistence->perSwitchSlot(false);
    completeSweep(-30.0);
    spectrum.sweepHandle();
    QCOMPARE(persistence->enqueuedCount(), 4);
}

void TestPlotWidgets::persistenceSizeWaitsForTheRelease()
{
    DisplayFixture fixture;
    Persistence *persistence = fixture.measure()->persistence();
    AnalysePlotWidget hidden;
    hidden.resize(300, 200);
    QCOMPARE(persistence->imageSize(), QSize(800, 600)); // a hidden plot does not size it

    AnalysePlotWidget plot;
    plot.resize(320, 240);
    plot.show();
    QCOMPARE(persistence->imageSize(), QSize(320, 240));
    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    plot.resize(500, 400);
    QCOMPARE(persistence->imageSize(), QSize(320, 240));
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(persistence->imageSize(), QSize(500, 400));
}

void TestPlotWidgets::persistenceImageFromAWorkerThread()
{
    DisplayFixture fixture;
    Persistence *persistence = fixture.measure()->persistence();
    auto widget = makePlot<AnalysePlotWidget>();
    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int x = 100; x < 120; ++x)
        for (int y = 200; y < 220; ++y)
            picture.setPixel(x, y, qRgb(255, 0, 255));

    // The renderer runs on a pool thread; the image reaches the plot on the GUI thread.
    // A standard thread: its join is a hand-over thread checkers see.
    std::thread worker([persistence, picture] { persistence->publishImage(picture); });
    worker.join();
    QTRY_VERIFY_WITH_TIMEOUT(!widget->persistenceImage().isNull(), 60000);

    persistence->perSwitchSlot(false);
    QCOMPARE(QColor(render(widget.get()).pixel(110, 205)), QColor(Qt::black));
    persistence->perSwitchSlot(true);
    QCOMPARE(QColor(render(widget.get()).pixel(110, 205)), QColor(255, 0, 255));
}

void TestPlotWidgets::emiPlotMeterLine()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    setAxis(emi->frequency(), 1e6, 1e9, false);
    emi->emiFreq()->setMeterFreq(std::sqrt(1e6 * 1e9)); // halfway on the log axis
    auto widget = makePlot<EMIPlotWidget>();
    const QImage image = render(widget.get());
    QCOMPARE(emi->emiFreq()->meterLineX(), Width / 2.0);
    QVERIFY(verticalLineNear(image, Width / 2.0, 20));

    // Limit lines only when the standard's unit suits the measurement: a
    // standard in dBµV, none in far field.
    // The project's segments need the EMI bandwidths of the instrument.
    EmiDeviceLimits limits;
    EMITestStandard *plain = EMITestStandard::loadShared(exampleProjectPath(), emi->spectrumData());
    QVERIFY(plain);
    emi->emiMeasure()->setStandard(plain);
    emi->setRadiationMeas(RadiationMeasVariant(1));
    render(widget.get());
    QVERIFY(emi->emiMeasure()->emiLimit()->plotRect().isNull());
    emi->setRadiationMeas(RadiationMeasVariant(0));
    render(widget.get());
    QVERIFY(!emi->emiMeasure()->emiLimit()->plotRect().isNull());
}

namespace {

// A pixel of the labels' text: the yellow of the test's palette, or its
// antialiased edge on the black plot.
bool isLabelInk(QRgb pixel)
{
    return qRed(pixel) > 100 && qGreen(pixel) > 100 && qBlue(pixel) < 60;
}

int labelInkIn(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += isLabelInk(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// The example project's 9 kHz to 1 GHz: every decade line is named along the
// bottom, beside its line, and nothing else is written on the plot.
void TestPlotWidgets::emiPlotNamesItsDecades()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    setAxis(emi->frequency(), 9e3, 1e9, false);
    emi->emiFreq()->setMeterFreq(0.0);
    auto widget = makePlot<EMIPlotWidget>();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(230, 230, 0));
    widget->setPalette(palette);
    const QImage image = render(widget.get());

    const int textHeight = widget->fontMetrics().height();
    const int bandTop = Height - textHeight - 8;
    const double w = Width - 1;
    for (double decade : {1e4, 1e5, 1e6, 1e7, 1e8, 1e9}) {
        const double x = std::log10(decade / 9e3) / std::log10(1e9 / 9e3) * w;
        // The last text ends at the plot's right edge, over its line.
        const QRect beside = decade == 1e9 ? QRect(int(x) - 30, bandTop, 30, Height - bandTop)
                                           : QRect(int(x) - 12, bandTop, 24, Height - bandTop);
        QVERIFY2(labelInkIn(image, beside) > 5,
                 qPrintable(QStringLiteral("no text at the %1 Hz line (x %2)").arg(decade).arg(x)));
    }
    QCOMPARE(labelInkIn(image, QRect(0, 0, Width, bandTop)), 0);
}

// A plot repainted for its traces shapes no text: the labels are laid out
// again only for a new axis, and then name the new axis's decades.
void TestPlotWidgets::emiPlotLaysItsLabelsOutOncePerAxis()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    setAxis(emi->frequency(), 9e3, 1e9, false);
    emi->emiFreq()->setMeterFreq(0.0);
    auto widget = makePlot<EMIPlotWidget>();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(230, 230, 0));
    widget->setPalette(palette);
    for (int paint = 0; paint < 5; ++paint)
        render(widget.get());
    QCOMPARE(widget->frequencyLabels().layouts(), 1);

    setAxis(emi->frequency(), 9e3, 1e8, false);
    const QImage image = render(widget.get());
    QCOMPARE(widget->frequencyLabels().layouts(), 2);
    const int bandTop = Height - widget->fontMetrics().height() - 8;
    QVERIFY2(labelInkIn(image, QRect(Width - 31, bandTop, 30, Height - bandTop)) > 5,
             "the new axis's last decade, 100 MHz at the right edge, is not named");
}

void TestPlotWidgets::frequencyLabelsKeepApart_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QStringList>("decades");
    QTest::newRow("9 kHz to 1 GHz, wide")
        << 1000.0 << 9e3 << 1e9 << QStringList{"10k", "100k", "1M", "10M", "100M", "1G"};
    QTest::newRow("9 kHz to 1 GHz, 400 px")
        << 400.0 << 9e3 << 1e9 << QStringList{"10k", "100k", "1M", "10M", "100M", "1G"};
    QTest::newRow("30 MHz to 1 GHz, 300 px") << 300.0 << 30e6 << 1e9 << QStringList{"100M", "1G"};
    QTest::newRow("start at 0 Hz counts from 1 Hz")
        << 600.0 << 0.0 << 1e3 << QStringList{"1Hz", "10Hz", "100Hz", "1k"};
    QTest::newRow("stop not above start") << 400.0 << 1e6 << 1e6 << QStringList{};
}

// The decades always get their text; the 2 and 5 times a decade only where
// they have room; no two texts touch and none leaves the axis.
void TestPlotWidgets::frequencyLabelsKeepApart()
{
    QFETCH(double, width);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(QStringList, decades);
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 9));
    const QVector<LogFrequencyLabel> labels =
        logFrequencyLabels(width, start, stop, DeviceLimits::logGridFrequencies, metrics);
    QStringList texts;
    for (const LogFrequencyLabel &label : labels)
        texts << label.text;
    for (const QString &decade : decades)
        QVERIFY2(texts.contains(decade), qPrintable(texts.join(QLatin1Char(' '))));
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY(labels[i].box.left() >= 0.0 && labels[i].box.right() <= width);
        if (i > 0)
            QVERIFY2(labels[i].box.left() > labels[i - 1].box.right(),
                     qPrintable(labels[i - 1].text + QLatin1Char(' ') + labels[i].text));
    }
    if (decades.isEmpty())
        QVERIFY(labels.isEmpty());
}

QTEST_MAIN(TestPlotWidgets)
#include "tst_plotwidgets.moc"
