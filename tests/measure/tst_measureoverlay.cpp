#include "measure/acprmeasure.h"
#include "support/measurefixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// The bands of the channel measurements over the plot: where they lie on a
// linear and a logarithmic axis, at least a pixel wide, measured when the
// sweep comes and not when they are painted, and never in zero span.
namespace {

const QRect plot(0, 0, 801, 400);

QRectF rounded(const QRectF &r)
{
    const auto two = [](double v) { return std::round(v * 100) / 100; };
    return QRectF(two(r.x()), two(r.y()), two(r.width()), two(r.height()));
}

// Columns of one row that differ from the black ground.
QVector<int> tintedColumns(const QImage &image, int y)
{
    QVector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(0, 0, 0))
            columns << x;
    return columns;
}

} // namespace

class TestMeasureOverlay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void channelBand_data();
    void channelBand();
    void acprBands_data();
    void acprBands();
    void obwBand();
    void paintedBands_data();
    void paintedBands();

private:
    QImage paint(bool channel, bool acpr, bool obw);

    std::unique_ptr<MeasureFixture> f;
};

void TestMeasureOverlay::init()
{
    f = std::make_unique<MeasureFixture>();
    f->feedFlat(-50.0);
}

void TestMeasureOverlay::cleanup()
{
    f.reset();
}

void TestMeasureOverlay::channelBand_data()
{
    QTest::addColumn<bool>("logAxis");
    QTest::addColumn<double>("bandwidth");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRectF>("band");
    // 995 .. 1005 MHz over 801 pixels, 1 MHz about 1 GHz.
    QTest::newRow("1 MHz at 1 GHz") << false << 1e6 << plot << QRectF(360.45, -1, 80.1, 401);
    QTest::newRow("a plot off the corner")
        << false << 1e6 << QRect(50, 20, 801, 300) << QRectF(410.45, 19, 80.1, 301);
    QTest::newRow("narrower than a pixel") << false << 1e3 << plot << QRectF(400.46, -1, 1, 401);
    // 1 MHz .. 1 GHz: 100 MHz about 500.5 MHz by its logarithms.
    QTest::newRow("logarithmic") << true << 100e6 << plot << QRectF(708.54, -1, 23.25, 401);
}

void TestMeasureOverlay::channelBand()
{
    QFETCH(bool, logAxis);
    QFETCH(double, bandwidth);
    QFETCH(QRect, frame);
    QFETCH(QRectF, band);
    if (logAxis) {
        f->mode->frequency()->setStart(1e6);
        f->mode->frequency()->setStop(1e9);
        f->mode->frequency()->setScaleType(SwitchVariant(0));
    }
    f->measure()->setChannelBw(bandwidth);
    QCOMPARE(rounded(f->measure()->channelPowerBand(frame)), band);
}

void TestMeasureOverlay::acprBands_data()
{
    QTest::addColumn<bool>("logAxis");
    QTest::addColumn<QVector<QRectF>>("bands");
    // 975 .. 1025 MHz, offset 5 MHz, 1 MHz wide; offset 3 at 10 MHz, 2 MHz wide.
    QTest::newRow("linear") << false
                            << QVector<QRectF>{
                                   QRectF(312.39, -1, 16.02, 401), QRectF(472.59, -1, 16.02, 401),
                                   QRectF(224.28, -1, 32.04, 401), QRectF(544.68, -1, 32.04, 401)};
    // 1 MHz .. 1 GHz about 500.5 MHz, offset 200 MHz: where the frequencies
    // lie, the upper band thinner than the lower; offset 3 at 10 MHz.
    QTest::newRow("logarithmic") << true
                                 << QVector<QRectF>{
                                        QRectF(661.39, -1, 1, 401), QRectF(759.64, -1, 1, 401),
                                        QRectF(718.16, -1, 1, 401), QRectF(722.81, -1, 1, 401)};
}

void TestMeasureOverlay::acprBands()
{
    QFETCH(bool, logAxis);
    QFETCH(QVector<QRectF>, bands);
    Measure *m = f->measure();
    Frequency *frequency = f->mode->frequency();
    frequency->setSpan(50e6);
    if (logAxis) {
        frequency->setStart(1e6);
        frequency->setStop(1e9);
        frequency->setScaleType(SwitchVariant(0));
    }
    const QVector<AcprMeasure *> offsets = m->acprList();
    offsets.at(0)->setOn(true);
    offsets.at(2)->setOn(true);
    offsets.at(2)->setOffset(10e6, false);
    offsets.at(2)->setBandwidth(2e6, false);
    if (logAxis)
        offsets.at(0)->setOffset(200e6, false);
    QVector<QRectF> drawn;
    for (const QRectF &band : m->acprBands(plot))
        drawn << rounded(band);
    for (int i = 0; i < std::max(drawn.size(), bands.size()); ++i)
        QCOMPARE(drawn.value(i), bands.value(i));
}

