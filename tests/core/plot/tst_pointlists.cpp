/*
 * Tests the steps that turn a trace into the points to draw: filling in sparse traces, thinning
 * dense ones to the extremes of each pixel column, and resampling for a logarithmic axis. Thinning
 * is checked against two references, columnEnvelope and decimateBySearch, on traces from fixed
 * seeds, so a failure can be repeated. The logarithmic tests share the global logColumnMap, which
 * updateLogColumnMap has to fill before resampleToDisplay can produce points. Several output
 * vectors start with old points, which the functions must discard.
 */
#include "core/plot/pointlists.h"

#include "core/plot/plotmapping.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// resampleToDisplay takes one source for each drawn point. Only the frequency is set, as the
// expected results here depend on nothing else in it.
LimitPoint source(double frequency)
{
    LimitPoint p;
    p.frequency = frequency;
    return p;
}

// Reference envelope: per whole-pixel column the first highest and the first
// lowest point, in x order, one point when they coincide.
QVector<QPointF> columnEnvelope(const QVector<QPointF> &in)
{
    QVector<QPointF> out;
    int i = 0;
    while (i < in.size()) {
        // Columns are cut exactly at whole pixels, without the 1e-6 tolerance of decimateBySearch,
        // so x has to stay clear of the edges for the results to agree.
        const int column = int(std::floor(in[i].x()));
        int hi = i;
        int lo = i;
        int j = i;
        // Starts at i itself, so j ends at least one further and the outer loop moves on. x must
        // be sorted, or a column would be split.
        for (; j < in.size() && int(std::floor(in[j].x())) == column; ++j) {
            // Strict comparisons keep the first of equal values. For y 5, 9, 1, 4 hi ends at index
            // 1 and lo at 2.
            if (in[j].y() > in[hi].y())
                hi = j;
            if (in[j].y() < in[lo].y())
                lo = j;
        }
        if (hi == lo) {
            out.append(in[hi]);
        } else {
            // Index order is x order, and it also settles points that share one x.
            out.append(in[std::min(hi, lo)]);
            out.append(in[std::max(hi, lo)]);
        }
        i = j;
    }
    return out;
}

// The grouping as it was first written: a binary search for the end of every
// column, then separate walks for the highest and the lowest point. The
// one-pass version must give the same points, bit for bit.
void appendMinMaxBySearch(const QVector<QPointF> &in, int from, int to, QVector<QPointF> &out)
{
    // The range is half open and must not be empty, since the searches would then return last and
    // *hi would read beyond the range. Both calls in decimateBySearch are guarded for this.
    const QPointF *first = in.constData() + from;
    const QPointF *last = in.constData() + to;
    const QPointF *hi = findMaxByY(first, last);
    const QPointF *lo = findMinByY(first, last);
    // Compares values, not pointers. A NaN doesn't equal itself, so if hi and lo are the same
    // point with a NaN level, it is written twice.
    if (*hi == *lo) {
        out.append(*hi);
    } else if (hi->x() < lo->x()) {
        out.append(*hi);
        out.append(*lo);
    } else {
        // At equal x the lowest point goes first, whatever order the two had in the trace.
        out.append(*lo);
        out.append(*hi);
    }
}

QVector<QPointF> decimateBySearch(const QVector<QPointF> &in)
{
    QVector<QPointF> out;
    const int n = in.size();
    if (n == 0)
        return out;
    const double lastX = in.last().x();
    double b = 0.0;
    int e = 0;
    for (int i = 0; i < n; ++i) {
        // The right edge of a column less 1e-6, so a point a hair left of the edge counts to the
        // next column. For a first x of 3.1, max(int(4.1), int(1.0)) is 4 and b is 3.999999. The
        // second term is at least 1, so points left of 0 join column 0.
        b = std::max(int(in[i].x() + 1), int(b + 1)) - 1e-6;
        // Searching from e keeps grouped points out of reach. In an empty column g equals e:
        // nothing is written, and b waits until in[i] moves it on.
        int g = indexAtX(b, in, e);
        // The search can give at most the last index, so one more is needed to make g the
        // exclusive end of the final group.
        if (b > lastX)
            ++g;
        if (g > e) {
            appendMinMaxBySearch(in, e, g, out);
            // 3.999999 becomes 4.999999, from which int(b + 1) gives 5. The edge thus moves one
            // column on even while in[i] lags behind the groups.
            b += 1.0;
            e = g;
        }
        if (g >= n - 1 || b > lastX)
            break;
    }
    // When the loop stops with g at n - 1, the last point is still to be written.
    if (e < n)
        appendMinMaxBySearch(in, e, n, out);
    return out;
}

