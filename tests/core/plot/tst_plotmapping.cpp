/*
 * Checks the conversions between plot values and pixels, the searches over point lists and the
 * reading of a level off a limit line. Most tests come in pairs: a _data slot fills a table of
 * inputs and expected results, and QtTest runs the slot of the plain name once for each row. The
 * rows for the pixel conversions hold only for plotRect and for the fixed reference level and
 * division set in makeParams. A leading :: picks the free function where a slot has the same name,
 * since the member would otherwise hide it.
 */
#include "core/plot/amplitudeaxis.h"
#include "core/plot/limitlevel.h"
#include "core/plot/plotmapping.h"

#include <QtTest>
#include <cmath>

namespace {

// The origin differs from 0,0 and has unlike x and y, so a missed or swapped offset shows.
// valueToPoint spreads the axis over W, pointToValue over Wx.
const QRect plotRect(10, 20, 1000, 500); // W 1000, H 500, Wx 999

// The rows use freqScale 1 for linear and 0 for logarithmic, amptScale 0 for dB and 1 for volts.
// Reference 0 with 10 dB a division puts 0 dBm at the top and -100 dBm at the bottom, so 1 dB is 5
// pixels. Start, stop and span have to agree, as nothing here derives one from another.
PlotParams makeParams(int freqScale, double start, double stop, double span, double sweepTime,
                      int amptScale)
{
    PlotParams p;
    p.freq.scaleType = quint8(freqScale);
    p.freq.startFreq = start;
    p.freq.stopFreq = stop;
    p.freq.span = span;
    p.sweep.time = sweepTime;
    p.ampt.scaleType = quint8(amptScale);
    p.ampt.refLevel = 0.0;
    p.ampt.scaleDiv = 10.0;
    return p;
}

// The level whose voltage lies halfway between 0 dBm and -100 dBm.
double midVoltageLevel()
{
    // Half the voltage is 6.02 dB less and the -100 dBm end adds almost nothing, so the result is
    // about -6.02 dBm. On a dB scale that lies near pixel 30, on a volt scale at 250.
    const double top = AmplitudeAxis::dbmToVolt(0.0);
    const double bottom = AmplitudeAxis::dbmToVolt(-100.0);
    return AmplitudeAxis::voltToDbm((top + bottom) / 2.0);
}

LimitPoint limitPoint(double frequency, double level)
{
    LimitPoint p;
    p.frequency = frequency;
    p.level = level;
    return p;
}

} // namespace

// QtTest finds the tests through the slots and pairs name with name_data by spelling, so the two
// have to be renamed together.
class TestPlotMapping : public QObject
{
    Q_OBJECT

private slots:
    void valueToPoint_data();
    void valueToPoint();
    void pointToValue_data();
    void pointToValue();
    void voltConversion();
    void indexAtX_data();
    void indexAtX();
    void indexForFrequency_data();
    void indexForFrequency();
    void extremesByY();
    void levelAtFrequency_data();
    void levelAtFrequency();
    void levelAlongEitherSlope_data();
    void levelAlongEitherSlope();
    void levelWhereALineSteps_data();
    void levelWhereALineSteps();
};

