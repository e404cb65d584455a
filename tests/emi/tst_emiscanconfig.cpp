/*
 * Drives the edit methods of the scan table and compares the SCPI texts that EMIScanConfig emits
 * with literal strings. init() builds a table of two segments, hands it to the provider, creates
 * the config on top and collects what arrives on send in one list, so a test sees the text, the
 * order and the number of commands. The two data-driven tests carry the edit itself as a callable
 * in the row: one checks command forms on the second segment, the other arithmetic on a single
 * segment. The remaining tests cover a provider without segments, index limits and the stored
 * state.
 */
#include "emi/emidata.h"
#include "emi/emifixture.h"
#include "emi/emiscanconfig.h"
#include "emi/emiscanstate.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandardprovider.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/ampt.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using ScanAction = std::function<void(EMIScanConfig &)>;
// QTest looks a column's type up by metatype, so the callable must be declared as one before
// addColumn and QFETCH accept it.
Q_DECLARE_METATYPE(ScanAction)
Q_DECLARE_METATYPE(EMITestSEG *)

// The scan table: every edit goes through the provider and sends the value
// it holds afterwards, segment by segment, in the command's node form.
class tst_EMIScanConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandTexts_data();
    void commandTexts();
    void arithmetic_data();
    void arithmetic();
    void withoutSegmentsOnlyTheInputsSend();
    void currentSectionIsLimited();
    void restoreSendsEverySegment();
    void restoreBoundsTheStoredCount();
    void saveWritesNameAndSegments();

private:
    // Held for the length of one test: created before the other objects in init() and released
    // after them in cleanup().
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<Ampt> ampt;
    // Lives as long as the test class, while the Ampt it points to is replaced in init() for each
    // test.
    EMIData data;
    EMITestStandardProvider provider;
    EMITestSEG table;
    std::unique_ptr<EMIScanConfig> config;
    // Command texts in the order they were emitted since init() or the last clear().
    QStringList sent;
};

void tst_EMIScanConfig::initTestCase()
{
    loadScpiCatalogue();
    // QSignalSpy can record an argument of this pointer type only when the type is known at run
    // time.
    qRegisterMetaType<EMITestSEG *>();
}

// The order matters: the table is filled and given to the provider before the config is built on
// both. Section 0 is 150 kHz to 30 MHz at 9 kHz, section 1 is 30 MHz to 1 GHz at 120 kHz.
void tst_EMIScanConfig::init()
{
    limits = std::make_unique<EmiDeviceLimits>();
    ampt = std::make_unique<Ampt>();
    data.ampt = ampt.get();
    table.segments() = {makeSegment(150e3, 30e6, 9e3), makeSegment(30e6, 1e9, 120e3)};
    // Repeated for each test because cleanup(), and one test itself, set the provider's table to
    // null.
    provider.setSegments(&table);
    provider.setCurrentSection(0);
    config = std::make_unique<EMIScanConfig>(&data, nullptr, &provider);
    sent.clear();
    // Connected after construction, so a command emitted by the constructor would not be recorded.
    connect(config.get(), &SpectrumBase::send, this, [this](const Content &c) {
        // A failing QCOMPARE returns from this lambda only: the test is marked as failed and the
        // text is missing from the list.
        QCOMPARE(c.code, quint64(0));
        sent << c.text;
    });
}

void tst_EMIScanConfig::cleanup()
{
    // The config goes first because it was built on data and provider; the Ampt that data points
    // to may go only after it.
    config.reset();
    provider.setSegments(nullptr);
    ampt.reset();
    limits.reset();
}

