/*
 * Exercises SEM::saveState() and SEM::loadState() through raw bytes: most tests save the live
 * mask, and several patch chosen fields of the copy at fixed positions, load it, then read the
 * result through the getters or a second save. init() builds a fresh fixture before every run, so
 * the first save of a test yields the defaults. Patching a saved record instead of building one
 * keeps the untouched fields at values the mask itself wrote. The positions stand here as plain
 * numbers, so a change of the record's layout has to be repeated in these tests.
 */
#include "core/device/devicelimits.h"
#include "hub/preset/presetbytes.h"
#include "measure/sem.h"
#include "support/measurefixture.h"

#include <QSignalSpy>
#include <QtTest>

// The emission mask's record in the user preset block: its layout, the
// order in which a load applies it, and standards that come back with
// their own masks.
using namespace PresetBytes;

namespace {

constexpr double SemrecordMHz = 1e6;
// Entry k of the five offsets begins at 96 + 64 * k: entry 2 at byte 224, and the last one ends at
// byte 415.
constexpr int offsetsAt = 96;
constexpr int offsetSize = 64;

QByteArray saved(const SEM *sem)
{
    // The filler is not 0, so a byte that saveState() leaves unwritten shows up as 0x5a where
    // defaultsByteByByte() expects zero padding.
    QByteArray record(SEM::RecordSize, char(0x5a));
    sem->saveState(record.data());
    return record;
}

} // namespace

class TestSemRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultsByteByByte();
    void loadOrderWithOffsetTwoSelected();
    void standardComesBackWithItsOwnMask_data();
    void standardComesBackWithItsOwnMask();
    void standardOnBeforeTheLoadLeavesTheLoadedOffsets();
    void optionIndicesForcedIntoTheirRanges();
    void loadWithTheMaskOffLeavesTheAnalyzerTuned_data();
    void loadWithTheMaskOffLeavesTheAnalyzerTuned();

