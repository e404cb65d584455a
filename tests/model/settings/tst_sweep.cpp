/*
 * Drives the Sweep settings group through its public setters, its slots and onReceived(), then
 * compares getters, signal counts and outgoing traffic with expected values. SweepRecorder keeps
 * the sent commands and queries in one ordered list, so a test compares the whole conversation and
 * not just its parts. Expected times are in nanoseconds: 1e7 is 10 ms. The catalogue and the
 * profile are loaded once before the first test, while the static device limits are put back after
 * each one, so a test may change them freely.
 */
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/sweep.h"
#include "support/shippedscpiprofile.h"

#include <QSignalSpy>
#include <QtTest>

// The sweep group: time limits, the instrument's answers in ms and points,
// the user's time changes with their commands, single and continuous sweep.
class SweepTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setTimeLimits_data();
    void setTimeLimits();
    void answers_data();
    void answers();
    void pointCountBeyondSixteenBits();
    void userTimeChanges_data();
    void userTimeChanges();
    void sweepModeSlots();
    void presetKeepsTheTime();
    void paramsRoundTrip();
};

namespace {

using SweepConversation = QList<QPair<QString, QString>>;

// The connections have no context object and capture this, so they last as long as the group, not
// the recorder. Declare the recorder after the group, let the group emit nothing once the recorder
// is gone, and do not copy or move it.
struct SweepRecorder
{
    explicit SweepRecorder(SpectrumBase *group)
    {
        QObject::connect(group, &SpectrumBase::send, [this](Content c) {
            said.append({QStringLiteral("send"), c.text});
        });
        // The code is kept as bare hexadecimal text, so a query for 0x1601 is recorded as "1601".
        QObject::connect(group, &SpectrumBase::query, [this](Content c) {
            said.append({QStringLiteral("query"), QString::number(c.code, 16)});
        });
    }
    SweepConversation said;
};

TimeVariant ns(double value)
{
    return TimeVariant(value, TimeVariant::Ns);
}

} // namespace

void SweepTest::initTestCase()
{
    loadScpiCatalogue();
    // A failed check here makes Qt Test skip all the test functions.
    QVERIFY(loadShippedScpiProfile());
}

void SweepTest::cleanup()
{
    // Runs after every data row too, and also when a failed check has left the test function
    // early.
    DeviceLimits::restoreDefaults();
}

void SweepTest::setTimeLimits_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("stored");

    // The unchecked setter limits a time only to 0 and the maximum: 5e12 ns becomes 3e12, -5
    // becomes 0, and 1 ns stays.
    QTest::newRow("above the limit") << false << QVariant(5e12) << true << 3e12;
    QTest::newRow("negative") << false << QVariant(-5.0) << true << 0.0;
    QTest::newRow("below the minimum is kept") << false << QVariant(1.0) << true << 1.0;
    QTest::newRow("not a number") << false << QVariant(QStringLiteral("fast")) << false << 1e7;
    // The checked setter also raises a time to the minimum, so 1 ns becomes 1e7 ns, which is 10
    // ms.
    QTest::newRow("checked: below the minimum") << true << QVariant(1.0) << true << 1e7;
    QTest::newRow("checked: above the limit") << true << QVariant(5e12) << true << 3e12;
    QTest::newRow("checked: not a number") << true << QVariant(QStringLiteral("x")) << false << 1e7;
    QTest::newRow("checked: no value") << true << QVariant() << false << 1e7;
}

