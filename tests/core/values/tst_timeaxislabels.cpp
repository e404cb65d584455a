#include "core/values/timeaxislabels.h"

#include <QtTest>

#include <limits>

// The end labels of a time axis: one unit from the span for both ends, four
// significant digits of the span, and nothing for an end that is no time.
class TestTimeAxisLabels : public QObject
{
    Q_OBJECT
private slots:
    void ends_data();
    void ends();
    void anEndThatIsNoTimeIsLeftEmpty();
};

void TestTimeAxisLabels::ends_data()
{
    QTest::addColumn<double>("startNs");
    QTest::addColumn<double>("stopNs");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("stopText");
    QTest::newRow("0 to 341.228070 us") << 0.0 << 341228.07 << "0.0 us"
                                        << "341.2 us";
    QTest::newRow("0 to 20.48 ms") << 0.0 << 20.48e6 << "0.00 ms"
                                   << "20.48 ms";
    QTest::newRow("0 to 1 us") << 0.0 << 1000.0 << "0.000 us"
                               << "1.000 us";
    QTest::newRow("0 to 500 ns") << 0.0 << 500.0 << "0.0 ns"
                                 << "500.0 ns";
    QTest::newRow("0 to 2.5 s") << 0.0 << 2.5e9 << "0.000 s"
                                << "2.500 s";
    QTest::newRow("beyond 1000 s, no decimals") << 0.0 << 12345e9 << "0 s"
                                                << "12345 s";
    QTest::newRow("before the trigger") << -2e6 << 8e6 << "-2.00 ms"
                                        << "8.00 ms";
    // Not "-0.00 ms": a start a rounding below zero is zero.
    QTest::newRow("a hair below zero") << -1e-3 << 10e6 << "0.00 ms"
                                       << "10.00 ms";
    // An axis of no width takes its unit from where it stands.
    QTest::newRow("no width at 3 ms") << 3e6 << 3e6 << "3.000 ms"
                                      << "3.000 ms";
    QTest::newRow("nothing at all") << 0.0 << 0.0 << "0.000 ns"
                                    << "0.000 ns";
}

void TestTimeAxisLabels::ends()
{
    QFETCH(double, startNs);
    QFETCH(double, stopNs);
    QFETCH(QString, startText);
    QFETCH(QString, stopText);
    const TimeAxisLabels labels(TimeVariant(startNs, TimeVariant::Ns),
                                TimeVariant(stopNs, TimeVariant::Ns));
    QCOMPARE(labels.startText(), startText);
    QCOMPARE(labels.stopText(), stopText);
}

void TestTimeAxisLabels::anEndThatIsNoTimeIsLeftEmpty()
{
    const TimeAxisLabels invalidStart(TimeVariant(), TimeVariant(20.48e6, TimeVariant::Ns));
    QCOMPARE(invalidStart.startText(), QString());
    QCOMPARE(invalidStart.stopText(), QStringLiteral("20.48 ms"));
    const TimeAxisLabels endless(
        TimeVariant(0.0, TimeVariant::Ns),
        TimeVariant(std::numeric_limits<double>::infinity(), TimeVariant::Ns));
    QCOMPARE(endless.startText(), QStringLiteral("0.000 ns"));
    QCOMPARE(endless.stopText(), QString());
}

QTEST_GUILESS_MAIN(TestTimeAxisLabels)
#include "tst_timeaxislabels.moc"
