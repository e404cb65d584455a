/*
 * Checks the stepping helpers that change a setting's value in place, and the signals and default
 * reply handling of the settings base class. The stepping tests are data-driven: each _data slot
 * fills a table, and Qt Test runs the slot of the same name once per row, fetching columns by
 * name, so names and types must match in both. The helpers are called as free functions without a
 * group object; only the last test builds a SpectrumBase.
 */
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "model/settings/spectrumbase.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestSpectrumBase : public QObject
{
    Q_OBJECT
private slots:
    void step125_data();
    void step125();
    void step125KeepsValueTypeAndUnitTag();
    void stepBy_data();
    void stepBy();
    void wheelBy_data();
    void wheelBy();
    void toggles();
    void signalsCarryRecordsByName();
};

void TestSpectrumBase::step125_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Around zero the ladder runs -1, 0, 1 with no fractional rungs: 1 steps down to 0, and 0.5
    // goes to 1 or 0, not to 0.2.
    QTest::newRow("1 down to 0") << QVariant(1.0) << false << 0.0;
    QTest::newRow("0 up to 1") << QVariant(0.0) << true << 1.0;
    QTest::newRow("0 down to -1") << QVariant(0.0) << false << -1.0;
    QTest::newRow("-1 up to 0") << QVariant(-1.0) << true << 0.0;
    // Up means towards plus infinity, not a larger magnitude, so -2 goes up to -1 and down to -5.
    QTest::newRow("-2 up to -1") << QVariant(-2.0) << true << -1.0;
    QTest::newRow("-2 down to -5") << QVariant(-2.0) << false << -5.0;
    QTest::newRow("10 down to 5") << QVariant(10.0) << false << 5.0;
    QTest::newRow("5 up to 10") << QVariant(5.0) << true << 10.0;
    QTest::newRow("1000 up to 2000") << QVariant(1000.0) << true << 2000.0;
    // A value between rungs moves to the nearest rung in the chosen direction: 7 gives 10 or 5,
    // never a scaled 14 or 3.5.
    QTest::newRow("7 up to 10") << QVariant(7.0) << true << 10.0;
    QTest::newRow("7 down to 5") << QVariant(7.0) << false << 5.0;
    QTest::newRow("10 up to 20") << QVariant(10.0) << true << 20.0;
    QTest::newRow("0.5 up to 1") << QVariant(0.5) << true << 1.0;
    QTest::newRow("0.5 down to 0") << QVariant(0.5) << false << 0.0;
    QTest::newRow("3e9 up to 5e9") << QVariant(3e9) << true << 5e9;
    QTest::newRow("3e9 down to 2e9") << QVariant(3e9) << false << 2e9;
    QTest::newRow("NaN counts 0 up") << QVariant(nan) << true << 1.0;
    QTest::newRow("NaN counts 0 down") << QVariant(nan) << false << -1.0;
    QTest::newRow("invalid counts 0") << QVariant() << true << 1.0;
    QTest::newRow("text number") << QVariant(QStringLiteral("20")) << true << 50.0;
    QTest::newRow("unreadable text counts 0") << QVariant(QStringLiteral("abc")) << false << -1.0;
}

void TestSpectrumBase::step125()
{
    QFETCH(QVariant, value);
    QFETCH(bool, up);
    QFETCH(double, expected);
    stepVariant125(value, up);
    QCOMPARE(value.userType(), int(QMetaType::Double));
    QCOMPARE(value.toDouble(), expected);
}

