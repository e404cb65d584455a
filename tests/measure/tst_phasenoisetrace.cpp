#include "measure/phasenoisetrace.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "support/measurefixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(PhaseNoisePoint)

// The phase-noise curve: decades kept by offset, and its paint on the
// five-column decade axis, judged by the pixels it leaves.
namespace {

constexpr int PlotWidth = 1000; // five columns of 200 pixels
constexpr int PlotHeight = 100; // 10 dB per division: one pixel per dB
constexpr int PlotTop = 10;
const QColor Background(Qt::black);

// count values rising evenly from `from` to `to` Hz, all at `level`.
QVector<PhaseNoisePoint> flat(int count, double from, double to, double level)
{
    QVector<PhaseNoisePoint> values;
    for (int i = 0; i < count; ++i)
        values.append({count > 1 ? from + i * (to - from) / (count - 1) : from, level});
    return values;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool isBackground(QRgb pixel)
{
    return pixel == Background.rgb();
}

} // namespace

class TestPhaseNoiseTrace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decadeKeepsEachValueWithItsOffset_data();
    void decadeKeepsEachValueWithItsOffset();
    void decadeOutOfRangeIsEmpty();
    void runningMaximumIsTakenOnce();
    void presetBlanksWithTheCurveColour();

    void blankTraceDrawsNothing();
    void fewValuesAreDrawnAsSmoothCurve_data();
    void fewValuesAreDrawnAsSmoothCurve();
    void valuesBeyondThePlotAreDrawnOnItsEdges();
    void singleValueIsALevelLineAcrossItsColumn();
    void valuesStandAtTheirOffsets();
    void markShowsWhileTheCycleFills();

private:
    QImage paint();
    // Rows of the plot (0 = its top) with a pixel drawn in columns [x0, x1).
    QVector<int> paintedRows(const QImage &image, int x0, int x1) const;

    std::unique_ptr<MeasureFixture> fixture;
    std::unique_ptr<PhaseNoiseTrace> trace;
};

void TestPhaseNoiseTrace::init()
{
    fixture = std::make_unique<MeasureFixture>();
    Ampt *ampt = fixture->mode->ampt();
    ampt->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    ampt->setScaleDiv(DecibelVariant(10.0));
    trace = std::make_unique<PhaseNoiseTrace>(fixture->measure()->modeData());
    trace->setIndex(1);
    trace->setColorIndex(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->setCycleStart(1);
}

void TestPhaseNoiseTrace::cleanup()
{
    trace.reset();
    fixture.reset();
}

QImage TestPhaseNoiseTrace::paint()
{
    QImage image(PlotWidth, PlotTop + PlotHeight + 20, QImage::Format_RGB32);
    image.fill(Background);
    QPainter painter(&image);
    trace->paint(&painter, nullptr, QRect(0, PlotTop, PlotWidth, PlotHeight), 0.0);
    return image;
}

QVector<int> TestPhaseNoiseTrace::paintedRows(const QImage &image, int x0, int x1) const
{
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!isBackground(image.pixel(x, y)) && !isRed(image.pixel(x, y))) {
                rows.append(y - PlotTop);
                break;
            }
        }
    }
    return rows;
}

void TestPhaseNoiseTrace::decadeKeepsEachValueWithItsOffset_data()
{
    QTest::addColumn<QVector<PhaseNoisePoint>>("stored");
    QTest::addColumn<QVector<PhaseNoisePoint>>("incoming");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<double>("levelAt1100");
    QTest::addColumn<double>("levelAt5000");

    // A finer segment over the start of a decade swept coarsely before
    // (every 90 Hz): only 1000 to 1250 Hz changes, the other 98 values stay.
    QTest::newRow("finer part over the start")
        << flat(101, 1000, 10000, -100.0) << flat(30, 1000, 1250, -80.0) << 30 + 98 << -80.0
        << -100.0;
    // The same offsets again: each value replaced, no more values.
    QTest::newRow("same offsets") << flat(100, 1000, 10000, -100.0) << flat(100, 1000, 10000, -90.0)
                                  << 100 << -90.0 << -90.0;
    // A coarse sweep over a finer part replaces all it covers.
    QTest::newRow("coarse over fine")
        << flat(30, 1000, 1250, -80.0) << flat(11, 1000, 10000, -100.0) << 11 << -100.0 << -100.0;
    QTest::newRow("into an empty decade")
        << QVector<PhaseNoisePoint>() << flat(30, 1000, 10000, -95.0) << 30 << -95.0 << -95.0;
}

