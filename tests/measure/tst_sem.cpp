/*
 * Checks the settings object of the emission mask measurement through its public slots, without
 * taking a sweep. A case sends text, steps or wheel moves to a slot as a panel would, then reads
 * the getters and, where the panels matter, counts signals with QSignalSpy. The slots for an
 * offset act on the selected one, which is offset 0 on a fresh object, so a case that means
 * another offset selects it first. Every case and every data row runs on a newly built fixture, so
 * expected values start from the defaults checked in defaults() and offsetDefaults().
 */
#include "core/device/devicelimits.h"
#include "measure/sem.h"
#include "model/settings/ampt.h"
#include "support/measurefixture.h"

#include <QSignalSpy>
#include <QtTest>

// The emission mask's settings: defaults, the RBW list, the clamps, the
// couplings between the channel and the offsets, the stop-limit couplings,
// and preset and reset with what they tell the panels.
namespace {

// Hertz in one megahertz, as a plain factor. It is not FreqVariant::MHz, which the slots take as
// the unit of a bare number.
constexpr double MHz = 1e6;

// "start-stop" in MHz for offsets 0..4.
QString edgesOf(const SemOffsets &offsets)
{
    // The edges are compared as one string, so a failing row shows the whole chain at once and an
    // offset that moved by mistake is seen along with the one under test. The default formatting
    // of arg() keeps six significant digits: 2500000 / 1e6 becomes "2.5" and 9000000 / 1e6 becomes
    // "9", which is how the expected strings must be written.
    QStringList parts;
    for (int k = 0; k < SemOffsets::Count; ++k)
        parts << QStringLiteral("%1-%2").arg(offsets.startOf(k) / MHz).arg(offsets.stopOf(k) / MHz);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each private slot as a case, calls a slot's "_data" partner first to fill its
// table, and puts init() and cleanup() around every row. A new case needs only a slot here; a new
// table must carry the name of its case plus "_data".
class TestSem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void offsetDefaults_data();
    void offsetDefaults();
    void offsetRbwFromText_data();
    void offsetRbwFromText();
    void rbwStepsStopAtTheEnds_data();
    void rbwStepsStopAtTheEnds();
    void autoRbwFollowsTheChannelSpan();
    void autoRbwFollowsTheOffsetWidth();
    void ibwAndChannelSpanLimitEachOther();
    void linking_data();
    void linking();
    void linkingTellsTheOtherSection();
    void stepAndWheel_data();
    void stepAndWheel();
    void clamps_data();
    void clamps();
    void textThatIsNoValue();
    void stopLimitFollowsWhileCoupled();
    void selectingShowsEqualLimitsAsCoupled();
    void offsetIndexOutsideTheRange();
    void switchingOffAnOffsetAlreadyOff();
    void centreRetunesAndInvalidatesTheSweep();
    void referenceLevelGoesToTheAmplitudeGroup();
    void preset();
    void reset();

private:
    // Valid only between init() and cleanup(), since the fixture holds the object; a pointer taken
    // from here must not be kept across cases.
    SEM *sem() const { return f->measure()->sem(); }

    // Declared before the fixture, so that the implicit destruction, which runs in reverse, also
    // takes the fixture down first.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestSem::init()
{
    // The sandbox has to stand before the fixture is built, and cleanup() undoes the two in the
    // opposite order.
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestSem::cleanup()
{
    f.reset();
    sandbox.reset();
    // The limits belong to DeviceLimits itself and not to the fixture, so destroying the fixture
    // does not bring them back; without this call a changed limit would reach the next row.
    DeviceLimits::restoreDefaults();
}

void TestSem::defaults()
{
    const SEM *mask = sem();
    QVERIFY(!mask->semState().isOn());
    QCOMPARE(mask->configType(), 0);
    QCOMPARE(mask->centerFreq().toDouble(), 1.8e9);
    QCOMPARE(mask->refLevel().toDouble(), 0.0);
    QCOMPARE(mask->channelIBW().toDouble(), 3 * MHz);
    QCOMPARE(mask->channelSpan().toDouble(), 5 * MHz);
    QCOMPARE(mask->channelRbw().toDouble(), 30e3);
    QCOMPARE(mask->channelRbwIndex(), 13);
    QVERIFY(mask->channelRbwAuto().isAuto());
    QVERIFY(mask->channelMeasRefType().isOn());
    QCOMPARE(mask->channelTotalPwr().toDouble(), 10.0);
    QVERIFY(mask->channelTotalPwrAuto().isAuto());
    QCOMPARE(mask->channelPsd().toDouble(), 10.0);
    QVERIFY(mask->channelPsdAuto().isAuto());
    QCOMPARE(mask->selectedOffset(), 0);
    QVERIFY(!mask->absStopAuto().isAuto());
    // Neither stop limit starts out coupled, which agrees with offset 0: its absolute limits are
    // -10 and -15, its relative ones 0 and -5.
    QVERIFY(!mask->relStopAuto().isAuto());
    QVERIFY(mask->passfailMask().isOn());
    QVERIFY(mask->duplexMode().isOn());
    QVERIFY(mask->fddTransmission().isOn());
    QVERIFY(mask->tddTransmission().isOn());
    QCOMPARE(mask->gppMaxOutPwr(), 0);
    QCOMPARE(mask->fddAddMaxOutPwr(), 4);
    QCOMPARE(mask->chipRate(), 0);
    QCOMPARE(mask->tddMaxOutPwr(), 4);
    QCOMPARE(mask->ieee80211gMod(), 0);
    QCOMPARE(mask->ieee80211nCbw(), 0);
    QCOMPARE(mask->ieee80216Ch(), 0);
    QVERIFY(!mask->threeGppState().isOn());
    QVERIFY(!mask->skipFlag());
    // Before any sweep a slice is two points at -1e20; the slices of the offsets start the same
    // way.
    QCOMPARE(mask->channelSlice(), QVector<double>(2, -1e20));
}

void TestSem::offsetDefaults_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("absStart");
    QTest::addColumn<double>("absStop");
    QTest::addColumn<double>("relStart");
    QTest::addColumn<double>("relStop");
    QTest::newRow("0") << 0 << 2.5 << 3.5 << 10e3 << -10.0 << -15.0 << 0.0 << -5.0;
    QTest::newRow("1") << 1 << 3.5 << 7.5 << 30e3 << -20.0 << -25.0 << -10.0 << -15.0;
    QTest::newRow("2") << 2 << 7.5 << 8.5 << 10e3 << -30.0 << -35.0 << -20.0 << -25.0;
    QTest::newRow("3") << 3 << 8.5 << 12.5 << 30e3 << -40.0 << -45.0 << -30.0 << -35.0;
    QTest::newRow("4") << 4 << 12.5 << 14.5 << 10e3 << -50.0 << -55.0 << -40.0 << -45.0;
}

void TestSem::offsetDefaults()
{
    QFETCH(int, key);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, rbw);
    QFETCH(double, absStart);
    QFETCH(double, absStop);
    QFETCH(double, relStart);
    QFETCH(double, relStop);
    SEM *mask = sem();
    // Selecting comes first because the getters for edges, RBW and limits report the selected
    // offset. The pass/fail flags and slices below are read by key instead.
    mask->selectOffsetSlot(key);
    QVERIFY(mask->offsetLimitOn().isOn());
    QCOMPARE(mask->offsetStartFreq().toDouble(), start * MHz);
    QCOMPARE(mask->offsetStopFreq().toDouble(), stop * MHz);
    QCOMPARE(mask->selectRbw().toDouble(), rbw);
    QVERIFY(mask->selectRbwAuto().isAuto());
    QCOMPARE(mask->absStart().toDouble(), absStart);
    QCOMPARE(mask->absStop().toDouble(), absStop);
    QCOMPARE(mask->relStart().toDouble(), relStart);
    QCOMPARE(mask->relStop().toDouble(), relStop);
    QVERIFY(mask->lowerPassFail().value(key).isOn());
    QVERIFY(mask->upperPassFail().value(key).isOn());
    QCOMPARE(mask->offsets().lowerSlice.value(key), QVector<double>(2, -1e20));
}

void TestSem::offsetRbwFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("40 kHz") << "40 kHz" << 13;
    QTest::newRow("2 MHz") << "2 MHz" << 18;
    QTest::newRow("exactly 1 MHz") << "1000000" << 18;
    QTest::newRow("just below 1 MHz") << "999999.9" << 17;
    QTest::newRow("1 Hz") << "1" << 0;
    QTest::newRow("whole hertz: 2.9 Hz") << "2.9" << 0;
    QTest::newRow("0.5 Hz keeps the index") << "0.5" << 12;
    QTest::newRow("negative keeps the index") << "-30 kHz" << 12;
}