void SweepTest::setTimeLimits()
{
    QFETCH(bool, checked);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(double, stored);

    Sweep sweep;
    QCOMPARE(sweep.time().toDouble(), 1e7);
    TimeVariant time;
    // Assigning through the QVariant base puts text or an invalid value into the TimeVariant,
    // which the constructor taking a double could not do.
    static_cast<QVariant &>(time) = value;
    QSignalSpy changed(&sweep, &Sweep::timeChanged);
    QSignalSpy shown(&sweep, &SpectrumBase::showSignal);
    QCOMPARE(checked ? sweep.setTimeChecked(time) : sweep.setTime(time), accepted);
    QCOMPARE(sweep.time().toDouble(), stored);
    // An accepted setTime() announces timeChanged, an accepted setTimeChecked() only showSignal. A
    // refused value announces neither and leaves the 1e7 default.
    QCOMPARE(changed.count(), accepted && !checked ? 1 : 0);
    QCOMPARE(shown.count(), accepted && checked ? 1 : 0);
}

void SweepTest::answers_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("refreshes");
    // A refused time reply leaves no time the instrument never reported on
    // show: with none reported yet, the time is unknown.
    QTest::addColumn<bool>("timeKnown");

    // The reply is in milliseconds: 25 is stored as 2.5e7 ns. The 801 in the points column is the
    // default count.
    QTest::newRow("time in ms") << quint64(0x1601) << "25" << 2.5e7 << 801 << 1 << true;
    // A refused time still refreshes the display once, because the time has just become unknown.
    QTest::newRow("time not a number") << quint64(0x1601) << "slow" << 1e7 << 801 << 1 << false;
    // Times outside [MIN_SWEEP_TIME, MAX_SWEEP_TIME] of device.ini are refused.
    QTest::newRow("time below the minimum") << quint64(0x1601) << "1" << 1e7 << 801 << 1 << false;
    // The minimum itself is accepted. As 10 ms equals the default, only timeKnown tells this row
    // from a refused reply.
    QTest::newRow("time at the minimum") << quint64(0x1601) << "10" << 1e7 << 801 << 1 << true;
    QTest::newRow("time above the maximum")
        << quint64(0x1601) << "1e12" << 1e7 << 801 << 1 << false;
    QTest::newRow("negative time") << quint64(0x1601) << "-25" << 1e7 << 801 << 1 << false;
    // QString converts "inf" to a double without an error, so the range has to stop it, not the
    // parsing.
    QTest::newRow("endless time") << quint64(0x1601) << "inf" << 1e7 << 801 << 1 << false;
    // Counts outside [MIN_SWEEP_POINTS, MAX_SWEEP_POINTS] are refused.
    QTest::newRow("points above the limit") << quint64(0x1607) << "2000" << 1e7 << 801 << 0 << true;
    QTest::newRow("negative points") << quint64(0x1607) << "-3" << 1e7 << 801 << 0 << true;
    QTest::newRow("no points") << quint64(0x1607) << "0" << 1e7 << 801 << 0 << true;
    QTest::newRow("two points") << quint64(0x1607) << "2" << 1e7 << 801 << 0 << true;
    // Both limits belong to the range: 201 and 1024 are taken, and a refused count leaves 801
    // without a refresh.
    QTest::newRow("points at the minimum") << quint64(0x1607) << "201" << 1e7 << 201 << 0 << true;
    QTest::newRow("points at the maximum") << quint64(0x1607) << "1024" << 1e7 << 1024 << 0 << true;
    QTest::newRow("points not a number") << quint64(0x1607) << "abc" << 1e7 << 801 << 0 << true;
    QTest::newRow("points") << quint64(0x1607) << "401" << 1e7 << 401 << 0 << true;
    // The reply 25 would be a valid time, so only the code keeps it from being stored.
    QTest::newRow("another group's code") << quint64(0x1501) << "25" << 1e7 << 801 << 0 << true;
}

