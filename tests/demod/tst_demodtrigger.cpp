/*
 * Builds a time axis and a trigger bound to it for each case, drives the trigger through its
 * setters or the editors' slots, and reads the resulting state back. Types 0, 1 and 2 stand for
 * AM, FM and PM and decide the upper end of the level: 200, 1e6 and one turn in radians. The
 * delay, in nanoseconds, is limited by the time axis instead, so the axis is configured before a
 * delay is set. The device limits are shared state, restored before each test.
 */
#include "core/device/devicelimits.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

// The software trigger of the demodulation: the level's range by
// demodulation type, the delay within what the time axis shows, the editors'
// slots, and which changes re-arm a captured single trigger.
class DemodTriggerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void constructedState();
    void levelRangeFollowsTheType_data();
    void levelRangeFollowsTheType();
    void pmStepAndWheelStayWithinATurn();
    void levelInput_data();
    void levelInput();
    void delayLimit_data();
    void delayLimit();
    void delaySlots();
    void rearming_data();
    void rearming();
    void switchingOffShowsFromTheFirstSample();
    void presetPutsTheStartValues();
    void valuesThatAreNotFiniteAreNotApplied();
};

namespace {

constexpr double twoPi = 6.283185307179586;
const double demodtriggerNotANumber = std::numeric_limits<double>::quiet_NaN();

// The time axis with a manual scale; the delay ends where the 10 divisions
// shown from the reference reach the end of the waveform.
void setTimeAxis(DemodTimeAxis &axis, double captureNs, double divNs, double refNs)
{
    // The manual scale comes first, so that the division set below is the one in force, and the
    // capture time precedes the scale and reference that are to fit into it.
    axis.setDivAuto(AutoVariant(0));
    axis.setCaptureTime(captureNs);
    axis.setDiv(divNs);
    axis.setRef(refNs);
}

} // namespace

void DemodTriggerTest::init()
{
    DeviceLimits::restoreDefaults();
}

void DemodTriggerTest::constructedState()
{
    // Declared before the trigger, here and in the other tests, so it is destroyed after it: the
    // trigger holds a pointer to this very axis.
    DemodTimeAxis axis;
    DemodTrigger trigger(&axis);
    QCOMPARE(trigger.type(), 0);
    QVERIFY(trigger.onState().isOn());
    // The edge state is a switch: off is the positive slope, on the negative one.
    QVERIFY(!trigger.edge().isOn());
    QCOMPARE(trigger.edge().names().value(0), QStringLiteral("Pos"));
    QVERIFY(!trigger.mode().isSingle());
    QCOMPARE(trigger.level(), 0.0);
    QCOMPARE(trigger.delay().toDouble(), 0.0);
    QVERIFY(!trigger.isFound());
    QVERIFY(!trigger.isCaptured());
    QCOMPARE(trigger.triggerIndex(), 0);
    QCOMPARE(trigger.timeAxis(), &axis);
}

void DemodTriggerTest::levelRangeFollowsTheType_data()
{
    QTest::addColumn<int>("fromType");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("toType");
    QTest::addColumn<double>("expected");

    // The level passes two limits. 5000 is within the FM range and is kept, then the AM range cuts
    // it to 200.
    QTest::newRow("FM 5000 Hz to AM") << 1 << 5000.0 << 0 << 200.0;
    QTest::newRow("FM 5000 Hz to PM") << 1 << 5000.0 << 2 << twoPi;
    // The number is carried over without conversion, so 150 % becomes 150 Hz because it fits the
    // new range.
    QTest::newRow("AM 150 % to FM") << 0 << 150.0 << 1 << 150.0;
    // With the same type on both sides, the row shows the limit of a single type: 5e6 is cut to
    // 1e6.
    QTest::newRow("FM above the largest deviation") << 1 << 5e6 << 1 << 1e6;
    QTest::newRow("AM 300 %") << 0 << 300.0 << 0 << 200.0;
    QTest::newRow("AM negative") << 0 << -3.0 << 0 << 0.0;
    // A type outside 0 to 2 leaves no range at all, so the valid 50 drops to 0.
    QTest::newRow("unknown type") << 0 << 50.0 << 7 << 0.0;
}

