#include "core/device/devicelimits.h"
#include "support/measurefixture.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The occupied bandwidth: the two walks that cut half of the power left out
// from each end of the sweep, and the percent with its limits.
class TestOccupiedBandwidth : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walks_data();
    void walks();
    void edgesOfABandAreWhereTheyAre();
    void noResult_data();
    void noResult();
    void percentText_data();
    void percentText();
    void percentStepAndWheel_data();
    void percentStepAndWheel();

private:
    std::unique_ptr<MeasureFixture> f;
};

void TestOccupiedBandwidth::init()
{
    f = std::make_unique<MeasureFixture>();
}

void TestOccupiedBandwidth::cleanup()
{
    f.reset();
}

// Points of 0 dBm (1 mW each) keep the sums exact.
void TestOccupiedBandwidth::walks_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("notANumberAt");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    // T = 0.005 x 801 = 4.005 mW: five points on each side reach it.
    QTest::newRow("801 equal points, 99 %") << 801 << 99.0 << -1 << 4 << 796;
    // T = 0.005 x 800 = 4 mW exactly: the fourth point reaches it.
    QTest::newRow("a running sum equal to the threshold") << 800 << 99.0 << -1 << 3 << 796;
    QTest::newRow("99.9 % cuts less than a point") << 801 << 99.9 << -1 << 0 << 800;
    // Nearly half from each end: the walks meet at the middle point.
    QTest::newRow("0.01 % meets at the median") << 801 << 0.01 << -1 << 400 << 400;
    QTest::newRow("0.01 %, even count") << 800 << 0.01 << -1 << 399 << 400;
    // The sums never reach a threshold that is no number.
    QTest::newRow("a point that is no number") << 801 << 99.0 << 10 << 0 << 0;
}

void TestOccupiedBandwidth::walks()
{
    QFETCH(int, points);
    QFETCH(double, percent);
    QFETCH(int, notANumberAt);
    QFETCH(int, lower);
    QFETCH(int, upper);
    Measure *m = f->measure();
    QVERIFY(f->mode->sweep()->setPoints(points));
    m->obwSwitchSlot(true);
    m->percentInputSlot(QString::number(percent), 0);
    QCOMPARE(m->obwPercent(), percent);
    QVector<double> levels(points, 0.0);
    if (notANumberAt >= 0)
        levels[notANumberAt] = std::numeric_limits<double>::quiet_NaN();
    f->feed(levels);
    QSignalSpy result(m, &Measure::showObwMeasValueSignal);
    m->measObwPercent();
    QCOMPARE(result.count(), 1);
    const double start = f->mode->frequency()->start().toDouble();
    const double span = f->span();
    const ObwResult *r = m->obwResult();
    // The instrument's point i lies at start + i / (points - 1) x span.
    QCOMPARE(r->lowerFrequency, start + double(lower) / (points - 1) * span);
    QCOMPARE(r->upperFrequency, start + double(upper) / (points - 1) * span);
    QCOMPARE(r->bandwidth, r->upperFrequency - r->lowerFrequency);
    QCOMPARE(r->lowerLevel, levels.at(lower));
    if (notANumberAt < 0)
        QCOMPARE(r->upperLevel, 0.0);
}

// A band of -20 dBm over the middle half of the sweep on a floor 100 dB
// below: nearly all its power lies between its edges, which are the
// occupied bandwidth's edges where the instrument measured them.
void TestOccupiedBandwidth::edgesOfABandAreWhereTheyAre()
{
    Measure *m = f->measure();
    const int points = 801;
    QVERIFY(f->mode->sweep()->setPoints(points));
    m->obwSwitchSlot(true);
    m->percentInputSlot(QStringLiteral("99.9"), 0);
    const double start = f->mode->frequency()->start().toDouble();
    const double span = f->span();
    const double lowEdge = start + span / 4;
    const double highEdge = start + 3 * span / 4;
    QVector<double> levels(points);
    for (int i = 0; i < points; ++i) {
        const double hz = start + span * i / (points - 1);
        levels[i] = hz >= lowEdge - 1 && hz <= highEdge + 1 ? -20.0 : -120.0;
    }
    f->feed(levels);
    m->measObwPercent();
    const ObwResult *r = m->obwResult();
    // Within a thousandth of a point's spacing.
    const double tolerance = span / (points - 1) / 1000;
    QVERIFY2(std::fabs(r->lowerFrequency - lowEdge) < tolerance,
             qPrintable(QString::number(r->lowerFrequency - lowEdge)));
    QVERIFY2(std::fabs(r->upperFrequency - highEdge) < tolerance,
             qPrintable(QString::number(r->upperFrequency - highEdge)));
}

