/*
 * Checks an Ampt settings group from outside, with rows of data that each hold an action, the
 * state it must leave and the commands it must send. A test builds a new group, usually presets
 * it, runs the action, then compares the getters, the recorded signals or a stored snapshot. The
 * DeviceLimits values are global, so init() sets them again before each row and cleanup() puts the
 * defaults back. Notices arrive through a handler installed once in initTestCase(), and init()
 * empties their list. The expected command texts depend on the SCPI catalogue and profile loaded
 * there, so that step has to succeed first.
 */
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <cstring>
#include <functional>

using AmptAction = std::function<void(Ampt &)>;
// Qt Test stores column values as QVariant, so the function type has to be known to the meta-type
// system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(AmptAction)

namespace {

// This is the micro sign U+00B5. The Greek letter mu, U+03BC, looks the same but is another
// character, and the rows here do not cover it.
const QString micro = QString::fromUtf8("\u00B5");

// Everything the group asks of the hub, in the order it asks.
class Conversation : public QObject
{
public:
    // Start one only after the group has been set up, because earlier commands would be recorded
    // too. All three signals append to a single list as they are emitted, which is what lets a
    // test compare the order across different kinds of request.
    explicit Conversation(Ampt &a)
    {
        connect(&a, &SpectrumBase::send, this,
                [this](const Content &c) { lines << QStringLiteral("send %1").arg(c.text); });
        // The scope goes into the text as its number, so an expected line starting "sync1" also
        // fixes the scope and not just the command.
        connect(&a, &SpectrumBase::sendSync, this, [this](const Content &c, SyncScope scope) {
            lines << QStringLiteral("sync%1 %2").arg(int(scope)).arg(c.text);
        });
        // The code is written in hexadecimal without prefix and in lower case: 0x130F is recorded
        // as "query 130f ...".
        connect(&a, &SpectrumBase::query, this, [this](const Content &c) {
            lines << QStringLiteral("query %1 %2").arg(c.code, 0, 16).arg(c.text);
        });
    }
    QStringList lines;
};

// The level is captured by value because the action is stored in the table and runs long after
// this call has returned. The result of setRefLevel() is dropped, so rows that clamp are judged by
// the final level alone.
AmptAction refLevel(double dbm)
{
    return [dbm](Ampt &a) { a.setRefLevel(AmptVariant(dbm, AmptVariant::Dbm)); };
}

} // namespace

// Qt Test finds the private slots by name: initTestCase() runs once, init() and cleanup() run
// around each row, and a slot ending in _data fills the table for the slot of the same name. A new
// test needs both names to match or it runs without rows.
class TestAmpt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void levelCoupling_data();
    void levelCoupling();
    void scaleAndOffset_data();
    void scaleAndOffset();
    void slotsTellTheInstrument_data();
    void slotsTellTheInstrument();
    void replies_data();
    void replies();
    void snapshotRestoresExactly_data();
    void snapshotRestoresExactly();
    void levelStepping_data();
    void levelStepping();
    void presetAndUnits();
    void unitReadBack_data();
    void unitReadBack();
    void everySentUnitReadsBack();

private:
    // Filled by the handler from initTestCase() and emptied by init(), so at the end of a row it
    // holds only what that row raised.
    QStringList notices;
};