void DemodTriggerTest::levelRangeFollowsTheType()
{
    QFETCH(int, fromType);
    QFETCH(double, level);
    QFETCH(int, toType);
    QFETCH(double, expected);

    DemodTimeAxis axis;
    DemodTrigger trigger(&axis);
    trigger.setType(fromType);
    trigger.setLevel(level);
    // As the mode does on a change of type: the level is limited again.
    trigger.setType(toType);
    trigger.setLevel(trigger.level());

    QCOMPARE(trigger.level(), expected);
}

void DemodTriggerTest::pmStepAndWheelStayWithinATurn()
{
    DemodTimeAxis axis;
    DemodTrigger trigger(&axis);
    trigger.setType(2);

    // Steps follow a 1-2-5 sequence: from 0 up to 1, then 2, then 5.
    trigger.levelStepSlot(true);
    QCOMPARE(trigger.level(), 1.0);
    trigger.levelStepSlot(true);
    trigger.levelStepSlot(true);
    QCOMPARE(trigger.level(), 5.0);
    trigger.levelStepSlot(true);
    // The next step would be 10, which is cut to the full turn, 6.283.
    QCOMPARE(trigger.level(), twoPi);
    trigger.levelWheelSlot(3);
    QCOMPARE(trigger.level(), twoPi);
    // A notch is 1 rad here: 6.283 - 4 = 2.283. The ten notches after that would go below 0 and
    // stop there.
    trigger.levelWheelSlot(-4);
    QCOMPARE(trigger.level(), twoPi - 4);
    trigger.levelWheelSlot(-10);
    // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at 0, so the
    // lower end has to be hit exactly.
    QCOMPARE(trigger.level(), 0.0);
    trigger.levelStepSlot(false);
    QCOMPARE(trigger.level(), 0.0);
}

void DemodTriggerTest::levelInput_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected"); // the level before the input is 1

    QTest::newRow("AM number") << 0 << "50" << 0 << 50.0;
    QTest::newRow("AM first word, unit ignored") << 0 << "50 kHz" << 1 << 50.0;
    QTest::newRow("AM limited") << 0 << "300" << 0 << 200.0;
    QTest::newRow("AM no number") << 0 << "abc" << 0 << 1.0;
    // Qt's number parser accepts the word nan, so a successful conversion is not enough: the value
    // must also be finite for the level to change.
    QTest::newRow("AM nan") << 0 << "nan" << 0 << 1.0;
    // A unit written in the text decides over the one passed as an argument. The next row has a
    // bare 5, and there unit 1 makes it kHz.
    QTest::newRow("FM with unit") << 1 << "5 kHz" << 0 << 5000.0;
    QTest::newRow("FM bare number in kHz") << 1 << "5" << 1 << 5000.0;
    QTest::newRow("FM no number") << 1 << "abc" << 0 << 1.0;
    QTest::newRow("PM rad") << 2 << "3.5 rad" << 0 << 3.5;
    QTest::newRow("PM above a turn") << 2 << "7" << 0 << twoPi;
    QTest::newRow("PM no number") << 2 << "abc" << 0 << 1.0;
}

void DemodTriggerTest::levelInput()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(double, expected);

    DemodTimeAxis axis;
    DemodTrigger trigger(&axis);
    trigger.setType(type);
    // 1 lies in the range of all three types and differs from 0, so a refused input can be told
    // from one that reset the level.
    trigger.setLevel(1.0);
    // The spy is attached after the preparation, so it counts only what the input itself emits.
    QSignalSpy shown(&trigger, &SpectrumBase::showSignal);

    trigger.levelInputSlot(text, static_cast<signed char>(unit));

    QCOMPARE(trigger.level(), expected);
    // Every input refreshes the panel, a refused one to restore its text.
    QCOMPARE(shown.count(), 1);
}

