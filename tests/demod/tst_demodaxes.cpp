/*
 * Drives the time, depth, deviation and phase axes through their setters and editor slots, then
 * checks the scale, reference, position and plot edges that result. Table-driven tests come in
 * pairs: a _data function fills the rows, and the test of the same name runs once per row on newly
 * built axes. The scale is the size of one of the plot's ten divisions and the position is a
 * percentage. Times are in ns and deviations in Hz. The time axis needs its capture time before
 * its scale, because the scale's limits derive from it.
 */
#include "core/device/devicelimits.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodtimeaxis.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

// The axes of the demodulation plot: their limits, the values at the plot's
// edges, the editors' slots with their own input rules, and the time axis
// following the capture time of one waveform.
class DemodAxesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void depthEdges_data();
    void depthEdges();
    void deviationEdges_data();
    void deviationEdges();
    void phaseStartsAtItsSmallestScale();
    void phaseInputs_data();
    void phaseInputs();
    void phaseAutoSlotInverts();
    void timeScaleFollowsCaptureTime_data();
    void timeScaleFollowsCaptureTime();
    void timeReferenceStaysFiveDivisionsBeforeTheEnd_data();
    void timeReferenceStaysFiveDivisionsBeforeTheEnd();
    void timeEdges();
    void timeAutoOffEmitsNothing();
    void timeCaptureTimeInAutoChoosesTheScaleAgain();
    void scaleEditsSwitchAutoOff_data();
    void scaleEditsSwitchAutoOff();
    void wheelNotchFollowsTheShownUnit_data();
    void wheelNotchFollowsTheShownUnit();
    void positionInput_data();
    void positionInput();
    void valuesThatAreNotFiniteAreNotApplied();
    void presets();
};

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

double ns(const QVariant &value)
{
    return value.toDouble();
}

// A 20 ms waveform with the scale under manual control.
void manualTimeAxis(DemodTimeAxis &axis, double captureNs, double divNs)
{
    // The order matters. Auto goes off first, because in auto a new capture time chooses the scale
    // by itself. The capture time comes before the scale, because with a capture time of 0 any
    // scale is limited to 0: 1e6 ns would be lost.
    axis.setDivAuto(AutoVariant(0));
    axis.setCaptureTime(captureNs);
    axis.setDiv(divNs);
}

} // namespace

void DemodAxesTest::init()
{
    // Qt Test calls init() before each test function and again before each data row, so no row
    // sees device limits changed by an earlier one.
    DeviceLimits::restoreDefaults();
}

void DemodAxesTest::depthEdges_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("div");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // The edges lie five divisions either side of a centre: 5 * 20 gives 100 and -100. The
    // reference moves that centre by twice its value, so reference 10 gives 120 and -80 two rows
    // further down.
    QTest::newRow("defaults") << 0.0 << 50 << 20.0 << 100.0 << -100.0;
    QTest::newRow("position 60") << 0.0 << 60 << 20.0 << 80.0 << -120.0;
    QTest::newRow("reference 10") << 10.0 << 50 << 20.0 << 120.0 << -80.0;
    QTest::newRow("scale above 200") << 0.0 << 50 << 500.0 << 1000.0 << -1000.0;
    QTest::newRow("scale below 1") << 0.0 << 50 << 0.0 << 5.0 << -5.0;
    QTest::newRow("reference below 0") << -30.0 << 50 << 20.0 << 100.0 << -100.0;
    QTest::newRow("reference above 200") << 300.0 << 50 << 20.0 << 500.0 << 300.0;
    // Limited to 99, not 100. At scale 20 each percent above 50 lowers the centre by 2, so 49 of
    // them put it at -98, with the edges at 2 and -198.
    QTest::newRow("position above 99") << 0.0 << 150 << 20.0 << 2.0 << -198.0;
    QTest::newRow("position below 0") << 0.0 << -5 << 20.0 << 200.0 << 0.0;
}

void DemodAxesTest::depthEdges()
{
    QFETCH(double, ref);
    QFETCH(int, pos);
    QFETCH(double, div);
    QFETCH(double, top);
    QFETCH(double, bottom);

    DemodDepthAxis axis;
    // The values go in unlimited, one setter after the other; the edges must match whatever each
    // setter has limited its value to.
    axis.setRef(ref);
    axis.setPos(pos);
    axis.setDiv(div);

    QCOMPARE(axis.top(), top);
    QCOMPARE(axis.bottom(), bottom);
}