void TestPlotMapping::valueToPoint_data()
{
    // Names and types must match the QFETCH lines in valueToPoint, and each row streams its values
    // in this order.
    QTest::addColumn<int>("freqScale");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("sweepTime");
    QTest::addColumn<int>("amptScale");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("linear start at reference")
        << 1 << 1e6 << 11e6 << 10e6 << 0.0 << 0 << 1e6 << 0.0 << QPointF(0, 0);
    QTest::newRow("linear stop at bottom")
        << 1 << 1e6 << 11e6 << 10e6 << 0.0 << 0 << 11e6 << -100.0 << QPointF(1000, 500);
    // (6 - 1) / 10 of 1000 pixels is 500, and 50 dB at 5 pixels each is 250.
    QTest::newRow("linear middle")
        << 1 << 1e6 << 11e6 << 10e6 << 0.0 << 0 << 6e6 << -50.0 << QPointF(500, 250);
    // The axis runs from lg 10 = 1 to lg 1e5 = 5, and lg 1000 = 3 lies halfway.
    QTest::newRow("log middle decade")
        << 0 << 10.0 << 1e5 << 1e5 - 10 << 0.0 << 0 << 1000.0 << -20.0 << QPointF(500, 100);
    QTest::newRow("log stop") << 0 << 10.0 << 1e5 << 1e5 - 10 << 0.0 << 0 << 1e5 << 0.0
                              << QPointF(1000, 0);
    // lg 0 has no value, so the axis begins at 1 Hz: lg 100 = 2 of 4 decades gives 500.
    QTest::newRow("log start 0 counts as lg 0")
        << 0 << 0.0 << 1e4 << 1e4 << 0.0 << 0 << 100.0 << 0.0 << QPointF(500, 0);
    // With span 0 the x value is a time within the sweep, 0.05 of 0.1. Start equals stop, so there
    // is no frequency range to divide by.
    QTest::newRow("zero span half time")
        << 1 << 1e6 << 1e6 << 0.0 << 0.1 << 0 << 0.05 << 0.0 << QPointF(500, 0);
    QTest::newRow("zero span full time")
        << 1 << 1e6 << 1e6 << 0.0 << 0.1 << 0 << 0.1 << 0.0 << QPointF(1000, 0);
    QTest::newRow("volts at bottom")
        << 1 << 0.0 << 1e6 << 1e6 << 0.0 << 1 << 0.0 << -100.0 << QPointF(0, 500);
    QTest::newRow("volts halfway")
        << 1 << 0.0 << 1e6 << 1e6 << 0.0 << 1 << 0.0 << midVoltageLevel() << QPointF(0, 250);
}

void TestPlotMapping::valueToPoint()
{
    QFETCH(int, freqScale);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, span);
    QFETCH(double, sweepTime);
    QFETCH(int, amptScale);
    QFETCH(double, x);
    QFETCH(double, amplitude);
    QFETCH(QPointF, expected);

    const PlotParams params = makeParams(freqScale, start, stop, span, sweepTime, amptScale);
    const QPointF p = ::valueToPoint(x, amplitude, params, plotRect, false);
    // The tolerance is absolute, because many expected coordinates are 0 and a relative one would
    // shrink to nothing there.
    QVERIFY2(std::abs(p.x() - expected.x()) < 1e-6, qPrintable(QString::number(p.x())));
    QVERIFY2(std::abs(p.y() - expected.y()) < 1e-6, qPrintable(QString::number(p.y())));

    // The last argument adds the rectangle's corner, so this result must lie 10 right of and 20
    // below the first.
    const QPointF withOrigin = ::valueToPoint(x, amplitude, params, plotRect, true);
    QVERIFY(std::abs(withOrigin.x() - expected.x() - 10) < 1e-6);
    QVERIFY(std::abs(withOrigin.y() - expected.y() - 20) < 1e-6);
}

void TestPlotMapping::pointToValue_data()
{
    QTest::addColumn<int>("freqScale");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("sweepTime");
    QTest::addColumn<int>("amptScale");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("amplitude");

    QTest::newRow("linear origin")
        << 1 << 1e6 << 11e6 << 10e6 << 0.0 << 0 << QPointF(0, 0) << 1e6 << 0.0;
    // Pixel 999 already reads as stop, while y runs over the full height of 500. The two mappings
    // are therefore not exact inverses in x: stop is drawn at 1000, which reads back slightly past
    // stop.
    QTest::newRow("linear right edge is Wx")
        << 1 << 1e6 << 11e6 << 10e6 << 0.0 << 0 << QPointF(999, 500) << 11e6 << -100.0;
    QTest::newRow("log right edge")
        << 0 << 10.0 << 1e5 << 1e5 - 10 << 0.0 << 0 << QPointF(999, 250) << 1e5 << -50.0;
    // Half of Wx is lg 3 on an axis from lg 1 to lg 5, hence 1000 Hz.
    QTest::newRow("log middle") << 0 << 10.0 << 1e5 << 1e5 - 10 << 0.0 << 0 << QPointF(499.5, 0)
                                << 1000.0 << 0.0;
    // For span 0 the right edge gives the whole sweep time, not a frequency.
    QTest::newRow("zero span") << 1 << 1e6 << 1e6 << 0.0 << 0.2 << 0 << QPointF(999, 0) << 0.2
                               << 0.0;
    QTest::newRow("volts bottom") << 1 << 0.0 << 1e6 << 1e6 << 0.0 << 1 << QPointF(0, 500) << 0.0
                                  << -100.0;
    QTest::newRow("volts halfway")
        << 1 << 0.0 << 1e6 << 1e6 << 0.0 << 1 << QPointF(0, 250) << 0.0 << midVoltageLevel();
}