void DemodTriggerTest::delayLimit_data()
{
    QTest::addColumn<double>("capture");
    QTest::addColumn<double>("div");
    QTest::addColumn<double>("ref");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("expected");

    QTest::newRow("within") << 2e7 << 1e6 << 0.0 << 4e6 << 4e6;
    // The limit is the capture time less the reference less ten divisions: 2e7 - 0 - 10 * 1e6 =
    // 1e7. The next row takes off a reference of 4e6 and ends at 6e6.
    QTest::newRow("beyond") << 2e7 << 1e6 << 0.0 << 5e7 << 1e7;
    QTest::newRow("beyond, with reference") << 2e7 << 1e6 << 4e6 << 5e7 << 6e6;
    // Ten divisions of 2e6 already fill the capture, and the reference of 1e7 takes the limit to
    // -1e7. The delay stops at 0 and does not follow it below.
    QTest::newRow("limit below 0") << 2e7 << 2e6 << 1e7 << 5e6 << 0.0;
    QTest::newRow("no capture time") << 0.0 << 1e6 << 0.0 << 5e6 << 0.0;
    QTest::newRow("negative") << 2e7 << 1e6 << 0.0 << -1.0 << 0.0;
}

void DemodTriggerTest::delayLimit()
{
    QFETCH(double, capture);
    QFETCH(double, div);
    QFETCH(double, ref);
    QFETCH(double, delay);
    QFETCH(double, expected);

    DemodTimeAxis axis;
    // The axis must have its final values by now, because the delay is limited at the moment it is
    // set.
    setTimeAxis(axis, capture, div, ref);
    DemodTrigger trigger(&axis);

    trigger.setDelay(delay);
    QCOMPARE(trigger.delay().toDouble(), expected);
}

void DemodTriggerTest::delaySlots()
{
    DemodTimeAxis axis;
    setTimeAxis(axis, 2e7, 1e6, 0);
    DemodTrigger trigger(&axis);

    trigger.delayInputSlot(QStringLiteral("2 ms"));
    QCOMPARE(trigger.delay().toDouble(), 2e6);
    // The text has no unit, so the argument supplies it: 2 means ms for the delay, and 3 becomes
    // 3e6 ns.
    trigger.delayInputSlot(QStringLiteral("3"), 2);
    QCOMPARE(trigger.delay().toDouble(), 3e6);
    trigger.delayInputSlot(QStringLiteral("abc"));
    QCOMPARE(trigger.delay().toDouble(), 3e6);
    // 3 ms is shown in ms: a notch is 1 us.
    trigger.delayWheelSlot(2);
    // Two notches of 1 us add 2000 ns to 3e6.
    QCOMPARE(trigger.delay().toDouble(), 3.002e6);
    trigger.delayStepSlot(true);
    // A step goes to the next 1-2-5 value above, not by a fixed amount: from 3.002 ms to 5 ms,
    // then to 10 ms. That is also the limit of this axis, so a further step stays there.
    QCOMPARE(trigger.delay().toDouble(), 5e6);
    trigger.delayStepSlot(true);
    QCOMPARE(trigger.delay().toDouble(), 1e7);
    trigger.delayStepSlot(true);
    QCOMPARE(trigger.delay().toDouble(), 1e7);
}

void DemodTriggerTest::rearming_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rearmed");

    // The trigger is on already when this is applied, so setting an unchanged value re-arms too.
    // The mode row likewise selects the single mode a second time.
    QTest::newRow("switch on") << "setOn" << true;
    QTest::newRow("on/off slot") << "onSwitchSlot" << true;
    QTest::newRow("slope") << "edgeSwitchSlot" << true;
    QTest::newRow("mode") << "modeSwitchSlot" << true;
    QTest::newRow("preset") << "preset" << true;
    QTest::newRow("restore") << "restoreState" << true;
    QTest::newRow("level") << "setLevel" << false;
    QTest::newRow("level input") << "levelInputSlot" << false;
    QTest::newRow("level step") << "levelStepSlot" << false;
    QTest::newRow("delay") << "setDelay" << false;
    QTest::newRow("delay input") << "delayInputSlot" << false;
    QTest::newRow("delay wheel") << "delayWheelSlot" << false;
}

