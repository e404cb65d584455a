/*
 * Checks how a marker turns its pixel position into a frequency (or a time in zero span) and an
 * amplitude, and how it is placed back from those values, on linear, logarithmic and zero-span
 * axes. The table-driven tests shape a bundle, give a point the address of the bundle's data, run
 * one conversion and then compare both the result and the value the point has stored. Further
 * tests cover the difference of two points, copying and the text of a value. The frequency limits
 * are static state shared by the tests, so init() sets them anew before a test runs.
 */
#include "model/trace/markerpoint.h"
#include "analysis/modebundle.h"
#include "core/device/devicelimits.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The tables carry these as int columns. A value streamed into a row must have exactly the type of
// its column, hence the int(...) casts in the rows.
enum Axis
{
    Linear,
    Logarithmic,
    ZeroSpan
};

// 101 pixels wide and high: D = 100, W = H = 101.
const QRect plot(0, 0, 101, 101);

// In zero span `stop` doubles as the sweep time. A row with 1e6 and 1e6 first gets an axis without
// width and then a sweep time of 1e6, so x = 25 of D = 100 stands for 250000.
void setAxis(ModeBundle &bundle, int axis, double start, double stop)
{
    bundle.setAxis(start, stop);
    bundle.setLogFrequency(axis == Logarithmic);
    if (axis == ZeroSpan)
        bundle.setZeroSpan(stop);
}

} // namespace