void TestOccupiedBandwidth::noResult_data()
{
    QTest::addColumn<QString>("scene");
    QTest::newRow("switch off") << "off";
    QTest::newRow("empty trace") << "empty";
    // The sweep now has more points than the trace's copy holds.
    QTest::newRow("copy shorter than the sweep") << "short";
}

void TestOccupiedBandwidth::noResult()
{
    QFETCH(QString, scene);
    Measure *m = f->measure();
    m->obwSwitchSlot(true);
    f->feedFlat(-40.0);
    m->measObwPercent();
    const double before = m->obwResult()->bandwidth;
    QVERIFY(before > 0.0);
    if (scene == QLatin1String("off"))
        m->obwSwitchSlot(false);
    else if (scene == QLatin1String("empty"))
        f->trace()->dataRef()->clear();
    else
        QVERIFY(f->mode->sweep()->setPoints(1001));
    QSignalSpy result(m, &Measure::showObwMeasValueSignal);
    m->measObwPercent();
    QCOMPARE(result.count(), 0);
    QCOMPARE(m->obwResult()->bandwidth, before);
}

void TestOccupiedBandwidth::percentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("shown");
    QTest::newRow("with a per-cent sign") << "99.5 %" << 99.5 << 1;
    QTest::newRow("empty") << "" << 90.0 << 0;
    QTest::newRow("no number") << "abc" << 0.01 << 1;
    QTest::newRow("above the limit") << "150" << 99.9 << 1;
    QTest::newRow("negative") << "-3" << 0.01 << 1;
    QTest::newRow("not a number spelt out") << "nan" << 0.01 << 1;
}

void TestOccupiedBandwidth::percentText()
{
    QFETCH(QString, text);
    QFETCH(double, percent);
    QFETCH(int, shown);
    Measure *m = f->measure();
    m->percentInputSlot(QStringLiteral("90"), 0);
    QSignalSpy show(m, &Measure::showObwSignal);
    m->percentInputSlot(text, 0);
    QCOMPARE(m->obwPercent(), percent);
    QCOMPARE(show.count(), shown);
}

void TestOccupiedBandwidth::percentStepAndWheel_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("step up from 95") << 95.0 << 0 << 1 << 99.9;
    QTest::newRow("step down from 5") << 5.0 << 0 << -1 << 0.01;
    QTest::newRow("step down from 50") << 50.0 << 0 << -1 << 40.0;
    QTest::newRow("wheel down at 99.9") << 99.9 << -1 << 0 << 99.8;
    QTest::newRow("wheel up at 99.9") << 99.9 << 1 << 0 << 99.9;
    QTest::newRow("wheel up at 5") << 5.0 << 1 << 0 << 5.01;
    QTest::newRow("wheel down at 0.01") << 0.01 << -3 << 0 << 0.01;
}

void TestOccupiedBandwidth::percentStepAndWheel()
{
    QFETCH(double, start);
    QFETCH(int, wheel);
    QFETCH(int, step);
    QFETCH(double, expected);
    Measure *m = f->measure();
    m->percentInputSlot(QString::number(start), 0);
    QSignalSpy show(m, &Measure::showObwSignal);
    if (wheel)
        m->percentWheelSlot(wheel);
    else
        m->percentStepSlot(step > 0);
    QCOMPARE(m->obwPercent(), expected);
    QCOMPARE(show.count(), 1);
}

QTEST_MAIN(TestOccupiedBandwidth)
#include "tst_occupiedbandwidth.moc"