void TestAmpt::initTestCase()
{
    // The catalogue and the profile supply the command texts that the group sends. If a check in
    // this function fails, Qt Test runs none of the test functions, which avoids a failure in row
    // after row with the same cause.
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
    // Samples one command that later rows spell out in full, to prove that the expected profile is
    // the one in use.
    QCOMPARE(scpiCommand(0x130C), QStringLiteral(":DISPlay:WINdow:TRACe:Y:SCALe:RLEVel"));
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

void TestAmpt::init()
{
    // Defaults come first so that limits not set below have a known value as well. The fixed
    // numbers that follow are the ones the expected values in the tables are worked out from.
    DeviceLimits::restoreDefaults();
    DeviceLimits::MAX_ATT = 40;
    // Zero here does not make 0 dB reachable in these tests: the rows that ask for less expect the
    // attenuation to stop at 10 dB.
    DeviceLimits::MIN_ATT = 0;
    DeviceLimits::RF_LIMIT_LEVEL = 10;
    DeviceLimits::MIN_REFLEVEL_DBM = -80;
    DeviceLimits::MAX_SCALE_DIV = 1000;
    DeviceLimits::MIN_SCALE_DIV = 0.01;
    DeviceLimits::MAX_REFOFFSET = 120;
    DeviceLimits::MIN_REFOFFSET = -120;
    notices.clear();
}

// Runs after a failed row too, so changed limits do not outlive the row that needed them.
void TestAmpt::cleanup()
{
    DeviceLimits::restoreDefaults();
}

// The rows fit one relation: automatic attenuation is the level plus 10 dB, or plus 30 dB with the
// preamplifier on, held between 10 and 40 dB. Read backwards, the attenuation limits the level to
// attenuation minus 10, or minus 30 with the preamplifier.
void TestAmpt::levelCoupling_data()
{
    QTest::addColumn<bool>("preamp");
    QTest::addColumn<int>("manualAtt"); // -1: attenuation auto
    QTest::addColumn<AmptAction>("action");
    QTest::addColumn<double>("ref");
    QTest::addColumn<int>("att");

    QTest::newRow("auto: 0 dBm") << false << -1 << refLevel(0) << 0.0 << 10;
    QTest::newRow("auto: -20 dBm") << false << -1 << refLevel(-20) << -20.0 << 10;
    // 25 + 10 = 35 dB, still within the range, so the level is kept as asked.
    QTest::newRow("auto: 25 dBm") << false << -1 << refLevel(25) << 25.0 << 35;
    // 35 dBm would need 45 dB. The attenuation ends at 40, so the level comes down to 40 - 10 = 30
    // dBm.
    QTest::newRow("auto: 35 dBm lowered") << false << -1 << refLevel(35) << 30.0 << 40;
    QTest::newRow("auto: -100 dBm raised") << false << -1 << refLevel(-100) << -80.0 << 10;
    // The level is rounded to 12.35 and the attenuation is a whole number: 22.35 gives 22.
    QTest::newRow("auto: two decimals") << false << -1 << refLevel(12.3456) << 12.35 << 22;
    // With the preamplifier 15 dBm would need 45 dB, so the level falls to 40 - 30 = 10 dBm.
    QTest::newRow("auto, preamp: highest 10 dBm") << true << -1 << refLevel(15) << 10.0 << 40;
    QTest::newRow("auto, preamp: 0 dBm") << true << -1 << refLevel(0) << 0.0 << 30;
    QTest::newRow("auto, preamp: -15 dBm") << true << -1 << refLevel(-15) << -15.0 << 15;
    QTest::newRow("auto, preamp: -30 dBm") << true << -1 << refLevel(-30) << -30.0 << 10;
    // Switching the preamplifier on has to lower a level that was valid before: 20 dBm fits
    // without it, but 10 dBm is the highest with it.
    QTest::newRow("auto: preamp on at 20 dBm")
        << false << -1 << AmptAction([](Ampt &a) {
               a.setRefLevel(AmptVariant(20, AmptVariant::Dbm));
               a.setPreamp(SwitchVariant(1));
           })
        << 10.0 << 40;
    // Manual attenuation does not move to suit the level. The level gives way instead, to 20 - 10
    // = 10 dBm.
    QTest::newRow("manual 20 dB: 15 dBm lowered") << false << 20 << refLevel(15) << 10.0 << 20;
    QTest::newRow("manual, preamp: level lowered by the gain")
        << true << 40 << refLevel(15) << 10.0 << 40;
    QTest::newRow("manual: 5 dB raised to the floor")
        << false << 20 << AmptAction([](Ampt &a) { a.setAttenuationManual(5); }) << 0.0 << 10;
    QTest::newRow("manual: 50 dB clamped")
        << false << 20 << AmptAction([](Ampt &a) { a.setAttenuationManual(50); }) << 0.0 << 40;
    // Going back to auto must recompute without waiting for a new level: 40 dB set by hand becomes
    // 25 + 10 = 35.
    QTest::newRow("auto again couples at once")
        << false << 40 << AmptAction([](Ampt &a) {
               a.setRefLevel(AmptVariant(25, AmptVariant::Dbm));
               a.setAttenuationAuto(AutoVariant(1));
           })
        << 25.0 << 35;
    // A failing QVERIFY returns from the function it stands in, here only the lambda. The failure
    // is still recorded, and levelCoupling() goes on to compare the level and attenuation, which
    // must be unchanged.
    QTest::newRow("level that is no number")
        << false << -1 << AmptAction([](Ampt &a) { QVERIFY(!a.setRefLevel(AmptVariant())); })
        << 0.0 << 10;
}

void TestAmpt::levelCoupling()
{
    QFETCH(bool, preamp);
    QFETCH(int, manualAtt);
    QFETCH(AmptAction, action);
    QFETCH(double, ref);
    QFETCH(int, att);

    Ampt a;
    // The order matters: preset() returns the attenuation to auto and the preamplifier to off, so
    // both starting conditions are set after it, and the action comes last.
    a.preset();
    a.setPreamp(SwitchVariant(preamp ? 1 : 0));
    if (manualAtt >= 0)
        a.setAttenuationManual(manualAtt);
    action(a);
    QCOMPARE(a.refLevel().toDouble(), ref);
    QCOMPARE(a.attenuation().toInt(), att);
}

void TestAmpt::scaleAndOffset_data()
{
    QTest::addColumn<AmptAction>("action");
    QTest::addColumn<double>("scaleDiv");
    QTest::addColumn<double>("offset");

    // Lambdas are wrapped in AmptAction because the row operator stores the exact type it is
    // given. A bare lambda would not match the type of the column.
    QTest::newRow("scale below the minimum")
        << AmptAction([](Ampt &a) { a.setScaleDiv(DecibelVariant(0.001)); }) << 0.01 << 0.0;
    QTest::newRow("scale above the maximum")
        << AmptAction([](Ampt &a) { a.divInputSlot(QStringLiteral("2000 dB")); }) << 1000.0 << 0.0;
    // A step moves to a neighbouring round value, 10 to 20 upwards and 10 to 5 downwards. It does
    // not add a fixed amount.
    QTest::newRow("scale 10 steps up to 20")
        << AmptAction([](Ampt &a) { a.divStepSlot(true); }) << 20.0 << 0.0;
    QTest::newRow("scale 10 steps down to 5")
        << AmptAction([](Ampt &a) { a.divStepSlot(false); }) << 5.0 << 0.0;
    QTest::newRow("scale 0.01 steps down to 0.01")
        << AmptAction([](Ampt &a) {
               a.setScaleDiv(DecibelVariant(0.01));
               a.divStepSlot(false);
           })
        << 0.01 << 0.0;
    // A few notches count 0.01 dB each, so 10 + 3 x 0.01 = 10.03. The next two rows show a large
    // count in one call moving ten times as far per notch: 20 x 0.1 = 2 dB.
    QTest::newRow("three notches add 0.03 dB")
        << AmptAction([](Ampt &a) { a.divWheelSlot(3); }) << 10.03 << 0.0;
    QTest::newRow("twenty notches at once add 2 dB")
        << AmptAction([](Ampt &a) { a.divWheelSlot(20); }) << 12.0 << 0.0;
    QTest::newRow("a fast spin down takes 2 dB off")
        << AmptAction([](Ampt &a) { a.divWheelSlot(-20); }) << 8.0 << 0.0;
    QTest::newRow("unreadable scale stays")
        << AmptAction([](Ampt &a) { a.divInputSlot(QStringLiteral("fine")); }) << 10.0 << 0.0;
    // The offset follows the scale: one step equals the preset 10 dB per division.
    QTest::newRow("offset steps by one division")
        << AmptAction([](Ampt &a) { a.offsetStepSlot(true); }) << 10.0 << 10.0;
    QTest::newRow("offset wheel in hundredths")
        << AmptAction([](Ampt &a) { a.offsetWheelSlot(-3); }) << 10.0 << -0.03;
    QTest::newRow("offset clamps")
        << AmptAction([](Ampt &a) { a.offsetInputSlot(QStringLiteral("-500 dB")); }) << 10.0
        << -120.0;
    // The offset is first set to 3 so that the row can tell a reset to 0 from a call that is
    // ignored. A scale that cannot be read behaves differently and keeps its old value.
    QTest::newRow("offset that is no number becomes 0")
        << AmptAction([](Ampt &a) {
               a.setRefOffset(DecibelVariant(3.0));
               a.setRefOffset(DecibelVariant());
           })
        << 10.0 << 0.0;
}

void TestAmpt::scaleAndOffset()
{
    QFETCH(AmptAction, action);
    QFETCH(double, scaleDiv);
    QFETCH(double, offset);

    Ampt a;
    a.preset();
    action(a);
    // QCOMPARE allows a tiny relative error on doubles, but that margin shrinks to nothing at
    // zero, so an expected 0.0 must be met exactly.
    QCOMPARE(a.scaleDiv().toDouble(), scaleDiv);
    QCOMPARE(a.refOffset().toDouble(), offset);
}

// Each row starts from the preset: 0 dBm, 10 dB auto attenuation, 10 dB/div.
void TestAmpt::slotsTellTheInstrument_data()
{
    QTest::addColumn<AmptAction>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("ref");
    // Units appear as their index: 0 is dBm, 1 dBuW, 3 dBmV, 4 dBuV and 6 volts. Reordering the
    // unit enum breaks these numbers.
    QTest::addColumn<int>("unit");
    // Counts showSignal over the whole action, including setters called only to prepare the row.
    QTest::addColumn<int>("shows");

    const QString level = QStringLiteral("sync1 :DISPlay:WINdow:TRACe:Y:SCALe:RLEVel %1");
    const QString att = QStringLiteral("sync1 :SENSe:POWer:RF:ATTenuation %1");
    // A typed level includes the offset. The command carries the typed 0.00 dBm, while the stored
    // level is 0 - 5 = -5.
    QTest::newRow("typed level with an offset")
        << AmptAction([](Ampt &a) {
               a.setRefOffset(DecibelVariant(5.0));
               a.refInputSlot(QStringLiteral("0"), 2);
           })
        << QStringList{level.arg("0.00 dBm")} << -5.0 << 0 << 2;
    // The number is read in the display unit: 97 dBuV lies 107 dB above the dBm figure, giving -10
    // dBm. The command repeats the display unit, with a plain u for the micro sign.
    QTest::newRow("bare number in the display unit, sent as ASCII")
        << AmptAction([](Ampt &a) {
               a.setUnitIndex(AmptVariant::DbuV);
               a.refInputSlot(QStringLiteral("97"));
           })
        << QStringList{level.arg("97.00 dBuV")} << -10.0 << 4 << 2;
    QTest::newRow("written unit takes precedence")
        << AmptAction([](Ampt &a) { a.refInputSlot("97 dB" + micro + "V"); })
        << QStringList{level.arg("-10.00 dBm")} << -10.0 << 0 << 1;
    // -50 dBm is 1e-8 W, which across 50 ohms is the square root of 5e-7, or 707.11 uV.
    QTest::newRow("volts with a micro prefix go out as u")
        << AmptAction([](Ampt &a) {
               a.setUnitIndex(AmptVariant::Volt);
               a.refInputSlot(QStringLiteral("-50 dBm"));
           })
        << QStringList{level.arg("707.11 uV")} << -50.0 << 6 << 2;
    // The old level is sent again although nothing changed, but without a showSignal.
    QTest::newRow("unreadable level resends the old one")
        << AmptAction([](Ampt &a) { a.refInputSlot(QStringLiteral("loud")); })
        << QStringList{level.arg("0.00 dBm")} << 0.0 << 0 << 0;
    QTest::newRow("level step is one division")
        << AmptAction([](Ampt &a) { a.refStepSlot(true); }) << QStringList{level.arg("10.00 dBm")}
        << 10.0 << 0 << 1;
    // A notch of refWheelSlot() is 10 / 100 = 0.1 dB. wheelLevel(), tested further down, moves a
    // whole tenth of a division per notch, so the two must not be swapped.
    QTest::newRow("level wheel notch is a hundredth of a division")
        << AmptAction([](Ampt &a) { a.refWheelSlot(-1); }) << QStringList{level.arg("-0.10 dBm")}
        << -0.1 << 0 << 1;
    QTest::newRow("attenuation step is 10 dB and manual")
        << AmptAction([](Ampt &a) { a.attStepSlot(true); }) << QStringList{att.arg("20 dB")}
        << 0.0 << 0 << 1;
    QTest::newRow("attenuation wheel stops at the floor")
        << AmptAction([](Ampt &a) { a.attWheelSlot(-3); }) << QStringList{att.arg("10 dB")} << 0.0
        << 0 << 1;
    QTest::newRow("attenuation typed with its unit")
        << AmptAction([](Ampt &a) { a.attInputSlot(QStringLiteral("30dB")); })
        << QStringList{att.arg("30 dB")} << 0.0 << 0 << 1;
    QTest::newRow("attenuation auto on")
        << AmptAction([](Ampt &a) { a.attSwitchSlot(true); })
        << QStringList{"send :SENSe:POWer:RF:ATTenuation:AUTO 1"} << 0.0 << 0 << 1;
    // No "AUTO 0" is expected: leaving auto is told to the instrument by sending the current
    // attenuation as a fixed value.
    QTest::newRow("attenuation auto off sends the attenuation")
        << AmptAction([](Ampt &a) { a.attSwitchSlot(false); }) << QStringList{att.arg("10 dB")}
        << 0.0 << 0 << 0;
    QTest::newRow("scale typed")
        << AmptAction([](Ampt &a) { a.divInputSlot(QStringLiteral("5")); })
        << QStringList{"send :DISPlay:WINdow:TRACe:Y:SCALe:PDIVision 5.00 dB"} << 0.0 << 0 << 1;
    QTest::newRow("offset typed")
        << AmptAction([](Ampt &a) { a.offsetInputSlot(QStringLiteral("2.5 dB")); })
        << QStringList{"sync1 :DISPlay:WINdow:Y:SCALe:RLEVel:OFFSet 2.50 dB"} << 0.0 << 0 << 1;
    QTest::newRow("preamplifier asks back")
        << AmptAction([](Ampt &a) { a.preampSwitchSlot(true); })
        << QStringList{"send :SENSe:POWer:RF:GAIN:STATe:AUTO 1",
                       "query 130f :SENSe:POWer:RF:GAIN:STATe:AUTO?"}
        << 0.0 << 0 << 1;
    // The unit stays at dBm here although the axis is now linear. It waits for the answer to the
    // unit query, unlike setScaleType(), which changes the unit itself.
    QTest::newRow("linear axis asks scale and unit, keeps the unit")
        << AmptAction([](Ampt &a) { a.scaleSwitchSlot(true); })
        << QStringList{"send :DISPlay:WINdow:Y:SCALe:SPACing 1",
                       "query 1309 :DISPlay:WINdow:Y:SCALe:SPACing?", "query 1301 :UNIT:POWer?"}
        << 0.0 << 0 << 1;
    QTest::newRow("unit by name")
        << AmptAction([](Ampt &a) { a.unitSwitchSlot(QStringLiteral("dBmV")); })
        << QStringList{"send :UNIT:POWer DBMV"} << 0.0 << 3 << 1;
    QTest::newRow("unknown unit name is dBm")
        << AmptAction([](Ampt &a) { a.unitSwitchSlot(QStringLiteral("dBx")); })
        << QStringList{"send :UNIT:POWer DBM"} << 0.0 << 0 << 1;
    // Covers a unit chosen by index as well as by display name. The micro sign must never reach
    // the command, so it goes out as U.
    QTest::newRow("micro units in plain ASCII")
        << AmptAction([](Ampt &a) {
               a.unitSwitchSlot(int(AmptVariant::DbuV));
               a.unitSwitchSlot(int(AmptVariant::DbuA));
               a.unitSwitchSlot("dB" + micro + "V/m");
               a.unitSwitchSlot(int(AmptVariant::DbuW));
           })
        << QStringList{"send :UNIT:POWer DBUV", "send :UNIT:POWer DBUA", "send :UNIT:POWer DBUV/M",
                       "send :UNIT:POWer DBUW"}
        << 0.0 << 1 << 4;
}

void TestAmpt::slotsTellTheInstrument()
{
    QFETCH(AmptAction, action);
    QFETCH(QStringList, expected);
    QFETCH(double, ref);
    QFETCH(int, unit);
    QFETCH(int, shows);

    Ampt a;
    a.preset();
    // Recorder and spy are created after preset(), which leaves the action as the only source of
    // the lines and counts compared below.
    Conversation conversation(a);
    QSignalSpy showSpy(&a, &Ampt::showSignal);
    action(a);
    QCOMPARE(conversation.lines, expected);
    QCOMPARE(a.refLevel().toDouble(), ref);
    QCOMPARE(a.unitIndex(), unit);
    QCOMPARE(showSpy.count(), shows);
}

// On a preamplifier or scale reply that differs from the group's state, the instrument's answer
// wins and a notice is raised. Replies that cannot be read change nothing and raise nothing.
void TestAmpt::replies_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("preampOn");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<bool>("expectedPreamp");
    QTest::addColumn<bool>("expectedLinear");
    QTest::addColumn<int>("expectedUnit");
    QTest::addColumn<QStringList>("expectedNotices");

    const QStringList none;
    // The text says that setting the preamplifier failed. The next one says the same of the scale
    // type of the amplitude axis.
    const QStringList preampFailed{QStringLiteral("设置前置放大器失败")};
    const QStringList scaleFailed{QStringLiteral("设置幅度轴刻度类型失败")};
    QTest::newRow("preamp reply that is no number is ignored")
        << quint64(0x130F) << "abc" << false << false << false << false << 0 << none;
    QTest::newRow("empty preamp reply is ignored")
        << quint64(0x130F) << "" << true << false << true << false << 0 << none;
    QTest::newRow("preamp agrees") << quint64(0x130F) << "0" << false << false << false << false
                                   << 0 << none;
    QTest::newRow("preamp refused") << quint64(0x130F) << "1" << false << false << true << false
                                    << 0 << preampFailed;
    QTest::newRow("any non-zero is on") << quint64(0x130F) << "2" << true << false << true
                                        << false << 0 << none;
    QTest::newRow("preamp turned off") << quint64(0x130F) << "0" << true << false << false
                                       << false << 0 << preampFailed;
    QTest::newRow("scale agrees") << quint64(0x1309) << "logarithmic" << false << false << false
                                  << false << 0 << none;
    // Taking over a linear axis also changes the unit to volts, index 6, without a unit reply.
    // Case does not matter, but the word must be complete, as the "LIN" row shows.
    QTest::newRow("scale refused, unit follows") << quint64(0x1309) << "LINEAR" << false << false
                                                 << false << true << 6 << scaleFailed;
    QTest::newRow("unreadable scale reply ignored") << quint64(0x1309) << "LIN" << false << false
                                                    << false << false << 0 << none;
    QTest::newRow("unit by display name") << quint64(0x1301) << "dB" + micro + "V" << false
                                          << false << false << false << 4 << none;
    // A question mark stands where the micro sign was lost on the way, and the unit is still
    // recognised.
    QTest::newRow("unit with a lost micro sign") << quint64(0x1301) << "DB?A/M" << false << false
                                                 << false << false << 11 << none;
    QTest::newRow("unit that names nothing") << quint64(0x1301) << "xyz" << false << false
                                             << false << false << 0 << none;
    // The text would be a usable scale reply, so only the foreign code can be the reason it is
    // ignored.
    QTest::newRow("another group's code") << quint64(0x110F) << "LINear" << false << false
                                          << false << false << 0 << none;
}

