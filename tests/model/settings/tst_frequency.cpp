/*
 * Checks how a Frequency object keeps start, centre, stop, span and step consistent, and what it
 * asks of the instrument when a user changes one of them. Rows carry their action as a function,
 * which is applied to a group prepared in a known state. A listener attached after the preparation
 * writes commands and queries into one ordered list for comparison. Answers are passed to
 * onReceived, and failed settings arrive through a notice handler installed once for the run. The
 * limits in DeviceLimits are static, so they are set before each row and restored after it.
 */
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using FrequencyAction = std::function<void(Frequency &)>;
// Needed so that a std::function can be stored in a QVariant, which is how Qt Test keeps the
// columns of a data table.
Q_DECLARE_METATYPE(FrequencyAction)

namespace {

// Stands for input that is not a number. It compares unequal to everything, itself included, so a
// plain range check with less-than or greater-than does not catch it.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Everything the group asks of the hub, in the order it asks.
class FrequencyConversation : public QObject
{
public:
    // This object is the context of each connection, so they end when it is destroyed and no
    // lambda can write to a list that is gone. The class needs no Q_OBJECT, because it only
    // receives through lambdas.
    explicit FrequencyConversation(Frequency &f)
    {
        connect(&f, &SpectrumBase::send, this,
                [this](const Content &c) { lines << QStringLiteral("send %1").arg(c.text); });
        connect(&f, &SpectrumBase::sendSync, this, [this](const Content &c, SyncScope scope) {
            lines << QStringLiteral("sync%1 %2").arg(int(scope)).arg(c.text);
        });
        connect(&f, &SpectrumBase::query, this, [this](const Content &c) {
            // The code is written in hex, so 0x110F appears as "110f", followed by the query text.
            lines << QStringLiteral("query %1 %2").arg(c.code, 0, 16).arg(c.text);
        });
    }
    QStringList lines;
};

} // namespace

class TestFrequency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void coupling_data();
    void coupling();
    void slotsTellTheInstrument_data();
    void slotsTellTheInstrument();
    void spanHistoryWalksBothWays();
    void previousWithoutHistoryDoesNothing();
    void historyKeepsThe39Newest();
    void replies_data();
    void replies();
    void applyParamsRestoresExactly_data();
    void applyParamsRestoresExactly();
    void presetSendsNothing();

private:
    // Filled by the handler set in initTestCase and emptied by init, so it holds only the notices
    // of the current row.
    QStringList notices;
};

