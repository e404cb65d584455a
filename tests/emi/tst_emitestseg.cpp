/*
 * Tests a scan segment's fixed-size binary record and the segment list that is read from and
 * written to an INI group. The record tests pin its bytes, its round trip and the bounding of a
 * stored attenuation; the list tests cover the validity check, writing, reading and sorting. Files
 * carry milliseconds and dBµV while the objects hold nanoseconds and dBm, so the values compared
 * differ by those conversions. Each run starts with new device limits and a new recorder, because
 * the check works against the device's bandwidth table and reports a refusal as a notice.
 */
#include "emi/emifixture.h"
#include "emi/emitestseg.h"
#include "emi/segmentstaterecord.h"
#include "hub/preset/presetbytes.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The length is passed explicitly because the record contains zero bytes, at which a plain C
// string would end.
QByteArray bytesOf(const SegmentStateRecord &record)
{
    return QByteArray(record.bytes, SegmentStateRecord::size);
}

} // namespace

class tst_EMITestSEG : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordGoldenBytes();
    void recordRoundTrip();
    void recordKeepsAttenuationInRange_data();
    void recordKeepsAttenuationInRange();
    void span();
    void checkSegments_data();
    void checkSegments();
    void writeThenRead();
    void writeNeedsGroupAndSegments();
    void readSortsByStart();

private:
    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<NoticeRecorder> m_recorder;
};

void tst_EMITestSEG::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_recorder = std::make_unique<NoticeRecorder>();
}

void tst_EMITestSEG::cleanup()
{
    m_recorder.reset();
    m_limits.reset();
}

// Fixes the record's byte layout. A changed order, width or unit of a field fails here even when
// toRecord() and fromRecord() still agree with each other.
void tst_EMITestSEG::recordGoldenBytes()
{
    EMITestSEGParam s = makeSegment(150e3, 30e6, 9e3, 2.0);
    s.preamp.setOn(true);
    s.dwellTime = TimeVariant(5.0, TimeVariant::Ms);
    s.attenuation = AttVariant(10);
    s.peakThreshold = AmptVariant(-87.0, AmptVariant::Dbm);
    s.peakOffset = DecibelVariant(6.0);
    s.peakMaxNumber = 12;
    s.number = 3;
    s.pointCount = 801; // not part of the record

    SegmentStateRecord record;
    // Filled with a nonzero pattern first, so that a byte toRecord() leaves unwritten, padding
    // included, shows up as AA in the comparison.
    std::memset(record.bytes, 0xAA, sizeof record.bytes);
    s.toRecord(record);
    QCOMPARE(bytesOf(record).toHex(), QByteArray("010000000000000000000000804f0241"
                                                 "00000000389c7c41000000000094c140"
                                                 "000000000000004000000000d0125341"
                                                 "00000000000024400000000000c055c0"
                                                 "00000000000018400c00000003000000"));
}

void tst_EMITestSEG::recordRoundTrip()
{
    EMITestSEGParam s = makeSegment(30e6, 1e9, 120e3, 4.0);
    // The fractional values (2.5 ms, -93.25 dBm, 3.5 dB) would expose a field that is stored as an
    // integer.
    s.dwellTime = TimeVariant(2.5, TimeVariant::Ms);
    s.attenuation = AttVariant(35);
    s.peakThreshold = AmptVariant(-93.25, AmptVariant::Dbm);
    s.peakOffset = DecibelVariant(3.5);
    s.peakMaxNumber = 20;
    s.number = 2;
    SegmentStateRecord record;
    s.toRecord(record);

    EMITestSEGParam back;
    back.fromRecord(record);
    QCOMPARE(back.preamp.isOn(), false);
    QCOMPARE(back.start.toDouble(), 30e6);
    QCOMPARE(back.stop.toDouble(), 1e9);
    QCOMPARE(back.rbw.toDouble(), 120e3);
    QCOMPARE(back.rbwStep, 4.0);
    QCOMPARE(back.dwellTime.toDouble(), 2.5e6);
    QCOMPARE(back.attenuation.toInt(), 35);
    QCOMPARE(back.peakThreshold.toDouble(), -93.25);
    QCOMPARE(back.peakOffset.toDouble(), 3.5);
    QCOMPARE(back.peakMaxNumber, 20);
    QCOMPARE(back.number, 2);

    // Encoding the result again must give identical bytes, which also covers parts of the record
    // that no getter above reads.
    SegmentStateRecord again;
    back.toRecord(again);
    QCOMPARE(bytesOf(again), bytesOf(record));
}

