/*
 * Drives the bandwidth group EMIBw through its setters and slots and checks the value kept, the
 * signals emitted and the command text sent. init() builds a fresh group on a provider whose
 * current section is 1, the 30 MHz to 1 GHz segment, and collects the text of each sendSync in
 * m_sent. The tests keep three values apart: the group's own RBW, the scan RBW held in the current
 * segment, and the meter RBW. The setters are expected to change values without a command, while
 * the input, wheel and step slots also send one.
 */
#include "emi/emibw.h"
#include "emi/emibwparams.h"
#include "emi/emifixture.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandardprovider.h"
#include "link/scpi/scpicatalogue.h"
#include "support/shippedscpiprofile.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The bandwidth group of the EMI receiver on the table 200 Hz, 9 kHz,
// 120 kHz, 1 MHz, with a loaded standard of two segments.
class tst_EMIBw : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedRbwSnapsToTheTable_data();
    void typedRbwSnapsToTheTable();
    void meterRbwSnapsAndAnnounces_data();
    void meterRbwSnapsAndAnnounces();
    void wheelStaysInsideTheTable_data();
    void wheelStaysInsideTheTable();
    void rbwPressTellsTheNewStateBeforeTakingIt();
    void manualRbwSwitchesAutoOff();
    void scanRbwFollowsTheCurrentSegment();
    void emptyTableLeavesTheValues();
    void unparsableEntrySendsTheCurrentValue();
    void presetAndConstruction();
    void paramsGoldenBytes();

private:
    // Plain pointers link these objects: m_provider is given m_segments and m_bw is given
    // m_provider, so cleanup() destroys them in the reverse order of init().
    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<NoticeRecorder> m_recorder;
    std::unique_ptr<EMITestSEG> m_segments;
    std::unique_ptr<EMITestStandardProvider> m_provider;
    std::unique_ptr<EMIBw> m_bw;
    QStringList m_sent;
};

void tst_EMIBw::initTestCase()
{
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
}

// Runs before every data row, so no row sees a value, a segment or a command left by the row
// before.
void tst_EMIBw::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_recorder = std::make_unique<NoticeRecorder>();
    m_segments = std::make_unique<EMITestSEG>();
    m_segments->segments() = {makeSegment(150e3, 30e6, 9e3), makeSegment(30e6, 1e9, 120e3)};
    m_provider = std::make_unique<EMITestStandardProvider>();
    m_provider->setSegments(m_segments.get());
    m_provider->setCurrentSection(1);
    m_bw = std::make_unique<EMIBw>(m_provider.get());
    m_sent.clear();
    // A failed QCOMPARE in here returns from the lambda alone, so a command with another scope is
    // also missing from m_sent.
    connect(m_bw.get(), &SpectrumBase::sendSync, this, [this](Content c, SyncScope scope) {
        QCOMPARE(int(scope), int(BandwidthScope));
        m_sent << c.text;
    });
}

void tst_EMIBw::cleanup()
{
    m_bw.reset();
    m_provider.reset();
    m_segments.reset();
    m_recorder.reset();
    m_limits.reset();
}

void tst_EMIBw::typedRbwSnapsToTheTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("rbw");

    QTest::newRow("100 kHz: nearer 120 kHz") << "100 kHz" << 120e3;
    QTest::newRow("1 Hz: the smallest") << "1" << 200.0;
    QTest::newRow("20 kHz: nearer 9 kHz") << "20 kHz" << 9e3;
    // 4600 Hz lies 4400 Hz from both 200 Hz and 9 kHz.
    QTest::newRow("a tie takes the larger") << "4600" << 9e3;
    // By distance 130 kHz would go to 120 kHz, 10 kHz away against 870 kHz, yet the expected entry
    // is 1 MHz.
    QTest::newRow("130 kHz: the last gap goes to the largest") << "130 kHz" << 1e6;
    QTest::newRow("above the largest") << "5 MHz" << 1e6;
    QTest::newRow("negative") << "-5 kHz" << 200.0;
    QTest::newRow("huge") << "1e300" << 1e6;
    QTest::newRow("a key") << "9 kHz" << 9e3;
}