void TestFrequency::initTestCase()
{
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
    // Confirms that a code really resolves to a command text before any test relies on one.
    QCOMPARE(scpiCommand(0x1100), QStringLiteral(":SENSe:FREQuency:CENTer"));
    // The handler captures this object and stays installed for the whole run, so it needs to be
    // set only once.
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

// Runs before each data row. The explicit limits come after restoreDefaults, which would otherwise
// overwrite them, and they make the expected numbers independent of the default device: a range of
// 0 to 3.8 GHz, a smallest non-zero span of 100 Hz and offsets within 9 GHz either way.
void TestFrequency::init()
{
    DeviceLimits::restoreDefaults();
    DeviceLimits::MINFREQ = 0;
    DeviceLimits::MAXFREQ = 3.8e9;
    DeviceLimits::MINFFTSPAN = 100;
    DeviceLimits::MINFREQ_OFFSET = -9e9;
    DeviceLimits::MAXFREQ_OFFSET = 9e9;
    notices.clear();
}

void TestFrequency::cleanup()
{
    DeviceLimits::restoreDefaults();
}

// Each row starts from centre 1 GHz, span 1 MHz (step auto, so step 100 kHz).
void TestFrequency::coupling_data()
{
    // The automatic step is a tenth of the resulting span, but at least 1 Hz. A span of 50 Hz is
    // raised to 100 Hz, so the edges lie 50 Hz from the centre and the step is 10 Hz; a zero span
    // gives 1 Hz.
    QTest::addColumn<FrequencyAction>("action");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("center");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("step");

    // These two helpers wrap a single setter call as an action. The value is captured by copy,
    // since the action runs later, when the row is executed.
    auto span = [](double v) { return FrequencyAction([v](Frequency &f) { f.setSpan(v); }); };
    auto center = [](double v) { return FrequencyAction([v](Frequency &f) { f.setCenter(v); }); };

    QTest::newRow("span below the FFT minimum") << span(50) << 1e9 - 50 << 1e9 << 1e9 + 50 << 10.0;
    QTest::newRow("span 5 Hz gives 100 Hz, step 10 Hz") << span(5) << 1e9 - 50 << 1e9 << 1e9 + 50 << 10.0;
    QTest::newRow("zero span, step 1 Hz") << span(0) << 1e9 << 1e9 << 1e9 << 1.0;
    QTest::newRow("negative span is zero span") << span(-10) << 1e9 << 1e9 << 1e9 << 1.0;
    // The span is cut to the full 3.8 GHz, which fits only around 1.9 GHz, so the centre has to
    // move from 1 GHz.
    QTest::newRow("span wider than the range") << span(5e9) << 0.0 << 1.9e9 << 3.8e9 << 3.8e8;
    QTest::newRow("span that is no number changes nothing")
        << span(notANumber) << 1e9 - 5e5 << 1e9 << 1e9 + 5e5 << 1e5;
    // Setting the centre keeps the centre and gives up span: 100 kHz above the lower limit leaves
    // room for 100 kHz on each side, so the span becomes 200 kHz and the step 20 kHz.
    QTest::newRow("centre near the bottom shrinks the span")
        << center(1e5) << 0.0 << 1e5 << 2e5 << 2e4;
    QTest::newRow("centre 0 gives zero span at 0") << center(0) << 0.0 << 0.0 << 0.0 << 1.0;
    // The centre is clamped to 3.8 GHz, where nothing is left above it, so the span can only be
    // zero.
    QTest::newRow("centre above the range clamps, zero span")
        << center(5e9) << 3.8e9 << 3.8e9 << 3.8e9 << 1.0;
    QTest::newRow("centre that is no number recomputes around the old one")
        << center(notANumber) << 1e9 - 5e5 << 1e9 << 1e9 + 5e5 << 1e5;
    // Setting the span keeps the span and moves the centre. Around 3.79 GHz a span of 100 MHz
    // would reach 3.84 GHz, so the window is shifted down to 3.7 to 3.8 GHz with its centre at
    // 3.75 GHz.
    QTest::newRow("span keeps inside the top edge")
        << FrequencyAction([](Frequency &f) {
               f.setCenter(3.79e9);
               f.setSpan(1e8);
           })
        << 3.7e9 << 3.75e9 << 3.8e9 << 1e7;
    // The edge changed last wins: a start of 3 GHz above the stop of 2 GHz pulls the stop and the
    // centre along to 3 GHz.
    QTest::newRow("start above the stop gives zero span there")
        << FrequencyAction([](Frequency &f) {
               f.setStart(1e9);
               f.setStop(2e9);
               f.startInputSlot(QStringLiteral("3 GHz"));
           })
        << 3e9 << 3e9 << 3e9 << 1.0;
    QTest::newRow("stop below the start gives zero span there")
        << FrequencyAction([](Frequency &f) { f.setStop(5e8); }) << 5e8 << 5e8 << 5e8 << 1.0;
    // The stop is clamped to 3.8 GHz while the start stays at 999.5 MHz. The span is then 2.8005
    // GHz, the centre 999.5 MHz + 1.40025 GHz = 2.39975 GHz, and the step a tenth of the span.
    QTest::newRow("stop beyond the range clamps")
        << FrequencyAction([](Frequency &f) { f.setStop(1e12); }) << 1e9 - 5e5 << 2.39975e9
        << 3.8e9 << 2.8005e8;
    // Typed frequencies include the offset, stored ones do not: 100 MHz typed with an offset of 10
    // MHz is stored as 90 MHz.
    QTest::newRow("typed centre with the offset subtracted")
        << FrequencyAction([](Frequency &f) {
               f.setOffset(1e7);
               f.centerInputSlot(QStringLiteral("100 MHz"));
           })
        << 9e7 - 5e5 << 9e7 << 9e7 + 5e5 << 1e5;
    // Unit index 3 multiplies a number without a unit by 1e9.
    QTest::newRow("bare typed number scaled by the unit")
        << FrequencyAction([](Frequency &f) { f.centerInputSlot(QStringLiteral("2.5"), 3); })
        << 2.5e9 - 5e5 << 2.5e9 << 2.5e9 + 5e5 << 1e5;
    // Subtracting the negative offset adds 1 MHz to both edges, so 99 and 199 MHz are stored as
    // 100 and 200 MHz.
    QTest::newRow("start and stop typed with the offset")
        << FrequencyAction([](Frequency &f) {
               f.setOffset(-1e6);
               f.startInputSlot(QStringLiteral("99 MHz"));
               f.stopInputSlot(QStringLiteral("199 MHz"));
           })
        << 1e8 << 1.5e8 << 2e8 << 1e7;
}

void TestFrequency::coupling()
{
    QFETCH(FrequencyAction, action);
    QFETCH(double, start);
    QFETCH(double, center);
    QFETCH(double, stop);
    QFETCH(double, step);

    Frequency f;
    // The centre goes first. A new group spans the full range, so this call shrinks the span to
    // what fits around 1 GHz, and the next one sets the wanted 1 MHz.
    f.setCenter(1e9);
    f.setSpan(1e6);
    action(f);
    QCOMPARE(f.start().toDouble(), start);
    QCOMPARE(f.center().toDouble(), center);
    QCOMPARE(f.stop().toDouble(), stop);
    QCOMPARE(f.span().toDouble(), stop - start);
    QCOMPARE(f.step().toDouble(), step);
    // The invariant every completed operation keeps.
    QVERIFY(DeviceLimits::MINFREQ <= f.start().toDouble());
    QVERIFY(f.stop().toDouble() <= DeviceLimits::MAXFREQ);
    // Checked from the stored values and not from the expected columns, so it also catches a
    // centre that was not recomputed after an edge moved.
    QCOMPARE(f.center().toDouble(), f.start().toDouble() + f.span().toDouble() / 2);
    QVERIFY(f.span().toDouble() == 0 || f.span().toDouble() >= DeviceLimits::MINFFTSPAN);
}

// Each row starts from centre 1 GHz, span 1 MHz, a manual step of 1 MHz.
void TestFrequency::slotsTellTheInstrument_data()
{
    // The columns are the action, the exact conversation, the stored centre and span without
    // offset, and the number of showSignal emissions. Rows whose action calls a setter before the
    // slot expect two emissions, one from each call.
    QTest::addColumn<FrequencyAction>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("center");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("shows");

    // Templates for the two commonest commands. The 0 in "sync0" is the numeric scope, and the
    // argument is the text after clamping and with the offset added.
    const QString center = QStringLiteral("sync0 :SENSe:FREQuency:CENTer %1");
    const QString span = QStringLiteral("sync0 :SENSe:FREQuency:SPAN %1");
    // The centre is stored as 90 MHz, but the command carries 100 MHz, as the offset is added back
    // on the way out.
    QTest::newRow("centre typed with an offset")
        << FrequencyAction([](Frequency &f) {
               f.setOffset(1e7);
               f.centerInputSlot(QStringLiteral("100 MHz"), 0);
           })
        << QStringList{center.arg("100000000")} << 9e7 << 1e6 << 2;
    QTest::newRow("unreadable centre resends the old one")
        << FrequencyAction([](Frequency &f) { f.centerInputSlot(QStringLiteral("1 GHzz")); })
        << QStringList{center.arg("1000000000")} << 1e9 << 1e6 << 1;
    // Whole values are sent without decimals, so the two decimals appear only because of the half
    // hertz.
    QTest::newRow("fractional centre has two decimals")
        << FrequencyAction([](Frequency &f) { f.centerInputSlot(QStringLiteral("1000000.5")); })
        << QStringList{center.arg("1000000.50")} << 1000000.5 << 1e6 << 1;
    QTest::newRow("centre step moves by the step")
        << FrequencyAction([](Frequency &f) { f.centerStepSlot(false); })
        << QStringList{center.arg("999000000")} << 999e6 << 1e6 << 1;
    // A hundredth of the 1 MHz step is 10 kHz, so one notch up from 1 GHz sends 1000010000.
    QTest::newRow("centre wheel notch is a hundredth of the step")
        << FrequencyAction([](Frequency &f) { f.centerWheelSlot(1); })
        << QStringList{center.arg("1000010000")} << 1.00001e9 << 1e6 << 1;
    // The start lies at 999.5 MHz, so one step of 1 MHz puts it exactly on the stop at 1000.5 MHz,
    // and the centre follows.
    QTest::newRow("start stepped onto the stop gives zero span")
        << FrequencyAction([](Frequency &f) { f.startStepSlot(true); })
        << QStringList{QStringLiteral("sync0 :SENSe:FREQuency:STARt 1000500000")} << 1.0005e9
        << 0.0 << 1;
    // Fifty notches of 10 kHz lower the stop by 500 kHz, from 1000.5 to 1000 MHz. With the start
    // still at 999.5 MHz, the centre becomes 999.75 MHz.
    QTest::newRow("stop wheel")
        << FrequencyAction([](Frequency &f) { f.stopWheelSlot(-50); })
        << QStringList{QStringLiteral("sync0 :SENSe:FREQuency:STOP 1000000000")} << 0.99975e9
        << 0.5e6 << 1;
    // One notch changes the span by the whole 1 MHz step, unlike the centre and stop wheels, which
    // use a hundredth of it.
    QTest::newRow("span wheel moves by the step")
        << FrequencyAction([](Frequency &f) { f.spanWheelSlot(1); })
        << QStringList{span.arg("2000000")} << 1e9 << 2e6 << 1;
    // The manual step of 1 MHz plays no part here, or the span would jump from 0 to 1 MHz. The
    // command carries the 100 Hz the group settled on, not the 1 Hz it was asked for.
    QTest::newRow("span step up from zero span asks 1 Hz, gets 100 Hz")
        << FrequencyAction([](Frequency &f) {
               f.setSpan(0);
               f.spanStepSlot(true);
           })
        << QStringList{span.arg("100")} << 1e9 << 100.0 << 2;
    // Any non-zero span below 100 Hz is raised again, so stepping down cannot pass from 100 Hz to
    // zero span.
    QTest::newRow("span step down from 100 Hz stays")
        << FrequencyAction([](Frequency &f) {
               f.setSpan(100);
               f.spanStepSlot(false);
           })
        << QStringList{span.arg("100")} << 1e9 << 100.0 << 2;
    QTest::newRow("span step down from zero span stays zero")
        << FrequencyAction([](Frequency &f) {
               f.setSpan(0);
               f.spanStepSlot(false);
           })
        << QStringList{span.arg("0")} << 1e9 << 0.0 << 2;
    QTest::newRow("unreadable span resends the old one")
        << FrequencyAction([](Frequency &f) { f.spanInputSlot(QStringLiteral("wide")); })
        << QStringList{span.arg("1000000")} << 1e9 << 1e6 << 1;
    QTest::newRow("full span") << FrequencyAction([](Frequency &f) { f.fullSpanPressSlot(); })
                               << QStringList{span.arg("3800000000")} << 1.9e9 << 3.8e9 << 1;
    QTest::newRow("zero span") << FrequencyAction([](Frequency &f) { f.zeroSpanPressSlot(); })
                               << QStringList{span.arg("0")} << 1e9 << 0.0 << 1;
    // Two notches add 2 MHz to the step of 1 MHz, which gives 3 MHz.
    QTest::newRow("step wheel in MHz")
        << FrequencyAction([](Frequency &f) { f.stepWheelSlot(2); })
        << QStringList{QStringLiteral("sync0 :SENSe:FREQuency:CENTer:STEP 3000000")} << 1e9 << 1e6
        << 1;
    QTest::newRow("step typed")
        << FrequencyAction([](Frequency &f) { f.stepInputSlot(QStringLiteral("25 kHz")); })
        << QStringList{QStringLiteral("sync0 :SENSe:FREQuency:CENTer:STEP 25000")} << 1e9 << 1e6
        << 1;
    QTest::newRow("step auto on")
        << FrequencyAction([](Frequency &f) { f.stepSwitchSlot(true); })
        << QStringList{QStringLiteral("sync0 :SENSe:FREQuency:CENTer:STEP:AUTO 1")} << 1e9 << 1e6
        << 1;
    // A new offset leaves the stored centre at 1 GHz and sends no centre command.
    QTest::newRow("offset typed")
        << FrequencyAction([](Frequency &f) { f.offsetInputSlot(QStringLiteral("-10 MHz")); })
        << QStringList{QStringLiteral("sync0 :DISPlay:WINdow:TRACe:X:SCALe:OFFSet -10000000")}
        << 1e9 << 1e6 << 1;
    QTest::newRow("offset beyond its range clamps")
        << FrequencyAction([](Frequency &f) { f.offsetInputSlot(QStringLiteral("20 GHz")); })
        << QStringList{QStringLiteral("sync0 :DISPlay:WINdow:TRACe:X:SCALe:OFFSet 9000000000")}
        << 1e9 << 1e6 << 1;
    QTest::newRow("external reference")
        << FrequencyAction([](Frequency &f) { f.refSwitchSlot(0); })
        << QStringList{QStringLiteral("send :SENSe:FREQuency:REFerence 0")} << 1e9 << 1e6 << 1;
    // The change is followed by a query, and no refresh is emitted in the slot itself. The
    // external reference above does the opposite: it refreshes at once and asks nothing.
    QTest::newRow("logarithmic axis asks back")
        << FrequencyAction([](Frequency &f) { f.scaleSwitchSlot(false); })
        << QStringList{QStringLiteral("send :DISPlay:WINdow:X:SCALe:SPACing 0"),
                       QStringLiteral("query 110f :DISPlay:WINdow:X:SCALe:SPACing?")}
        << 1e9 << 1e6 << 0;
}

void TestFrequency::slotsTellTheInstrument()
{
    QFETCH(FrequencyAction, action);
    QFETCH(QStringList, expected);
    QFETCH(double, center);
    QFETCH(double, span);
    QFETCH(int, shows);

    Frequency f;
    f.setCenter(1e9);
    f.setSpan(1e6);
    // Without a manual step the group would use the automatic one, 100 kHz for this span, and the
    // step and wheel rows would give other numbers.
    f.setStepManual(1e6);
    FrequencyConversation conversation(f);
    // Like the conversation, the spy is attached after the preparation, so only the action is
    // counted.
    QSignalSpy showSpy(&f, &Frequency::showSignal);
    action(f);
    QCOMPARE(conversation.lines, expected);
    QCOMPARE(f.center().toDouble(), center);
    QCOMPARE(f.span().toDouble(), span);
    QCOMPARE(showSpy.count(), shows);
}

void TestFrequency::spanHistoryWalksBothWays()
{
    Frequency f;
    f.setCenter(1e9);
    f.fullSpanPressSlot();
    f.zeroSpanPressSlot();
    // Attached after the two presses that fill the history, so it hears only the three walking
    // commands.
    FrequencyConversation conversation(f);
    f.previousSpanPressSlot();
    QCOMPARE(f.span().toDouble(), 3.8e9);
    f.nextSpanPressSlot();
    QCOMPARE(f.span().toDouble(), 0.0);
    // Zero span is the newest entry, so going on from there wraps round to the oldest, 3.8 GHz.
    f.nextSpanPressSlot();
    QCOMPARE(f.span().toDouble(), 3.8e9);
    QCOMPARE(conversation.lines,
             QStringList({"sync0 :SENSe:FREQuency:SPAN 3800000000",
                          "sync0 :SENSe:FREQuency:SPAN 0",
                          "sync0 :SENSe:FREQuency:SPAN 3800000000"}));
    // Walking does not record.
    QCOMPARE(f.spanHistory(), QList<double>({3.8e9, 0.0}));
}

// With an empty history both buttons stay silent, sending no command and emitting no refresh. The
// span is still the full range a new group starts with.
void TestFrequency::previousWithoutHistoryDoesNothing()
{
    Frequency f;
    FrequencyConversation conversation(f);
    QSignalSpy showSpy(&f, &Frequency::showSignal);
    f.previousSpanPressSlot();
    f.nextSpanPressSlot();
    QVERIFY(conversation.lines.isEmpty());
    QCOMPARE(showSpy.count(), 0);
    QCOMPARE(f.span().toDouble(), 3.8e9);
}

// Forty different spans from 1000 to 40000 Hz are typed, one more than the history holds, so the
// oldest, 1000, drops out. If the repeat of 40000 were recorded as well, 2000 would drop out too
// and the first entry would be 3000.
void TestFrequency::historyKeepsThe39Newest()
{
    Frequency f;
    for (int i = 1; i <= 40; ++i)
        f.spanInputSlot(QString::number(i * 1000));
    f.spanInputSlot(QStringLiteral("40000")); // a repeat of the newest is not recorded
    const QList<double> history = f.spanHistory();
    QCOMPARE(history.size(), 39);
    QCOMPARE(history.first(), 2000.0);
    QCOMPARE(history.last(), 40000.0);
}

// A reply that can be read always sets the state. When it contradicts the state held before, a
// notice names the setting that was held and not taken over: EXT while internal reports that
// setting the internal reference failed.
void TestFrequency::replies_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("internal");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<bool>("expectedInternal");
    QTest::addColumn<bool>("expectedLinear");
    QTest::addColumn<QStringList>("expectedNotices");

    const QStringList none;
    QTest::newRow("INT in any case while internal") << quint64(0x110D) << "iNt" << true << true
                                                    << true << true << none;
    QTest::newRow("EXT while internal") << quint64(0x110D) << "EXT" << true << true << false
                                        << true << QStringList{"设置内部参考失败"};
    QTest::newRow("INT while external") << quint64(0x110D) << "INT" << false << true << true
                                        << true << QStringList{"设置外部参考失败"};
    // An error text from the instrument is neither INT nor EXT, so it must not be taken as a
    // change of reference.
    QTest::newRow("unreadable reference reply ignored")
        << quint64(0x110D) << "-113,\"Undefined header\"" << true << true << true << true << none;
    QTest::newRow("linear while linear") << quint64(0x110F) << "LINEAR" << true << true << true
                                         << true << none;
    QTest::newRow("logarithmic while linear") << quint64(0x110F) << "LOGarithmic" << true << true
                                              << true << false
                                              << QStringList{"设置频率轴刻度类型失败"};
    QTest::newRow("linear while logarithmic") << quint64(0x110F) << "linear" << true << false
                                              << true << true
                                              << QStringList{"设置频率轴刻度类型失败"};
    QTest::newRow("unreadable scale reply ignored") << quint64(0x110F) << "" << true << true
                                                    << true << true << none;
    // The text would be a valid scale reply, so only the code keeps the group from switching to
    // logarithmic and raising a notice.
    QTest::newRow("another group's code") << quint64(0x1309) << "LOGarithmic" << true << true
                                          << true << true << none;
}