// Answers bring the model in line and send nothing; the time answer is
// shown but is no time change of the user's.
void SweepTest::answers()
{
    QFETCH(quint64, code);
    QFETCH(QString, reply);
    QFETCH(double, time);
    QFETCH(int, points);
    QFETCH(int, refreshes);
    QFETCH(bool, timeKnown);

    Sweep sweep;
    SweepRecorder rec(&sweep);
    QSignalSpy shown(&sweep, &SpectrumBase::showSignal);
    QSignalSpy changed(&sweep, &Sweep::timeChanged);
    sweep.onReceived(Content{code, 0, reply});
    QCOMPARE(sweep.time().toDouble(), time);
    QCOMPARE(int(sweep.points()), points);
    QCOMPARE(shown.count(), refreshes);
    QCOMPARE(sweep.timeKnown(), timeKnown);
    QCOMPARE(changed.count(), 0);
    QVERIFY(rec.said.isEmpty());
}

// device.ini may allow up to 1,000,001 points; a 16-bit count kept only
// their low bits.
void SweepTest::pointCountBeyondSixteenBits()
{
    DeviceLimits::MAX_SWEEP_POINTS = 1000001;
    Sweep sweep;
    sweep.onReceived(Content{0x1607, 0, QStringLiteral("1000001")});
    // Cut to 16 bits, 1,000,001 would read 16961, and the 70000 below would read 4464.
    QCOMPARE(sweep.points(), 1000001);
    QVERIFY(sweep.setPoints(70000));
    QCOMPARE(sweep.points(), 70000);
    // A count above the limit is refused, not lowered to it, and the previous count stays.
    QVERIFY(!sweep.setPoints(1000002));
    QCOMPARE(sweep.points(), 70000);
    DeviceLimits::restoreDefaults();
}

void SweepTest::userTimeChanges_data()
{
    QTest::addColumn<double>("before");
    // 0 turns the wheel, 1 steps up or down, 2 types the text; the argument is read accordingly.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("command");

    // One wheel notch at 25 ms is 1000 ns, so three notches give 25.003 ms.
    QTest::newRow("wheel 3 at 25 ms")
        << 2.5e7 << 0 << "3" << 2.5003e7 << ":SENSe:SWEep:TIME 25.003000ms";
    // The wheel stops at zero, yet the command and the query still go out.
    QTest::newRow("wheel -1 at 0 ns") << 0.0 << 0 << "-1" << 0.0 << ":SENSe:SWEep:TIME 0.000000ns";
    QTest::newRow("step up from 25 ms")
        << 2.5e7 << 1 << "up" << 5e7 << ":SENSe:SWEep:TIME 50.000000ms";
    QTest::newRow("step down from 25 ms")
        << 2.5e7 << 1 << "down" << 2e7 << ":SENSe:SWEep:TIME 20.000000ms";
    QTest::newRow("typed, ms by default")
        << 2.5e7 << 2 << "40" << 4e7 << ":SENSe:SWEep:TIME 40.000000ms";
    QTest::newRow("typed with a unit")
        << 2.5e7 << 2 << "2 s" << 2e9 << ":SENSe:SWEep:TIME 2.000000s";
    // Unreadable text keeps the time, but it still sends the old value and makes the coupling
    // manual.
    QTest::newRow("typed text that is no time")
        << 2.5e7 << 2 << "soon" << 2.5e7 << ":SENSe:SWEep:TIME 25.000000ms";
}

// Every user change makes the coupling manual, sends the time with its unit
// joined and asks the instrument back.
void SweepTest::userTimeChanges()
{
    QFETCH(double, before);
    QFETCH(int, slot);
    QFETCH(QString, argument);
    QFETCH(double, after);
    QFETCH(QString, command);

    Sweep sweep;
    sweep.applyAutoState(AutoVariant(1));
    sweep.setTimeValue(ns(before), false);
    // Attached after the setup, so the conversation holds only what the slot causes.
    SweepRecorder rec(&sweep);
    if (slot == 0)
        sweep.timeWheelSlot(argument.toInt());
    else if (slot == 1)
        sweep.timeStepSlot(argument == QLatin1String("up"));
    else
        sweep.timeInputSlot(argument);

    // The absolute tolerance of 0.001 ns leaves room for rounding in the wheel and step
    // arithmetic.
    QVERIFY2(std::fabs(sweep.time().toDouble() - after) < 1e-3,
             qPrintable(QString::number(sweep.time().toDouble(), 'f', 3)));
    QVERIFY(!sweep.timeAuto().isAuto());
    QCOMPARE(rec.said, (SweepConversation{{"send", command}, {"query", "1601"}}));
}