void tst_EMIScanConfig::commandTexts_data()
{
    QTest::addColumn<ScanAction>("action");
    QTest::addColumn<QString>("expected");

    // The number in the command counts from 1, so section 1 is SEGM2. Frequency, bandwidth and
    // dwell commands use the short node, the peak commands the long one below.
    const QString seg = QStringLiteral(":SENSe:EMI:SCAN:SEGM2");
    const QString segment = QStringLiteral(":SENSe:EMI:SCAN:SEGMent2");
    QTest::newRow("start") << ScanAction([](EMIScanConfig &c) {
        c.selectSectionStartInput("40 MHz");
    }) << seg + ":FREQuency:STARt 40000000";
    // A whole number of hertz is sent without decimals, a fraction with two: 30000000.5 becomes
    // 30000000.50.
    QTest::newRow("start with a fraction")
        << ScanAction([](EMIScanConfig &c) { c.selectSectionStartInput("30000000.5", 0); })
        << seg + ":FREQuency:STARt 30000000.50";
    // The text has no unit, so the second argument gives the scale: index 2 turns 500 into
    // 500000000 Hz.
    QTest::newRow("stop") << ScanAction([](EMIScanConfig &c) {
        c.selectSectionStopInput("500", 2);
    }) << seg + ":FREQuency:STOP 500000000";
    QTest::newRow("RBW") << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwInput("1 MHz"); })
                         << seg + ":BANDwidth:RESolution 1000000";
    QTest::newRow("RBW from a list entry")
        << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwSlot(QStringLiteral("9 kHz")); })
        << seg + ":BANDwidth:RESolution 9000";
    QTest::newRow("RBW step") << ScanAction([](EMIScanConfig &c) {
        c.selectSectionRbwStepInput("4");
    }) << seg + ":BANDwidth:RESolution:STEP 4";
    QTest::newRow("RBW step from a list entry")
        << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwStepSlot(QStringLiteral("2")); })
        << seg + ":BANDwidth:RESolution:STEP 2";
    // The time goes out with six decimals and its unit directly behind the number, unlike
    // frequencies, which go out as bare hertz.
    QTest::newRow("dwell time") << ScanAction([](EMIScanConfig &c) {
        c.selectSectionDwellTimeInput("20 ms");
    }) << seg + ":DWELltime 20.000000ms";
    QTest::newRow("peak threshold")
        << ScanAction([](EMIScanConfig &c) { c.peakThresholdInput("-90"); })
        << segment + ":PEAK:THReshold -90dBm";
    QTest::newRow("peak offset") << ScanAction([](EMIScanConfig &c) { c.peakOffsetNdbInput("6"); })
                                 << segment + ":PEAK:OFFSet 6.0";
    QTest::newRow("peak number") << ScanAction([](EMIScanConfig &c) { c.peakNumberInput("12"); })
                                 << segment + ":PEAK:NUMBer 12";
    // A segment of the fixture starts with 10 peaks, as the resend row in arithmetic_data() shows;
    // 30 notches up from there stop at the upper bound of 20.
    QTest::newRow("peak number clamped")
        << ScanAction([](EMIScanConfig &c) { c.peakNumberWheel(30); })
        << segment + ":PEAK:NUMBer 20";
}

void tst_EMIScanConfig::commandTexts()
{
    QFETCH(ScanAction, action);
    QFETCH(QString, expected);

    // Comparing the whole list below also proves that changing the section sends nothing by
    // itself.
    config->setCurrentSection(1);
    action(*config);
    QCOMPARE(sent, QStringList{expected});
}