void TestFrequency::replies()
{
    QFETCH(quint64, code);
    QFETCH(QString, reply);
    QFETCH(bool, internal);
    QFETCH(bool, linear);
    QFETCH(bool, expectedInternal);
    QFETCH(bool, expectedLinear);
    QFETCH(QStringList, expectedNotices);

    Frequency f;
    f.setReference(IntExtVariant(internal ? 1 : 0));
    f.setScaleType(ScaleTypeVariant(linear ? 1 : 0));
    FrequencyConversation conversation(f);
    // Created after setReference, so it counts only a change caused by the reply. A reply that
    // repeats the current reference gives no signal.
    QSignalSpy refSpy(&f, &Frequency::refChanged);
    f.onReceived(Content{code, 0, reply});
    QCOMPARE(f.reference().isInt(), expectedInternal);
    QCOMPARE(f.scaleType().isLin(), expectedLinear);
    QCOMPARE(notices, expectedNotices);
    QCOMPARE(refSpy.count(), expectedInternal != internal ? 1 : 0);
    QVERIFY(conversation.lines.isEmpty()); // read-backs never command
}

// In the first row the centre command must be 1 GHz plus the restored 10 MHz, so 1010000000. Had
// the 5 MHz offset still been in force, it would be 1005000000.
void TestFrequency::applyParamsRestoresExactly_data()
{
    QTest::addColumn<double>("offsetInForce");
    QTest::addColumn<double>("center");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("centerCommand");

    QTest::newRow("another offset in force")
        << 5e6 << 1e9 << 2e6 << 1e7 << QStringLiteral("1010000000");
    QTest::newRow("stored without offset, one in force") << 3e6 << 2.5e9 << 1e8 << 0.0
                                                         << QStringLiteral("2500000000");
    QTest::newRow("fractional centre") << 0.0 << 1500.5 << 1000.0 << 0.0
                                       << QStringLiteral("1500.50");
}