void tst_EMIBw::typedRbwSnapsToTheTable()
{
    QFETCH(QString, typed);
    QFETCH(double, rbw);
    m_bw->rbwInputSlot(typed);
    QCOMPARE(m_bw->rbw().toDouble(), rbw);
    QCOMPARE(m_bw->scanRbw().toDouble(), rbw);
    // This segment starts with 120 kHz, so the typed value has to reach the standard as well as
    // the group.
    QCOMPARE(m_segments->segments().at(1).rbw.toDouble(), rbw);
    QCOMPARE(m_bw->filterEntry().rbw, quint64(rbw));
    // The integer cast matters: QString::number() on the double 1e6 gives 1e+06, not 1000000.
    QCOMPARE(m_sent, QStringList{":SENSe:BANDwidth:RESolution " + QString::number(qint64(rbw))});
}

void tst_EMIBw::meterRbwSnapsAndAnnounces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("rbw");
    QTest::newRow("100 kHz") << "100 kHz" << 120e3;
    QTest::newRow("1 Hz") << "1" << 200.0;
    QTest::newRow("130 kHz") << "130 kHz" << 1e6;
}

void tst_EMIBw::meterRbwSnapsAndAnnounces()
{
    QFETCH(QString, typed);
    QFETCH(double, rbw);
    QSignalSpy changed(m_bw.get(), &EMIBw::meterRbwChanged);
    m_bw->meterRbwInputSlot(typed);
    QCOMPARE(m_bw->meterRbw().toDouble(), rbw);
    QCOMPARE(m_bw->meterFilterEntry().rbw, quint64(rbw));
    QCOMPARE(changed.count(), 1);
    // The scan RBW is not the meter's.
    QCOMPARE(m_segments->segments().at(1).rbw.toDouble(), 120e3);
    QCOMPARE(m_sent, QStringList{":SENSe:EMI:METer:BANDwidth " + QString::number(qint64(rbw))});
}

void tst_EMIBw::wheelStaysInsideTheTable_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("to");
    // Index 0 plus 5 notches is held at index 3, the last entry.
    QTest::newRow("5 from the smallest ends at the largest") << 200.0 << 5 << 1e6;
    QTest::newRow("-1 from the smallest stays") << 200.0 << -1 << 200.0;
    QTest::newRow("one up") << 9e3 << 1 << 120e3;
    QTest::newRow("one down") << 120e3 << -1 << 9e3;
}

void tst_EMIBw::wheelStaysInsideTheTable()
{
    QFETCH(double, from);
    QFETCH(int, count);
    QFETCH(double, to);
    m_bw->setRbw(from);
    m_bw->setMeterRbw(from);
    m_bw->rbwWheelSlot(count);
    m_bw->meterRbwWheelSlot(count);
    QCOMPARE(m_bw->rbw().toDouble(), to);
    QCOMPARE(m_bw->meterRbw().toDouble(), to);
    m_sent.clear();
    // In the first two rows this steps against an end of the table, and the command still goes out
    // once.
    m_bw->rbwStepSlot(count > 0);
    QCOMPARE(m_sent.size(), 1);
}

void tst_EMIBw::rbwPressTellsTheNewStateBeforeTakingIt()
{
    QList<QPair<bool, bool>> told; // (new state, state held when told)
    // The slot is called directly, so the lambda runs inside the emit and sees the state still
    // held at that moment.
    connect(m_bw.get(), &EMIBw::rbwAutoChanged, this,
            [this, &told](bool isAuto) { told << qMakePair(isAuto, m_bw->rbwAuto().isAuto()); });
    QVERIFY(m_bw->rbwAuto().isAuto());
    m_bw->rbwPressSlot();
    QVERIFY(!m_bw->rbwAuto().isAuto());
    m_bw->rbwPressSlot();
    QVERIFY(m_bw->rbwAuto().isAuto());
    QCOMPARE(told, (QList<QPair<bool, bool>>{{false, true}, {true, false}}));
    // Applying the automatic RBW is the controller's; nothing is sent here.
    QVERIFY(m_sent.isEmpty());
}

void tst_EMIBw::manualRbwSwitchesAutoOff()
{
    QSignalSpy told(m_bw.get(), &EMIBw::rbwAutoChanged);
    // The controller's automatic RBW keeps the switch.
    QVERIFY(m_bw->setRbw(135e3));
    QVERIFY(m_bw->rbwAuto().isAuto());
    // 135 kHz is in the last gap of the table, so it snaps to 1 MHz.
    QCOMPARE(m_bw->rbw().toDouble(), 1e6);
    m_bw->rbwInputSlot(QStringLiteral("9 kHz"));
    QVERIFY(!m_bw->rbwAuto().isAuto());
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().first().toBool(), false);
}