void TestPlotMapping::pointToValue()
{
    QFETCH(int, freqScale);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, span);
    QFETCH(double, sweepTime);
    QFETCH(int, amptScale);
    QFETCH(QPointF, point);
    QFETCH(double, x);
    QFETCH(double, amplitude);

    const PlotParams params = makeParams(freqScale, start, stop, span, sweepTime, amptScale);
    const QPointF v = ::pointToValue(params, point, plotRect);
    // Relative above 1 and absolute below: 11e6 Hz may be off by 0.011 Hz, while 0 and 0.2 get
    // 1e-9.
    QVERIFY2(std::abs(v.x() - x) <= 1e-9 * std::max(1.0, std::abs(x)),
             qPrintable(QString::number(v.x(), 'g', 17)));
    QVERIFY2(std::abs(v.y() - amplitude) < 1e-9, qPrintable(QString::number(v.y(), 'g', 17)));
}

void TestPlotMapping::voltConversion()
{
    // 1 V across 50 ohm is 20 mW, and 10 lg 20 is 13.0103 dBm.
    QCOMPARE(AmplitudeAxis::voltToDbm(1.0), 13.010299956639813);
    QVERIFY(std::abs(AmplitudeAxis::dbmToVolt(13.010299956639813) - 1.0) < 1e-12);
    // Zero and negative voltages convert as the -200 dBm floor.
    QVERIFY(std::abs(AmplitudeAxis::voltToDbm(0.0) + 200.0) < 1e-9);
    QVERIFY(std::abs(AmplitudeAxis::voltToDbm(-1.0) + 200.0) < 1e-9);
}

void TestPlotMapping::indexAtX_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");

    QTest::newRow("exact") << 5.0 << 0 << 5;
    // x is 5e-7 to the right of the last point and still gives its index.
    QTest::newRow("within tolerance of last") << 9.0000005 << 0 << 9;
    // Between two points the right one is taken: the first that is not left of x.
    QTest::newRow("between points") << 4.5 << 0 << 5;
    QTest::newRow("before first") << -5.0 << 0 << 0;
    // Points before the start index are out of reach, even one that matches x exactly.
    QTest::newRow("searches from start index") << 2.0 << 6 << 6;
    // -1 means there was nothing to search, as with the empty list below, so a caller has to test
    // for it before indexing.
    QTest::newRow("start index past end") << 3.0 << 10 << -1;
}

void TestPlotMapping::indexAtX()
{
    QFETCH(double, x);
    QFETCH(int, from);
    QFETCH(int, expected);
    QVector<QPointF> points;
    for (int i = 0; i < 10; ++i)
        points.append(QPointF(i, 0));
    QCOMPARE(::indexAtX(x, points, from), expected);
    QCOMPARE(::indexAtX(x, QVector<QPointF>(), 0), -1);
}

void TestPlotMapping::indexForFrequency_data()
{
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("expected");

    // The search point is 9 kHz or 2.2 times the frequency, whichever is higher. For 1000 Hz that
    // is 9000, at x 9; for 10000 Hz it is 22000, at x 22.
    QTest::newRow("low frequency searches from 9 kHz") << true << 0.0 << 1e5 << 1000.0 << 9;
    QTest::newRow("2.2 times the frequency") << true << 0.0 << 1e5 << 10000.0 << 22;
    // 9 kHz lies left of an axis that starts at 20 kHz, so the first point is taken.
    QTest::newRow("start above the search point") << true << 20000.0 << 1e5 << 1000.0 << 0;
    // lg 9000 is 3.954 of 5 decades, or x 79.08, and the next point to the right is 80.
    QTest::newRow("log axis") << false << 1.0 << 1e5 << 1000.0 << 80;
    QTest::newRow("beyond stop gives last") << true << 0.0 << 1e5 << 1e6 << 100;
}