void TestSem::offsetRbwFromText()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    SEM *mask = sem();
    QSignalSpy offset(mask, &SEM::showOffset);
    mask->selectRbwInputSlot(text);
    QCOMPARE(mask->offsets().rbwIndex.value(0), index);
    // This holds for the rows that keep the index as well: a number below the list still ends
    // Auto, marks the sweep to be skipped and tells the panel once. Text that is no number does
    // none of this, as textThatIsNoValue() shows.
    QVERIFY(!mask->selectRbwAuto().isAuto());
    QVERIFY(mask->skipFlag());
    QCOMPARE(offset.count(), 1);
}

// Moves count list entries, not hertz. Two down from 30 kHz is index 13 - 2 = 11, which is 5 kHz;
// a move of 100 passes the end and is held at the last entry, 1 MHz.
void TestSem::rbwStepsStopAtTheEnds_data()
{
    QTest::addColumn<bool>("channel");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("move");
    QTest::addColumn<double>("rbw");
    QTest::newRow("channel: up from 1 MHz") << true << "1 MHz" << 1 << 1e6;
    QTest::newRow("channel: down from 1 Hz") << true << "1 Hz" << -1 << 1.0;
    QTest::newRow("channel: wheel far up") << true << "30 kHz" << 100 << 1e6;
    QTest::newRow("channel: wheel two down") << true << "30 kHz" << -2 << 5e3;
    QTest::newRow("offset: up from 1 MHz") << false << "1 MHz" << 1 << 1e6;
    QTest::newRow("offset: down from 1 Hz") << false << "1 Hz" << -1 << 1.0;
    QTest::newRow("offset: wheel far down") << false << "30 kHz" << -100 << 1.0;
}

