#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/ampt.h"
#include "model/trace/trace.h"
#include "tracefixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

using Values = QVector<double>;

const QColor traceColour(Qt::yellow);

// A trace on 0 .. 1 GHz with the reference level 0 dBm at the top edge and
// 10 dB a division, drawn in yellow on black.
struct PaintFixture
{
    explicit PaintFixture(int points, double start = 0.0, double stop = 1e9)
        : bundle(start, stop, points), trace(&bundle.data)
    {
        ampt.setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        ampt.setScaleDiv(DecibelVariant(10.0));
        bundle.data.ampt = &ampt;
        trace.setIndex(1);
        trace.setOwnColor(traceColour);
        trace.setState(StateTraceVariant::Refresh);
    }

    QImage paint(const Values &values, const QRect &rect)
    {
        QImage image(rect.right() + 1, rect.bottom() + 1, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        trace.paint(&painter, &values, rect, 0.0);
        return image;
    }

    Ampt ampt;
    TraceBundle bundle;
    Trace trace;
};

int countColour(const QImage &image, const QColor &colour, int fromX = 0, int toX = -1)
{
    if (toX < 0)
        toX = image.width() - 1;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x <= toX; ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return n;
}

Values flat(int n, double dbm)
{
    return Values(n, dbm);
}

// A step from -10 to -90 dBm half-way.
Values step(int n)
{
    Values v(n, -10.0);
    for (int i = n / 2; i < n; ++i)
        v[i] = -90.0;
    return v;
}

double minY(const QVector<QPointF> &points)
{
    double y = 1e9;
    for (const QPointF &p : points)
        y = std::min(y, p.y());
    return y;
}

} // namespace

class TestTracePaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadScpiCatalogue(); }
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
    }

    void nothingIsDrawnForBlankOrEmpty_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<Values>("values");

        QTest::newRow("blank") << true << flat(101, -50);
        QTest::newRow("empty data") << false << Values{};
        QTest::newRow("one point") << false << flat(1, -50);
    }

    void nothingIsDrawnForBlankOrEmpty()
    {
        QFETCH(bool, blank);
        QFETCH(Values, values);
        PaintFixture f(101);
        const QRect rect(0, 0, 201, 101);
        f.paint(flat(101, -50), rect);
        const QVector<QPointF> before = *f.trace.screenPointsRef();
        QVERIFY(!before.isEmpty());
        if (blank)
            f.trace.setState(StateTraceVariant::Blank);
        const QImage image = f.paint(values, rect);
        QCOMPARE(countColour(image, QColor(Qt::black)), image.width() * image.height());
        QCOMPARE(*f.trace.screenPointsRef(), before);
        if (values.size() == 1) {
            QCOMPARE(f.trace.dataPointsRef()->size(), 1);
            QCOMPARE(*f.trace.drawnPointsRef(), *f.trace.dataPointsRef());
        }
    }

    // A write trace in the middle of its sweep shows the sweep position as
    // a red dot and the unfinished sweep as a red mark; a view shows neither,
    // and a measurement source shows them without its curve.
    void sweepMarksAndCurve_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("source");
        QTest::addColumn<bool>("curve");
        QTest::addColumn<bool>("red");

        QTest::newRow("write") << int(StateTraceVariant::Refresh) << false << true << true;
        QTest::newRow("view") << int(StateTraceVariant::View) << false << true << false;
        QTest::newRow("measurement source") << int(StateTraceVariant::Refresh) << true << false
                                            << true;
    }

    void sweepMarksAndCurve()
    {
        QFETCH(int, state);
        QFETCH(bool, source);
        QFETCH(bool, curve);
        QFETCH(bool, red);
        PaintFixture f(101);
        f.trace.dataRefresh(flat(50, -50), 0, false);
        f.trace.setMeasureSource(source);
        if (state == StateTraceVariant::View)
            f.trace.setState(StateTraceVariant::View);
        const QImage image = f.paint(flat(101, -50), QRect(0, 0, 201, 101));
        QCOMPARE(countColour(image, traceColour) > 150, curve);
        QCOMPARE(countColour(image, QColor(Qt::red)) > 0, red);
        if (red) {
            // The dot stands at the last written point, half-way.
            QCOMPARE(f.trace.sweepPointIndex(), (f.trace.screenPointsRef()->size() - 1) * 49 / 100);
            const QPointF dot = f.trace.screenPointsRef()->at(f.trace.sweepPointIndex());
            QCOMPARE(image.pixelColor(dot.toPoint()), QColor(Qt::red));
        }
    }

    // However few the points on however wide a plot, they are joined by
    // straight segments: nothing drawn, and nothing a marker searches or
    // reads, lies above the highest point, and every sweep point is among
    // the points a marker searches. A curve smoothed through a step or a
    // one-point peak rings above it.
    void fewPointsInventNoPeak_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("onePointPeak"); // else the step

        QTest::newRow("step, 401 points on 1001 pixels") << 1001 << 401 << false;
        QTest::newRow("step, 101 points on 1081 pixels") << 1081 << 101 << false;
        QTest::newRow("step, 501 points on 1001 pixels") << 1001 << 501 << false;
        QTest::newRow("step, 801 points on 1001 pixels") << 1001 << 801 << false;
        QTest::newRow("peak, 101 points on 1081 pixels") << 1081 << 101 << true;
        QTest::newRow("peak, 401 points on 1001 pixels") << 1001 << 401 << true;
    }

    void fewPointsInventNoPeak()
    {
        QFETCH(int, width);
        QFETCH(int, points);
        QFETCH(bool, onePointPeak);
        PaintFixture f(points);
        f.trace.setState(StateTraceVariant::View);
        Values v = step(points);
        if (onePointPeak) {
            // -20 dBm between two neighbours 10 and 25 dB down on -90 dBm.
            v = flat(points, -90);
            v[points / 2] = -30;
            v[points / 2 + 1] = -20;
            v[points / 2 + 2] = -45;
        }
        const QImage image = f.paint(v, QRect(0, 0, width, 101));
        const QVector<QPointF> &screen = *f.trace.screenPointsRef();
        QVERIFY(screen.size() >= width - 2);
        // 0 dBm at the top, one row a dB.
        const double top = onePointPeak ? 20.0 : 10.0;
        QVERIFY2(minY(screen) >= top - 1e-6, qPrintable(QString::number(minY(screen))));
        int highestDrawn = 101;
        for (int y = 0; y < 101 && highestDrawn == 101; ++y) {
            for (int x = 0; x < width; ++x) {
                if (image.pixelColor(x, y) == traceColour) {
                    highestDrawn = y;
                    break;
                }
            }
        }
        QCOMPARE(highestDrawn, int(top));
        // Each sweep point stands among the screen points as it is.
        const double xs = double(width - 1) / (points - 1);
        for (int i = 0; i < points; ++i) {
            const QPointF point(i * xs, -v[i]);
            QVERIFY2(screen.contains(point), qPrintable(QString("point %1").arg(i)));
        }
    }

    // Ten points a column are drawn as the columns they cover: every column
    // holds the curve, the level of the points included.
    void denseTraceCoversEveryColumn()
    {
        PaintFixture f(2001);
        Values v = flat(2001, -50);
        v[1000] = -20;
        const QImage image = f.paint(v, QRect(0, 0, 201, 101));
        // Columns 0 and 1 hold the red sweep dot.
        for (int x = 2; x < 201; ++x)
            QVERIFY2(image.pixelColor(x, 50) == traceColour, qPrintable(QString::number(x)));
        QCOMPARE(image.pixelColor(100, 20), traceColour);
        QCOMPARE(image.pixelColor(100, 35), traceColour);
        QCOMPARE(image.pixelColor(101, 35), QColor(Qt::black));
    }

    // A peak one sweep point wide shows its full height in full colour,
    // whether many points share a column (10,001 points on 300 columns) or
    // a sweep is spread over more columns than it has points.
    void onePointPeakKeepsItsTop_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("peakIndex");
        QTest::newRow("10,001 points, peak inside a column") << 10001 << 301 << 5003;
        QTest::newRow("10,001 points, peak on a column edge") << 10001 << 301 << 5000;
        QTest::newRow("10,001 points, peak next to the right edge") << 10001 << 301 << 9990;
        QTest::newRow("10,001 points on 700 columns") << 10001 << 701 << 2718;
        QTest::newRow("1,001 points on 1,500 columns") << 1001 << 1501 << 500;
        QTest::newRow("1,001 points on 1,500 columns, odd place") << 1001 << 1501 << 333;
    }
    void onePointPeakKeepsItsTop()
    {
        QFETCH(int, points);
        QFETCH(int, columns);
        QFETCH(int, peakIndex);
        PaintFixture f(points);
        // 0 dBm at the top, 10 dB a division on 101 rows: one row a dB.
        Values v = flat(points, -50);
        v[peakIndex] = -20;
        const QImage image = f.paint(v, QRect(0, 0, columns, 101));
        // The peak's column on the plot, the width (columns - 1) spread
        // evenly over the points' span.
        const double at = double(peakIndex) * (columns - 1) / (points - 1);
        int highest = 101;
        for (int x = int(at) - 1; x <= int(at) + 1; ++x) {
            for (int y = 0; y < 101; ++y) {
                if (image.pixelColor(x, y) == traceColour) {
                    highest = std::min(highest, y);
                    break;
                }
            }
        }
        QCOMPARE(highest, 20);
        // Away from the peak the floor lies at -50 dBm.
        const int away = int(at) > columns / 2 ? 10 : columns - 10;
        QCOMPARE(image.pixelColor(away, 50), traceColour);
        QCOMPARE(image.pixelColor(away, 45), QColor(Qt::black));
    }

    // A sweep with fewer points than the plot has columns is spread to one
    // point a column and drawn as the columns' runs of pixels too: every
    // pixel of the curve is the trace's colour or the ground, none a blend.
    void spreadSweepDrawnInWholePixels()
    {
        constexpr int points = 1001;
        PaintFixture f(points);
        // A held trace: no red sweep dot on the curve.
        f.trace.setState(StateTraceVariant::View);
        Values v(points);
        for (int i = 0; i < points; ++i)
            v[i] = -60.0 + 8.0 * std::sin(i * 1.7) + (i % 97 == 0 ? 30.0 : 0.0);
        // Antialiased, as the overlay paints.
        QImage image(1501, 101, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            f.trace.paint(&painter, &v, QRect(0, 0, 1501, 101), 0.0);
        }
        int blended = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                blended += c != traceColour && c != QColor(Qt::black) ? 1 : 0;
            }
        }
        QCOMPARE(blended, 0);
        QVERIFY(countColour(image, traceColour) > 1500);
    }

    void levelsOutsideTheScaleLieOnTheEdges()
    {
        PaintFixture f(201);
        Values v = flat(201, -50);
        v[50] = 20.0;   // above the reference level
        v[150] = -150; // below the bottom of the scale
        const QImage image = f.paint(v, QRect(0, 0, 201, 101));
        QCOMPARE(f.trace.drawnPointsRef()->at(50).y(), 0.0);
        QCOMPARE(f.trace.drawnPointsRef()->at(150).y(), 100.0);
        QCOMPARE(image.pixelColor(50, 0), traceColour);
        QCOMPARE(image.pixelColor(150, 100), traceColour);
    }

    void paintWindowDrawsItsPartOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastColumn");

        QTest::newRow("spectrum analysis") << int(SysModeVariant::Spectrum) << 100 << 200;
        QTest::newRow("other modes ignore it") << int(SysModeVariant::EMI) << 0 << 1000;
    }

    void paintWindowDrawsItsPartOnly()
    {
        QFETCH(int, mode);
        QFETCH(int, firstColumn);
        QFETCH(int, lastColumn);
        Setting::setCurrentMode(SysModeVariant(unsigned(mode)));
        PaintFixture f(1001);
        f.trace.setMeasureSource(false);
        f.trace.setPaintOption(true);
        f.trace.setPaintLow(100e6);
        f.trace.setPaintHigh(200e6);
        const QImage image = f.paint(flat(1001, -50), QRect(0, 0, 1001, 101));
        if (firstColumn >= 2)
            QCOMPARE(countColour(image, traceColour, 0, firstColumn - 2), 0);
        QCOMPARE(countColour(image, traceColour, lastColumn + 2, 1000), 0);
        QVERIFY(countColour(image, traceColour, firstColumn + 1, lastColumn - 1) >=
                lastColumn - firstColumn - 2);
    }

    // The index of the last written point may lie outside data that shrank,
    // or be -1 after an empty end block: the sweep position stays on the
    // points that exist.
    void logarithmicAxisPaintsOnlyWhatExists_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("painted");

        QTest::newRow("view shrank to fewer points") << 601 << 101;
        QTest::newRow("empty end block") << 0 << 101;
    }

    void logarithmicAxisPaintsOnlyWhatExists()
    {
        QFETCH(int, written);
        QFETCH(int, painted);
        PaintFixture f(601, 1e6, 1e9);
        f.bundle.frequency.setScaleType(SwitchVariant(0));
        f.trace.dataRefresh(flat(written, -50), 0, true);
        QCOMPARE(f.trace.lastWrittenIndex(), written - 1);
        f.trace.setState(StateTraceVariant::View);
        const QImage image = f.paint(flat(painted, -50), QRect(0, 0, 801, 101));
        const int n = f.trace.screenPointsRef()->size();
        QVERIFY(n > 0);
        QVERIFY(f.trace.sweepPointIndex() >= 0 && f.trace.sweepPointIndex() < n);
        QVERIFY(countColour(image, traceColour) > 700);
    }

    // Positions agree with the last search only once a paint finds the plot
    // rectangle it saw before.
    void firstPaintAfterAResizeClearsTheSearchFlags()
    {
        PaintFixture a(101);
        PaintFixture b(101);
        a.trace.dataRefresh(flat(101, -50), 0, true);
        b.trace.dataRefresh(flat(101, -50), 0, true);
        const QRect first(0, 0, 301, 121);
        const QRect second(0, 0, 401, 121);
        a.paint(flat(101, -50), first);
        b.paint(flat(101, -50), first);
        QVERIFY(b.trace.searchPending());
        QVERIFY(b.trace.searchSweepDone());
        a.paint(flat(101, -50), second);
        QVERIFY(!a.trace.searchPending());
        QVERIFY(!a.trace.searchSweepDone());
        QCOMPARE(a.trace.lastPaintRect(), second);
        b.paint(flat(101, -50), second);
        QVERIFY(b.trace.searchPending());
        a.paint(flat(101, -50), second);
        QVERIFY(a.trace.searchPending());
        QVERIFY(a.trace.searchSweepDone());
    }
};

QTEST_MAIN(TestTracePaint)
#include "tst_tracepaint.moc"
