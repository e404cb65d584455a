#include "core/device/devicelimits.h"
#include "measure/sem.h"
#include "model/settings/ampt.h"
#include "support/measurefixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// The emission mask over the plot, read back from its pixels: on a plot
// 580 pixels wide the default 29 MHz put the channel's box at 240 to 340
// and offset 0's boxes at 220 to 240 and 340 to 360; with a 0 dBm
// reference and 10 dB per division a level L lies at y = -2 L.
namespace {

constexpr double SemoverlayMHz = 1e6;
const QRect plot(0, 0, 580, 200);

bool isColour(QRgb pixel, const QColor &colour)
{
    const auto near = [](int value, int wanted) { return wanted > 0 ? value > 60 : value < 50; };
    return near(qRed(pixel), colour.red()) && near(qGreen(pixel), colour.green()) &&
           near(qBlue(pixel), colour.blue());
}

// Pixels of `colour` along the straight run from (x0, y0) to (x1, y1),
// one pixel of slack up and down.
int hits(const QImage &image, double x0, double y0, double x1, double y1, const QColor &colour)
{
    int found = 0;
    for (int x = int(x0); x <= int(x1); ++x) {
        const double t = x1 > x0 ? (x - x0) / (x1 - x0) : 0.0;
        const int y = int(std::lround(y0 + t * (y1 - y0)));
        for (int dy = -1; dy <= 1; ++dy) {
            if (image.valid(x, y + dy) && isColour(image.pixel(x, y + dy), colour)) {
                ++found;
                break;
            }
        }
    }
    return found;
}

} // namespace

class TestSemOverlay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void channelLineOnTheTopEdge();
    void boxesWhereTheSpanPutsThem();
    void limitLinesByMaskType_data();
    void limitLinesByMaskType();
    void threeGppUserEquipmentDrawsBothLines();
    void noUsableOffsetDrawsNothing();

private:
    SEM *sem() const { return f->measure()->sem(); }
    QImage paint() const;

    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestSemOverlay::init()
{
    DeviceLimits::restoreDefaults();
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
    f->mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    f->mode->ampt()->setScaleDiv(DecibelVariant(10.0));
}

void TestSemOverlay::cleanup()
{
    f.reset();
    sandbox.reset();
    DeviceLimits::restoreDefaults();
}

QImage TestSemOverlay::paint() const
{
    QImage image(plot.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    sem()->paintMask(&painter, plot);
    return image;
}

void TestSemOverlay::channelLineOnTheTopEdge()
{
    const QImage image = paint();
    QVERIFY(hits(image, 245, 0, 335, 0, QColor(255, 255, 0)) > 80);
    QCOMPARE(hits(image, 200, 0, 235, 0, QColor(255, 255, 0)), 0);
    QCOMPARE(hits(image, 345, 0, 380, 0, QColor(255, 255, 0)), 0);
}

// The absolute lines of offsets 0 and 1: offset 0 from -15 to -10 dBm
// below the centre (220 to 240) and back above it (340 to 360), offset 1
// from -25 to -20 dBm over 140 to 220 and 360 to 440.
void TestSemOverlay::boxesWhereTheSpanPutsThem()
{
    const QImage image = paint();
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    QVERIFY(hits(image, 222, 30, 238, 20, red) >= 5);
    QVERIFY(hits(image, 342, 20, 358, 30, red) >= 5);
    QVERIFY(hits(image, 145, 50, 215, 40, green) >= 20);
    QVERIFY(hits(image, 365, 40, 435, 50, green) >= 20);
    QCOMPARE(hits(image, 145, 50, 215, 40, red), 0);
}

void TestSemOverlay::limitLinesByMaskType_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("absolute: dashed 5, 3 and 5, 2") << true;
    QTest::newRow("relative: dotted 1, 3") << false;
}

// With a total power of -20 dBm offset 0's relative line runs from -25 to
// -20 dBm, apart from its absolute line (-15 to -10 dBm).
void TestSemOverlay::limitLinesByMaskType()
{
    QFETCH(bool, absolute);
    sem()->setChannelTotalPwr(-20.0);
    sem()->setPassfailMask(absolute);
    const QImage image = paint();
    const QColor red(255, 0, 0);
    const int absoluteLower = hits(image, 222, 30, 238, 20, red);
    const int absoluteUpper = hits(image, 342, 20, 358, 30, red);
    const int relativeLower = hits(image, 222, 50, 238, 40, red);
    const int relativeUpper = hits(image, 342, 40, 358, 50, red);
    QCOMPARE(absoluteLower > 0, absolute);
    QCOMPARE(absoluteUpper > 0, absolute);
    QCOMPARE(relativeLower > 0, !absolute);
    QCOMPARE(relativeUpper > 0, !absolute);
    // Dashes leave gaps: fewer pixels than the run is long.
    QVERIFY(std::max({absoluteLower, absoluteUpper, relativeLower, relativeUpper}) < 17);
}

void TestSemOverlay::threeGppUserEquipmentDrawsBothLines()
{
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->gppTransmissionSwitchSlot(false);
    sem()->setThreeGppState(SwitchVariant(1));
    sem()->setPassfailMask(true);
    sem()->setChannelTotalPwr(-20.0);
    const SemOffsets &o = sem()->offsets();
    int k = 0;
    while (k < SemOffsets::Count && !(o.on.value(k).isOn() && o.startOf(k) < o.stopOf(k)))
        ++k;
    QVERIFY(k < SemOffsets::Count);
    const double h = sem()->measurementSpan() / 2;
    const double left = 290 + o.startOf(k) / h * 290;
    const double width = (o.stopOf(k) - o.startOf(k)) / h * 290;
    const auto y = [](double dbm) { return std::clamp(-2 * dbm, 0.0, 199.0); };
    const double p = sem()->channelTotalPwr().toDouble();
    const QColor pen =
        QColor::fromRgb(QList<QRgb>{0xff0000, 0x00ff00, 0x0000ff, 0xff00ff, 0x00ffff}.at(k));
    const QImage image = paint();
    QVERIFY(hits(image, left + 2, y(o.absStart.value(k).toDouble()), left + width - 2,
                 y(o.absStop.value(k).toDouble()), pen) > 0);
    QVERIFY(hits(image, left + 2, y(p + o.relStart.value(k).toDouble()), left + width - 2,
                 y(p + o.relStop.value(k).toDouble()), pen) > 0);
}

void TestSemOverlay::noUsableOffsetDrawsNothing()
{
    sem()->setOffsetSwitches(false, false, false, false, false);
    const QImage image = paint();
    QImage black(plot.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(image, black);
}

QTEST_MAIN(TestSemOverlay)
#include "tst_semoverlay.moc"