void DemodAxesTest::deviationEdges_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("div");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // Here the reference counts once, unlike on the depth axis: top = ref + (10 - pos / 10) * div,
    // and bottom is ten divisions lower. Position 0 puts the reference on the bottom edge, so the
    // top is 10 * 1000.
    QTest::newRow("position 0, scale 1 kHz") << 0.0 << 0 << 1000.0 << 10000.0 << 0.0;
    QTest::newRow("centred") << 0.0 << 50 << 1000.0 << 5000.0 << -5000.0;
    // Position 55 is 5.5 divisions, so the top is 4.5 * 1000. Dividing the position as a whole
    // number would give 5 divisions and a top of 5000.
    QTest::newRow("position 55 in tenths") << 0.0 << 55 << 1000.0 << 4500.0 << -5500.0;
    QTest::newRow("reference 2 kHz") << 2000.0 << 50 << 1000.0 << 7000.0 << -3000.0;
    // Both this scale and the reference in the next row are limited to 1e6: five divisions of 1e6
    // give 5e6, and a reference of 1e6 at scale 1 gives 1e6 + 5 and 1e6 - 5.
    QTest::newRow("scale above the largest deviation") << 0.0 << 50 << 5e6 << 5e6 << -5e6;
    QTest::newRow("reference above the largest deviation") << 2e6 << 50 << 1.0 << 1e6 + 5 << 1e6 - 5;
}

void DemodAxesTest::deviationEdges()
{
    QFETCH(double, ref);
    QFETCH(int, pos);
    QFETCH(double, div);
    QFETCH(double, top);
    QFETCH(double, bottom);

    DemodDeviationAxis axis;
    // Built with its smallest scale and the edges already derived.
    QCOMPARE(axis.div().toDouble(), 1.0);
    // The edges must be right before any setter is called: five divisions of 1 Hz around 0.
    QCOMPARE(axis.top().toDouble(), 5.0);
    QCOMPARE(axis.bottom().toDouble(), -5.0);

    axis.setRef(ref);
    axis.setPos(pos);
    axis.setDiv(div);

    QCOMPARE(axis.top().toDouble(), top);
    QCOMPARE(axis.bottom().toDouble(), bottom);
}

void DemodAxesTest::phaseStartsAtItsSmallestScale()
{
    DemodPhaseAxis axis;
    QCOMPARE(axis.pos(), qint16(50));
    QCOMPARE(axis.div().toDouble(), 0.01);
    // Five divisions of 0.01. QCOMPARE allows doubles a small relative error, so rounding in the
    // product does not fail the check.
    QCOMPARE(axis.top(), 0.05);
    QCOMPARE(axis.bottom(), -0.05);
    QVERIFY(axis.divAuto().isAuto());
}

void DemodAxesTest::phaseInputs_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("ref");
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("div");
    QTest::addColumn<bool>("autoOn");

    // The unit is ignored; the first word counts.
    QTest::newRow("scale 2 rad limited") << "div" << "2" << 0.0 << 50 << 1.25662 << false;
    QTest::newRow("scale with a word behind") << "div" << "0.5 rad" << 0.0 << 50 << 0.5 << false;
    QTest::newRow("scale no number") << "div" << "abc" << 0.0 << 50 << 0.01 << true;
    QTest::newRow("scale nan") << "div" << "nan" << 0.0 << 50 << 0.01 << true;
    QTest::newRow("reference") << "ref" << "1.5 rad" << 1.5 << 50 << 0.01 << true;
    QTest::newRow("reference limited") << "ref" << "-9" << -6.2831 << 50 << 0.01 << true;
    // A reference that is no number becomes 0, whereas a scale that is no number is refused.
    // Neither this nor a valid reference touches the auto state of the scale.
    QTest::newRow("reference no number is 0") << "ref" << "abc" << 0.0 << 50 << 0.01 << true;
    QTest::newRow("position") << "pos" << "20 %" << 0.0 << 20 << 0.01 << true;
    QTest::newRow("position limited") << "pos" << "120" << 0.0 << 99 << 0.01 << true;
    // Unlike the other axes, a phase position that is no number is not
    // taken as 0: it changes nothing.
    QTest::newRow("position no number") << "pos" << "abc" << 0.0 << 50 << 0.01 << true;
}