// A move of one is a step, any other a wheel.
void TestSem::rbwStepsStopAtTheEnds()
{
    QFETCH(bool, channel);
    QFETCH(QString, start);
    QFETCH(int, move);
    QFETCH(double, rbw);
    SEM *mask = sem();
    if (channel) {
        // Typing the start value already switches Auto off, so the later check on Auto shows that
        // the move did not switch it on again.
        mask->channelRbwInputSlot(start);
        if (move == 1 || move == -1)
            mask->channelRbwStepSlot(move > 0);
        else
            mask->channelRbwWheelSlot(move);
        QCOMPARE(mask->channelRbw().toDouble(), rbw);
        QVERIFY(!mask->channelRbwAuto().isAuto());
    } else {
        mask->selectRbwInputSlot(start);
        if (move == 1 || move == -1)
            mask->selectRbwStepSlot(move > 0);
        else
            mask->selectRbwWheelSlot(move);
        QCOMPARE(mask->selectRbw().toDouble(), rbw);
    }
}

void TestSem::autoRbwFollowsTheChannelSpan()
{
    SEM *mask = sem();
    // 7 MHz / 70 = 100 kHz.
    mask->channelSpanInputSlot(QStringLiteral("7"), FreqVariant::MHz);
    QCOMPARE(mask->channelRbw().toDouble(), 100e3);
    QCOMPARE(mask->channelRbwIndex(), 15);
    mask->channelRbwInputSlot(QStringLiteral("3 kHz"));
    QVERIFY(!mask->channelRbwAuto().isAuto());
    mask->channelSpanInputSlot(QStringLiteral("21 MHz"));
    // A typed RBW outranks the span: 21 MHz would give 300 kHz on Auto, yet 3 kHz stays.
    QCOMPARE(mask->channelRbw().toDouble(), 3e3);
    // Back on Auto, the RBW follows the span at once: 21 MHz / 70 = 300 kHz.
    mask->channelRbwAutoSwitchSlot();
    QVERIFY(mask->channelRbwAuto().isAuto());
    QCOMPARE(mask->channelRbw().toDouble(), 300e3);
}