void TestAmpt::replies()
{
    QFETCH(quint64, code);
    QFETCH(QString, reply);
    QFETCH(bool, preampOn);
    QFETCH(bool, linear);
    QFETCH(bool, expectedPreamp);
    QFETCH(bool, expectedLinear);
    QFETCH(int, expectedUnit);
    QFETCH(QStringList, expectedNotices);

    Ampt a;
    a.preset();
    a.setPreamp(SwitchVariant(preampOn ? 1 : 0));
    a.setScaleTypeOnly(ScaleTypeVariant(linear ? 1 : 0));
    Conversation conversation(a);
    QSignalSpy preampSpy(&a, &Ampt::preampChanged);
    a.onReceived(Content{code, 0, reply});
    QCOMPARE(a.preamp().isOn(), expectedPreamp);
    QCOMPARE(a.scaleType().isLin(), expectedLinear);
    QCOMPARE(a.unitIndex(), expectedUnit);
    QCOMPARE(notices, expectedNotices);
    // The change signal must fire exactly once when the reply alters the state and not at all when
    // it confirms it.
    QCOMPARE(preampSpy.count(), expectedPreamp != preampOn ? 1 : 0);
    QVERIFY(conversation.lines.isEmpty()); // read-backs never command
}

// Each source state is restored over a group whose own state would distort it if the values were
// put back in the wrong order or clamped on the way.
void TestAmpt::snapshotRestoresExactly_data()
{
    QTest::addColumn<AmptAction>("source");
    QTest::addColumn<AmptAction>("inForce");
    QTest::addColumn<bool>("withCommands");

    const AmptAction withOffset = [](Ampt &a) {
        a.setRefOffset(DecibelVariant(7.5));
        a.setRefLevel(AmptVariant(-13.37, AmptVariant::Dbm));
        a.setScaleDiv(DecibelVariant(5.0));
        a.setUnitIndex(AmptVariant::DbuV);
    };
    // 15 dBm needs at least 25 dB. Put back while the low 10 dB is still in force, the level would
    // be cut to 0 dBm, so the attenuation has to take effect with it or before it.
    const AmptAction manual = [](Ampt &a) {
        a.setAttenuationManual(30);
        a.setRefLevel(AmptVariant(15, AmptVariant::Dbm));
        a.setScaleType(ScaleTypeVariant(1));
    };
    const AmptAction preamp = [](Ampt &a) {
        a.setPreamp(SwitchVariant(1));
        a.setRefLevel(AmptVariant(-5, AmptVariant::Dbm));
        a.setRefOffset(DecibelVariant(-2.0));
    };
    const AmptAction otherOffset = [](Ampt &a) { a.setRefOffset(DecibelVariant(5.0)); };
    const AmptAction lowManual = [](Ampt &a) { a.setAttenuationManual(10); };
    const AmptAction high = [](Ampt &a) {
        a.setRefLevel(AmptVariant(30, AmptVariant::Dbm));
        a.setRefOffset(DecibelVariant(1.0));
    };
    // Both ways back share the same rows: applyParams() also sends commands, restoreParams() must
    // stay silent. The prefix keeps the row names distinct.
    for (bool commands : {true, false}) {
        const char *how = commands ? "apply" : "restore";
        QTest::addRow("%s: level under another offset", how) << withOffset << otherOffset << commands;
        QTest::addRow("%s: manual attenuation over a low one", how) << manual << lowManual << commands;
        QTest::addRow("%s: preamplifier from a high level", how) << preamp << high << commands;
    }
}