void DemodAxesTest::phaseInputs()
{
    QFETCH(QString, slot);
    QFETCH(QString, text);
    QFETCH(double, ref);
    QFETCH(int, pos);
    QFETCH(double, div);
    QFETCH(bool, autoOn);

    DemodPhaseAxis axis;
    // Starts away from 0, so that a reference set to 0 by "abc" can be told from one left alone.
    if (slot == QLatin1String("ref"))
        axis.setRef(0.7);
    // Created after setRef() so that it counts only what the input slot emits.
    QSignalSpy shown(&axis, &SpectrumBase::showSignal);
    if (slot == QLatin1String("div"))
        axis.divInputSlot(text, 2);
    else if (slot == QLatin1String("ref"))
        axis.refInputSlot(text, 2);
    else
        axis.posInputSlot(text, 2);

    QCOMPARE(axis.ref(), ref);
    QCOMPARE(int(axis.pos()), pos);
    QCOMPARE(axis.div().toDouble(), div);
    QCOMPARE(axis.divAuto().isAuto(), autoOn);
    // The reference counts twice and each percent of position moves the centre by 2, whatever the
    // scale. Reference 1.5 at position 50 gives centre 3 and edges 3.05 and 2.95; position 20 with
    // reference 0 gives centre 60.
    const double centre = 2 * ref - (2 * pos - 100);
    QCOMPARE(axis.top(), centre + 5 * div);
    QCOMPARE(axis.bottom(), centre - 5 * div);
    // Holds for refused text too: the slot emits showSignal even when no value has changed.
    QVERIFY(shown.count() > 0);
}

void DemodAxesTest::phaseAutoSlotInverts()
{
    DemodPhaseAxis axis;
    // This slot takes no state and flips the current one, so two calls are needed to get back to
    // auto. The time axis is told the state instead.
    axis.divAutoSwitchSlot();
    QVERIFY(!axis.divAuto().isAuto());
    axis.divAutoSwitchSlot();
    QVERIFY(axis.divAuto().isAuto());
}

void DemodAxesTest::timeScaleFollowsCaptureTime_data()
{
    QTest::addColumn<double>("capture");
    QTest::addColumn<double>("div");
    QTest::addColumn<double>("expected");

    // Both limits are fractions of the capture time, so at 0 they meet and leave 0 as the only
    // scale.
    QTest::newRow("no capture time yet") << 0.0 << 1e6 << 0.0;
    QTest::newRow("no capture time, tiny scale") << 0.0 << 1.0 << 0.0;
    QTest::newRow("within the limits") << 2e7 << 1e6 << 1e6;
    // The upper limit is a tenth of the capture time, so that ten divisions never span more than
    // the waveform: 2e7 / 10 = 2e6.
    QTest::newRow("above a tenth") << 2e7 << 5e6 << 2e6;
    QTest::newRow("exactly a tenth") << 2e7 << 2e6 << 2e6;
    // The lower limit is the capture time over 2048: 2e7 / 2048 = 9765.625 ns. A negative scale
    // ends there as well.
    QTest::newRow("below one point per division") << 2e7 << 100.0 << 2e7 / 2048;
    QTest::newRow("negative") << 2e7 << -5.0 << 2e7 / 2048;
}

void DemodAxesTest::timeScaleFollowsCaptureTime()
{
    QFETCH(double, capture);
    QFETCH(double, div);
    QFETCH(double, expected);

    DemodTimeAxis axis;
    manualTimeAxis(axis, capture, div);
    QCOMPARE(ns(axis.div()), expected);
}

void DemodAxesTest::timeReferenceStaysFiveDivisionsBeforeTheEnd_data()
{
    QTest::addColumn<double>("capture");
    QTest::addColumn<double>("div");
    QTest::addColumn<double>("ref");
    QTest::addColumn<double>("expected");

    QTest::newRow("within") << 2e7 << 1e6 << 4e6 << 4e6;
    // The largest reference is the capture time less five divisions: 2e7 - 5 * 1e6 = 1.5e7. At 2
    // ms per division, in the next row, only 1e7 is left, so the limit depends on the scale in
    // force.
    QTest::newRow("beyond, scale 1 ms") << 2e7 << 1e6 << 1e8 << 1.5e7;
    QTest::newRow("beyond, scale 2 ms") << 2e7 << 2e6 << 1e8 << 1e7;
    QTest::newRow("negative") << 2e7 << 1e6 << -1.0 << 0.0;
    QTest::newRow("no capture time") << 0.0 << 1e6 << 5e6 << 0.0;
}