void TestSem::autoRbwFollowsTheOffsetWidth()
{
    SEM *mask = sem();
    mask->selectOffsetSlot(1);
    // 3.5-10.5 MHz: 7 MHz / 70 = 100 kHz.
    mask->stopFreqInputSlot(QStringLiteral("10.5 MHz"));
    QCOMPARE(mask->selectRbw().toDouble(), 100e3);
    // One entry down from 100 kHz, index 15 to 14, is 50 kHz; like typing, a step leaves Auto, so
    // the wider offset set next does not move the RBW.
    mask->selectRbwStepSlot(false);
    QVERIFY(!mask->selectRbwAuto().isAuto());
    QCOMPARE(mask->selectRbw().toDouble(), 50e3);
    mask->stopFreqInputSlot(QStringLiteral("80 MHz"));
    QCOMPARE(mask->selectRbw().toDouble(), 50e3);
    // 76.5 MHz / 70 = 1.09 MHz: the last entry.
    mask->selectRbwAutoSwitchSlot(true);
    QCOMPARE(mask->selectRbw().toDouble(), 1e6);
}

// The IBW may not exceed the channel span, and the value being entered is the one that gives way:
// 8 MHz is cut to the 5 MHz span, and later a span of 1 MHz is raised to the 2 MHz IBW. The other
// value is not moved to make room.
void TestSem::ibwAndChannelSpanLimitEachOther()
{
    SEM *mask = sem();
    QSignalSpy state(mask, &SEM::showState);
    mask->channelIBWInputSlot(QStringLiteral("8 MHz"));
    QCOMPARE(mask->channelIBW().toDouble(), 5 * MHz);
    // The panels are told once even though the entered value was cut, so the field can show 5 MHz
    // in place of the typed 8.
    QCOMPARE(state.count(), 1);
    mask->channelIBWInputSlot(QStringLiteral("2 MHz"));
    mask->channelSpanInputSlot(QStringLiteral("1 MHz"));
    QCOMPARE(mask->channelSpan().toDouble(), 2 * MHz);
}

// Offset -1 stands for the channel span. The span and the start of offset 0 are tied by a factor
// of two, since offsets count from the centre: a span of 6 MHz puts the start at 3 MHz, and the
// reverse. Between offsets a moved edge takes the touching edge along. With the stop of offset 1
// at 9 MHz, offset 2 (7.5-8.5) is overrun and shrinks to 9-9, and offset 3 starts at 9 as well.
void TestSem::linking_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("span");
    QTest::addColumn<QString>("edges");
    QTest::newRow("channel span 6 MHz")
        << -1 << "span" << 6.0 << 6.0 << "3-3.5 3.5-7.5 7.5-8.5 8.5-12.5 12.5-14.5";
    QTest::newRow("offset 0 start 3 MHz")
        << 0 << "start" << 3.0 << 6.0 << "3-3.5 3.5-7.5 7.5-8.5 8.5-12.5 12.5-14.5";
    QTest::newRow("offset 1 stop 8 MHz")
        << 1 << "stop" << 8.0 << 5.0 << "2.5-3.5 3.5-8 8-8.5 8.5-12.5 12.5-14.5";
    QTest::newRow("offset 1 stop 9 MHz")
        << 1 << "stop" << 9.0 << 5.0 << "2.5-3.5 3.5-9 9-9 9-12.5 12.5-14.5";
    QTest::newRow("offset 2 start 8 MHz")
        << 2 << "start" << 8.0 << 5.0 << "2.5-3.5 3.5-8 8-8.5 8.5-12.5 12.5-14.5";
    // Offset 2 is left without width and drops out of the chain: offset 1
    // then reaches out to offset 3.
    QTest::newRow("offset 2 start beyond its stop")
        << 2 << "start" << 10.0 << 5.0 << "2.5-3.5 3.5-10 10-10 10-12.5 12.5-14.5";
}