void TestAmpt::snapshotRestoresExactly()
{
    QFETCH(AmptAction, source);
    QFETCH(AmptAction, inForce);
    QFETCH(bool, withCommands);

    AmptParams stored;
    {
        // The source group lives only in this block, so the second group can get the values from
        // the snapshot alone.
        Ampt a;
        a.preset();
        source(a);
        a.getParams(stored);
    }
    Ampt a;
    a.preset();
    inForce(a);
    Conversation conversation(a);
    if (withCommands)
        a.applyParams(stored);
    else
        a.restoreParams(stored);

    AmptParams restored;
    a.getParams(restored);
    QCOMPARE(restored.refLevel, stored.refLevel);
    QCOMPARE(restored.refOffset, stored.refOffset);
    QCOMPARE(restored.attenuation, stored.attenuation);
    QCOMPARE(restored.attenuationAuto, stored.attenuationAuto);
    QCOMPARE(restored.preamp, stored.preamp);
    QCOMPARE(restored.unitIndex, stored.unitIndex);
    // Every byte, padding included: a field added to the parameters and
    // left out of the round trip shows here.
    const auto bytesOf = [](const auto &params) {
        // Takes the parameters by reference, since a copy need not carry the same padding bytes.
        // This check is stricter than QCOMPARE on doubles, which would let a small rounding
        // difference through.
        return QByteArray(reinterpret_cast<const char *>(&params), int(sizeof params));
    };
    QCOMPARE(bytesOf(restored), bytesOf(stored));

    if (!withCommands) {
        QVERIFY(conversation.lines.isEmpty());
        return;
    }
    // The level goes out after the offset and with it, written in the unit
    // in force (dBm here); the stored unit is the last word.
    const QStringList &lines = conversation.lines;
    const int offsetAt = lines.indexOf(QRegularExpression("sync1 .*RLEVel:OFFSet .*"));
    // The pattern must match the whole line. The space after RLEVel keeps the offset command out,
    // because that one continues with a colon.
    const int levelAt = lines.indexOf(QRegularExpression("sync1 .*Y:SCALe:RLEVel [^O]*"));
    // indexOf() gives -1 for a missing line. Requiring levelAt to be above a valid offsetAt
    // therefore also proves that the level was sent.
    QVERIFY(offsetAt >= 0 && levelAt > offsetAt);
    // The instrument is told the level including the offset, so the two stored values are added:
    // -5 with an offset of 5 goes out as 0.00 dBm.
    const AmptVariant sentLevel(stored.refLevel + stored.refOffset, AmptVariant::Dbm);
    QCOMPARE(lines.at(levelAt),
             "sync1 :DISPlay:WINdow:TRACe:Y:SCALe:RLEVel "
                 + sentLevel.toString(AmptVariant::Dbm));
    QCOMPARE(lines.last(), "send :UNIT:POWer " + Ampt::scpiUnitName(stored.unitIndex));
}