void TestPhaseNoiseTrace::decadeKeepsEachValueWithItsOffset()
{
    QFETCH(QVector<PhaseNoisePoint>, stored);
    QFETCH(QVector<PhaseNoisePoint>, incoming);
    QFETCH(int, expectedCount);
    QFETCH(double, levelAt1100);
    QFETCH(double, levelAt5000);

    trace->setDecade(stored, 2);
    trace->setDecade(incoming, 2);
    const QVector<PhaseNoisePoint> decade = trace->decade(2);
    QCOMPARE(decade.size(), expectedCount);
    for (int i = 1; i < decade.size(); ++i)
        QVERIFY2(decade.at(i).offset > decade.at(i - 1).offset, qPrintable(QString::number(i)));
    const auto levelNear = [&](double offset) {
        return std::min_element(decade.cbegin(), decade.cend(),
                                [offset](const PhaseNoisePoint &a, const PhaseNoisePoint &b) {
                                    return std::abs(a.offset - offset) <
                                           std::abs(b.offset - offset);
                                })
            ->level;
    };
    QCOMPARE(levelNear(1100), levelAt1100);
    QCOMPARE(levelNear(5000), levelAt5000);
    QVERIFY(trace->decade(1).isEmpty());
    QVERIFY(trace->decade(3).isEmpty());
}

void TestPhaseNoiseTrace::decadeOutOfRangeIsEmpty()
{
    for (int d = 0; d < PhaseNoiseTrace::DecadeCount; ++d)
        trace->setDecade(flat(10, PhaseNoiseTrace::DecadeOffsets[d],
                              PhaseNoiseTrace::DecadeOffsets[d + 1], -100.0 - d),
                         d);
    trace->setDecade(flat(10, 1e6, 1e7, -50.0), 5);
    trace->setDecade(flat(10, 1, 10, -50.0), -1);
    trace->setDecade({}, 0);
    QVERIFY(trace->decade(5).isEmpty());
    QVERIFY(trace->decade(-1).isEmpty());
    QCOMPARE(trace->decade(0).size(), 10);
    QCOMPARE(trace->decadeCount(), 5);
    QCOMPARE(trace->takeMaxLevel(), -100.0);
    QCOMPARE(trace->minLevel(), -104.0);
    trace->clearDecades();
    for (int d = 0; d < PhaseNoiseTrace::DecadeCount; ++d)
        QVERIFY(trace->decade(d).isEmpty());
}

void TestPhaseNoiseTrace::runningMaximumIsTakenOnce()
{
    trace->setDecade(flat(5, 10, 100, -70.0), 0);
    trace->setDecade(flat(5, 100, 1000, -90.0), 1);
    QCOMPARE(trace->takeMaxLevel(), -70.0);
    QCOMPARE(trace->takeMaxLevel(), -200.0);
    // A store raises the maximum from the whole stored decade again.
    trace->setDecade(flat(2, 100, 120, -95.0), 1);
    QCOMPARE(trace->takeMaxLevel(), -90.0);
}

void TestPhaseNoiseTrace::presetBlanksWithTheCurveColour()
{
    PhaseNoiseTrace second(fixture->measure()->modeData());
    second.setIndex(2);
    second.setState(StateTraceVariant::Average);
    second.setAvgSize(10);
    second.preset();
    QCOMPARE(second.state().type(), int(StateTraceVariant::Blank));
    QCOMPARE(second.colorIndex(), 2);
    QCOMPARE(second.avgSize(), qint16(100));
    QCOMPARE(second.detector().toInt(), int(DetectVariant::PositivePeak));
    trace->preset();
    QCOMPARE(trace->colorIndex(), 0);
}

void TestPhaseNoiseTrace::blankTraceDrawsNothing()
{
    trace->setDecade(flat(20, 10, 100, -50.0), 0);
    trace->setCycleStart(0);
    trace->setState(StateTraceVariant::Blank);
    const QImage image = paint();
    QImage empty(image.size(), image.format());
    empty.fill(Background);
    QCOMPARE(image, empty);
}

void TestPhaseNoiseTrace::fewValuesAreDrawnAsSmoothCurve_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("20 values in 200 pixels") << 20 << true;
    QTest::newRow("150 values in 200 pixels") << 150 << false;
}