void TestPlotMapping::indexForFrequency()
{
    QFETCH(bool, linear);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, frequency);
    QFETCH(int, expected);
    QVector<QPointF> points;
    for (int i = 0; i <= 100; ++i)
        points.append(QPointF(i, 0));
    QCOMPARE(int(::indexForFrequency(start, stop, frequency, linear, points)), expected);
    // An empty list gives 0 here, not -1 as from indexAtX, so the result alone doesn't tell
    // whether there is a point to read.
    QCOMPARE(int(::indexForFrequency(start, stop, frequency, linear, {})), 0);
}

void TestPlotMapping::extremesByY()
{
    const QVector<QPointF> points = {{0, 1}, {1, 5}, {2, -3}, {3, 5}, {4, -3}};
    const QPointF *first = points.constData();
    // One past the last point: the range is half open.
    const QPointF *last = first + points.size();
    QCOMPARE(findMaxByY(first, last), first + 1); // the first of a tie
    QCOMPARE(findMinByY(first, last), first + 2);
    QCOMPARE(maxPointByY(first, last), QPointF(1, 5));
    QCOMPARE(minPointByY(first, last), QPointF(2, -3));
    // An empty range returns its end, which must not be dereferenced.
    QCOMPARE(findMaxByY(first, first), first);
}

void TestPlotMapping::levelAtFrequency_data()
{
    QTest::addColumn<bool>("unsorted");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("level");

    for (bool unsorted : {false, true}) {
        const char *order = unsorted ? "unsorted" : "sorted";
        // Halfway in plain frequency gives -15, where a line straight in lg f would give -15.85. A
        // call without a slope argument therefore runs straight in f.
        QTest::addRow("%s middle", order) << unsorted << 150.0 << true << -15.0;
        QTest::addRow("%s first", order) << unsorted << 100.0 << true << -10.0;
        QTest::addRow("%s last", order) << unsorted << 200.0 << true << -20.0;
        // The line is not extrapolated, not even by 1 Hz.
        QTest::addRow("%s below", order) << unsorted << 99.0 << false << 1.0;
        QTest::addRow("%s above", order) << unsorted << 200.5 << false << 1.0;
        // Comparisons with NaN are false, so a check for below the first or above the last point
        // alone would let it through.
        QTest::addRow("%s not a number", order) << unsorted << qQNaN() << false << 1.0;
    }
}

void TestPlotMapping::levelAtFrequency()
{
    QFETCH(bool, unsorted);
    QFETCH(double, frequency);
    QFETCH(bool, ok);
    QFETCH(double, level);
    QVector<LimitPoint> line = {limitPoint(100, -10), limitPoint(200, -20)};
    if (unsorted)
        line = {limitPoint(200, -20), limitPoint(100, -10)};
    double out = 1.0; // stays when the frequency lies outside the line
    QCOMPARE(::levelAtFrequency(line, frequency, out), ok);
    QCOMPARE(out, level);
    QCOMPARE(line.first().frequency, unsorted ? 200.0 : 100.0); // caller's vector unchanged
}