void TestAmpt::levelStepping_data()
{
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("expected");

    // The preset reference of 0 dBm in volts, about 0.2236 V. Linear rows take their step from it:
    // a tenth per step, a hundredth per notch.
    const double refVolts = AmptVariant(0.0, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
    QTest::newRow("log: a notch is a tenth of a division") << false << -20.0 << 1 << -19.0;
    QTest::newRow("log: a step is a division") << false << -20.0 << -10 << -30.0;
    // Ten notches down leave 0.9 of the reference voltage, about -0.92 dBm. The step is even in
    // volts, not in dB.
    QTest::newRow("linear: a step is a tenth of the reference voltage")
        << true << 0.0 << -10 << AmptVariant(refVolts * 0.9, AmptVariant::Volt).toDouble();
    // The notch size still comes from the reference and not from the level being moved: 0.1121 V +
    // 5 x 0.002236 V = 0.1233 V, about -5.17 dBm.
    QTest::newRow("linear: notches from a lower level")
        << true << -6.0 << 5
        << AmptVariant(AmptVariant(-6.0, AmptVariant::Dbm).toUnit(AmptVariant::Volt)
                           + 5 * refVolts / 100,
                       AmptVariant::Volt)
               .toDouble();
}

void TestAmpt::levelStepping()
{
    QFETCH(bool, linear);
    QFETCH(double, level);
    QFETCH(int, count);
    QFETCH(double, expected);

    Ampt a;
    a.preset();
    a.setScaleType(ScaleTypeVariant(linear ? 1 : 0));
    AmptVariant wheeled(level, AmptVariant::Dbm);
    a.wheelLevel(wheeled, count);
    QCOMPARE(wheeled.toDouble(), expected);
    // Ten notches equal one step, so these rows can check stepLevel() against the same expected
    // value. Smaller counts have no matching step.
    if (count == 10 || count == -10) {
        AmptVariant stepped(level, AmptVariant::Dbm);
        a.stepLevel(stepped, count > 0);
        QCOMPARE(stepped.toDouble(), expected);
    }
}

void TestAmpt::presetAndUnits()
{
    Ampt a;
    // Read before any preset(): a newly built group already has 10 dB per division.
    QCOMPARE(a.scaleDiv().toDouble(), 10.0);
    // Moves the level, attenuation, preamplifier and unit away from their presets, so that the
    // checks after preset() cannot pass by chance.
    a.setRefLevel(AmptVariant(-50, AmptVariant::Dbm));
    a.setAttenuationManual(30);
    a.setPreamp(SwitchVariant(1));
    a.setScaleType(ScaleTypeVariant(1));
    // setScaleType() takes the unit along: volts for a linear axis, and dBm again for a
    // logarithmic one.
    QCOMPARE(a.unitIndex(), int(AmptVariant::Volt));
    a.setScaleType(ScaleTypeVariant(0));
    QCOMPARE(a.unitIndex(), int(AmptVariant::Dbm));
    a.setUnitIndex(AmptVariant::DbuV);

    Conversation conversation(a);
    a.preset();
    // preset() changes the group only. Telling the instrument is not part of it.
    QVERIFY(conversation.lines.isEmpty());
    QCOMPARE(a.refLevel().toDouble(), 0.0);
    QVERIFY(a.attenuationAuto().isAuto());
    QCOMPARE(a.attenuation().toInt(), 10);
    QVERIFY(!a.preamp().isOn());
    QCOMPARE(a.unitIndex(), 0);
    // Ten divisions of 10 dB below the reference: 0 - 10 x 10 = -100 dBm.
    QCOMPARE(a.bottomLevel().toDouble(), -100.0);
    a.setRefOffset(DecibelVariant(3.0));
    QCOMPARE(a.refLevelWithOffset().toDouble(), 3.0);
}

void TestAmpt::unitReadBack_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("expectedUnit");
    // The group starts in dBmV; a reply that names no unit leaves it there.
    const int kept = int(AmptVariant::DbmV);
    QTest::newRow("token DBUV") << "DBUV" << int(AmptVariant::DbuV);
    QTest::newRow("token DBUA") << "DBUA" << int(AmptVariant::DbuA);
    QTest::newRow("token DBUV/M") << "DBUV/M" << int(AmptVariant::DbuVm);
    QTest::newRow("token DBUA/M") << "DBUA/M" << int(AmptVariant::DbuAm);
    QTest::newRow("token DBUW, lower case") << "dbuw" << int(AmptVariant::DbuW);
    // The line end from the instrument must not spoil the match. The same holds for quotes and for
    // lower case in the rows around it.
    QTest::newRow("token DBM with a line end") << "DBM\n" << int(AmptVariant::Dbm);
    QTest::newRow("quoted token") << "\"DBPT\"" << int(AmptVariant::DbpT);
    QTest::newRow("display name") << "dB" + micro + "V/m" << int(AmptVariant::DbuVm);
    QTest::newRow("display name dBm") << "dBm" << int(AmptVariant::Dbm);
    QTest::newRow("names nothing") << "DBXV" << kept;
    QTest::newRow("empty") << "" << kept;
    QTest::newRow("error text") << "-113,\"Undefined header\"" << kept;
}