void DemodAxesTest::timeReferenceStaysFiveDivisionsBeforeTheEnd()
{
    QFETCH(double, capture);
    QFETCH(double, div);
    QFETCH(double, ref);
    QFETCH(double, expected);

    DemodTimeAxis axis;
    manualTimeAxis(axis, capture, div);
    axis.setRef(ref);
    QCOMPARE(ns(axis.ref()), expected);
}

void DemodAxesTest::timeEdges()
{
    DemodTimeAxis axis;
    manualTimeAxis(axis, 2e7, 1e6);
    axis.setRef(4e6);
    axis.setPos(30);

    // Position 30 puts the reference three divisions after the start, leaving seven up to the stop
    // time: 4e6 - 3e6 = 1e6 and 4e6 + 7e6 = 1.1e7.
    QCOMPARE(ns(axis.startTime()), 4e6 - 3e6);
    QCOMPARE(ns(axis.stopTime()), 4e6 + 7e6);
}

void DemodAxesTest::timeAutoOffEmitsNothing()
{
    DemodTimeAxis axis;
    axis.setCaptureTime(2e7);
    QSignalSpy shown(&axis, &SpectrumBase::showSignal);
    QSignalSpy divChanged(&axis, &DemodTimeAxis::divChanged);

    // Switching auto off keeps the scale, so there is nothing to announce. Switching it on must
    // report once through each signal.
    axis.divAutoSwitchSlot(false);
    QVERIFY(!axis.divAuto().isAuto());
    QCOMPARE(shown.count(), 0);
    QCOMPARE(divChanged.count(), 0);

    axis.divAutoSwitchSlot(true);
    QVERIFY(axis.divAuto().isAuto());
    QCOMPARE(divChanged.count(), 1);
    QCOMPARE(shown.count(), 1);
}

void DemodAxesTest::timeCaptureTimeInAutoChoosesTheScaleAgain()
{
    DemodTimeAxis axis;
    axis.setCaptureTime(2e7);
    // In auto the first capture time gives 1 ms, not the 2 ms that the upper limit would allow.
    QCOMPARE(ns(axis.div()), 1e6);
    QSignalSpy divChanged(&axis, &DemodTimeAxis::divChanged);

    // A shorter waveform: the 1 ms scale no longer fits ten times.
    axis.setCaptureTime(5e6);

    QCOMPARE(ns(axis.captureTime()), 5e6);
    // A tenth of the new capture time: 5e6 / 10.
    QCOMPARE(ns(axis.div()), 5e5);
    QVERIFY(divChanged.count() >= 1);
}

void DemodAxesTest::scaleEditsSwitchAutoOff_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("edit"); // "step", "wheel", "input", "bad input"
    QTest::addColumn<double>("div");
    QTest::addColumn<bool>("autoOn");

    // One step up from the 1 ms that a 20 ms capture time gives in auto. The result, 2 ms, is also
    // the largest scale for that capture time.
    QTest::newRow("time step") << "time" << "step" << 2e6 << false;
    // A notch adds 1000 ns here, one unit below the ms in which the scale would be written.
    QTest::newRow("time wheel") << "time" << "wheel" << 1.001e6 << false;
    QTest::newRow("time input") << "time" << "input" << 5e5 << false;
    QTest::newRow("time bad input") << "time" << "bad input" << 1e6 << true;
    QTest::newRow("depth step") << "depth" << "step" << 30.0 << false;
    QTest::newRow("depth wheel") << "depth" << "wheel" << 21.0 << false;
    QTest::newRow("depth input") << "depth" << "input" << 200.0 << false;
    QTest::newRow("depth bad input") << "depth" << "bad input" << 20.0 << true;
    QTest::newRow("deviation step") << "deviation" << "step" << 2.0 << false;
    QTest::newRow("deviation wheel") << "deviation" << "wheel" << 2.0 << false;
    QTest::newRow("deviation input") << "deviation" << "input" << 5e5 << false;
    QTest::newRow("deviation bad input") << "deviation" << "bad input" << 1.0 << true;
    // The step adds 0.1 and the notch 0.01 to the starting scale of 0.01. Neither rounds the
    // result to a multiple of the step.
    QTest::newRow("phase step") << "phase" << "step" << 0.11 << false;
    QTest::newRow("phase wheel") << "phase" << "wheel" << 0.02 << false;
    QTest::newRow("phase bad input") << "phase" << "bad input" << 0.01 << true;
}