void TestSem::linking()
{
    QFETCH(int, offset);
    QFETCH(QString, edge);
    QFETCH(double, value);
    QFETCH(double, span);
    QFETCH(QString, edges);
    SEM *mask = sem();
    // The bare number goes in with its unit as a separate argument, whereas other cases put the
    // unit into the text; the slots take both forms.
    const QString text = QString::number(value);
    if (offset < 0) {
        mask->channelSpanInputSlot(text, FreqVariant::MHz);
    } else {
        mask->selectOffsetSlot(offset);
        if (edge == QLatin1String("start"))
            mask->startFreqInputSlot(text, FreqVariant::MHz);
        else
            mask->stopFreqInputSlot(text, FreqVariant::MHz);
    }
    QCOMPARE(mask->channelSpan().toDouble(), span * MHz);
    QCOMPARE(edgesOf(mask->offsets()), edges);
}

// A change on one side of the link shows on both panels, so each of the two inputs must emit both
// signals exactly once. The start of 3.2 MHz doubles to a span of 6.4 MHz.
void TestSem::linkingTellsTheOtherSection()
{
    SEM *mask = sem();
    QSignalSpy channel(mask, &SEM::showChannel);
    QSignalSpy offset(mask, &SEM::showOffset);
    mask->channelSpanInputSlot(QStringLiteral("6 MHz"));
    QCOMPARE(channel.count(), 1);
    QCOMPARE(offset.count(), 1);
    mask->startFreqInputSlot(QStringLiteral("3.2 MHz"));
    QCOMPARE(mask->channelSpan().toDouble(), 6.4 * MHz);
    QCOMPARE(channel.count(), 2);
    QCOMPARE(offset.count(), 2);
}

void TestSem::stepAndWheel_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("move");
    QTest::addColumn<double>("level");
    QTest::newRow("step up at 0 dBm") << "0" << 1 << 0.0;
    QTest::newRow("step down at 0 dBm") << "0" << -1 << 0.0;
    QTest::newRow("step up at -20 dBm") << "-20" << 1 << -22.0;
    QTest::newRow("step down at -20 dBm") << "-20" << -1 << -18.0;
    QTest::newRow("wheel 2 at -20 dBm") << "-20" << 2 << -20.4;
    QTest::newRow("wheel -5 at 10 dBm") << "10" << -5 << 9.5;
    QTest::newRow("wheel 0 at 10 dBm") << "10" << 0 << 10.0;
}

// A move of one is a step, any other a wheel.
void TestSem::stepAndWheel()
{
    QFETCH(QString, start);
    QFETCH(int, move);
    QFETCH(double, level);
    SEM *mask = sem();
    // The reference level and the relative start limit of offset 0 follow the same rule, so one
    // table serves both; a change to either rule needs a table of its own.
    mask->refLevelInputSlot(start);
    mask->relStartInputSlot(start);
    if (move == 1 || move == -1) {
        mask->refLevelStepSlot(move > 0);
        mask->relStartStepSlot(move > 0);
    } else {
        mask->refLevelWheelSlot(move);
        mask->relStartWheelSlot(move);
    }
    QCOMPARE(mask->refLevel().toDouble(), level);
    QCOMPARE(mask->relStart().toDouble(), level);
}