private:
    SEM *sem() const { return f->measure()->sem(); }

    // Declared before the fixture: members are destroyed in reverse order, so the fixture goes
    // first even without cleanup().
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestSemRecord::init()
{
    // The limits belong to no fixture, so they are restored at both ends: a test neither inherits
    // changed limits nor passes them on.
    DeviceLimits::restoreDefaults();
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestSemRecord::cleanup()
{
    // sem() dereferences the fixture, hence the test; the mask is switched off while the fixture
    // still exists.
    if (f)
        sem()->semSwitchSlot(false);
    f.reset();
    sandbox.reset();
    DeviceLimits::restoreDefaults();
}

// Written from the table of defaults; every byte not named is padding and 0.
void TestSemRecord::defaultsByteByByte()
{
    QByteArray expected(SEM::RecordSize, 0);
    char *r = expected.data();
    putDouble(r, 8, 1.8e9);
    putDouble(r, 16, 0.0);
    putDouble(r, 24, 3e6);
    putDouble(r, 32, 5e6);
    putDouble(r, 40, 30000);
    putU8(r, 48, 1);
    putU8(r, 49, 1);
    putDouble(r, 56, 10.0);
    putU8(r, 64, 1);
    putDouble(r, 72, 10.0);
    putU8(r, 80, 1);
    putI32(r, 84, 0);
    putU8(r, 88, 1);
    const double starts[] = {2.5, 3.5, 7.5, 8.5, 12.5};
    const double stops[] = {3.5, 7.5, 8.5, 12.5, 14.5};
    const int rbwIndexes[] = {12, 13, 12, 13, 12};
    // Neighbouring offsets share an edge, the stop of k being the start of k + 1, and the levels
    // fall by 10 from one entry to the next: entry 2 holds -30, -35, -20 and -25.
    for (int k = 0; k < 5; ++k) {
        char *entry = r + offsetsAt + k * offsetSize;
        putU8(entry, 0, 1);
        putDouble(entry, 8, starts[k] * SemrecordMHz);
        putDouble(entry, 16, stops[k] * SemrecordMHz);
        putI32(entry, 24, rbwIndexes[k]);
        putU8(entry, 28, 1);
        putDouble(entry, 32, -10.0 - 10 * k);
        putDouble(entry, 40, -15.0 - 10 * k);
        // For k = 0 the product is -0.0, whose sign bit would make one byte 0x80. Adding 0.0 turns
        // it into +0.0, which is all zero bytes, as the bytewise comparison needs.
        putDouble(entry, 48, -10.0 * k + 0.0);
        putDouble(entry, 56, -5.0 - 10 * k);
    }
    putU8(r, 421, 1);
    putU8(r, 422, 1);
    putI32(r, 424, 0);
    putI32(r, 428, 4);
    putU8(r, 432, 1);
    putI32(r, 436, 0);
    putI32(r, 440, 4);
    const QByteArray record = saved(sem());
    // Compared one byte at a time so that a failure names the position, which can be looked up in
    // the calls above.
    for (int i = 0; i < SEM::RecordSize; ++i)
        QVERIFY2(record.at(i) == expected.at(i), qPrintable(QStringLiteral("byte %1: %2, not %3")
                                                                .arg(i)
                                                                .arg(quint8(record.at(i)))
                                                                .arg(quint8(expected.at(i)))));
}

// Offsets 0 and 1 stored off and offset 2 selected from 4 MHz: the others
// come back as stored, even beyond the clamps, while offset 2 goes through
// its setters, so its start moves the channel span loaded before it.
void TestSemRecord::loadOrderWithOffsetTwoSelected()
{
    QByteArray record = saved(sem());
    char *r = record.data();
    // The selected index decides which entry goes through the setters, so the same 500.0 below
    // ends differently in entries 2 and 3.
    putI32(r, 84, 2);
    putU8(r + offsetsAt, 0, 0);
    putU8(r + offsetsAt + offsetSize, 0, 0);
    char *two = r + offsetsAt + 2 * offsetSize;
    putDouble(two, 8, 4 * SemrecordMHz);
    putI32(two, 24, 5);
    putU8(two, 28, 0);
    putDouble(two, 32, 500.0);
    char *three = r + offsetsAt + 3 * offsetSize;
    putDouble(three, 32, 500.0);
    putI32(three, 24, 99);

    sem()->loadState(record.constData());
    QCOMPARE(sem()->selectedOffset(), 2);
    // Twice the start of offset 2, 2 x 4 MHz, and not a span the record holds: the setter of the
    // start ran after the span was loaded.
    QCOMPARE(sem()->channelSpan().toDouble(), 8 * SemrecordMHz);
    const SemOffsets &o = sem()->offsets();
    QCOMPARE(o.startOf(2), 4 * SemrecordMHz);
    QCOMPARE(o.absStart.value(2).toDouble(), 100.0);
    QVERIFY(!o.rbwAuto.value(2).isAuto());
    // Its RBW index is not read: the auto RBW of its new width stands (4.5 MHz / 70: 50 kHz).
    QCOMPARE(o.rbwIndex.value(2), 14);
    // Entry 3 is not selected, so its level keeps the 500 that was cut to 100 in entry 2. The RBW
    // index is bounded even here: 99 comes back as 18.
    QCOMPARE(o.absStart.value(3).toDouble(), 500.0);
    QCOMPARE(o.rbwIndex.value(3), 18);
    QVERIFY(!o.on.value(0).isOn());
    QVERIFY(!o.on.value(1).isOn());
}

void TestSemRecord::standardComesBackWithItsOwnMask_data()
{
    QTest::addColumn<int>("configType");
    QTest::addColumn<QString>("option");
    QTest::newRow("802.11n 40M") << int(SEM::Ieee80211n) << "40M";
    QTest::newRow("802.11g DSSS") << int(SEM::Ieee80211g) << "DSSS/PBCC/CCK";
    QTest::newRow("802.16 20M") << int(SEM::Ieee80216) << "20M";
}

void TestSemRecord::standardComesBackWithItsOwnMask()
{
    QFETCH(int, configType);
    QFETCH(QString, option);
    sem()->semConfigTypeSlot(configType);
    sem()->semMaskSwitchSlot(true);
    if (configType == SEM::Ieee80211n)
        sem()->eight02_11nCBWPressSlot(option);
    else if (configType == SEM::Ieee80211g)
        sem()->eight02_11gModPressSlot(option);
    else
        sem()->eight02_16ChPressSlot(option);
    const QByteArray record = saved(sem());
    // A copy, not a reference as in the test above, since the preset and the load both change the
    // live offsets.
    const SemOffsets mask = sem()->offsets();

    f->measure()->preset();
    // Shows that the preset really moved the state away; otherwise the comparison after the load
    // would pass without the load doing anything.
    QVERIFY(saved(sem()) != record);
    // Created after the preset, so it counts only the signals of the load.
    QSignalSpy config(sem(), &SEM::showConfig);
    sem()->loadState(record.constData());
    QVERIFY(config.count() > 0);
    QCOMPARE(saved(sem()), record);
    for (int k = 0; k < SemOffsets::Count; ++k) {
        QCOMPARE(sem()->offsets().startOf(k), mask.startOf(k));
        QCOMPARE(sem()->offsets().stopOf(k), mask.stopOf(k));
        QCOMPARE(sem()->offsets().absStart.value(k).toDouble(), mask.absStart.value(k).toDouble());
        QCOMPARE(sem()->offsets().relStop.value(k).toDouble(), mask.relStop.value(k).toDouble());
    }
}

void TestSemRecord::standardOnBeforeTheLoadLeavesTheLoadedOffsets()
{
    // Both setters act on the selected offset, which is 0 by default; the checks below therefore
    // read index 0.
    sem()->setAbsStart(-33.0);
    sem()->setOffsetLimitOn(false);
    const QByteArray record = saved(sem());
    // Switched on only after the save, so the record says off and the load has to end the
    // standard. Doing so must not replace the offsets that the record brings.
    sem()->setIeee80211bState(SwitchVariant(1));
    sem()->loadState(record.constData());
    QVERIFY(!sem()->ieee80211bState().isOn());
    QCOMPARE(sem()->offsets().absStart.value(0).toDouble(), -33.0);
    QVERIFY(!sem()->offsets().on.value(0).isOn());
    // Every offset as stored.
    const QByteArray loaded = saved(sem());
    for (int i = offsetsAt; i < offsetsAt + 5 * offsetSize; ++i)
        QVERIFY2(loaded.at(i) == record.at(i), qPrintable(QStringLiteral("byte %1").arg(i)));
}

void TestSemRecord::optionIndicesForcedIntoTheirRanges()
{
    QByteArray record = saved(sem());
    char *r = record.data();
    // Apart from the 1 at byte 436, which is a valid choice and must survive, these values are
    // outside what the load accepts.
    putI32(r, 84, 9);
    putI32(r, 424, 7);
    putI32(r, 428, 2);
    putI32(r, 436, 1);
    putI32(r, 440, 5);
    putI32(r, 444, -1);
    putI32(r, 448, 2);
    putI32(r, 452, 3);
    sem()->loadState(record.constData());
    // Checked in the order of the writes above. A refused index does not always fall back to 0:
    // the 2 at byte 428 becomes 4, while the 5 at byte 440 becomes 0.
    QCOMPARE(sem()->selectedOffset(), 0);
    QCOMPARE(sem()->gppMaxOutPwr(), 0);
    QCOMPARE(sem()->fddAddMaxOutPwr(), 4);
    QCOMPARE(sem()->chipRate(), 1);
    QCOMPARE(sem()->tddMaxOutPwr(), 0);
    QCOMPARE(sem()->ieee80211gMod(), 0);
    QCOMPARE(sem()->ieee80211nCbw(), 0);
    QCOMPARE(sem()->ieee80216Ch(), 0);
}

// A preset holds the analyzer's centre and reference level as well as the
// mask's: with the mask off the mask's own are kept but retune nothing.
void TestSemRecord::loadWithTheMaskOffLeavesTheAnalyzerTuned_data()
{
    QTest::addColumn<bool>("maskOn");
    QTest::newRow("mask off") << false;
    QTest::newRow("mask on") << true;
}

void TestSemRecord::loadWithTheMaskOffLeavesTheAnalyzerTuned()
{
    QFETCH(bool, maskOn);
    QByteArray record = saved(sem());
    // Byte 0 is the mask's switch and byte 8 its centre frequency.
    putU8(record.data(), 0, maskOn ? 1 : 0);
    putDouble(record.data(), 8, 2.4e9);
    // Tuned after the save to a value that differs from the record's 2.4 GHz, so the last check
    // can tell a retuned analyzer from one left alone.
    f->mode->frequency()->setCenter(1e9);
    sem()->loadState(record.constData());
    QCOMPARE(sem()->centerFreq().toDouble(), 2.4e9);
    QCOMPARE(f->mode->frequency()->center().toDouble(), maskOn ? 2.4e9 : 1e9);
}

QTEST_MAIN(TestSemRecord)
#include "tst_semrecord.moc"