bool sameBits(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    // operator== would take 0.0 and -0.0 as equal and a NaN as unequal to its own copy; the bytes
    // do the reverse. The size check comes first so that memcmp stays within both buffers.
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), sizeof(QPointF) * size_t(a.size())) == 0;
}

enum class TraceShape
{
    Even,        // evenly spread, as a sweep is drawn
    Random,      // sorted random x
    Clustered,   // bunches with empty columns between
    OnEdges,     // x on and within the 1e-6 tolerance of column edges
    RepeatedX,   // several points on one x
};

// Sorted x values of a given shape starting at `start`; y drawn from `ys`
// (a small set, so that equal extremes occur) or spread when `ys` is empty.
QVector<QPointF> shapedTrace(TraceShape shape, int points, double start, double width,
                             const QVector<double> &ys, quint32 seed)
{
    QRandomGenerator rng(seed);
    QVector<double> xs;
    for (int i = 0; i < points; ++i) {
        double x = 0;
        switch (shape) {
        case TraceShape::Even:
            // The last point falls on width, and max spares a single point the division by zero.
            // 10001 points over 200 pixels are 0.02 apart, 50 to a column.
            x = i * width / std::max(1, points - 1);
            break;
        case TraceShape::Random:
            x = rng.bounded(width);
            break;
        case TraceShape::Clustered:
            // Bunches begin at multiples of 7 and are less than 1.5 wide, so of seven columns two
            // can hold points and five stay empty.
            x = std::floor(rng.bounded(width / 7.0)) * 7.0 + rng.bounded(1.5);
            break;
        case TraceShape::OnEdges: {
            // The first five lie within 1e-6 of a whole pixel, the next two just outside that, and
            // 0.5 is mid-column.
            static const double nudges[] = {0.0, 1e-7, -1e-7, 9e-7, -9e-7, 2e-6, -2e-6, 0.5};
            x = std::floor(rng.bounded(width)) + nudges[rng.bounded(8)];
            break;
        }
        case TraceShape::RepeatedX:
            // Quarter pixels: a width of 100 has 400 places, so 3000 points put seven or eight on
            // each on average.
            x = std::floor(rng.bounded(width * 4)) / 4.0;
            break;
        }
        xs.append(start + x);
    }
    // decimateBySearch needs ascending x, as it searches only forward and takes the last point for
    // the rightmost.
    std::sort(xs.begin(), xs.end());
    QVector<QPointF> trace;
    for (double x : xs)
        trace.append(QPointF(x, ys.isEmpty() ? rng.bounded(100.0) : ys[rng.bounded(ys.size())]));
    return trace;
}

} // namespace

// Lets QtTest carry the enum in a data column. It has to stand at global scope, before addColumn
// and QFETCH use the type.
Q_DECLARE_METATYPE(TraceShape)

class TestPointLists : public QObject
{
    Q_OBJECT

private slots:
    // A linear axis needs no map, so this call empties it. QtTest runs init before each data row
    // too.
    void init() { updateLogColumnMap(0, 0, true, QRect()); }

    void interpolateSpreadsExtraPoints();
    void interpolateCopiesWhenNothingToAdd_data();
    void interpolateCopiesWhenNothingToAdd();
    void decimateKeepsEveryColumnsExtremes_data();
    void decimateKeepsEveryColumnsExtremes();
    void decimateOneColumn_data();
    void decimateOneColumn();
    void decimateMatchesTheColumnSearch_data();
    void decimateMatchesTheColumnSearch();
    void logColumnMapIsKeptWhileTheAxisStays();
    void resampleNeedsColumnMap();
    void resampleFollowsLinearFrequency();
    void resampleCopiesDenseTraces();
    void valuesToDisplayPoints_data();
    void valuesToDisplayPoints();
};