void TestSem::clamps_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("preamp");
    QTest::addColumn<double>("value");
    // Held as a double because a data row must deliver exactly the type of its column; the casts
    // on the lowest reference level serve the same end.
    const double top = DeviceLimits::MAXFREQ;
    QTest::newRow("centre above the top") << "centre"
                                          << "1000 GHz" << false << top;
    QTest::newRow("centre below the bottom with the preamplifier") << "centre"
                                                                   << "10 kHz" << true << 100e3;
    QTest::newRow("offset stop above the top") << "stop"
                                               << "1000 GHz" << false << top;
    QTest::newRow("level above 100 dBm") << "total"
                                         << "120" << false << 100.0;
    QTest::newRow("level below the lowest reference")
        << "total"
        << "-300" << false << double(DeviceLimits::MIN_REFLEVEL_DBM);
    QTest::newRow("relative limit below the lowest reference")
        << "relative"
        << "-300" << false << double(DeviceLimits::MIN_REFLEVEL_DBM);
}

void TestSem::clamps()
{
    QFETCH(QString, slot);
    QFETCH(QString, text);
    QFETCH(bool, preamp);
    QFETCH(double, value);
    // Set before the input, because the preamplifier raises the lowest centre frequency and the
    // clamp is applied when the text arrives: 10 kHz becomes 100 kHz.
    f->mode->ampt()->setPreamp(SwitchVariant(preamp ? 1 : 0));
    SEM *mask = sem();
    if (slot == QLatin1String("centre")) {
        mask->centerFreqInputSlot(text);
        QCOMPARE(mask->centerFreq().toDouble(), value);
    } else if (slot == QLatin1String("stop")) {
        mask->stopFreqInputSlot(text);
        QCOMPARE(mask->offsetStopFreq().toDouble(), value);
    } else if (slot == QLatin1String("total")) {
        mask->channelTotalPwrInputSlot(text);
        QCOMPARE(mask->channelTotalPwr().toDouble(), value);
        QVERIFY(!mask->channelTotalPwrAuto().isAuto());
    } else {
        mask->relStartInputSlot(text);
        QCOMPARE(mask->relStart().toDouble(), value);
    }
}

void TestSem::textThatIsNoValue()
{
    SEM *mask = sem();
    QSignalSpy repaint(mask, &SEM::showSignal);
    QSignalSpy channel(mask, &SEM::showChannel);
    mask->channelSpanInputSlot(QStringLiteral("wide"));
    mask->channelRbwInputSlot(QStringLiteral(""));
    mask->channelTotalPwrInputSlot(QStringLiteral("dBm"));
    // One showSignal for each rejected text and no showChannel: the panels are asked to show the
    // old value again, while value, Auto and skip flag stay untouched.
    QCOMPARE(repaint.count(), 3);
    QCOMPARE(channel.count(), 0);
    QCOMPARE(mask->channelSpan().toDouble(), 5 * MHz);
    QVERIFY(mask->channelRbwAuto().isAuto());
    QVERIFY(mask->channelTotalPwrAuto().isAuto());
    QVERIFY(!mask->skipFlag());
}

void TestSem::stopLimitFollowsWhileCoupled()
{
    SEM *mask = sem();
    mask->absStopAutoSwitchSlot(true);
    // Coupling acts at once: the stop limit leaves its default of -15 for the start limit of -10,
    // without waiting for the next change of the start.
    QCOMPARE(mask->absStop().toDouble(), -10.0);
    mask->absStartInputSlot(QStringLiteral("-30"));
    QCOMPARE(mask->absStop().toDouble(), -30.0);
    // A step on the stop limit itself ends the coupling and starts from the coupled value: -30
    // less a tenth is -33. The start limit set afterwards no longer reaches it.
    mask->absStopStepSlot(true);
    QVERIFY(!mask->absStopAuto().isAuto());
    QCOMPARE(mask->absStop().toDouble(), -33.0);
    mask->absStartInputSlot(QStringLiteral("-20"));
    QCOMPARE(mask->absStop().toDouble(), -33.0);

    mask->relStopAutoSwitchSlot(true);
    // A hundredth of 0 is 0, so ten notches leave the start limit where it was; the typed -40 is
    // what shows the coupling at work.
    mask->relStartWheelSlot(10);
    QCOMPARE(mask->relStart().toDouble(), 0.0);
    mask->relStartInputSlot(QStringLiteral("-40"));
    QCOMPARE(mask->relStop().toDouble(), -40.0);
    mask->relStopInputSlot(QStringLiteral("-50"));
    QVERIFY(!mask->relStopAuto().isAuto());
}