// A step from -20 to -80 dBc/Hz in the middle of the decade: a smooth
// curve through the values swings beyond both levels beside the step,
// straight lines between them never do.
void TestPhaseNoiseTrace::fewValuesAreDrawnAsSmoothCurve()
{
    QFETCH(int, count);
    QFETCH(bool, smooth);
    QVector<PhaseNoisePoint> step = flat(count, 100, 1000, -20.0);
    for (int i = count / 2; i < count; ++i)
        step[i].level = -80.0;
    trace->setDecade(step, 1);
    const QVector<int> rows = paintedRows(paint(), 200 + 2, 400 - 2);
    QVERIFY(!rows.isEmpty());
    // Antialiasing may touch the row next to a level.
    const bool beyond = rows.first() < 20 - 1 || rows.last() > 80 + 1;
    QVERIFY2(beyond == smooth,
             qPrintable(QStringLiteral("rows %1 to %2").arg(rows.first()).arg(rows.last())));
    // Nothing outside the decade's column.
    QVERIFY(paintedRows(paint(), 0, 199).isEmpty());
    QVERIFY(paintedRows(paint(), 402, PlotWidth).isEmpty());
}

void TestPhaseNoiseTrace::valuesBeyondThePlotAreDrawnOnItsEdges()
{
    // Above the reference level and far below the plot's bottom.
    QVector<PhaseNoisePoint> values = flat(150, 1000, 10000, 20.0);
    for (int i = 75; i < values.size(); ++i)
        values[i].level = -500.0;
    trace->setDecade(values, 2);
    const QVector<int> rows = paintedRows(paint(), 400, 600);
    QVERIFY(!rows.isEmpty());
    // An antialiased line on an edge row spills half a pixel beyond it.
    QVERIFY2(rows.first() >= -1 && rows.last() <= PlotHeight,
             qPrintable(QStringLiteral("%1 to %2").arg(rows.first()).arg(rows.last())));
    QVERIFY(rows.contains(0) && rows.contains(PlotHeight - 1));
}

void TestPhaseNoiseTrace::singleValueIsALevelLineAcrossItsColumn()
{
    trace->setDecade({{1e4, -30.0}}, 3);
    const QImage image = paint();
    for (int x : {602, 700, 798}) {
        QVERIFY2(!isBackground(image.pixel(x, PlotTop + 30)), qPrintable(QString::number(x)));
        QVERIFY(isBackground(image.pixel(x, PlotTop + 50)));
    }
}

// Linear placement: a finely swept start of decade 3 (10 to 12.5 kHz)
// stays in the first 2.8 % of its column and the coarse rest fills the
// remainder, instead of the fine values being spread over the column.
void TestPhaseNoiseTrace::valuesStandAtTheirOffsets()
{
    fixture->mode->frequency()->setScaleType(ScaleTypeVariant(1));
    trace->setDecade(flat(73, 10e3, 100e3, -60.0), 3);
    trace->setDecade(flat(161, 10e3, 12.5e3, -20.0), 3);
    const QImage image = paint();
    const QVector<int> fine = paintedRows(image, 601, 604);
    const QVector<int> coarse = paintedRows(image, 620, 795);
    QVERIFY(fine.contains(20));
    QVERIFY2(
        !coarse.isEmpty() && coarse.first() >= 59 && coarse.last() <= 61,
        qPrintable(
            QStringLiteral("%1 to %2").arg(coarse.value(0)).arg(coarse.value(coarse.size() - 1))));
}

void TestPhaseNoiseTrace::markShowsWhileTheCycleFills()
{
    trace->setDecade(flat(20, 10, 100, -50.0), 0);
    const auto redNearMark = [](const QImage &image) {
        // The mark stands at (right - left - 19, top + 20), on its baseline.
        for (int y = PlotTop + 5; y <= PlotTop + 22; ++y)
            for (int x = PlotWidth - 1 - 19; x < PlotWidth; ++x)
                if (isRed(image.pixel(x, y)))
                    return true;
        return false;
    };
    trace->setCycleStart(0);
    QVERIFY(redNearMark(paint()));
    trace->setCycleStart(1);
    QVERIFY(!redNearMark(paint()));
}

QTEST_MAIN(TestPhaseNoiseTrace)
#include "tst_phasenoisetrace.moc"