void TestPointLists::interpolateSpreadsExtraPoints()
{
    const QVector<QPointF> in = {{0, 0}, {10, 10}, {20, 0}};
    QVector<QPointF> out;
    // 10 - 3 leaves 7 points for two gaps, and the odd one goes to the later gap. Each gap is cut
    // evenly: 10 / 4 = 2.5 in the first, 10 / 5 = 2 in the second.
    interpolatePoints(in, out, 10);
    // 3 extra points in the first gap, 4 in the second.
    const QVector<QPointF> expected = {{0, 0},  {2.5, 2.5}, {5, 5},  {7.5, 7.5}, {10, 10},
                                       {12, 8}, {14, 6},    {16, 4}, {18, 2},    {20, 0}};
    QCOMPARE(out, expected);
}

void TestPointLists::interpolateCopiesWhenNothingToAdd_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("target");
    QTest::newRow("already at target") << 5 << 5;
    QTest::newRow("above target") << 8 << 5;
    // One point or none has no gap to fill, so the target is not reached and the input comes back
    // as it is.
    QTest::newRow("single point") << 1 << 10;
    QTest::newRow("empty") << 0 << 10;
}

void TestPointLists::interpolateCopiesWhenNothingToAdd()
{
    QFETCH(int, size);
    QFETCH(int, target);
    QVector<QPointF> in;
    for (int i = 0; i < size; ++i)
        in.append(QPointF(i, i * i));
    QVector<QPointF> out = {{99, 99}};
    interpolatePoints(in, out, target);
    QCOMPARE(out, in);
}

void TestPointLists::decimateKeepsEveryColumnsExtremes_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("width");
    QTest::newRow("dense: 100 points a column") << 20000 << 200.0;
    QTest::newRow("about one point a column") << 300 << 300.0;
    QTest::newRow("sparse with empty columns") << 50 << 1000.0;
}

void TestPointLists::decimateKeepsEveryColumnsExtremes()
{
    QFETCH(int, points);
    QFETCH(double, width);
    QRandomGenerator rng(1234);
    QVector<double> xs;
    for (int i = 0; i < points; ++i) {
        double x = rng.bounded(width);
        // Keep clear of the column boundaries' 1e-6 tolerance.
        if (x - std::floor(x) < 1e-5)
            x += 1e-4;
        xs.append(x);
    }
    std::sort(xs.begin(), xs.end());
    QVector<QPointF> in;
    // Whole levels from 0 to 99, so a column of 100 points is likely to hold equal extremes, of
    // which the first has to win.
    for (double x : xs)
        in.append(QPointF(x, rng.bounded(100)));

    QVector<QPointF> out;
    decimatePointsMinMax(in, out);
    QCOMPARE(out, columnEnvelope(in));
}

void TestPointLists::decimateOneColumn_data()
{
    QTest::addColumn<QVector<QPointF>>("in");
    QTest::addColumn<QVector<QPointF>>("expected");
    QTest::newRow("highest first") << QVector<QPointF>{{3.1, 5}, {3.4, 9}, {3.6, 1}, {3.8, 4}}
                                   << QVector<QPointF>{{3.4, 9}, {3.6, 1}};
    // The output follows x, not a fixed order of highest and lowest.
    QTest::newRow("lowest first") << QVector<QPointF>{{3.1, 5}, {3.4, 1}, {3.6, 9}}
                                  << QVector<QPointF>{{3.4, 1}, {3.6, 9}};
    QTest::newRow("one point") << QVector<QPointF>{{7.5, 2}} << QVector<QPointF>{{7.5, 2}};
    QTest::newRow("flat column gives one point")
        << QVector<QPointF>{{2.2, 4}, {2.5, 4}} << QVector<QPointF>{{2.2, 4}};
    QTest::newRow("empty") << QVector<QPointF>{} << QVector<QPointF>{};
}

void TestPointLists::decimateOneColumn()
{
    QFETCH(QVector<QPointF>, in);
    QFETCH(QVector<QPointF>, expected);
    QVector<QPointF> out = {{1, 1}};
    decimatePointsMinMax(in, out);
    QCOMPARE(out, expected);
}

