/*
 * Fills demodulation axes and a trigger with settings, takes their state with saveState(), writes
 * it into a raw byte buffer, and then either checks the bytes or reads them back with read() and
 * hands them to restoreState(). The write and read calls get bare pointers, so each buffer here is
 * at least the Size of its parameter type. A trigger works on the time axis given at its
 * construction, which is therefore set up or restored before the trigger's delay. The device
 * limits are shared by the tests and put back before each one.
 */
#include "core/device/devicelimits.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"

#include <QByteArray>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <limits>

// The preset records of the demodulation axes and trigger: every field at
// its offset in a stored file, the bytes between the fields left alone, the
// round trip through a record, and a damaged record whose NaN or infinity
// must not reach a setting.
class DemodRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void timeAxisRecordLayout();
    void axisRecordLayout();
    void triggerRecordLayout();
    void roundTrips();
    // Qt Test pairs this slot with the test of the same name by its _data suffix and runs that
    // test once per row. Renaming one without the other breaks the link.
    void recordsThatAreNotFiniteKeepTheSettings_data();
    void recordsThatAreNotFiniteKeepTheSettings();
};

namespace {

// Filled with a pattern, so bytes nobody writes stay visible.
constexpr char untouched = char(0xa5);

QByteArray blank(int size)
{
    return QByteArray(size, untouched);
}

// Reads eight little-endian bytes as an integer and copies the bits into a double, so the result
// depends neither on the host's byte order nor on the alignment of the offset. The caller keeps
// offset + 8 within the record.
double doubleAt(const QByteArray &record, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(record.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The inverse of doubleAt(). It moves bits and does no arithmetic, so a NaN or an infinity lands
// in the record as it is.
void putDoubleAt(QByteArray &record, int offset, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, record.data() + offset);
}

qint16 i16At(const QByteArray &record, int offset)
{
    return qFromLittleEndian<qint16>(record.constData() + offset);
}

// A saved record with one double overwritten, read back as a file gives it.
template <typename Params> Params damaged(const Params &saved, int offset, double value)
{
    QByteArray bytes = blank(Params::Size);
    saved.write(bytes.data());
    putDoubleAt(bytes, offset, value);
    return Params::read(bytes.constData());
}

// An axis restoring its own record with one field damaged: that field keeps
// its value, and so does everything else.
template <typename Axis> void restoresUndamaged(Axis &axis, int offset, double value)
{
    // Taken after the axis has applied its own limits, so the comparison holds whatever those made
    // of the values set. A failing QCOMPARE returns from this helper only, not from the test that
    // called it.
    const DemodAxisParams before = axis.saveState();
    axis.restoreState(damaged(before, offset, value));
    const DemodAxisParams after = axis.saveState();
    QCOMPARE(after.ref, before.ref);
    QCOMPARE(after.div, before.div);
    QCOMPARE(after.pos, before.pos);
    QCOMPARE(after.divAuto, before.divAuto);
}

void setTimeAxis(DemodTimeAxis &axis)
{
    // Manual scale first, then the capture time, then the values that have to fit in it: 10
    // divisions of 1e6 ns from a reference of 4e6 end at 1.4e7, inside the 2e7 captured.
    axis.setDivAuto(AutoVariant(0));
    axis.setCaptureTime(2e7);
    axis.setDiv(1e6);
    axis.setRef(4e6);
    axis.setPos(30);
}

} // namespace

void DemodRecordsTest::init()
{
    // Qt Test calls init() before every test function and every data row, so no test starts with
    // limits another one changed.
    DeviceLimits::restoreDefaults();
}

void DemodRecordsTest::timeAxisRecordLayout()
{
    DemodTimeAxis axis;
    setTimeAxis(axis);
    // Four bytes more than the record takes, so that a write past its end shows in them.
    QByteArray record = blank(DemodTimeAxisParams::Size + 4);

    axis.saveState().write(record.data());

    QCOMPARE(record.at(0), char(0)); // manual
    QCOMPARE(record.at(1), untouched);
    QCOMPARE(i16At(record, 2), qint16(30));
    QCOMPARE(record.mid(4, 4), QByteArray(4, untouched));
    QCOMPARE(doubleAt(record, 8), 2e7);
    QCOMPARE(doubleAt(record, 16), 4e6);
    QCOMPARE(doubleAt(record, 24), 1e6);
    // This pins the size as well: of Size + 4 bytes, those from 32 on number exactly 4 only when
    // Size is 32.
    QCOMPARE(record.mid(32), QByteArray(4, untouched));
}

void DemodRecordsTest::axisRecordLayout()
{
    DemodDeviationAxis axis;
    axis.setRef(2500);
    axis.setPos(-7); // stored as 0
    axis.setPos(70);
    // Setting a scale leaves the automatic scale on, which is why the flag byte is expected to be
    // 1 below.
    axis.setDiv(1000);
    QByteArray record = blank(DemodAxisParams::Size + 4);

    axis.saveState().write(record.data());

    QCOMPARE(record.at(0), char(1)); // auto
    QCOMPARE(record.at(1), untouched);
    QCOMPARE(i16At(record, 2), qint16(70));
    QCOMPARE(record.mid(4, 4), QByteArray(4, untouched));
    // There is no capture time in this record, so the reference sits at 8 and the scale at 16,
    // where the time axis keeps its capture time and its reference.
    QCOMPARE(doubleAt(record, 8), 2500.0);
    QCOMPARE(doubleAt(record, 16), 1000.0);
    QCOMPARE(record.mid(24), QByteArray(4, untouched));
}

void DemodRecordsTest::triggerRecordLayout()
{
    DemodTimeAxis axis;
    setTimeAxis(axis);
    DemodTrigger trigger(&axis);
    // The type comes before the level, which is limited to the range of the type in force: 5000
    // fits type 1, while type 0 stops at 200.
    trigger.setType(1);
    trigger.modeSwitchSlot(1);
    trigger.onSwitchSlot(0);
    trigger.edgeSwitchSlot(1);
    trigger.setLevel(5000);
    trigger.setDelay(1.5e6);
    QByteArray record = blank(DemodTriggerParams::Size + 4);

    trigger.saveState().write(record.data());

    QCOMPARE(record.at(0), char(1)); // single
    QCOMPARE(record.at(1), char(0)); // off
    QCOMPARE(record.at(2), char(1)); // negative slope
    // None of the fields holds the type, so whoever restores a trigger has to set it separately.
    QCOMPARE(record.mid(3, 5), QByteArray(5, untouched));
    QCOMPARE(doubleAt(record, 8), 5000.0);
    QCOMPARE(doubleAt(record, 16), 1.5e6);
    QCOMPARE(record.mid(24), QByteArray(4, untouched));
}

void DemodRecordsTest::roundTrips()
{
    DemodTimeAxis time;
    setTimeAxis(time);
    DemodDepthAxis depth;
    depth.setRef(12.5);
    depth.setPos(60);
    depth.setDiv(35);
    // Depth goes to a manual scale while deviation stays automatic, so both values of the flag
    // make the trip.
    depth.divAutoSwitchSlot(false);
    DemodDeviationAxis deviation;
    deviation.setRef(2500);
    deviation.setPos(10);
    deviation.setDiv(2000);
    DemodPhaseAxis phase;
    phase.setRef(-1.25);
    phase.setPos(45);
    phase.setDiv(0.5);
    DemodTrigger trigger(&time);
    trigger.setType(2);
    trigger.modeSwitchSlot(1);
    trigger.edgeSwitchSlot(1);
    trigger.setLevel(1.5);
    // Within what the time axis allows: 2e7 - 4e6 - 10 * 1e6 = 6e6 ns.
    trigger.setDelay(2.5e6);

    QByteArray timeRecord = blank(DemodTimeAxisParams::Size);
    QByteArray depthRecord = blank(DemodAxisParams::Size);
    QByteArray deviationRecord = blank(DemodAxisParams::Size);
    QByteArray phaseRecord = blank(DemodAxisParams::Size);
    QByteArray triggerRecord = blank(DemodTriggerParams::Size);
    time.saveState().write(timeRecord.data());
    depth.saveState().write(depthRecord.data());
    deviation.saveState().write(deviationRecord.data());
    phase.saveState().write(phaseRecord.data());
    trigger.saveState().write(triggerRecord.data());

    // Fresh objects: the time axis has no capture time yet, so its stored
    // reference and scale only fit once the stored capture time is in force.
    DemodTimeAxis time2;
    DemodDepthAxis depth2;
    DemodDeviationAxis deviation2;
    DemodPhaseAxis phase2;
    DemodTrigger trigger2(&time2);
    trigger2.setType(2);
    // The time axis is restored before the trigger, whose delay is limited by it: without a
    // capture time the longest delay is 0, and 2.5e6 would not fit.
    time2.restoreState(DemodTimeAxisParams::read(timeRecord.constData()));
    depth2.restoreState(DemodAxisParams::read(depthRecord.constData()));
    deviation2.restoreState(DemodAxisParams::read(deviationRecord.constData()));
    phase2.restoreState(DemodAxisParams::read(phaseRecord.constData()));
    trigger2.restoreState(DemodTriggerParams::read(triggerRecord.constData()));

    QCOMPARE(time2.captureTime().toDouble(), 2e7);
    QCOMPARE(time2.ref().toDouble(), 4e6);
    QCOMPARE(int(time2.pos()), 30);
    QCOMPARE(time2.div().toDouble(), 1e6);
    QVERIFY(!time2.divAuto().isAuto());

    QCOMPARE(depth2.ref(), 12.5);
    QCOMPARE(int(depth2.pos()), 60);
    QCOMPARE(depth2.div().toDouble(), 35.0);
    QVERIFY(!depth2.divAuto().isAuto());
    // The record holds no top. Agreement with the original shows that the restored reference,
    // position and scale lead to the same one.
    QCOMPARE(depth2.top(), depth.top());

    QCOMPARE(deviation2.ref().toDouble(), 2500.0);
    QCOMPARE(int(deviation2.pos()), 10);
    QCOMPARE(deviation2.div().toDouble(), 2000.0);
    QVERIFY(deviation2.divAuto().isAuto());
    QCOMPARE(deviation2.bottom().toDouble(), deviation.bottom().toDouble());

    QCOMPARE(phase2.ref(), -1.25);
    QCOMPARE(int(phase2.pos()), 45);
    QCOMPARE(phase2.div().toDouble(), 0.5);
    QCOMPARE(phase2.top(), phase.top());

    QVERIFY(trigger2.mode().isSingle());
    QVERIFY(trigger2.onState().isOn());
    QVERIFY(trigger2.edge().isOn());
    QCOMPARE(trigger2.level(), 1.5);
    QCOMPARE(trigger2.delay().toDouble(), 2.5e6);
}

void DemodRecordsTest::recordsThatAreNotFiniteKeepTheSettings_data()
{
    // The column types must match what the rows stream in: string literals arrive as QString,
    // offsets as int, values as double.
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("offset");
    QTest::addColumn<double>("value");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("time capture NaN") << "time" << 8 << nan;
    QTest::newRow("time reference NaN") << "time" << 16 << nan;
    QTest::newRow("time scale infinite") << "time" << 24 << inf;
    QTest::newRow("depth reference NaN") << "depth" << 8 << nan;
    QTest::newRow("depth scale NaN") << "depth" << 16 << nan;
    // A negative infinity, so a check against the positive one alone would not pass.
    QTest::newRow("deviation scale -infinite") << "deviation" << 16 << -inf;
    QTest::newRow("phase scale NaN") << "phase" << 16 << nan;
    QTest::newRow("trigger level NaN") << "trigger" << 8 << nan;
    QTest::newRow("trigger delay NaN") << "trigger" << 16 << nan;
}

void DemodRecordsTest::recordsThatAreNotFiniteKeepTheSettings()
{
    QFETCH(QString, record);
    QFETCH(int, offset);
    QFETCH(double, value);

    DemodTimeAxis time;
    setTimeAxis(time);
    DemodDepthAxis depth;
    depth.setRef(12.5);
    depth.setDiv(35);
    DemodDeviationAxis deviation;
    deviation.setDiv(2000);
    DemodPhaseAxis phase;
    phase.setDiv(0.5);
    DemodTrigger trigger(&time);
    trigger.setLevel(40);
    trigger.setDelay(2.5e6);

    if (record == QLatin1String("time")) {
        const DemodTimeAxisParams before = time.saveState();
        time.restoreState(damaged(before, offset, value));
        const DemodTimeAxisParams after = time.saveState();
        QCOMPARE(after.captureTime, before.captureTime);
        QCOMPARE(after.ref, before.ref);
        QCOMPARE(after.div, before.div);
        QCOMPARE(after.pos, before.pos);
    } else if (record == QLatin1String("trigger")) {
        // Both values are compared whichever was damaged, since the intact field beside it must
        // come through too. Fixed numbers will do because 40 and 2.5e6 lie within the limits and
        // are kept unchanged.
        trigger.restoreState(damaged(trigger.saveState(), offset, value));
        QCOMPARE(trigger.level(), 40.0);
        QCOMPARE(trigger.delay().toDouble(), 2.5e6);
    } else if (record == QLatin1String("depth")) {
        restoresUndamaged(depth, offset, value);
    } else if (record == QLatin1String("deviation")) {
        restoresUndamaged(deviation, offset, value);
    } else {
        // Takes the phase rows, and with them any name not matched above.
        restoresUndamaged(phase, offset, value);
    }
}

// A QCoreApplication is enough here, no window system is needed. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(DemodRecordsTest)
#include "tst_demodrecords.moc"