void DemodAxesTest::scaleEditsSwitchAutoOff()
{
    QFETCH(QString, axis);
    QFETCH(QString, edit);
    QFETCH(double, div);
    QFETCH(bool, autoOn);

    // The same text serves two axes: the time axis reads 500 us as 5e5 ns, while the depth axis
    // takes only the 500. The deviation axis gets a text in kHz of its own.
    const QString typed = edit == QLatin1String("bad input") ? QStringLiteral("abc")
                                                            : QStringLiteral("500 us");
    DemodTimeAxis time;
    time.setCaptureTime(2e7);
    DemodDepthAxis depth;
    DemodDeviationAxis deviation;
    DemodPhaseAxis phase;
    // The base class is enough for the auto check they share; the scale is read inside each
    // branch.
    DemodAxis *target = nullptr;
    double shown = 0;
    if (axis == QLatin1String("time")) {
        target = &time;
        if (edit == QLatin1String("step"))
            time.divStepSlot(true);
        else if (edit == QLatin1String("wheel"))
            time.divWheelSlot(1);
        else
            time.divInputSlot(typed);
        shown = ns(time.div());
    } else if (axis == QLatin1String("depth")) {
        target = &depth;
        // The depth scale is a plain number of percent: the first word only,
        // and 500 % is limited to 200.
        if (edit == QLatin1String("step"))
            depth.divStepSlot(true);
        else if (edit == QLatin1String("wheel"))
            depth.divWheelSlot(1);
        else
            depth.divInputSlot(typed);
        shown = depth.div().toDouble();
    } else if (axis == QLatin1String("deviation")) {
        target = &deviation;
        if (edit == QLatin1String("step"))
            deviation.divStepSlot(true);
        else if (edit == QLatin1String("wheel"))
            deviation.divWheelSlot(1);
        else
            deviation.divInputSlot(edit == QLatin1String("input") ? QStringLiteral("500 kHz")
                                                                   : typed);
        shown = deviation.div().toDouble();
    } else {
        target = &phase;
        if (edit == QLatin1String("step"))
            phase.divStepSlot(true);
        else if (edit == QLatin1String("wheel"))
            phase.divWheelSlot(1);
        else
            phase.divInputSlot(typed, 0);
        shown = phase.div().toDouble();
    }

    QCOMPARE(shown, div);
    QCOMPARE(target->divAuto().isAuto(), autoOn);
}

void DemodAxesTest::wheelNotchFollowsTheShownUnit_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("expected");

    // The size of a notch follows the reference's value before the turn: 1 Hz at 0, but 1 kHz at
    // 2000, so two notches give 4000.
    QTest::newRow("Hz") << 0.0 << 3 << 3.0;
    QTest::newRow("kHz") << 2000.0 << 2 << 4000.0;
    QTest::newRow("kHz down") << 2000.0 << -1 << 1000.0;
    // Still 1 kHz per notch, although the value is hundreds of kHz: the unit decides, not the size
    // of the number.
    QTest::newRow("500 kHz") << 0.5e6 << 1 << 0.5e6 + 1e3;
}

void DemodAxesTest::wheelNotchFollowsTheShownUnit()
{
    QFETCH(double, ref);
    QFETCH(int, count);
    QFETCH(double, expected);

    DemodDeviationAxis axis;
    axis.setRef(ref);
    axis.refWheelSlot(count);
    QCOMPARE(axis.ref().toDouble(), expected);
}

void DemodAxesTest::positionInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");

    QTest::newRow("number") << "30" << 30;
    QTest::newRow("number and unit") << "30 %" << 30;
    // 250 is a valid 16-bit number and is therefore limited to 99, whereas 70000 below does not
    // fit, counts as no number and gives 0.
    QTest::newRow("above 99") << "250" << 99;
    QTest::newRow("negative") << "-4" << 0;
    QTest::newRow("no number is 0") << "abc" << 0;
    QTest::newRow("fraction is 0") << "30.5" << 0;
    QTest::newRow("beyond 16 bits is 0") << "70000" << 0;
}

void DemodAxesTest::positionInput()
{
    QFETCH(QString, text);
    QFETCH(int, pos);

    DemodTimeAxis time;
    DemodDepthAxis depth;
    DemodDeviationAxis deviation;
    // The phase axis is left out because it keeps its position when the text is no number.
    const QList<DemodAxis *> axes{&time, &depth, &deviation};
    for (DemodAxis *axis : axes) {
        // Starting from 50 shows that a result of 0 was set by the slot and not left over.
        axis->setPos(50);
        axis->posInputSlot(text);
        QCOMPARE(int(axis->pos()), pos);
    }
    // Stepping and the wheel share the limits.
    depth.setPos(95);
    depth.posStepSlot(true);
    QCOMPARE(int(depth.pos()), 99);
    // From 99 the 120 notches would pass 0, so the lower limit has to hold.
    depth.posWheelSlot(-120);
    QCOMPARE(int(depth.pos()), 0);
}