void TestPointLists::decimateMatchesTheColumnSearch_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<TraceShape>("shape");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("width");
    QTest::addColumn<QVector<double>>("ys");
    QTest::newRow("even, 50 a column") << TraceShape::Even << 10001 << 0.0 << 200.0
                                       << QVector<double>{};
    QTest::newRow("even, fewer than columns") << TraceShape::Even << 150 << 0.0 << 400.0
                                              << QVector<double>{};
    QTest::newRow("random, dense") << TraceShape::Random << 5000 << 0.0 << 100.0
                                   << QVector<double>{};
    QTest::newRow("clustered with empty columns") << TraceShape::Clustered << 3000 << 0.0 << 300.0
                                                  << QVector<double>{};
    QTest::newRow("on column edges") << TraceShape::OnEdges << 3000 << 0.0 << 100.0
                                     << QVector<double>{};
    QTest::newRow("repeated x, equal y") << TraceShape::RepeatedX << 3000 << 0.0 << 100.0
                                         << QVector<double>{1, 2, 3};
    QTest::newRow("starts right of 0") << TraceShape::Random << 3000 << 37.25 << 100.0
                                       << QVector<double>{};
    // Columns left of 0 are not told apart: the first edge is 0.999999, so everything before it
    // forms one group.
    QTest::newRow("starts left of 0") << TraceShape::Random << 3000 << -20.5 << 100.0
                                      << QVector<double>{};
    // Comparisons with NaN are false, so the order in which points are compared can decide the
    // result, and both versions have to agree on it.
    QTest::newRow("NaN among the values") << TraceShape::Random << 3000 << 0.0 << 100.0
                                          << QVector<double>{1, nan, 2, 3, nan};
    // 0.0 and -0.0 compare equal, so which of them was kept shows only in the bits.
    QTest::newRow("signed zeros") << TraceShape::Random << 3000 << 0.0 << 100.0
                                  << QVector<double>{0.0, -0.0, -1.0};
}