void tst_EMIBw::scanRbwFollowsTheCurrentSegment()
{
    QVERIFY(m_bw->setRbw(1e6));
    // Section 0 still has its 9 kHz, because setRbw() was called while section 1 was current.
    m_provider->setCurrentSection(0);
    QCOMPARE(m_bw->scanRbw().toDouble(), 9e3);
    m_provider->setSegments(nullptr);
    QCOMPARE(m_bw->scanRbw().toDouble(), 1e6);
    // Without a standard the own value is all there is.
    QVERIFY(m_bw->setRbw(200.0));
    QCOMPARE(m_bw->scanRbw().toDouble(), 200.0);
}

void tst_EMIBw::emptyTableLeavesTheValues()
{
    m_bw->setRbw(9e3);
    // The table is shared state outside the group, and later tests need init() to have filled it
    // again.
    DeviceLimits::emiBwTable.clear();
    QVERIFY(!m_bw->setRbw(120e3));
    QVERIFY(!m_bw->setMeterRbw(120e3));
    m_bw->rbwWheelSlot(1);
    m_bw->rbwInputSlot(QStringLiteral("120 kHz"));
    m_bw->meterRbwStepSlot(true);
    QCOMPARE(m_bw->rbw().toDouble(), 9e3);
    QCOMPARE(m_bw->meterRbw().toDouble(), 9e3);
    // One command each from the wheel, input and step slots, although no value moved.
    QCOMPARE(m_sent.size(), 3);
}

void tst_EMIBw::unparsableEntrySendsTheCurrentValue()
{
    QSignalSpy shown(m_bw.get(), &SpectrumBase::showSignal);
    m_bw->meterRbwInputSlot(QStringLiteral("abc"));
    m_bw->rbwInputSlot(QStringLiteral(""));
    QCOMPARE(shown.count(), 2);
    // The scan command carries the group's own 200 Hz, not the 120 kHz of the current segment.
    QCOMPARE(m_sent,
             (QStringList{":SENSe:EMI:METer:BANDwidth 9000", ":SENSe:BANDwidth:RESolution 200"}));
}

void tst_EMIBw::presetAndConstruction()
{
    // Built with the smallest RBW of the table, meter 9 kHz.
    QCOMPARE(m_bw->rbw().toDouble(), 200.0);
    QCOMPARE(m_bw->meterRbw().toDouble(), 9e3);
    m_bw->setRbwAuto(AutoVariant(0));
    QSignalSpy meter(m_bw.get(), &EMIBw::meterRbwChanged);
    m_bw->preset();
    QCOMPARE(m_bw->rbw().toDouble(), 120e3);
    QCOMPARE(m_bw->meterRbw().toDouble(), 9e3);
    // The meter RBW is announced even though preset() leaves it at 9 kHz.
    QCOMPARE(meter.count(), 1);
    // preset() keeps the switch as it was, here manual.
    QVERIFY(!m_bw->rbwAuto().isAuto());
    QVERIFY(m_sent.isEmpty());
}

void tst_EMIBw::paramsGoldenBytes()
{
    EMIBwParams params;
    params.spare[0] = 0xAA; // not the receiver's: left as it is
    m_bw->setMeterRbw(9e3);
    m_bw->getParams(params);
    const QByteArray bytes(reinterpret_cast<const char *>(&params), sizeof params);
    // Raw memory is compared, so layout and byte order count: the bytes 28 23 at offset 16 are
    // 0x2328 = 9000, least significant first.
    QCOMPARE(bytes.toHex(), QByteArray("aa0000000000000000000000000000002823000000000000"));

    params.meterRbw = 120000;
    m_bw->applyParams(params);
    QCOMPARE(m_bw->meterRbw().toDouble(), 120e3);
    QCOMPARE(m_sent, QStringList{":SENSe:EMI:METer:BANDwidth 120000"});
}

QTEST_GUILESS_MAIN(tst_EMIBw)
#include "tst_emibw.moc"