void TestSem::selectingShowsEqualLimitsAsCoupled()
{
    SEM *mask = sem();
    mask->selectOffsetSlot(2);
    // Offset 2 has an absolute start limit of -30, so this makes both limits equal. Entering the
    // value does not couple them; the comparison happens when an offset is selected, which is why
    // the case leaves offset 2 and comes back.
    mask->absStopInputSlot(QStringLiteral("-30"));
    QVERIFY(!mask->absStopAuto().isAuto());
    mask->selectOffsetSlot(1);
    QVERIFY(!mask->absStopAuto().isAuto());
    mask->selectOffsetSlot(2);
    QVERIFY(mask->absStopAuto().isAuto());
    // The two couplings are judged apart: the relative limits of offset 2 are still -20 and -25.
    QVERIFY(!mask->relStopAuto().isAuto());
}

// Valid indices are 0 to 4, and both 5 and -1 lead to offset 0. Offset 3 is selected before each
// try, since otherwise an ignored call would look the same as the fall back to 0.
void TestSem::offsetIndexOutsideTheRange()
{
    SEM *mask = sem();
    mask->selectOffsetSlot(3);
    mask->selectOffsetSlot(5);
    QCOMPARE(mask->selectedOffset(), 0);
    mask->selectOffsetSlot(3);
    mask->selectOffsetSlot(-1);
    QCOMPARE(mask->selectedOffset(), 0);
}

void TestSem::switchingOffAnOffsetAlreadyOff()
{
    SEM *mask = sem();
    QSignalSpy offset(mask, &SEM::showOffset);
    mask->offsetLimitOnSwitchSlot(false);
    QCOMPARE(offset.count(), 1);
    QVERIFY(!mask->offsetLimitOn().isOn());
    mask->offsetLimitOnSwitchSlot(false);
    // Still one: a second switch-off changes nothing and stays silent, while the switch-on below
    // is a change and is told.
    QCOMPARE(offset.count(), 1);
    mask->offsetLimitOnSwitchSlot(true);
    QCOMPARE(offset.count(), 2);
    QVERIFY(mask->offsetLimitOn().isOn());
}

void TestSem::centreRetunesAndInvalidatesTheSweep()
{
    SEM *mask = sem();
    mask->centerFreqInputSlot(QStringLiteral("2.4 GHz"));
    QCOMPARE(f->mode->frequency()->center().toDouble(), 2.4e9);
    // With the measurement off, a new centre still retunes the frequency group but leaves the skip
    // flag alone; once it is on, the same kind of change also marks the sweep to be skipped.
    QVERIFY(!mask->skipFlag());

    mask->semSwitchSlot(true);
    // Created after the switch-on so that only the step is counted. The step takes a tenth off the
    // centre: 2.4 GHz - 0.24 GHz = 2.16 GHz.
    QSignalSpy sem(mask, &SEM::showSem);
    mask->centerFreqStepSlot(false);
    QCOMPARE(mask->centerFreq().toDouble(), 2.16e9);
    QCOMPARE(f->mode->frequency()->center().toDouble(), 2.16e9);
    QVERIFY(mask->skipFlag());
    QCOMPARE(sem.count(), 1);
}

void TestSem::referenceLevelGoesToTheAmplitudeGroup()
{
    SEM *mask = sem();
    mask->refLevelInputSlot(QStringLiteral("-25"));
    // The amplitude group receives the level whether the measurement is off, as here, or on, as
    // below. The step down from -25 moves towards zero, to -22.5.
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), -25.0);
    mask->semSwitchSlot(true);
    mask->refLevelStepSlot(false);
    QCOMPARE(mask->refLevel().toDouble(), -22.5);
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), -22.5);
}