// 801 equal points at 99 %: points 4 .. 796 of 801, the instrument's point i
// at i / 800 of the span, i x 801 / 800 pixels into the 801 pixel plot.
void TestMeasureOverlay::obwBand()
{
    Measure *m = f->measure();
    m->obwSwitchSlot(true);
    f->feedFlat(0.0);
    m->percentInputSlot(QStringLiteral("99"), 0);
    m->measObwPercent();
    QCOMPARE(rounded(m->obwBand(plot)), QRectF(4.01, -1, 792.99, 401));
}

QImage TestMeasureOverlay::paint(bool channel, bool acpr, bool obw)
{
    QImage image(plot.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    Measure *m = f->measure();
    if (channel)
        m->paintChannelPower(&painter, plot);
    if (acpr)
        m->paintAcpr(&painter, plot);
    if (obw)
        m->paintObw(&painter, plot);
    return image;
}

void TestMeasureOverlay::paintedBands_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QVector<int>>("edges");
    // The main band 360.45 .. 440.55; ACPR at 975 .. 1025 MHz draws its
    // bands at 312.39 .. 328.41 and 472.59 .. 488.61 and no main band.
    QTest::newRow("channel power") << "channel" << QVector<int>{360, 440};
    QTest::newRow("ACPR without channel power") << "acpr" << QVector<int>{312, 328, 472, 488};
    QTest::newRow("occupied band") << "obw" << QVector<int>{4, 796};
    QTest::newRow("zero span") << "zero span" << QVector<int>{};
    QTest::newRow("blank trace") << "blank" << QVector<int>{};
}

// The first and last tinted column of each band, in the middle of the plot.
void TestMeasureOverlay::paintedBands()
{
    QFETCH(QString, scene);
    QFETCH(QVector<int>, edges);
    Measure *m = f->measure();
    const bool zeroSpan = scene == QLatin1String("zero span");
    const bool acpr = scene == QLatin1String("acpr");
    if (acpr)
        f->mode->frequency()->setSpan(50e6);
    m->channelPowerSwitchSlot(scene == QLatin1String("channel") || zeroSpan ||
                              scene == QLatin1String("blank"));
    m->acprSwitchSlot(acpr || zeroSpan ? 1 : 0);
    m->obwSwitchSlot(scene == QLatin1String("obw") || zeroSpan);
    f->feedFlat(scene == QLatin1String("obw") ? 0.0 : -50.0);
    m->percentInputSlot(QStringLiteral("99"), 0);
    if (scene == QLatin1String("zero span"))
        f->mode->frequency()->setSpan(0.0);
    if (scene == QLatin1String("blank"))
        f->trace()->setState(StateTraceVariant::Blank);
    QSignalSpy channelResults(m, &Measure::showChannelMeasValueSignal);
    QSignalSpy acprResults(m, &Measure::updateTableAcpr);
    QSignalSpy obwResults(m, &Measure::showObwMeasValueSignal);
    const QImage image =
        paint(m->channelPowerState().isOn(), m->acprState().isOn(), m->obwState().isOn());
    // Painting, however often, measured nothing.
    for (int k = 0; k < 3; ++k)
        paint(m->channelPowerState().isOn(), m->acprState().isOn(), m->obwState().isOn());
    QCOMPARE(channelResults.count(), 0);
    QCOMPARE(acprResults.count(), 0);
    QCOMPARE(obwResults.count(), 0);
    const QVector<int> tinted = tintedColumns(image, 200);
    QVector<int> found;
    for (int i = 0; i < tinted.size(); ++i) {
        if (i == 0 || tinted.at(i) != tinted.at(i - 1) + 1)
            found << tinted.at(i);
        if (i == tinted.size() - 1 || tinted.at(i + 1) != tinted.at(i) + 1)
            found << tinted.at(i);
    }
    QCOMPARE(found, edges);
    // The sweep measures each band it draws, once.
    m->measureSweep();
    QCOMPARE(channelResults.count(), scene == QLatin1String("channel") ? 1 : 0);
    QCOMPARE(acprResults.count(), acpr ? 1 : 0);
    QCOMPARE(m->acprState().isOn(), acpr || zeroSpan);
    QCOMPARE(obwResults.count(), scene == QLatin1String("obw") ? 1 : 0);
    if (!edges.isEmpty()) {
        // Outline and fill in the band colour over the full height.
        const QColor fill = image.pixelColor(edges.first() + 3, 200);
        QVERIFY(fill.green() > fill.red() && fill.green() == fill.blue());
        QVERIFY(image.pixelColor(edges.first(), 0) != QColor(Qt::black));
        QCOMPARE(image.pixelColor(edges.first() + 3, 399), fill);
    }
}

QTEST_MAIN(TestMeasureOverlay)
#include "tst_measureoverlay.moc"