void tst_EMIScanConfig::arithmetic_data()
{
    QTest::addColumn<EMITestSEGParam>("segment");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<ScanAction>("action");
    // A list, because one action can send more than one command.
    QTest::addColumn<QStringList>("expected");

    const QString seg = QStringLiteral(":SENSe:EMI:SCAN:SEGM1");
    const EMITestSEGParam bandB = makeSegment(150e3, 30e6, 9e3);
    // The span is 30 MHz - 150 kHz = 29.85 MHz, a notch is 149250 Hz, and 150000 + 3 x 149250 =
    // 597750.
    QTest::newRow("start wheel 3 adds 3 x span / 200")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionStartWheel(3); })
        << QStringList{seg + ":FREQuency:STARt 597750"};
    // Here span / 200 is 100 Hz / 200 = 0.5 Hz, so the lower bound of 1 Hz a notch applies: 150000
    // + 3.
    QTest::newRow("start wheel of a narrow segment: 1 Hz a notch")
        << makeSegment(150e3, 150.1e3, 200) << 0
        << ScanAction([](EMIScanConfig &c) { c.selectSectionStartWheel(3); })
        << QStringList{seg + ":FREQuency:STARt 150003"};
    // 29.85 MHz / 10 = 2985000 Hz, added to 150000; the stop row below takes the same amount off
    // 30 MHz.
    QTest::newRow("start step adds span / 10")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionStartStep(true); })
        << QStringList{seg + ":FREQuency:STARt 3135000"};
    QTest::newRow("stop step down")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionStopStep(false); })
        << QStringList{seg + ":FREQuency:STOP 27015000"};
    // A notch is 0.1 ms at this value, so two down from 5 ms give 4.8 ms.
    QTest::newRow("dwell wheel -2 from 5 ms")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionDwellTimeWheel(-2); })
        << QStringList{seg + ":DWELltime 4.800000ms"};
    QTest::newRow("dwell step up from 5 ms")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionDwellTimeStep(true); })
        << QStringList{seg + ":DWELltime 10.000000ms"};
    const QString threshold = QStringLiteral(":SENSe:EMI:SCAN:SEGMent1:PEAK:THReshold ");
    QTest::newRow("threshold in whole dB with dBm")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.peakThresholdInput("-100.4"); })
        << QStringList{threshold + "-100dBm"};
    // The unit index changes the number of decimals, while the suffix stays dBm.
    QTest::newRow("threshold with four decimals for unit index 4")
        << bandB << 4 << ScanAction([](EMIScanConfig &c) { c.peakThresholdInput("-100.4"); })
        << QStringList{threshold + "-100.4000dBm"};
    QTest::newRow("threshold step")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.peakThresholdStep(false); })
        << QStringList{threshold + "-105dBm"};
    EMITestSEGParam notAKey = bandB;
    // 10 kHz lies between the entries 9 kHz and 120 kHz. The wheel does not look for the nearest
    // one: one notch up from an unknown bandwidth lands on 200 Hz.
    notAKey.rbw = FreqVariant(10e3, FreqVariant::Hz);
    QTest::newRow("RBW wheel +1 from a bandwidth not in the table")
        << notAKey << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwWheel(1); })
        << QStringList{seg + ":BANDwidth:RESolution 200"};
    // Nine notches up from 9 kHz stop at 1 MHz and do not wrap around.
    QTest::newRow("RBW wheel beyond the widest")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwWheel(9); })
        << QStringList{seg + ":BANDwidth:RESolution 1000000"};
    // One step from 9 kHz to 120 kHz emits the same command two times, and the test pins that
    // number.
    QTest::newRow("RBW step slot sends twice")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwStep(true); })
        << QStringList{seg + ":BANDwidth:RESolution 120000", seg + ":BANDwidth:RESolution 120000"};
    QTest::newRow("RBW step wheel to the last factor")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwStepWheel(5); })
        << QStringList{seg + ":BANDwidth:RESolution:STEP 4"};
    QTest::newRow("RBW step down from the first factor sends it again")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionRbwStepStep(false); })
        << QStringList{seg + ":BANDwidth:RESolution:STEP 1"};
    // Text that cannot be read leaves the stored value alone, and the command carries the old
    // start.
    QTest::newRow("a start that does not parse resends the start")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.selectSectionStartInput("abc"); })
        << QStringList{seg + ":FREQuency:STARt 150000"};
    // The fraction is not cut to 3; the input is refused and the stored 10 goes out.
    QTest::newRow("a peak number that is no integer resends it")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.peakNumberInput("3.5"); })
        << QStringList{":SENSe:EMI:SCAN:SEGMent1:PEAK:NUMBer 10"};
    QTest::newRow("offset wheel within 0 dB")
        << bandB << 0 << ScanAction([](EMIScanConfig &c) { c.peakOffsetNdbWheel(-50); })
        << QStringList{":SENSe:EMI:SCAN:SEGMent1:PEAK:OFFSet 0.0"};
}

void tst_EMIScanConfig::arithmetic()
{
    QFETCH(EMITestSEGParam, segment);
    QFETCH(int, unitIndex);
    QFETCH(ScanAction, action);
    QFETCH(QStringList, expected);

    // Replaces the content of the table the provider already points to, so neither provider nor
    // config has to be told.
    table.segments() = {segment};
    // Set before the action, because the threshold's text is formed with the unit index in force
    // at that moment.
    ampt->setUnitIndex(unitIndex);
    action(*config);
    QCOMPARE(sent, expected);
}

void tst_EMIScanConfig::withoutSegmentsOnlyTheInputsSend()
{
    provider.setSegments(nullptr);
    QSignalSpy shown(config.get(), &SpectrumBase::showSignal);
    // Steps and wheels have no value to start from without a segment, and the peak inputs stay
    // silent too.
    config->selectSectionStartStep(true);
    config->selectSectionStartWheel(2);
    config->selectSectionDwellTimeWheel(1);
    config->peakThresholdInput(QStringLiteral("-90"));
    config->peakNumberInput(QStringLiteral("5"));
    QCOMPARE(sent, QStringList());

    // These inputs send even though there is no segment to store into. The text holds the value
    // read back, so 1 MHz is lost and -1 goes out; the dwell time reads back as 0 ns.
    config->selectSectionStartInput(QStringLiteral("1 MHz"));
    config->selectSectionRbwSlot(QStringLiteral("9 kHz"));
    config->selectSectionDwellTimeInput(QStringLiteral("7 ms"));
    QCOMPARE(sent, QStringList({":SENSe:EMI:SCAN:SEGM1:FREQuency:STARt -1",
                                ":SENSe:EMI:SCAN:SEGM1:BANDwidth:RESolution -1",
                                ":SENSe:EMI:SCAN:SEGM1:DWELltime 0.000000ns"}));
    QCOMPARE(config->sectionCount(), 0);
    QCOMPARE(config->sectionStart(0).toDouble(), -1.0);
    QCOMPARE(config->peakThreshold(0).toDouble(), -180.0);
}