// The record stores the attenuation as a double but the segment holds a whole number. Fractions
// are cut, not rounded (12.9 gives 12), and values outside 0 to 65535 stop at the nearer end.
void tst_EMITestSEG::recordKeepsAttenuationInRange_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("attenuation");

    QTest::newRow("fraction cut") << 12.9 << 12;
    QTest::newRow("negative") << -5.0 << 0;
    QTest::newRow("beyond 16 bits") << 1e12 << 65535;
    // Converting NaN to an integer is undefined in C++, so it needs a defined result of its own,
    // here 0.
    QTest::newRow("not a number") << std::nan("") << 0;
}

void tst_EMITestSEG::recordKeepsAttenuationInRange()
{
    QFETCH(double, stored);
    QFETCH(int, attenuation);
    SegmentStateRecord record;
    // Starts from a complete record of a default segment, so the double at offset 48 is the one
    // thing that varies between rows.
    EMITestSEGParam().toRecord(record);
    PresetBytes::putDouble(record.bytes, 48, stored);
    EMITestSEGParam s;
    s.fromRecord(record);
    QCOMPARE(s.attenuation.toInt(), attenuation);
}

void tst_EMITestSEG::span()
{
    QCOMPARE(makeSegment(150e3, 30e6, 9e3).span().toDouble(), 30e6 - 150e3);
}

void tst_EMITestSEG::checkSegments_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("list");
    QTest::addColumn<bool>("fits");

    QTest::newRow("empty") << QVector<EMITestSEGParam>() << true;
    QTest::newRow("contiguous") << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3),
                                                            makeSegment(30e6, 1e9, 120e3)}
                                << true;
    // Factors outside the device's list are a provider's to keep.
    QTest::newRow("RBW step above every factor")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3, 8.0)} << true;
    // 9000.7 passes because it is looked up as 9000, which is an EMI bandwidth.
    QTest::newRow("fractional RBW taken as its whole hertz")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9000.7)} << true;
    // The second segment starts at 30000100 Hz, 100 Hz after the first one stops.
    QTest::newRow("gap") << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3),
                                                     makeSegment(30.0001e6, 1e9, 120e3)}
                         << false;
    QTest::newRow("RBW not an EMI bandwidth")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 10e3)} << false;
    // 150000 to 150099 Hz is a span of 99 Hz, one short of the minimum; the next row shows that
    // exactly 100 Hz is enough.
    QTest::newRow("narrower than the minimum FFT span")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 150099, 9e3)} << false;
    QTest::newRow("exactly the minimum FFT span")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 150100, 9e3)} << true;
    QTest::newRow("RBW step 0") << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3, 0.0)}
                                << false;
    QTest::newRow("RBW step below 0")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3, -2.0)} << false;
    // NaN is neither above, below nor equal to 0, so a test written as "step <= 0" would let it
    // through.
    QTest::newRow("RBW step not a number")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3, std::nan(""))} << false;
    QTest::newRow("RBW 0") << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 0.0)} << false;
    QTest::newRow("RBW below 0") << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, -9e3)}
                                 << false;
}

// Besides the verdict, this pins the notices: one for a refused list and none for an accepted one.
void tst_EMITestSEG::checkSegments()
{
    QFETCH(QVector<EMITestSEGParam>, list);
    QFETCH(bool, fits);
    // A table that holds 0 must not make an RBW of 0 scannable.
    DeviceLimits::emiBwTable.insert(0, emiBandwidth(0));
    QCOMPARE(EMITestSEG::checkSegments(list), fits);
    QCOMPARE(m_recorder->notices, fits ? QStringList() : QStringList{"CISPR配置错误!"});
}