// A limit line of the CISPR kind, in dBuV: from 66 at 150 kHz to 30 MHz,
// a step there between 60 and 40, on to 47 at 1 GHz. The two points of the
// step keep the order they were written in: written 60 then 40, the lower
// band ends at 60 and the upper one starts at 40; written 40 then 60, the
// other way round. At the transition frequency itself the lower limit
// applies either way.
void TestPlotMapping::levelWhereALineSteps_data()
{
    QTest::addColumn<bool>("stepDownwards"); // the step's points written 60, 40
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("level");

    QTest::newRow("60 then 40: at the step") << true << 30e6 << 40.0;
    QTest::newRow("60 then 40: 1 Hz below") << true << 30e6 - 1 << 60.0;
    QTest::newRow("60 then 40: 1 Hz above") << true << 30e6 + 1 << 40.0;
    // 515 MHz is the middle of 30 to 1000 MHz, so the level is halfway from 40 to 47. With the
    // step swapped it is halfway from 60 to 47, or 53.5.
    QTest::newRow("60 then 40: halfway up the upper band") << true << 515e6 << 43.5;
    QTest::newRow("40 then 60: at the step") << false << 30e6 << 40.0;
    QTest::newRow("40 then 60: 1 Hz below") << false << 30e6 - 1 << 40.0;
    QTest::newRow("40 then 60: 1 Hz above") << false << 30e6 + 1 << 60.0;
    QTest::newRow("40 then 60: halfway along the upper band") << false << 515e6 << 53.5;
    QTest::newRow("the first point") << true << 150e3 << 66.0;
}

void TestPlotMapping::levelWhereALineSteps()
{
    QFETCH(bool, stepDownwards);
    QFETCH(double, frequency);
    QFETCH(double, level);
    QVector<LimitPoint> line = {limitPoint(150e3, 66), limitPoint(30e6, 60), limitPoint(30e6, 40),
                                limitPoint(1e9, 47)};
    // Both points sit at 30 MHz, so the swap leaves the line sorted and changes only which level
    // belongs to which band. Any sorting by frequency must keep the order of equal ones.
    if (!stepDownwards)
        std::swap(line[1], line[2]);
    double out = 0.0;
    QVERIFY(::levelAtFrequency(line, frequency, out));
    // 1 Hz along the steepest band (26 dB over 29.85 MHz) moves the level
    // by under a microdB.
    QVERIFY2(std::fabs(out - level) < 1e-5, qPrintable(QString::number(out, 'f', 9)));
}

// The Average line from 56 dBuV at 150 kHz to 46 at 500 kHz, and one that
// starts at 0 Hz, where lg f has no value and the line runs straight in f.
void TestPlotMapping::levelAlongEitherSlope_data()
{
    QTest::addColumn<bool>("logSlope");
    QTest::addColumn<double>("firstHz");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("level");

    // The share of the way in lg f is lg 1.84 / lg 3.333, about 0.506, which gives 50.94. Straight
    // in f the share is 126 / 350 = 0.36 and the level 52.4, so the two slopes can't be mistaken
    // for each other.
    const double lgAlong = std::log10(276e3 / 150e3) / std::log10(500e3 / 150e3);
    QTest::newRow("straight in lg f") << true << 150e3 << 276e3 << 56.0 - 10.0 * lgAlong;
    QTest::newRow("straight in f") << false << 150e3 << 276e3 << 56.0 - 10.0 * 126.0 / 350.0;
    QTest::newRow("lg f, on the first point") << true << 150e3 << 150e3 << 56.0;
    QTest::newRow("lg f, on the last point") << true << 150e3 << 500e3 << 46.0;
    // 250 kHz is half of 0 to 500 kHz, which gives 51 although LogFrequency is asked for.
    QTest::newRow("lg f from 0 Hz runs in f") << true << 0.0 << 250e3 << 51.0;
}

void TestPlotMapping::levelAlongEitherSlope()
{
    QFETCH(bool, logSlope);
    QFETCH(double, firstHz);
    QFETCH(double, frequency);
    QFETCH(double, level);
    const QVector<LimitPoint> line = {limitPoint(firstHz, 56), limitPoint(500e3, 46)};
    double out = 0.0;
    QVERIFY(::levelAtFrequency(line, frequency, out,
                               logSlope ? LimitSlope::LogFrequency : LimitSlope::LinearFrequency));
    QVERIFY2(std::fabs(out - level) < 1e-9, qPrintable(QString::number(out, 'f', 6)));
}

// No application object is created, so nothing tested here may need one. The moc output is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_APPLESS_MAIN(TestPlotMapping)
#include "tst_plotmapping.moc"