void TestSem::preset()
{
    SEM *mask = sem();
    mask->semSwitchSlot(true);
    mask->semConfigTypeSlot(SEM::Ieee80211n);
    mask->channelSpanInputSlot(QStringLiteral("7 MHz"));
    mask->selectOffsetSlot(3);
    // Couples the limits of offset 3, so that the coupling found after the preset cannot simply be
    // left over: offset 0 has -10 and -15, which differ.
    mask->absStopAutoSwitchSlot(true);
    mask->passfailMaskSlot(0);
    mask->gppDuplexModeSwitchSlot(0);
    QSignalSpy widget(mask, &SEM::showWidget);
    QSignalSpy semSpy(mask, &SEM::showSem);
    QSignalSpy config(mask, &SEM::showConfig);
    QSignalSpy channel(mask, &SEM::showChannel);
    QSignalSpy offset(mask, &SEM::showOffset);
    QSignalSpy duplex(mask, &SEM::showDuplex);

    f->measure()->preset();
    QVERIFY(!mask->semState().isOn());
    // Exactly one showWidget, carrying false, goes with the measurement switching off. The other
    // signals are checked only for at least one emission, so a preset may tell a panel more than
    // once.
    QCOMPARE(widget.count(), 1);
    QCOMPARE(widget.first().first().toBool(), false);
    QCOMPARE(mask->channelSpan().toDouble(), 5 * MHz);
    QCOMPARE(mask->selectedOffset(), 0);
    QVERIFY(mask->passfailMask().isOn());
    QVERIFY(mask->duplexMode().isOn());
    // The configuration type and the couplings are not defaults; the
    // couplings are recomputed from offset 0, whose limits differ.
    QCOMPARE(mask->configType(), int(SEM::Ieee80211n));
    QVERIFY(!mask->absStopAuto().isAuto());
    QVERIFY(semSpy.count() >= 1);
    QVERIFY(config.count() >= 1);
    QVERIFY(channel.count() >= 1);
    QVERIFY(offset.count() >= 1);
    QVERIFY(duplex.count() >= 1);
}

void TestSem::reset()
{
    SEM *mask = sem();
    mask->semSwitchSlot(true);
    mask->centerFreqInputSlot(QStringLiteral("900 MHz"));
    mask->channelMeasRefTypeSlot();
    mask->channelTotalPwrInputSlot(QStringLiteral("3"));
    mask->channelPsdInputSlot(QStringLiteral("-60"));
    mask->passfailMaskSlot(0);
    mask->eight02_11bPressSlot();
    // The spies come after the setup, whose own signals would otherwise satisfy the counts even if
    // the reset told nobody.
    QSignalSpy channel(mask, &SEM::showChannel);
    QSignalSpy offset(mask, &SEM::showOffset);
    QSignalSpy semSpy(mask, &SEM::showSem);

    mask->semResetSlot();
    // Unlike the preset, the reset keeps the measurement on, and so it also has to mark the
    // running sweep to be skipped. The selected 802.11b standard is dropped.
    QVERIFY(mask->semState().isOn());
    QVERIFY(mask->skipFlag());
    QVERIFY(!mask->ieee80211bState().isOn());
    QCOMPARE(mask->centerFreq().toDouble(), 1.8e9);
    QVERIFY(mask->passfailMask().isOn());
    QVERIFY(mask->channelMeasRefType().isOn());
    QVERIFY(mask->channelTotalPwrAuto().isAuto());
    QVERIFY(mask->channelPsdAuto().isAuto());
    QCOMPARE(mask->channelTotalPwr().toDouble(), 10.0);
    QCOMPARE(mask->channelSpan().toDouble(), 5 * MHz);
    QVERIFY(channel.count() >= 3);
    QVERIFY(offset.count() >= 1);
    QVERIFY(semSpy.count() >= 1);
}

QTEST_MAIN(TestSem)
#include "tst_sem.moc"