void DemodTriggerTest::rearming()
{
    QFETCH(QString, change);
    QFETCH(bool, rearmed);

    DemodTimeAxis axis;
    setTimeAxis(axis, 2e7, 1e6, 0);
    DemodTrigger trigger(&axis);
    // The mode has to be chosen before the capture is marked, since this slot re-arms and would
    // clear the mark again.
    trigger.modeSwitchSlot(1);
    trigger.setCaptured(true);
    // Saved from the same trigger, so the restore row changes no setting and what it shows is the
    // re-arming alone.
    const DemodTriggerParams saved = trigger.saveState();

    if (change == QLatin1String("setOn"))
        trigger.setOn(SwitchVariant(1));
    else if (change == QLatin1String("onSwitchSlot"))
        trigger.onSwitchSlot(1);
    else if (change == QLatin1String("edgeSwitchSlot"))
        trigger.edgeSwitchSlot(1);
    else if (change == QLatin1String("modeSwitchSlot"))
        trigger.modeSwitchSlot(1);
    else if (change == QLatin1String("preset"))
        trigger.preset();
    else if (change == QLatin1String("restoreState"))
        trigger.restoreState(saved);
    else if (change == QLatin1String("setLevel"))
        trigger.setLevel(40);
    else if (change == QLatin1String("levelInputSlot"))
        trigger.levelInputSlot(QStringLiteral("40"));
    else if (change == QLatin1String("levelStepSlot"))
        trigger.levelStepSlot(true);
    else if (change == QLatin1String("setDelay"))
        trigger.setDelay(1e6);
    else if (change == QLatin1String("delayInputSlot"))
        trigger.delayInputSlot(QStringLiteral("1 ms"));
    else if (change == QLatin1String("delayWheelSlot"))
        trigger.delayWheelSlot(1);
    else
        QFAIL("unknown change");

    // Re-arming means that the captured mark is gone, hence the negation.
    QCOMPARE(trigger.isCaptured(), !rearmed);
}

void DemodTriggerTest::switchingOffShowsFromTheFirstSample()
{
    DemodTimeAxis axis;
    DemodTrigger trigger(&axis);
    // An index other than 0, to tell whether a switch resets it: switching on keeps 120, switching
    // off puts it back to 0, and each of the two calls refreshes the display once.
    trigger.setTriggerIndex(120);
    QSignalSpy shown(&trigger, &SpectrumBase::showSignal);

    trigger.onSwitchSlot(1);
    QCOMPARE(trigger.triggerIndex(), 120);
    trigger.onSwitchSlot(0);
    QVERIFY(!trigger.onState().isOn());
    QCOMPARE(trigger.triggerIndex(), 0);
    QCOMPARE(shown.count(), 2);
}

void DemodTriggerTest::presetPutsTheStartValues()
{
    DemodTimeAxis axis;
    setTimeAxis(axis, 2e7, 1e6, 0);
    DemodTrigger trigger(&axis);
    // Every setting checked below is first moved away from its start value, so preset() has to put
    // back each of them.
    trigger.onSwitchSlot(0);
    trigger.edgeSwitchSlot(1);
    trigger.modeSwitchSlot(1);
    trigger.setLevel(80);
    trigger.setDelay(3e6);
    trigger.setFound(true);

    trigger.preset();

    QVERIFY(trigger.onState().isOn());
    QVERIFY(!trigger.edge().isOn());
    QVERIFY(!trigger.mode().isSingle());
    QCOMPARE(trigger.level(), 0.0);
    QCOMPARE(trigger.delay().toDouble(), 0.0);
    QVERIFY(!trigger.isFound());
}

void DemodTriggerTest::valuesThatAreNotFiniteAreNotApplied()
{
    DemodTimeAxis axis;
    setTimeAxis(axis, 2e7, 1e6, 0);
    DemodTrigger trigger(&axis);
    trigger.setLevel(40);
    trigger.setDelay(2e6);

    trigger.setLevel(demodtriggerNotANumber);
    trigger.setDelay(demodtriggerNotANumber);
    // Limiting alone would turn infinity into 200, the top of the AM range. The expected 40 shows
    // that the value is refused and not cut.
    trigger.setLevel(std::numeric_limits<double>::infinity());

    QCOMPARE(trigger.level(), 40.0);
    QCOMPARE(trigger.delay().toDouble(), 2e6);
}

// Signals and slots are called directly in these tests, so an application without a GUI is
// sufficient.
QTEST_GUILESS_MAIN(DemodTriggerTest)
#include "tst_demodtrigger.moc"