void TestSpectrumBase::step125KeepsValueTypeAndUnitTag()
{
    // The value is held in Hz, so the step takes 1e6 to 2e6 while the text still reads in MHz.
    FreqVariant span(1.0, FreqVariant::MHz);
    stepVariant125(span, true);
    QCOMPARE(span.toDouble(), 2e6);
    QCOMPARE(span.toString(), QStringLiteral("2 MHz"));

    // The amplitude's display unit rides beside the value and must survive.
    AmptVariant level(-20.0, AmptVariant::Dbm);
    // Only the display unit changes here; the step still works on -20 dBm and gives -10. Stepping
    // the displayed 87 dBµV instead would end at 100 dBµV, which is -7 dBm.
    level.setUnit(AmptVariant::DbuV);
    stepVariant125(level, true);
    QCOMPARE(level.toDouble(), -10.0);
    QCOMPARE(int(level.getUnit()), int(AmptVariant::DbuV));
}

void TestSpectrumBase::stepBy_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("up") << QVariant(10.0) << true << 2.5 << 12.5;
    // A fixed step doesn't stop at zero as the 1-2-5 ladder does: 1 - 2.5 gives -1.5.
    QTest::newRow("down through zero") << QVariant(1.0) << false << 2.5 << -1.5;
    QTest::newRow("invalid counts 0") << QVariant() << true << 3.0 << 3.0;
    QTest::newRow("NaN counts 0") << QVariant(std::nan("")) << false << 3.0 << -3.0;
}

void TestSpectrumBase::stepBy()
{
    QFETCH(QVariant, value);
    QFETCH(bool, up);
    QFETCH(double, step);
    QFETCH(double, expected);
    stepVariantBy(value, up, step);
    QCOMPARE(value.toDouble(), expected);
}

void TestSpectrumBase::wheelBy_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    // The sign of the count carries the direction, so there is no up flag: 10 + (-3 × 0.5) = 8.5.
    QTest::newRow("-3 notches of 0.5") << 10.0 << -3 << 0.5 << 8.5;
    QTest::newRow("+4 notches of 1e6") << 1e9 << 4 << 1e6 << 1.004e9;
    QTest::newRow("no notch") << 7.0 << 0 << 100.0 << 7.0;
}

void TestSpectrumBase::wheelBy()
{
    QFETCH(double, value);
    QFETCH(int, count);
    QFETCH(double, step);
    QFETCH(double, expected);
    QVariant v(value);
    wheelVariantBy(v, count, step);
    QCOMPARE(v.toDouble(), expected);
}

void TestSpectrumBase::toggles()
{
    // Flipping twice must restore the start, which catches a toggle that can only clear or only
    // set.
    AutoVariant autoState(1);
    toggleSwitch(autoState);
    QVERIFY(!autoState.isAuto());
    toggleSwitch(autoState);
    QVERIFY(autoState.isAuto());

    bool flag = false;
    toggleFlag(flag);
    QVERIFY(flag);
    toggleFlag(flag);
    QVERIFY(!flag);
}

// Panels and the hub may sit behind queued connections; the records must be
// known to the meta-type system once any group exists.
void TestSpectrumBase::signalsCarryRecordsByName()
{
    SpectrumBase base;
    QSignalSpy syncSpy(&base, &SpectrumBase::sendSync);
    QVERIFY(syncSpy.isValid());
    QVERIFY(QMetaType::type("SyncScope") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("Content") != QMetaType::UnknownType);

    emit base.sendSync(Content{0, 0, QStringLiteral(":FREQ:CENT 1")}, AmplitudeScope);
    QCOMPARE(syncSpy.count(), 1);
    // The spy stores each argument as a QVariant, so reading the records back by type depends on
    // their meta-type registration.
    QCOMPARE(syncSpy.at(0).at(0).value<Content>().text, QStringLiteral(":FREQ:CENT 1"));
    QCOMPARE(syncSpy.at(0).at(1).value<SyncScope>(), AmplitudeScope);

    // The base ignores every reply.
    QSignalSpy showSpy(&base, &SpectrumBase::showSignal);
    base.onReceived(Content{0x1101, 0, QStringLiteral("1e9")});
    QCOMPARE(showSpy.count(), 0);
}

QTEST_GUILESS_MAIN(TestSpectrumBase)
#include "tst_spectrumbase.moc"