void tst_EMIScanConfig::currentSectionIsLimited()
{
    // With two sections the valid indices are 0 and 1: 7 falls to 1, and -3 below rises to 0.
    config->setCurrentSection(7);
    QCOMPARE(config->currentSection(), 1);
    config->selectSectionSlot(-3);
    QCOMPARE(config->currentSection(), 0);
    QCOMPARE(config->sectionStop(1).toDouble(), 1e9);
    // An index outside the table yields the values of a default-constructed segment.
    QCOMPARE(config->section(5).rbw.toDouble(), EMITestSEGParam().rbw.toDouble());
}

void tst_EMIScanConfig::restoreSendsEverySegment()
{
    EMIScanState state;
    qstrcpy(state.name, "/EMI/standard.prj");
    const QVector<EMITestSEGParam> stored = {makeSegment(9e3, 150e3, 200),
                                             makeSegment(150e3, 30e6, 9e3, 2),
                                             makeSegment(30e6, 1e9, 120e3, 4)};
    // Only the first three records are filled, so the count must say 3 for the restore to stop
    // there.
    state.segmentCount = 3;
    for (int i = 0; i < 3; ++i)
        stored.at(i).toRecord(state.segments[i]);
    state.currentSegment = 1;
    QSignalSpy tables(config.get(), &EMIScanConfig::updateTable);

    config->restoreState(state);
    // Three segments with eight commands each. Segment 2 therefore starts at position 8, its RBW
    // step is at 8 + 3 = 11, and the last command of segment 3 is at 23.
    QCOMPARE(sent.size(), 24);
    QCOMPARE(sent.at(0), QStringLiteral(":SENSe:EMI:SCAN:SEGM1:FREQuency:STARt 9000"));
    QCOMPARE(sent.at(8), QStringLiteral(":SENSe:EMI:SCAN:SEGM2:FREQuency:STARt 150000"));
    QCOMPARE(sent.at(11), QStringLiteral(":SENSe:EMI:SCAN:SEGM2:BANDwidth:RESolution:STEP 2"));
    QCOMPARE(sent.at(23), QStringLiteral(":SENSe:EMI:SCAN:SEGMent3:PEAK:NUMBer 10"));
    QCOMPARE(config->sectionCount(), 3);
    QCOMPARE(config->sectionRbwStep(2), 4.0);
    QCOMPARE(config->currentSection(), 1);
    // The table is announced one time for the whole restore, not per segment.
    QCOMPARE(tables.count(), 1);

    // Without a name nothing happens.
    sent.clear();
    state.name[0] = '\0';
    config->restoreState(state);
    QCOMPARE(sent, QStringList());
}

void tst_EMIScanConfig::restoreBoundsTheStoredCount()
{
    auto state = std::make_unique<EMIScanState>();
    qstrcpy(state->name, "a.prj");
    // Fills the records up to the capacity, so a count cut to the capacity reads only written
    // ones. Record 0 spans 1 to 2 MHz, record 1 spans 2 to 3 MHz, and so on.
    for (int i = 0; i < EMIScanState::segmentCapacity; ++i)
        makeSegment(1e6 + i * 1e6, 2e6 + i * 1e6, 9e3).toRecord(state->segments[i]);
    // One count beyond the capacity and one below zero: the first is cut to the capacity, the
    // second counts as none.
    for (qint32 count : {5000, -7}) {
        // Starts each pass from one segment, so a result of 0 must come from the restore and not
        // from the pass before.
        table.segments() = {makeSegment(150e3, 30e6, 9e3)};
        sent.clear();
        state->segmentCount = count;
        state->currentSegment = 1000;
        config->restoreState(*state);
        const int expected = count > 0 ? EMIScanState::segmentCapacity : 0;
        QCOMPARE(config->sectionCount(), expected);
        QCOMPARE(sent.size(), 8 * expected);
        // The stored index 1000 is cut to the last segment; with no segments the current section
        // becomes -1.
        QCOMPARE(config->currentSection(), expected - 1);
    }
}

void tst_EMIScanConfig::saveWritesNameAndSegments()
{
    EMIScanState state;
    // An index other than 0, so a saved value can be told from a zeroed field.
    config->setCurrentSection(1);
    config->saveState(state);
    // No standard loaded: only the current segment.
    QCOMPARE(state.currentSegment, 1);
    // The count is the full capacity here, not the two segments of the table. The cast gives
    // QCOMPARE two operands of one type.
    QCOMPARE(state.segmentCount, qint32(EMIScanState::segmentCapacity));
    QCOMPARE(state.name[0], '\0');
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_EMIScanConfig)
#include "tst_emiscanconfig.moc"