// Reads a segment from one file, writes it to a second one and reads that again, so the written
// text as well as the values can be checked.
void tst_EMITestSEG::writeThenRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.prj");
    EMITestSEG written;
    {
        QSettings in(path, QSettings::IniFormat);
        in.beginGroup("SEGMENT");
        in.setValue("startFreq_1", "150000");
        in.setValue("stopFreq_1", "30000000");
        in.setValue("dwellTime_ms_1", "3");
        in.setValue("rbw_1", "9000");
        in.setValue("rbwStep_1", "1.0");
        in.setValue("peakThreshold_1", "20.5");
        in.setValue("peakOffset_dB_1", "6");
        in.setValue("peakMaxNumber_1", "7");
        // The group is closed before reading because readSegments() is given the group's name
        // itself, and QSettings keys are relative to the group that is open.
        in.endGroup();
        in.sync();
        QVERIFY(written.readSegments(&in, "SEGMENT"));
    }
    QSettings out(dir.filePath("copy.prj"), QSettings::IniFormat);
    QVERIFY(written.writeSegments(&out, "SEGMENT"));
    out.sync();
    out.beginGroup("SEGMENT");
    QCOMPARE(out.value("startFreq_1").toString(), QStringLiteral("150000"));
    QCOMPARE(out.value("stopFreq_1").toString(), QStringLiteral("30000000"));
    QCOMPARE(out.value("dwellTime_ms_1").toString(), QStringLiteral("3"));
    QCOMPARE(out.value("rbw_1").toString(), QStringLiteral("9000"));
    // Compared as text: the step factor keeps its decimal form "1.0", while the frequencies, dwell
    // time and bandwidth are written as plain whole numbers in Hz and ms.
    QCOMPARE(out.value("rbwStep_1").toString(), QStringLiteral("1.0"));
    QCOMPARE(out.value("peakThreshold_1").toDouble(), 20.5);
    QCOMPARE(out.value("peakOffset_dB_1").toString(), QStringLiteral("6"));
    QCOMPARE(out.value("peakMaxNumber_1").toInt(), 7);
    out.endGroup();

    EMITestSEG read(&out, "SEGMENT");
    QVERIFY(read.loaded());
    QCOMPARE(read.segments().size(), 1);
    // The file holds 20.5 dBµV and the segment holds dBm: 20.5 - 107 = -86.5.
    QCOMPARE(read.segments().first().peakThreshold.toDouble(), 20.5 - 107.0);
    QVERIFY(m_recorder->notices.isEmpty());
}

// An empty list refuses to be written and leaves no key behind, so a failed write does not create
// an empty group.
void tst_EMITestSEG::writeNeedsGroupAndSegments()
{
    QTemporaryDir dir;
    QSettings out(dir.filePath("n.prj"), QSettings::IniFormat);
    EMITestSEG empty;
    QVERIFY(!empty.writeSegments(&out, "SEGMENT"));
    QVERIFY(out.allKeys().isEmpty());
}

// Reads two contiguous segments, edits both and sorts. The sort works from the values as read from
// the file, not from the edited ones.
void tst_EMITestSEG::readSortsByStart()
{
    QTemporaryDir dir;
    QSettings in(dir.filePath("r.prj"), QSettings::IniFormat);
    const QList<QStringList> rows = {{"150000", "30000000", "9000"},
                                     {"30000000", "1000000000", "120000"}};
    for (int s = 0; s < rows.size(); ++s) {
        const QString n = QString::number(s + 1);
        in.setValue("SEGMENT/startFreq_" + n, rows.at(s).at(0));
        in.setValue("SEGMENT/stopFreq_" + n, rows.at(s).at(1));
        in.setValue("SEGMENT/dwellTime_ms_" + n, "1");
        in.setValue("SEGMENT/rbw_" + n, rows.at(s).at(2));
        in.setValue("SEGMENT/rbwStep_" + n, "2.0");
        in.setValue("SEGMENT/peakThreshold_" + n, "20");
        in.setValue("SEGMENT/peakOffset_dB_" + n, "6");
        in.setValue("SEGMENT/peakMaxNumber_" + n, "10");
    }
    EMITestSEG list(&in, "SEGMENT");
    QVERIFY(list.loaded());
    QCOMPARE(list.fileOrder().size(), 2);
    // An edit that puts the second segment first is undone by a new sort.
    list.segments()[1].start = FreqVariant(1e3, FreqVariant::Hz);
    list.segments()[0].rbwStep = 4.0;
    // Sorting the edited values would put the second segment first, at 1 kHz, and keep the factor
    // 4. Instead 150 kHz with factor 2 is back in front and 30 MHz follows, so both edits are
    // gone.
    list.sortByStart();
    QCOMPARE(list.segments().at(0).start.toDouble(), 150e3);
    QCOMPARE(list.segments().at(0).rbwStep, 2.0);
    QCOMPARE(list.segments().at(1).start.toDouble(), 30e6);
}

// Runs with a QCoreApplication only, so nothing in these tests may need widgets or a display.
QTEST_GUILESS_MAIN(tst_EMITestSEG)
#include "tst_emitestseg.moc"
