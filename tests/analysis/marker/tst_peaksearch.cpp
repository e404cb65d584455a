#include "analysis/marker/marker.h"
#include "analysis/marker/peaksearch.h"
#include "analysis/modebundle.h"
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <random>

namespace {

using Levels = QVector<double>;
using Indices = QVector<int>;

// One plot point every 10 pixels with the given y (a larger y a lower level).
QVector<QPointF> pointsOf(const Levels &ys)
{
    QVector<QPointF> points;
    for (int i = 0; i < ys.size(); ++i)
        points.append(QPointF(10 * i, ys[i]));
    return points;
}

// A 101 x 101 plot of 10 MHz .. 30 MHz with 10 dB a division: 10.1 pixels a
// division, so an excursion of 10 dB is 10.1 pixels. The start lies far above
// max(2.2 RBW, 9 kHz): every search starts at the first point.
const QRect peaksearchPlot(0, 0, 101, 101);

struct ListFixture
{
    explicit ListFixture(const Levels &ys) : points(pointsOf(ys)), marker(&bundle.data)
    {
        bundle.setAxis(10e6, 30e6);
        bundle.bandwidth.setRbw(1e6);
        marker.setIndex(1);
        marker.setPlotRect(peaksearchPlot);
        marker.setTraceData(&points);
    }