class TestMarkerPoint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The limits are static and would
    // otherwise carry over from one test to the next; 0 to 3.2e9 holds the axes used in the
    // tables, including those that start at 0 Hz.
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
    }

    void frequencyFromX_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop"); // the sweep time in zero span
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("frequency");

        QTest::newRow("linear middle") << int(Linear) << 1e6 << 3e6 << 50.0 << 2e6;
        QTest::newRow("linear left edge") << int(Linear) << 1e6 << 3e6 << 0.0 << 1e6;
        QTest::newRow("linear last pixel") << int(Linear) << 1e6 << 3e6 << 100.0 << 3e6;
        QTest::newRow("log middle") << int(Logarithmic) << 1e3 << 1e9 << 50.0 << 1e6;
        QTest::newRow("log last pixel is stop") << int(Logarithmic) << 1e3 << 1e9 << 100.0 << 1e9;
        // Unlimited, pixel 101 would give 1e3 * 10^(6 * 1.01), about 1.15e9, so this row shows
        // that the result is held at stop.
        QTest::newRow("log beyond the plot is stop")
            << int(Logarithmic) << 1e3 << 1e9 << 101.0 << 1e9;
        // 0 has no logarithm, so the scale runs from 1 to 1e6, and its middle is 10^3.
        QTest::newRow("log start 0 counts as 1 Hz")
            << int(Logarithmic) << 0.0 << 1e6 << 50.0 << 1e3;
        QTest::newRow("zero span time") << int(ZeroSpan) << 1e6 << 1e6 << 25.0 << 250000.0;
    }

    void frequencyFromX()
    {
        QFETCH(int, axis);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, x);
        QFETCH(double, frequency);
        // The point keeps a pointer to bundle.data, so the bundle is declared first and outlives
        // it.
        ModeBundle bundle;
        setAxis(bundle, axis, start, stop);
        MarkerPoint point(&bundle.data, QPointF(x, 10));
        const double f = point.calcFrequency(plot);
        // The tolerance is relative because the expected values run from 1e3 to 1e9. A row
        // expecting 0 would have to be met exactly.
        QVERIFY2(qAbs(f - frequency) <= frequency * 1e-12, qPrintable(QString::number(f, 'g', 17)));
        // calcFrequency() not only returns the frequency but also stores it in the point.
        QCOMPARE(point.frequency(), f);
    }

    void xFromFrequency_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("stored");

        // Placing uses the full width W: 101 * (2e6 - 1e6) / (3e6 - 1e6) = 50.5, where the middle
        // pixel in the other direction is 50.
        QTest::newRow("linear middle, full width")
            << int(Linear) << 1e6 << 3e6 << 2e6 << 50.5 << 2e6;
        // The frequency is limited to the axis before it is stored, so the point holds 3e6 rather
        // than 5e6 and stands at x = W = 101, one past the last pixel.
        QTest::newRow("above stop") << int(Linear) << 1e6 << 3e6 << 5e6 << 101.0 << 3e6;
        QTest::newRow("below start") << int(Linear) << 1e6 << 3e6 << 1e5 << 0.0 << 1e6;
        QTest::newRow("log middle") << int(Logarithmic) << 1e3 << 1e9 << 1e6 << 50.5 << 1e6;
        QTest::newRow("log start 0 counts as 1 Hz")
            << int(Logarithmic) << 0.0 << 1e6 << 1e3 << 50.5 << 1e3;
        // Only the start of the axis is replaced by 1 Hz. The point itself keeps the 0 it was
        // given and goes to the left edge instead of to an infinite x.
        QTest::newRow("log 0 Hz stays at the left edge")
            << int(Logarithmic) << 0.0 << 1e6 << 0.0 << 0.0 << 0.0;
        QTest::newRow("zero span time") << int(ZeroSpan) << 1e6 << 1e6 << 5e5 << 50.5 << 5e5;
        QTest::newRow("zero span negative time")
            << int(ZeroSpan) << 1e6 << 1e6 << -5.0 << 0.0 << 0.0;
        QTest::newRow("zero span beyond the sweep")
            << int(ZeroSpan) << 1e6 << 1e6 << 2e6 << 101.0 << 1e6;
    }

    void xFromFrequency()
    {
        QFETCH(int, axis);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, frequency);
        QFETCH(double, x);
        QFETCH(double, stored);
        ModeBundle bundle;
        setAxis(bundle, axis, start, stop);
        // Neither coordinate matches an expected x, so the checks show that x is replaced while y
        // stays at 44.
        MarkerPoint point(&bundle.data, QPointF(33, 44));
        point.placeAtFrequency(frequency, plot);
        QVERIFY2(qAbs(point.x() - x) < 1e-9, qPrintable(QString::number(point.x(), 'g', 17)));
        QCOMPARE(point.y(), 44.0);
        // For an expected 0 the fuzzy comparison of doubles in QCOMPARE accepts nothing but 0.
        QCOMPARE(point.frequency(), stored);
    }

    // The two directions divide by different widths (D and W), so the round
    // trip does not come back to the same pixel.
    void roundTripIsNotExact()
    {
        // x = 50 reads as 1e6 + 50 / 100 * 2e6 = 2e6, and 2e6 is placed at 0.5 * 101 = 50.5.
        // Repeating the pair would move the point further each time.
        ModeBundle bundle;
        setAxis(bundle, Linear, 1e6, 3e6);
        MarkerPoint point(&bundle.data, QPointF(50, 0));
        point.placeAtFrequency(point.calcFrequency(plot), plot);
        QCOMPARE(point.x(), 50.5);
    }

    void amplitudeFromY_data()
    {
        QTest::addColumn<bool>("linear");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("dbm");

        QTest::newRow("log top") << false << 0.0 << 0.0;
        // D = 100 pixels cover 100 dB here, so each pixel down takes one dB off the 0 dBm at the
        // top.
        QTest::newRow("log middle") << false << 50.0 << -50.0;
        QTest::newRow("log bottom pixel") << false << 100.0 << -100.0;
        // Positions outside the plot are extrapolated, not limited: 10 pixels above the top give
        // +10 dBm.
        QTest::newRow("log above the plot") << false << -10.0 << 10.0;
        // Half the reference voltage is 6.02 dB below the reference level.
        QTest::newRow("linear middle") << true << 50.0 << -20.0 * std::log10(2.0);
        QTest::newRow("linear top") << true << 0.0 << 0.0;
    }

    void amplitudeFromY()
    {
        QFETCH(bool, linear);
        QFETCH(double, y);
        QFETCH(double, dbm);
        ModeBundle bundle;
        bundle.setLinearAmplitude(linear);
        MarkerPoint point(&bundle.data, QPointF(0, y));
        const AmptVariant a = point.calcAmplitude(plot, 0.0);
        QVERIFY2(qAbs(a.toDouble() - dbm) < 1e-9,
                 qPrintable(QString::number(a.toDouble(), 'g', 17)));
        // No offset is set, so the returned amplitude and the raw one held by the point are the
        // same number.
        QCOMPARE(point.amplitudeValue(), a.toDouble());
    }

    void amplitudeFromInvalidYKeepsTheRawAmplitude_data()
    {
        QTest::addColumn<double>("y");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }

    void amplitudeFromInvalidYKeepsTheRawAmplitude()
    {
        QFETCH(double, y);
        ModeBundle bundle;
        MarkerPoint point(&bundle.data, QPointF(0, y));
        // An unusable y must neither change the stored amplitude nor spread into the result. The
        // stored -42 is returned with the offset added, -42 + 2 = -40, and the raw value stays
        // -42.
        point.setAmplitude(AmptVariant(-42.0, AmptVariant::Dbm));
        point.setOffset(2.0);
        QCOMPARE(point.calcAmplitude(plot, 0.0).toDouble(), -40.0);
        QCOMPARE(point.amplitudeValue(), -42.0);
    }

    void yFromAmplitude_data()
    {
        QTest::addColumn<bool>("linear");
        QTest::addColumn<double>("dbm");
        QTest::addColumn<double>("offset"); // NaN: none
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("raw");

        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("log, full height") << false << -50.0 << none << 50.5 << -50.0;
        // 10 dB above the reference is a tenth of the height over the top edge, -0.1 * 101 =
        // -10.1. Unlike the frequency, the amplitude is not held inside the plot.
        QTest::newRow("log above the reference is not limited")
            << false << 10.0 << none << -10.1 << 10.0;
        // The amplitude passed in already contains the offset, so it is taken off before storing
        // and placing: -45 - 5 = -50 raw, which lies at 50.5.
        QTest::newRow("log with a reported correction") << false << -45.0 << 5.0 << 50.5 << -50.0;
        QTest::newRow("linear half the reference voltage")
            << true << -20.0 * std::log10(2.0) << none << 50.5 << -20.0 * std::log10(2.0);
        // -400 dBm is a voltage ratio of 10^-20, which puts y at 101 within rounding.
        QTest::newRow("linear 0 V is the bottom edge") << true << -400.0 << none << 101.0 << -400.0;
    }

    void yFromAmplitude()
    {
        QFETCH(bool, linear);
        QFETCH(double, dbm);
        QFETCH(double, offset);
        QFETCH(double, y);
        QFETCH(double, raw);
        ModeBundle bundle;
        bundle.setLinearAmplitude(linear);
        MarkerPoint point(&bundle.data, QPointF(7, 0));
        // Rows marked NaN skip the call, so they run on a point that was never given an offset.
        if (!std::isnan(offset))
            point.setOffset(offset);
        point.placeAtAmplitude(AmptVariant(dbm, AmptVariant::Dbm), plot, 0.0);
        QVERIFY2(qAbs(point.y() - y) < 1e-6, qPrintable(QString::number(point.y(), 'g', 17)));
        QVERIFY(qAbs(point.amplitudeValue() - raw) < 1e-9);
        QCOMPARE(point.x(), 7.0);
    }

    void differenceIgnoresOffsets()
    {
        ModeBundle bundle;
        MarkerPoint a(&bundle.data, QPointF(60, 20));
        a.setFrequency(2e6);
        a.setAmplitude(AmptVariant(-20.0, AmptVariant::Dbm));
        a.setOffset(3.0);
        MarkerPoint b(&bundle.data, QPointF(10, 50));
        b.setFrequency(1.5e6);
        b.setAmplitude(AmptVariant(-50.0, AmptVariant::Dbm));
        b.setOffset(-7.0);
        // Each part is a minus b: position (60 - 10, 20 - 50), frequency 2e6 - 1.5e6 and amplitude
        // -20 - (-50) = 30. Had the offsets 3 and -7 been counted, the amplitude would be 40.
        const MarkerPoint d(a, b);
        QCOMPARE(d.pos(), QPointF(50, -30));
        QCOMPARE(d.frequency(), 5e5);
        QCOMPARE(d.amplitude().toDouble(), 30.0);
        QVERIFY(!d.hasOffset());
    }

    void copiesNeverTakeTheParent()
    {
        ModeBundle bundle;
        // Declared before the point so that the point is destroyed first and leaves its parent. In
        // the opposite order the owner would delete an object that lives on the stack.
        QObject owner;
        MarkerPoint point(&bundle.data, &owner);
        QCOMPARE(point.amplitude().toDouble(), 0.0);
        const MarkerPoint copy(point);
        QCOMPARE(copy.parent(), nullptr);
        QCOMPARE(copy.modeData(), &bundle.data);

        ModeBundle other;
        MarkerPoint target(&other.data, QPointF());
        // assign() keeps the target's own mode data, while operator= below takes over the
        // source's. Code that moves values between bundles depends on this difference.
        target.assign(point);
        QCOMPARE(target.modeData(), &other.data);
        target = point;
        QCOMPARE(target.modeData(), &bundle.data);
    }

    void valueText_data()
    {
        QTest::addColumn<bool>("zeroSpan");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("text");

        // The offset of the bundle's frequency is added for display only: 1.5 MHz held plus 1 MHz
        // gives 2.5 MHz.
        QTest::newRow("frequency with the offset")
            << false << 1e6 << QStringLiteral("2.5 MHz   -50.00 dB");
        // The same stored 1.5e6 is read as a time here and shown without decimals.
        QTest::newRow("time in zero span") << true << 0.0 << QStringLiteral("2 ms   -50.00 dB");
    }

    void valueText()
    {
        QFETCH(bool, zeroSpan);
        QFETCH(double, offset);
        QFETCH(QString, text);
        ModeBundle bundle;
        setAxis(bundle, zeroSpan ? ZeroSpan : Linear, 1e6, 3e6);
        bundle.frequency.setOffset(offset);
        MarkerPoint point(&bundle.data, QPointF());
        point.setFrequency(zeroSpan ? 1.5e6 : 1.5e6);
        point.setAmplitude(AmptVariant(-50.0, AmptVariant::Dbm));
        QCOMPARE(point.valueText(), text);
    }
};

// Runs under QCoreApplication, so a test that needs fonts, pixmaps or windows cannot be added here
// without changing this macro.
QTEST_GUILESS_MAIN(TestMarkerPoint)
#include "tst_markerpoint.moc"