void TestFrequency::applyParamsRestoresExactly()
{
    QFETCH(double, offsetInForce);
    QFETCH(double, center);
    QFETCH(double, span);
    QFETCH(double, offset);
    QFETCH(QString, centerCommand);

    FrequencyParams stored;
    {
        Frequency source;
        source.setOffset(offset);
        source.setCenter(center);
        source.setSpan(span);
        // The stored values are ones a preset would not give: a manual step unrelated to the span,
        // external reference and logarithmic scale. A field left out of the restore is therefore
        // likely to show.
        source.setStepManual(12345.0);
        source.setReference(IntExtVariant(0));
        source.setScaleType(ScaleTypeVariant(0));
        source.getParams(stored);
    }
    Frequency f;
    // Put in force before listening starts, so the only offset command expected below is the one
    // sent by applyParams.
    f.setOffset(offsetInForce);
    FrequencyConversation conversation(f);
    f.applyParams(stored);

    FrequencyParams restored;
    f.getParams(restored);
    QCOMPARE(restored.center, center);
    QCOMPARE(restored.span, span);
    QCOMPARE(restored.offset, offset);
    QCOMPARE(restored.step, 12345.0);
    QCOMPARE(restored.stepAuto, quint8(0));
    QCOMPARE(restored.startFreq, stored.startFreq);
    QCOMPARE(restored.stopFreq, stored.stopFreq);
    QCOMPARE(restored.reference, quint8(0));
    QCOMPARE(restored.scaleType, quint8(0));
    // Every byte, padding included: a field added to the parameters and
    // left out of the round trip shows here.
    const auto bytesOf = [](const auto &params) {
        // Comparing raw memory works only if padding bytes are set the same way in both
        // structures. They are filled along the same path, by getParams on a default-constructed
        // object.
        return QByteArray(reinterpret_cast<const char *>(&params), int(sizeof params));
    };
    QCOMPARE(bytesOf(restored), bytesOf(stored));

    // The instrument hears every value, the centre with the restored offset.
    QCOMPARE(conversation.lines,
             QStringList({QStringLiteral("sync0 :DISPlay:WINdow:TRACe:X:SCALe:OFFSet %1")
                              .arg(offset, 0, 'f', 0),
                          "sync0 :SENSe:FREQuency:CENTer " + centerCommand,
                          QStringLiteral("sync0 :SENSe:FREQuency:SPAN %1")
                              .arg(span, 0, 'f', 0),
                          "sync0 :SENSe:FREQuency:CENTer:STEP 12345",
                          "sync0 :SENSe:FREQuency:CENTer:STEP:AUTO 0",
                          "send :SENSe:FREQuency:REFerence 0",
                          "send :DISPlay:WINdow:X:SCALe:SPACing 0",
                          "query 110f :DISPlay:WINdow:X:SCALe:SPACing?"}));
}

// preset puts back the offset, the automatic step, the internal reference and the linear scale,
// but keeps the centre and span. The step becomes 100 kHz, a tenth of the 1 MHz span that was
// kept, in place of the manual 5 Hz.
void TestFrequency::presetSendsNothing()
{
    Frequency f;
    f.setCenter(2e9);
    f.setSpan(1e6);
    f.setOffset(1e6);
    f.setStepManual(5);
    f.setReference(IntExtVariant(0));
    f.setScaleType(ScaleTypeVariant(0));
    // The setters above may emit signals of their own, so listening starts just before preset.
    FrequencyConversation conversation(f);
    f.preset();
    QVERIFY(conversation.lines.isEmpty());
    QCOMPARE(f.offset().toDouble(), 0.0);
    QVERIFY(f.stepAuto().isAuto());
    QCOMPARE(f.step().toDouble(), 1e5);
    QVERIFY(f.reference().isInt());
    QVERIFY(f.scaleType().isLin());
    QCOMPARE(f.center().toDouble(), 2e9);
    QCOMPARE(f.span().toDouble(), 1e6);
}

// The tests need only a QCoreApplication, so they also run where there is no display.
QTEST_GUILESS_MAIN(TestFrequency)
#include "tst_frequency.moc"
