/*
 * Checks the point-by-point operations that compute a result trace from one or two source traces.
 * run() maps an operation number from the tables to the method of the result trace, and show()
 * prepares a source, which needs both data and a state other than blank. The tests cover the
 * values and their limits, a blank source, and traces of different lengths.
 */
#include "model/trace/trace.h"
#include "tracefixture.h"

#include <QtTest>

// Point-by-point arithmetic between traces into a result trace.
class TraceMathTest : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void offsetFromABlankTraceChangesNothing();
    void differentSizesUseTheCommonLength_data();
    void differentSizesUseTheCommonLength();
};

namespace {

using Values = QVector<double>;

enum Operation
{
    Difference,
    PowerSum,
    PowerDiff,
    Offset
};

// `b` is not used for Offset, and `offset` is not used for the two power operations, so rows may
// put anything there. Any number without its own case runs as Offset.
void run(BaseTrace &result, int operation, const BaseTrace &a, const BaseTrace &b, double offset)
{
    switch (operation) {
    case Difference:
        result.mathDifference(a, b, offset);
        break;
    case PowerSum:
        result.mathPowerSum(a, b);
        break;
    case PowerDiff:
        result.mathPowerDiff(a, b);
        break;
    default:
        result.mathOffset(a, offset);
        break;
    }
}

// A written trace showing `values`.
void show(Trace &trace, const Values &values)
{
    // The data alone is not enough: a trace whose state was never set counts as blank, as
    // offsetFromABlankTraceChangesNothing() shows.
    trace.setDisplayData(values);
    trace.setState(StateTraceVariant::View);
}

} // namespace

void TraceMathTest::operations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("expected");

    // Powers are added in linear units: 0.01 + 0.01 = 0.02 mW, and 10 * log10(0.02) = -16.9897
    // dBm.
    QTest::newRow("power sum of two -20 dBm") << int(PowerSum) << -20.0 << -20.0 << 0.0 << -16.9897;
    // The exact sum would be about -197 dBm; results are held between -100 and 150.
    QTest::newRow("power sum at the lower limit")
        << int(PowerSum) << -200.0 << -200.0 << 0.0 << -100.0;
    QTest::newRow("power sum at the upper limit") << int(PowerSum) << 160.0 << 0.0 << 0.0 << 150.0;
    // 0.01 - 0.001 = 0.009 mW, which is -20.4576 dBm.
    QTest::newRow("power difference -20 and -30 dBm")
        << int(PowerDiff) << -20.0 << -30.0 << 0.0 << -20.4576;
    // The difference is 0 mW, which has no logarithm, so the lower limit is the result. The next
    // row does the same for a negative difference.
    QTest::newRow("power difference of equal traces")
        << int(PowerDiff) << -30.0 << -30.0 << 0.0 << -100.0;
    QTest::newRow("power difference below zero")
        << int(PowerDiff) << -40.0 << -30.0 << 0.0 << -100.0;
    // Plain subtraction of the dB values plus the offset: -20 - (-35) + 3 = 18.
    QTest::newRow("difference with offset") << int(Difference) << -20.0 << -35.0 << 3.0 << 18.0;
    QTest::newRow("difference of equal values") << int(Difference) << -42.0 << -42.0 << 0.0 << 0.0;
    QTest::newRow("offset") << int(Offset) << -20.0 << 0.0 << -7.5 << -27.5;
}

void TraceMathTest::operations()
{
    QFETCH(int, operation);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, offset);
    QFETCH(double, expected);

    TraceBundle bundle(0, 1e9, 3);
    Trace ta(&bundle.data), tb(&bundle.data), result(&bundle.data);
    show(ta, Values(3, a));
    show(tb, Values(3, b));
    // The starting value 1.0 is not the expected value of any row, so an operation that writes
    // nothing fails.
    result.setDisplayData(Values(3, 1.0));
    run(result, operation, ta, tb, offset);
    for (double v : *result.dataRef())
        QVERIFY2(std::fabs(v - expected) < 1e-4, qPrintable(QString::number(v)));
}

void TraceMathTest::offsetFromABlankTraceChangesNothing()
{
    TraceBundle bundle(0, 1e9, 3);
    Trace blank(&bundle.data), result(&bundle.data);
    // Holds data but gets no state. Were it treated as shown, the result would become -10 at every
    // point.
    blank.setDisplayData(Values(3, -20));
    result.setDisplayData(Values{1, 2, 3});
    result.mathOffset(blank, 10);
    QCOMPARE(*result.dataRef(), (Values{1, 2, 3}));
}

void TraceMathTest::differentSizesUseTheCommonLength_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("resultSize");
    QTest::addColumn<int>("aSize");
    QTest::addColumn<int>("bSize");

    for (int op : {int(Difference), int(PowerSum), int(PowerDiff), int(Offset)}) {
        const QByteArray name = QByteArray::number(op);
        QTest::newRow(name + ": a shorter") << op << 8 << 3 << 8;
        // For Offset the common length stays 8 here, because b is not read.
        QTest::newRow(name + ": b shorter") << op << 8 << 8 << 2;
        QTest::newRow(name + ": result shorter") << op << 2 << 8 << 8;
        QTest::newRow(name + ": a empty") << op << 8 << 0 << 8;
        QTest::newRow(name + ": result empty") << op << 0 << 8 << 8;
    }
}

// A blanked source keeps the size of its old axis: only the points all
// traces hold are computed, the rest of the result stays as it was.
void TraceMathTest::differentSizesUseTheCommonLength()
{
    QFETCH(int, operation);
    QFETCH(int, resultSize);
    QFETCH(int, aSize);
    QFETCH(int, bSize);

    TraceBundle bundle(0, 1e9, 3);
    Trace ta(&bundle.data), tb(&bundle.data), result(&bundle.data);
    show(ta, Values(aSize, -20));
    show(tb, Values(bSize, -30));
    // 5.0 marks points that were not computed. The operations give 11, about -19.6, about -20.5
    // and -19 for these inputs, so none can be mistaken for it.
    result.setDisplayData(Values(resultSize, 5.0));
    run(result, operation, ta, tb, 1.0);

    const int common =
        operation == Offset ? std::min(resultSize, aSize) : std::min({resultSize, aSize, bSize});
    const Values &out = *result.dataRef();
    QCOMPARE(out.size(), resultSize);
    // Checks both directions: with sizes 8, 3 and 8, points 0 to 2 must have changed and points 3
    // to 7 must still hold 5.0.
    for (int i = 0; i < resultSize; ++i)
        QVERIFY2((out[i] != 5.0) == (i < common), qPrintable(QString::number(i)));
}

QTEST_GUILESS_MAIN(TraceMathTest)
#include "tst_tracemath.moc"