void SweepTest::sweepModeSlots()
{
    Sweep sweep;
    SweepRecorder rec(&sweep);
    QSignalSpy modes(&sweep, &Sweep::modeChanged);
    QSignalSpy shown(&sweep, &SpectrumBase::showSignal);

    sweep.singleSweepSlot();
    QVERIFY(sweep.mode().isSingle());
    sweep.continueSweepSlot();
    QVERIFY(!sweep.mode().isSingle());
    // True means single sweep, hence the 0 sent for continuous.
    sweep.modeSwitchSlot(true);
    QCOMPARE(rec.said, (SweepConversation{{"send", ":INITiate:CONTinuous 0"},
                                     {"send", ":INITiate:CONTinuous 1"},
                                     {"send", ":INITiate:CONTinuous 0"}}));
    QCOMPARE(modes.count(), 3);
    QCOMPARE(shown.count(), 3);

    rec.said.clear();
    // Unlike the slots, singleSwitch() changes the mode and announces it without sending a
    // command.
    sweep.singleSwitch(false);
    QVERIFY(!sweep.mode().isSingle());
    QVERIFY(rec.said.isEmpty());
    QCOMPARE(modes.count(), 4);
    QCOMPARE(shown.count(), 4);

    sweep.timeSwitchSlot(true);
    QVERIFY(sweep.timeAuto().isAuto());
    QCOMPARE(rec.said, (SweepConversation{{"send", ":SENSe:SWEep:TIME:AUTO Auto"}, {"query", "1601"}}));
}

void SweepTest::presetKeepsTheTime()
{
    Sweep sweep;
    sweep.setPoints(401);
    sweep.setSingle(true);
    sweep.setTimeValue(ns(3e8), false);
    SweepRecorder rec(&sweep);
    // Preset resets the points to 801, the coupling to automatic and the mode to continuous, but
    // keeps the 300 ms and sends nothing.
    sweep.preset();
    QCOMPARE(int(sweep.points()), 801);
    QVERIFY(sweep.timeAuto().isAuto());
    QVERIFY(!sweep.mode().isSingle());
    QCOMPARE(sweep.time().toDouble(), 3e8);
    QVERIFY(rec.said.isEmpty());
}

void SweepTest::paramsRoundTrip()
{
    Sweep source;
    source.setTimeValue(ns(1.5e8), false);
    source.setSingle(true);
    source.applyAutoState(AutoVariant(1));
    const SweepParams params = source.getParams();
    QCOMPARE(params.time, 1.5e8);
    QVERIFY(params.timeAuto);
    QVERIFY(params.single);

    Sweep target;
    SweepRecorder rec(&target);
    target.applyParams(params);
    QCOMPARE(target.time().toDouble(), 1.5e8);
    QVERIFY(target.timeAuto().isAuto());
    QVERIFY(target.mode().isSingle());
    // The time goes out before the coupling: a time entered by the user turns the coupling manual,
    // so automatic has to come last to stand. Each of the two is followed by its own query for the
    // time.
    QCOMPARE(rec.said, (SweepConversation{{"send", ":SENSe:SWEep:TIME 150.000000ms"},
                                     {"query", "1601"},
                                     {"send", ":SENSe:SWEep:TIME:AUTO Auto"},
                                     {"query", "1601"},
                                     {"send", ":INITiate:CONTinuous 0"}}));
}

// A core application without a GUI is enough for signals and settings.
QTEST_GUILESS_MAIN(SweepTest)
#include "tst_sweep.moc"