void TestAmpt::unitReadBack()
{
    QFETCH(QString, reply);
    QFETCH(int, expectedUnit);
    Ampt a;
    a.preset();
    a.setUnitIndex(AmptVariant::DbmV);
    Conversation conversation(a);
    a.onReceived(Content{0x1301, 0, reply});
    QCOMPARE(a.unitIndex(), expectedUnit);
    QVERIFY(conversation.lines.isEmpty());
}

// An instrument answers ":UNIT:POWer?" with the token it was sent: every
// unit the group can send must come back as itself.
void TestAmpt::everySentUnitReadsBack()
{
    for (int unit = 0; unit < AmptVariant::unitCount; ++unit) {
        Ampt a;
        a.preset();
        Conversation conversation(a);
        a.unitSwitchSlot(unit);
        // Holds for dBm too, which the preset has already selected: choosing the current unit
        // still sends one command.
        QCOMPARE(conversation.lines.size(), 1);
        const QString sent = conversation.lines.first();
        // The token is whatever follows the last space, which works as long as no unit token
        // contains a space itself.
        const QString token = sent.mid(sent.lastIndexOf(QLatin1Char(' ')) + 1);
        // Moves to another unit first. Otherwise a reply that was ignored would leave the right
        // unit in place and the check would pass.
        a.setUnitIndex(unit == 0 ? 1 : 0);
        a.onReceived(Content{0x1301, 0, token});
        QVERIFY2(a.unitIndex() == unit, qPrintable(token));
        a.setUnitIndex(unit == 0 ? 1 : 0);
        // The display name, which may hold a micro sign, has to lead back to the same unit as the
        // command token does.
        a.onReceived(Content{0x1301, 0, AmptVariant::unitName(unit)});
        QVERIFY2(a.unitIndex() == unit, qPrintable(AmptVariant::unitName(unit)));
    }
}

// Starts the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAmpt)
#include "tst_ampt.moc"