    ModeBundle bundle;
    QVector<QPointF> points;
    Marker marker;
};

QVector<double> xsOf(const QList<MarkerPoint> &list)
{
    QVector<double> xs;
    for (const MarkerPoint &p : list)
        xs.append(p.x());
    return xs;
}

// Fifteen single-point peaks on a floor at y 90, each 2 pixels lower than the
// one before it: the highest is the leftmost.
Levels fifteenPeaks()
{
    Levels ys;
    for (int i = 0; i < 15; ++i)
        ys << 90 << 20 + 2 * i;
    ys << 90;
    return ys;
}

void paintOnce(Marker &marker)
{
    QImage image(peaksearchPlot.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    marker.paint(&painter, 0.0);
}


// The default scene of the simulated instrument at full span: 801 points
// over 0 .. 3.2 GHz (4 MHz apart), RBW 3 MHz, tones of -20 dBm at 100 MHz,
// -35 dBm at 1 GHz and -50 dBm at 2.45 GHz through a Gaussian RBW filter
// (3 dB down at RBW/2), a noise floor of -85 dBm, levels in two decimals as
// the instrument sends them. A peak detector sees a tone at its bin's edge
// nearest to it: 2.45 GHz lies midway between points 612 and 613 and fills
// both with the same level.
struct SceneFixture
{
    static constexpr int count = 801;
    static constexpr double span = 3.2e9;
    static constexpr double rbw = 3e6;
    const QRect plot{0, 0, count, 401};

    SceneFixture() : marker(&bundle.data)
    {
        bundle.setAxis(0.0, span);
        bundle.bandwidth.setRbw(rbw);
        std::mt19937 random(7);
        std::exponential_distribution<double> noise(1.0);
        const double bin = span / (count - 1);
        const double tones[3][2] = {{100e6, -20.0}, {1e9, -35.0}, {2.45e9, -50.0}};
        for (int i = 0; i < count; ++i) {
            const double f = i * bin;
            double mw = std::pow(10.0, -85.0 / 10.0) * noise(random);
            for (const auto &tone : tones) {
                const double offset = std::max(0.0, std::fabs(tone[0] - f) - bin / 2);
                const double x = offset / rbw;
                mw += std::pow(10.0, (tone[1] - 12.04 * x * x) / 10.0);
            }
            const double level = std::round(1000.0 * std::log10(mw)) / 100.0;
            // 0 dBm at the top, 100 dB over the plot's height.
            points.append(QPointF(i, -level * (plot.height() - 1) / 100.0));
        }
        marker.setIndex(1);
        marker.setPlotRect(plot);
        marker.setTraceData(&points);
    }

    ModeBundle bundle;
    QVector<QPointF> points;
    Marker marker;
};

} // namespace

class TestPeakSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadScpiCatalogue(); }
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        qRegisterMetaType<Content>();
    }

    void listTakesPeaksThatStandOut_data()
    {
        QTest::addColumn<Levels>("ys");
        QTest::addColumn<int>("first");
        QTest::addColumn<double>("excursion");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<Indices>("expected");

        QTest::newRow("flat") << Levels{50, 50, 50, 50, 50} << 0 << 10.0 << true << Indices{};
        QTest::newRow("single-point peak")
            << Levels{50, 50, 50, 30, 50, 50, 50} << 0 << 10.0 << true << Indices{3};
        QTest::newRow("plateau top is one peak at its first point")
            << Levels{50, 50, 30, 30, 50, 50} << 0 << 10.0 << true << Indices{2};
        QTest::newRow("plateau dip in minimum mode")
            << Levels{50, 50, 70, 70, 70, 50} << 0 << 10.0 << false << Indices{2};
        QTest::newRow("a step down is no peak")
            << Levels{50, 30, 30, 50, 50, 50, 70, 70} << 0 << 10.0 << true << Indices{1};
        QTest::newRow("rise of exactly the excursion")
            << Levels{50, 50, 40, 50, 50} << 0 << 10.0 << true << Indices{};
        QTest::newRow("rise a fraction above it")
            << Levels{50, 50, 39.9, 50, 50} << 0 << 10.0 << true << Indices{2};
        QTest::newRow("falls from the first point")
            << Levels{20, 50, 45, 50} << 0 << 10.0 << true << Indices{0};
        QTest::newRow("rises to the last point")
            << Levels{50, 45, 50, 20} << 0 << 10.0 << true << Indices{3};
        QTest::newRow("peak next to the start counts one side")
            << Levels{45, 30, 60, 55, 60} << 0 << 10.0 << true << Indices{1};
        QTest::newRow("peak next to the end counts one side")
            << Levels{60, 55, 60, 30, 45} << 0 << 10.0 << true << Indices{3};
        QTest::newRow("two peaks, left one lower")
            << Levels{80, 40, 80, 20, 80} << 0 << 10.0 << true << Indices{1, 3};
        QTest::newRow("dips in minimum mode")
            << Levels{50, 50, 70, 50, 50} << 0 << 10.0 << false << Indices{2};
        QTest::newRow("minimum mode end rules")
            << Levels{80, 50, 55, 50, 80} << 0 << 10.0 << false << Indices{0, 4};
        QTest::newRow("peak before the start index is skipped")
            << Levels{50, 20, 50, 50, 50, 50} << 2 << 10.0 << true << Indices{};
    }

    void listTakesPeaksThatStandOut()
    {
        QFETCH(Levels, ys);
        QFETCH(int, first);
        QFETCH(double, excursion);
        QFETCH(bool, maximum);
        QFETCH(Indices, expected);
        QCOMPARE(PeakSearch::listIndices(pointsOf(ys), first, excursion, maximum), expected);
    }

    void startIndexSkipsTheLowEnd_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("rbw");
        QTest::addColumn<int>("expected");

        // 0 .. 800 kHz over 101 points 8 kHz apart: 9 kHz lies at x 1.125,
        // 2.2 kHz would at 0.275, 220 kHz at 27.5.
        QTest::newRow("RBW 1 kHz: 9 kHz, not 2.2 kHz") << 0.0 << 1e3 << 2;
        QTest::newRow("RBW 100 kHz: 220 kHz") << 0.0 << 100e3 << 28;
        QTest::newRow("start above the threshold") << 1e6 << 100e3 << 0;
    }

    void startIndexSkipsTheLowEnd()
    {
        QFETCH(double, start);
        QFETCH(double, rbw);
        QFETCH(int, expected);
        ListFixture f(Levels(101, 50.0));
        for (int i = 0; i < f.points.size(); ++i)
            f.points[i].setX(i);
        f.bundle.setAxis(start, start + 0.8e6);
        f.bundle.bandwidth.setRbw(rbw);
        QCOMPARE(f.marker.peakStartIndex(), expected);
    }

    // The highest and lowest point and peak-to-peak; equal ones go left.
    void extremesTakeTheLeftmostOfEqualPoints()
    {
        ListFixture f({60, 30, 70, 30, 90, 50, 90});
        QVERIFY(f.marker.searchPeak());
        QCOMPARE(f.marker.point()->pos(), QPointF(10, 30));
        QVERIFY(f.marker.searchMinimum());
        QCOMPARE(f.marker.point()->pos(), QPointF(40, 90));
        f.marker.setPeakSearchMode(MinMaxVariant(0));
        QVERIFY(f.marker.searchPeak());
        QCOMPARE(f.marker.point()->pos(), QPointF(40, 90));
        QVERIFY(f.marker.searchPeakPeak());
        QCOMPARE(f.marker.state(), int(Marker::DELTa));
        QCOMPARE(f.marker.point()->pos(), QPointF(10, 30));
        QCOMPARE(f.marker.referencePoint()->pos(), QPointF(40, 90));
    }

    void searchesWithoutPointsLeaveTheMarker()
    {
        ListFixture f({50});
        f.points.clear();
        QVERIFY(!f.marker.searchPeak());
        QVERIFY(!f.marker.searchPeakList());
        QVERIFY(!f.marker.searchPeakNext());
        QVERIFY(f.marker.searchList().isEmpty());
    }

    void displayListIsSortedAndCut_data()
    {
        QTest::addColumn<bool>("byFrequency");
        QTest::addColumn<QVector<double>>("expectedXs");

        // Peaks stand at x 10, 30, 50, ...; the leftmost is the highest, so
        // the ten highest are the ten leftmost, highest first either way
        // here; minimum-mode order is checked below.
        QVector<double> leftmost;
        for (int i = 0; i < 10; ++i)
            leftmost << 10 + 20 * i;
        QTest::newRow("by amplitude") << false << leftmost;
        QTest::newRow("by frequency") << true << leftmost;
    }

    void displayListIsSortedAndCut()
    {
        QFETCH(bool, byFrequency);
        QFETCH(QVector<double>, expectedXs);
        ListFixture f(fifteenPeaks());
        f.marker.setState(Marker::PeakList);
        f.marker.setPeakSortOrder(PeakSortVariant(byFrequency ? 1 : 0));
        f.marker.setPeakListSize(10);
        paintOnce(f.marker);
        QCOMPARE(f.marker.searchList().size(), 15);
        QCOMPARE(xsOf(f.marker.peakList()), expectedXs);
    }

    // Sorting by amplitude takes the highest, wherever they stand.
    void amplitudeOrderPutsTheHighestFirst()
    {
        Levels ys = fifteenPeaks();
        ys[2 * 14 + 1] = 5; // the rightmost peak becomes the highest
        ListFixture f(ys);
        f.marker.setState(Marker::PeakList);
        f.marker.setPeakListSize(3);
        paintOnce(f.marker);
        QCOMPARE(xsOf(f.marker.peakList()), (QVector<double>{290, 10, 30}));
        QCOMPARE(f.marker.topPeaks(0).size(), 1);
        QCOMPARE(f.marker.topPeaks(-3).first().x(), 290.0);
        QCOMPARE(f.marker.topPeaks(2).size(), 2);
        QCOMPARE(f.marker.topPeaks(50).size(), 3);
    }

    void topPeaksOfAnEmptyListIsEmpty()
    {
        ListFixture f(Levels(20, 50.0));
        QVERIFY(f.marker.topPeaks(0).isEmpty());
    }

    void neighbouringPeaks_data()
    {
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<double>("startX");
        QTest::addColumn<QString>("search");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<bool>("expectedResult");

        // Peaks at x 10 (y 40), 30 (y 20) and 50 (y 30).
        QTest::newRow("left of the middle peak") << true << 30.0 << "left" << 10.0 << true;
        QTest::newRow("left of every peak stays") << true << 5.0 << "left" << 5.0 << true;
        QTest::newRow("right of the first peak") << true << 10.0 << "right" << 30.0 << true;
        QTest::newRow("right of every peak stays") << true << 60.0 << "right" << 60.0 << true;
        QTest::newRow("next below the highest") << true << 30.0 << "next" << 50.0 << true;
        QTest::newRow("next below the lowest stays") << true << 10.0 << "next" << 10.0 << true;
        QTest::newRow("off every peak goes to the lowest") << true << 0.0 << "next" << 10.0 << true;
    }

    void neighbouringPeaks()
    {
        QFETCH(bool, maximum);
        QFETCH(double, startX);
        QFETCH(QString, search);
        QFETCH(double, expectedX);
        QFETCH(bool, expectedResult);
        ListFixture f({80, 40, 80, 20, 80, 30, 80});
        f.marker.setState(Marker::NORMal);
        f.marker.setPeakSearchMode(MinMaxVariant(maximum ? 1 : 0));
        f.marker.point()->setPos(QPointF(startX, 80));
        f.marker.point()->calcFrequency(peaksearchPlot);
        bool result = false;
        if (search == "left")
            result = f.marker.searchPeakLeft();
        else if (search == "right")
            result = f.marker.searchPeakRight();
        else
            result = f.marker.searchPeakNext();
        QCOMPARE(result, expectedResult);
        QCOMPARE(f.marker.point()->x(), expectedX);
    }

    void nextInMinimumModeGoesToTheNextHigherDip()
    {
        // Dips at x 10 (y 60), 30 (y 90) and 50 (y 70); from the lowest dip
        // the next is the one above it, and the highest dip stays.
        ListFixture f({20, 60, 20, 90, 20, 70, 20});
        f.marker.setState(Marker::NORMal);
        f.marker.setPeakSearchMode(MinMaxVariant(0));
        f.marker.point()->setPos(QPointF(30, 90));
        f.marker.point()->calcFrequency(peaksearchPlot);
        QVERIFY(f.marker.searchPeakNext());
        QCOMPARE(f.marker.point()->x(), 50.0);
        QVERIFY(f.marker.searchPeakNext());
        QCOMPARE(f.marker.point()->x(), 10.0);
        QVERIFY(f.marker.searchPeakNext());
        QCOMPARE(f.marker.point()->x(), 10.0);
    }

    // The three tones of the scene are the three highest peaks listed,
    // whether a tone falls on a point or between two.
    void everyToneOfTheSceneIsListed()
    {
        SceneFixture f;
        f.marker.setState(Marker::NORMal);
        QVERIFY(f.marker.searchPeakList());
        QList<MarkerPoint> list = f.marker.searchList();
        std::stable_sort(list.begin(), list.end(), &MarkerPoint::higherFirst);
        QVERIFY2(list.size() >= 3, "fewer than three peaks listed");
        const double expected[3] = {100e6, 1e9, 2.45e9};
        for (int i = 0; i < 3; ++i) {
            // Within one point's spacing of the tone.
            QVERIFY2(std::fabs(list.at(i).frequency() - expected[i]) <= 4e6,
                     qPrintable(QString("peak %1 at %2 Hz").arg(i + 1).arg(list.at(i).frequency())));
        }
    }

    // Peak, then Next Peak twice, walks down the tones by level.
    void nextPeakWalksDownTheTones()
    {
        SceneFixture f;
        f.marker.setState(Marker::NORMal);
        QVERIFY(f.marker.searchPeak());
        QVERIFY(std::fabs(f.marker.point()->frequency() - 100e6) <= 4e6);
        QVERIFY(f.marker.searchPeakNext());
        QVERIFY2(std::fabs(f.marker.point()->frequency() - 1e9) <= 4e6,
                 qPrintable(QString::number(f.marker.point()->frequency())));
        QVERIFY(f.marker.searchPeakNext());
        QVERIFY2(std::fabs(f.marker.point()->frequency() - 2.45e9) <= 4e6,
                 qPrintable(QString::number(f.marker.point()->frequency())));
        // From the weakest tone on into the noise, never back to a tone.
        QVERIFY(f.marker.searchPeakNext());
        QVERIFY(f.marker.point()->y() > f.points.at(612).y());
    }

    void searchSwitchesAnOffMarkerOn()
    {
        ListFixture f({80, 40, 80});
        QVERIFY(f.marker.isOff());
        f.marker.searchPeakRight();
        QCOMPARE(f.marker.state(), int(Marker::NORMal));
    }
};

QTEST_MAIN(TestPeakSearch)
#include "tst_peaksearch.moc"
