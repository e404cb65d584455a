/*
 * Checks the plot's curve builders on small point sets whose results can be worked out by hand.
 * The control points are compared with exact positions or with a mirror rule, while the path tests
 * count painter path elements: a move or a line is one element, a cubic segment three. The last
 * tests sample a Bézier curve at a fixed step. Each test builds its own input, so their order does
 * not matter.
 */
#include "core/plot/smoothcurve.h"

#include <QtTest>
#include <cmath>

class TestSmoothCurve : public QObject
{
    Q_OBJECT

private slots:
    void twoPointsGiveThirds();
    void collinearPointsStayOnTheLine();
    void curvePassesThroughEveryPoint();
    void invalidPointsSplitTheCurve();
    void extendSmoothPath();
    void bezierCurvePoints();
    void bezierCurvePointCount_data();
    void bezierCurvePointCount();
};

void TestSmoothCurve::twoPointsGiveThirds()
{
    QVector<QPointF> first;
    QVector<QPointF> second;
    // Two points give a straight line, with the control points at one and two thirds of it: (3/3,
    // 6/3) is (1, 2).
    bezierControlPoints({{0, 0}, {3, 6}}, first, second);
    QCOMPARE(first, (QVector<QPointF>{{1, 2}}));
    QCOMPARE(second, (QVector<QPointF>{{2, 4}}));
    QVERIFY(smoothPath({{1, 1}}).isEmpty());
}

void TestSmoothCurve::collinearPointsStayOnTheLine()
{
    const QPainterPath path = smoothPath({{0, 0}, {1, 1}, {2, 2}});
    QCOMPARE(path.elementCount(), 1 + 2 * 3);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // The control points are elements too, so they are held to x = y as well.
        QVERIFY2(std::abs(e.x - e.y) < 1e-12, qPrintable(QString::number(i)));
    }
}

void TestSmoothCurve::curvePassesThroughEveryPoint()
{
    const QVector<QPointF> points = {{0, 0}, {1, 3}, {2, -1}, {4, 2}, {5, 0}};
    QVector<QPointF> first;
    QVector<QPointF> second;
    bezierControlPoints(points, first, second);
    QCOMPARE(first.size(), 4);
    QCOMPARE(second.size(), 4);
    // Continuous first derivative at every inner point: the control points
    // on either side are mirror images.
    for (int i = 1; i < points.size() - 1; ++i) {
        const QPointF mirrored = 2 * points[i] - second[i - 1];
        QVERIFY(std::abs(mirrored.x() - first[i].x()) < 1e-9);
        QVERIFY(std::abs(mirrored.y() - first[i].y()) < 1e-9);
    }
    const QPainterPath path = smoothPath(points);
    QCOMPARE(path.elementAt(path.elementCount() - 1).x, 5.0);
}

void TestSmoothCurve::invalidPointsSplitTheCurve()
{
    const double nan = std::nan("");
    // The nan and the infinity cut the nine points into runs of three, three and one.
    const QPainterPath path = smoothCurvePath(
        {{0, 0}, {1, 1}, {2, 0}, {3, nan}, {4, 1}, {5, 2}, {6, 1}, {7, INFINITY}, {8, 0}});
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i).isMoveTo() ? 1 : 0;
    QCOMPARE(moves, 2); // the run of one point after the infinity adds nothing
    QVERIFY(smoothCurvePath({}).isEmpty());
}

void TestSmoothCurve::extendSmoothPath()
{
    QPainterPath base;
    base.moveTo(-1, 0);
    // The leading :: reaches the free function, as the plain name here means this test itself.
    QCOMPARE(::extendSmoothPath(base, {}).elementCount(), 1);
    const QPainterPath one = ::extendSmoothPath(base, {{0, 0}});
    // The move of the base, then a line from its end to the first new point.
    QCOMPARE(one.elementCount(), 2);
    QVERIFY(one.elementAt(1).isLineTo());
    const QPainterPath three = ::extendSmoothPath(base, {{0, 0}, {1, 1}, {2, 0}});
    QCOMPARE(three.elementCount(), 2 + 2 * 3);
}

void TestSmoothCurve::bezierCurvePoints()
{
    QVector<QPointF> out = {{9, 9}};
    ::bezierCurvePoints({{0, 0}, {1, 2}, {2, 0}}, out, 0.25);
    // Quadratic curve; t = 1 is not included.
    QCOMPARE(out.size(), 4);
    QCOMPARE(out[0], QPointF(0, 0));
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x is 0.5 * 1 + 0.25 * 2 = 1, y is 0.5 * 2 =
    // 1.
    QCOMPARE(out[2], QPointF(1, 1));
    QCOMPARE(out[1], QPointF(0.5, 0.75));
}

void TestSmoothCurve::bezierCurvePointCount_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("count");
    QTest::newRow("quarter") << 0.25 << 4;
    QTest::newRow("tenth") << 0.1 << 10; // 10 x 0.1 is 1: the end point stays out
    QTest::newRow("hundredth") << 0.01 << 100;
    // The first sample, at t = 0, is taken however large the step is.
    QTest::newRow("above one") << 1.5 << 1;
    QTest::newRow("zero") << 0.0 << 0;
}

void TestSmoothCurve::bezierCurvePointCount()
{
    QFETCH(double, step);
    QFETCH(int, count);
    QVector<QPointF> out;
    ::bezierCurvePoints({{0, 0}, {1, 2}, {2, 0}}, out, step);
    QCOMPARE(out.size(), count);
}

QTEST_APPLESS_MAIN(TestSmoothCurve)
#include "tst_smoothcurve.moc"