void DemodAxesTest::valuesThatAreNotFiniteAreNotApplied()
{
    DemodTimeAxis time;
    manualTimeAxis(time, 2e7, 1e6);
    time.setRef(4e6);
    time.setDiv(notANumber);
    // Infinity must be refused, not limited: limiting would move the reference to the largest
    // allowed one, 2e7 - 5 * 1e6 = 1.5e7, instead of leaving 4e6.
    time.setRef(infinity);
    time.setCaptureTime(notANumber);
    // Finite but negative, and refused in the same way, so the capture time stays at 2e7.
    time.setCaptureTime(-1.0);
    time.refInputSlot(QStringLiteral("nan"));
    QCOMPARE(ns(time.div()), 1e6);
    QCOMPARE(ns(time.ref()), 4e6);
    QCOMPARE(ns(time.captureTime()), 2e7);

    DemodDepthAxis depth;
    depth.setDiv(notANumber);
    depth.setRef(-infinity);
    QCOMPARE(depth.div().toDouble(), 20.0);
    QCOMPARE(depth.ref(), 0.0);
    // A NaN that reached the scale or the reference would spread into the edges, since arithmetic
    // on NaN gives NaN.
    QCOMPARE(depth.top(), 100.0);

    DemodDeviationAxis deviation;
    // Moves the scale off its starting value of 1, so that keeping 1000 differs from falling back
    // to the start.
    deviation.setDiv(1000);
    deviation.setDiv(notANumber);
    deviation.setRef(notANumber);
    QCOMPARE(deviation.div().toDouble(), 1000.0);
    QCOMPARE(deviation.ref().toDouble(), 0.0);

    DemodPhaseAxis phase;
    // As with the time reference, infinity must not end up as the largest scale, 1.25662.
    phase.setDiv(infinity);
    phase.setRef(notANumber);
    QCOMPARE(phase.div().toDouble(), 0.01);
    QCOMPARE(phase.ref(), 0.0);
}

void DemodAxesTest::presets()
{
    DemodTimeAxis time;
    manualTimeAxis(time, 2e7, 2e6);
    time.setRef(5e6);
    time.setPos(40);
    time.preset();
    QCOMPARE(ns(time.ref()), 0.0);
    QCOMPARE(int(time.pos()), 0);
    QVERIFY(time.divAuto().isAuto());
    // Preset turns auto on but does not choose the scale again: 2 ms stays, although the same
    // capture time gave a new axis 1 ms.
    QCOMPARE(ns(time.div()), 2e6);

    DemodDepthAxis depth;
    depth.setRef(30);
    depth.setPos(10);
    // Auto is on in a new axis, so it has to go off first for the check after preset() to show
    // anything.
    depth.divAutoSwitchSlot(false);
    depth.preset();
    QCOMPARE(depth.ref(), 0.0);
    QCOMPARE(int(depth.pos()), 50);
    QVERIFY(depth.divAuto().isAuto());
    QCOMPARE(depth.top(), 100.0);

    DemodDeviationAxis deviation;
    deviation.setRef(300);
    deviation.setPos(0);
    deviation.divAutoSwitchSlot(false);
    deviation.preset();
    QCOMPARE(deviation.ref().toDouble(), 0.0);
    // Position 50 centres the reference here and on the depth and phase axes; the time axis goes
    // back to 0, with its reference at the left edge.
    QCOMPARE(int(deviation.pos()), 50);
    QVERIFY(deviation.divAuto().isAuto());

    DemodPhaseAxis phase;
    phase.setRef(2);
    phase.setPos(0);
    phase.divAutoSwitchSlot();
    phase.preset();
    QCOMPARE(phase.ref(), 0.0);
    QCOMPARE(int(phase.pos()), 50);
    QVERIFY(phase.divAuto().isAuto());
    // Reference 0, position 50 and the unchanged scale of 0.01 put the top edge back at its
    // starting value.
    QCOMPARE(phase.top(), 0.05);
}

// Runs with a QCoreApplication only, so the test needs no display; an axis that created a widget
// would abort it.
QTEST_GUILESS_MAIN(DemodAxesTest)
#include "tst_demodaxes.moc"
