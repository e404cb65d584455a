/*
 * Runs the numeric helpers over tables of inputs and expected results, with many rows at the
 * edges: zero, negative numbers, infinity and the limit itself. Each _data slot fills rows that Qt
 * Test feeds one at a time to the slot of the same name, which fetches them with QFETCH. The
 * stepping helpers get a second test that walks a whole sequence both ways.
 */
#include "core/util/numberhelpers.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestNumberHelpers : public QObject
{
    Q_OBJECT
private slots:
    void niceSteps_data();
    void niceSteps();
    void niceStepsWalkTheSequence();
    void safeLog10_data();
    void safeLog10();
    void minResolution_data();
    void minResolution();
    void isInRange_data();
    void isInRange();
    void smallHelpers();
};

void TestNumberHelpers::niceSteps_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("up 0") << true << 0.0 << 1.0;
    // Between 0 and 1 there are no fractional steps: 0.3 goes up to 1, and 0.5 goes down to 0.
    QTest::newRow("up 0.3") << true << 0.3 << 1.0;
    QTest::newRow("up 1") << true << 1.0 << 2.0;
    QTest::newRow("up 2") << true << 2.0 << 5.0;
    QTest::newRow("up 5") << true << 5.0 << 10.0;
    QTest::newRow("up 7") << true << 7.0 << 10.0;
    QTest::newRow("up 10") << true << 10.0 << 20.0;
    QTest::newRow("up 3e6") << true << 3e6 << 5e6;
    // Negative numbers mirror the positive side, so a step up from -2 is the step down from 2 with
    // its sign changed.
    QTest::newRow("up -2") << true << -2.0 << -1.0;
    QTest::newRow("up -1") << true << -1.0 << 0.0;
    QTest::newRow("down 10") << false << 10.0 << 5.0;
    QTest::newRow("down 7") << false << 7.0 << 5.0;
    QTest::newRow("down 5") << false << 5.0 << 2.0;
    QTest::newRow("down 2") << false << 2.0 << 1.0;
    QTest::newRow("down 1") << false << 1.0 << 0.0;
    QTest::newRow("down 0.5") << false << 0.5 << 0.0;
    QTest::newRow("down 0") << false << 0.0 << -1.0;
    QTest::newRow("down -1") << false << -1.0 << -2.0;
    QTest::newRow("down 100") << false << 100.0 << 50.0;
    QTest::newRow("down 1.5e9") << false << 1.5e9 << 1e9;
    QTest::newRow("up infinity") << true << qInf() << qInf();
    QTest::newRow("down -infinity") << false << -qInf() << -qInf();
}

void TestNumberHelpers::niceSteps()
{
    QFETCH(bool, up);
    QFETCH(double, x);
    QFETCH(double, expected);
    const double result = up ? niceStepUp(x, 2) : niceStepDown(x, 2);
    QCOMPARE(result, expected);
}

void TestNumberHelpers::niceStepsWalkTheSequence()
{
    const QList<double> sequence{-5, -2, -1, 0, 1, 2, 5, 10, 20, 50, 100};
    // Eleven values give ten neighbouring pairs; each is stepped both ways, so up and down must
    // undo each other on the sequence.
    for (int i = 0; i + 1 < sequence.size(); ++i) {
        QCOMPARE(niceStepUp(sequence[i], 2), sequence[i + 1]);
        QCOMPARE(niceStepDown(sequence[i + 1], 2), sequence[i]);
    }
    // Stepping up from -1 gives a negative zero.
    QVERIFY(std::signbit(niceStepUp(-1, 2)));
}

void TestNumberHelpers::safeLog10_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("expected");
    QTest::newRow("smallest accepted") << 1e-10 << true << -10.0;
    QTest::newRow("one thousand") << 1000.0 << true << 3.0;
    QTest::newRow("just below the limit") << 9.9e-11 << false << 9.9e-11;
    QTest::newRow("zero") << 0.0 << false << 0.0;
    QTest::newRow("negative") << -5.0 << false << -5.0;
}

void TestNumberHelpers::safeLog10()
{
    QFETCH(double, x);
    QFETCH(bool, accepted);
    QFETCH(double, expected);
    // The leading :: is needed, since inside the class the plain name means this slot. The call
    // replaces x by its logarithm when it accepts it and leaves x alone otherwise, so the next
    // check has to come after it.
    QCOMPARE(::safeLog10(x), accepted);
    QCOMPARE(x, expected);
}

void TestNumberHelpers::minResolution_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("1 GHz") << 1e9 << 0.0 << 1e6;
    // The result is a thousandth of the next power of ten at or above the value: 1.5e9 goes up to
    // 1e10 and gives 1e7, while 1e9 is a power itself and gives 1e6.
    QTest::newRow("1.5 GHz") << 1.5e9 << 0.0 << 1e7;
    QTest::newRow("100") << 100.0 << 0.0 << 0.1;
    // Zero has no decade, so a fixed 0.01 comes back, the same as for infinity.
    QTest::newRow("zero") << 0.0 << 0.0 << 0.01;
    QTest::newRow("negative counts its size") << -1e9 << 0.0 << 1e6;
    QTest::newRow("step wins") << 1e9 << 5e6 << 5e6;
    QTest::newRow("infinity ends") << qInf() << 0.0 << 0.01;
}

void TestNumberHelpers::minResolution()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, expected);
    QCOMPARE(::minResolution(value, step), expected);
}

void TestNumberHelpers::isInRange_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("expected");
    // The range leaves out low and includes high, so 0 to 5 holds the items 1 to 5 and equal
    // limits hold nothing.
    QTest::newRow("low itself") << 0 << 5 << 0 << false;
    QTest::newRow("high itself") << 0 << 5 << 5 << true;
    QTest::newRow("empty range") << 0 << 0 << 0 << false;
    QTest::newRow("above") << 0 << 5 << 6 << false;
    QTest::newRow("first item") << 0 << 5 << 1 << true;
}

void TestNumberHelpers::isInRange()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, value);
    QFETCH(bool, expected);
    QCOMPARE(::isInRange(low, high, value), expected);
}

void TestNumberHelpers::smallHelpers()
{
    QCOMPARE(decimalExponent(5), 0);
    QCOMPARE(decimalExponent(11), 1);
    QCOMPARE(decimalExponent(-250), 2);
    QCOMPARE(decimalExponent(0), 0);

    QCOMPARE(roundToDecimals(1.23456, 2), 1.23);
    // QCOMPARE treats 0.0 and -0.0 as equal, so this does not check the sign.
    QCOMPARE(roundToDecimals(-0.125, 0), -0.0);

    QVERIFY(isNear(10.0, 12.0, 2));
    QVERIFY(!isNear(10.0, 12.5, 2));

    QVERIFY(twoPointDistance(QPointF(0, 0), QPointF(3, 4), 5));
    // The exact distance is about 6.26, yet a limit of 6 accepts it, so this is not an exact
    // comparison of distances.
    QVERIFY(twoPointDistance(QPointF(0, 0), QPointF(3.9, 4.9), 6));
    QVERIFY(!twoPointDistance(QPointF(0, 0), QPointF(6, 8), 9));
}

QTEST_GUILESS_MAIN(TestNumberHelpers)
#include "tst_numberhelpers.moc"