void TestPointLists::decimateMatchesTheColumnSearch()
{
    QFETCH(TraceShape, shape);
    QFETCH(int, points);
    QFETCH(double, start);
    QFETCH(double, width);
    QFETCH(QVector<double>, ys);
    // Seeds 5, 10, 15 and 20 give traces of just that many points; the others use the full size.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        // Short traces too: the tail and the last-column rules decide there.
        const int n = seed % 5 == 0 ? int(seed) : points;
        const QVector<QPointF> in = shapedTrace(shape, n, start, width, ys, seed);
        QVector<QPointF> out;
        decimatePointsMinMax(in, out);
        QVERIFY2(sameBits(out, decimateBySearch(in)), qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

void TestPointLists::logColumnMapIsKeptWhileTheAxisStays()
{
    const QRect rect(0, 0, 101, 50);
    // 101 columns span lg 1 to lg 6, so column i stands for 10 to the power 1 + 5i / 100, which is
    // 3162 Hz at column 50.
    updateLogColumnMap(10, 1e6, false, rect);
    QCOMPARE(logColumnMap.size(), 101);
    QVERIFY(std::abs(logColumnMap.value(0) - 10) < 1e-9);
    QVERIFY(std::abs(logColumnMap.value(50) - std::pow(10.0, 3.5)) < 1e-6);
    QVERIFY(std::abs(logColumnMap.value(100) - 1e6) < 1e-6);

    logColumnMap[50] = 42; // a marker that survives only while the map is kept
    updateLogColumnMap(10, 1e6, false, rect);
    QCOMPARE(logColumnMap.value(50), 42.0);

    // A new stop frequency alone must rebuild the map: column 50 becomes about 4472 Hz.
    updateLogColumnMap(10, 2e6, false, rect);
    QVERIFY(logColumnMap.value(50) != 42.0);

    logColumnMap[50] = 42;
    // So must a new width: among 201 columns, column 50 is a quarter of the way, about 211 Hz.
    updateLogColumnMap(10, 2e6, false, QRect(0, 0, 201, 50));
    QCOMPARE(logColumnMap.size(), 201);
    QVERIFY(logColumnMap.value(50) != 42.0);

    updateLogColumnMap(10, 2e6, true, rect);
    QVERIFY(logColumnMap.isEmpty());
}

void TestPointLists::resampleNeedsColumnMap()
{
    QVector<QPointF> out = {{1, 1}};
    // init has emptied the map, so there are no column frequencies to sample at. The input is not
    // copied instead; the result is empty.
    resampleToDisplay(out, {{0, 0}, {100, 100}}, {source(10), source(1e6)}, QRect(0, 0, 101, 50),
                      0.0);
    QVERIFY(out.isEmpty());
}

void TestPointLists::resampleFollowsLinearFrequency()
{
    const QRect rect(0, 0, 101, 50);
    updateLogColumnMap(10, 1e6, false, rect);
    const QVector<QPointF> in = {{0, 0}, {100, 100}, {100.5, 100.5}};
    QVector<QPointF> out;
    resampleToDisplay(out, in, {source(10), source(1e6), source(1e6)}, rect, 0.0);

    // First point, columns 0..99, the second point, then the last point
    // (neighbours less than a pixel apart get nothing between them).
    QCOMPARE(out.size(), 1 + 100 + 1 + 1);
    QCOMPARE(out.first(), in[0]);
    QCOMPARE(out.last(), in[2]);
    // out[0] is the first point and column 0 follows at index 1, so column 50 is out[51].
    QCOMPARE(out[51].x(), 50.0);
    // Levels run straight in frequency, not in x: 3162 Hz is about 0.3 percent of the way to 1e6,
    // so y is about 0.315 where a line in x would give 50.
    const double expected = (std::pow(10.0, 3.5) - 10) / (1e6 - 10) * 100;
    QVERIFY(std::abs(out[51].y() - expected) < 1e-9);
}

void TestPointLists::resampleCopiesDenseTraces()
{
    const QRect rect(0, 0, 101, 50);
    updateLogColumnMap(10, 1e6, false, rect);
    QVector<QPointF> in;
    QVector<LimitPoint> sources;
    for (int i = 0; i < 10; ++i) {
        // Points half a pixel apart leave no room for columns between them. The map is filled, so
        // it is the spacing that leads to the plain copy.
        in.append(QPointF(i * 0.5, i));
        sources.append(source(10 + i));
    }
    QVector<QPointF> out;
    resampleToDisplay(out, in, sources, rect, 0.0);
    QCOMPARE(out, in);
}

void TestPointLists::valuesToDisplayPoints_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("smoothed");
    QTest::newRow("one value draws a level line") << 1 << false;
    QTest::newRow("sparse values are smoothed") << 100 << true;
    QTest::newRow("dense values are not") << 600 << false;
}

void TestPointLists::valuesToDisplayPoints()
{
    QFETCH(int, count);
    QFETCH(bool, smoothed);
    const QRect rect(0, 0, 800, 500);
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(-50.0 + 20.0 * std::sin(i / 5.0));
    QVector<QPointF> out;
    ::valuesToDisplayPoints(out, values, 0, 1e6, 0, 10, rect, true, false);

    // 5 pixels per dB below the 0 dBm reference; values follow the points.
    QCOMPARE(values.size(), out.size());
    // values is rewritten to match the points, so it can come back longer than it went in.
    for (int i = 0; i < out.size(); ++i)
        QVERIFY(std::abs(values[i] + out[i].y() / 5.0) < 1e-9);
    if (count == 1) {
        // The only value is -50, which gives y 250. It is drawn as two points, from the first
        // column to the last, 799.
        QCOMPARE(out, (QVector<QPointF>{{0, 250}, {799, 250}}));
    } else if (smoothed) {
        QVERIFY(out.size() > count);
        // With several values the axis runs over the full width, so the last point is at 800 and
        // not 799.
        QVERIFY(std::abs(out.last().x() - 800) < 1e-6);
    } else {
        QCOMPARE(out.size(), count);
        // 600 values make 599 steps over 800 pixels, about 1.336 each.
        QVERIFY(std::abs(out[1].x() - 800.0 / 599) < 1e-9);
    }

    // out still holds the points from above, so this also shows that an empty input clears them.
    QVector<double> none;
    ::valuesToDisplayPoints(out, none, 0, 1e6, 0, 10, rect, true, false);
    QVERIFY(out.isEmpty());
    QVERIFY(none.isEmpty());
}

QTEST_APPLESS_MAIN(TestPointLists)
#include "tst_pointlists.moc"
