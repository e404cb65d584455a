/*
 * Checks how an EMISweep turns typed text, wheel clicks and step buttons into stored values and
 * SCPI commands. Before each data row, init builds the sweep on a frequency object and a standards
 * provider and connects its send signal to m_sent. A test then calls slots and compares the
 * getters, the change signals and the exact command texts in m_sent. Plain setters send nothing in
 * these tests, so a setter can prepare a state without adding to the list. Some tests also write
 * to the shared DeviceLimits tables, which are not members of the sweep.
 */
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emisweep.h"
#include "emi/emisweepparams.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandardprovider.h"
#include "link/scpi/scpicatalogue.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The sweep group of the EMI receiver, with RBW step factors 1, 2 and 4
// and, where a test asks for it, a loaded standard of two segments.
class tst_EMISweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs init and cleanup around each data row, not just around each test function, so no
    // row sees the sweep or the commands of the one before.
    void init();
    void cleanup();

    void dwellTimesAreClamped_data();
    void dwellTimesAreClamped();
    void wheelSteps_data();
    void wheelSteps();
    void dwellStepGoes125();
    void singleCount_data();
    void singleCount();
    void rbwStepSnapsToTheFactors_data();
    void rbwStepSnapsToTheFactors();
    void rbwStepStepAndWheel_data();
    void rbwStepStepAndWheel();
    void emptyStepListLeavesTheStep();
    void segmentValuesWin();
    void singleAndContinuous();
    void setTimeTakesTheCurrentBand_data();
    void setTimeTakesTheCurrentBand();
    void modeIsTheScanMode();
    void paramsGoldenBytes();

private:
    void loadStandard();

    // The objects below point to each other through raw pointers and are declared in the order
    // init builds them; cleanup releases them in reverse.
    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<NoticeRecorder> m_recorder;
    std::unique_ptr<EMITestSEG> m_segments;
    std::unique_ptr<EMITestStandardProvider> m_provider;
    std::unique_ptr<EMIFreq> m_freq;
    std::unique_ptr<EMISweep> m_sweep;
    // Texts of the commands sent since init, in order of sending; a test clears it by hand when
    // its own preparation must not count.
    QStringList m_sent;
};

void tst_EMISweep::initTestCase()
{
    loadScpiCatalogue();
}

void tst_EMISweep::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_recorder = std::make_unique<NoticeRecorder>();
    m_segments = std::make_unique<EMITestSEG>();
    m_provider = std::make_unique<EMITestStandardProvider>();
    // The provider must exist before the frequency object, and both before the sweep, because the
    // constructors take raw pointers to them.
    m_freq = std::make_unique<EMIFreq>(m_provider.get());
    m_sweep = std::make_unique<EMISweep>(m_freq.get(), m_provider.get());
    m_sent.clear();
    connect(m_sweep.get(), &SpectrumBase::send, this, [this](Content c) { m_sent << c.text; });
    // No slot under test may use the synchronous path. QFAIL returns from the lambda alone, so the
    // test is marked as failed but its body runs on.
    connect(m_sweep.get(), &SpectrumBase::sendSync, this,
            [](Content c) { QFAIL(qPrintable("synchronised: " + c.text)); });
}

// The sweep goes first because it was given pointers to the frequency object and the provider, and
// the provider goes before the segments it may still point to.
void tst_EMISweep::cleanup()
{
    m_sweep.reset();
    m_freq.reset();
    m_provider.reset();
    m_segments.reset();
    m_recorder.reset();
    m_limits.reset();
}

// Loads 150 kHz to 30 MHz and 30 MHz to 1 GHz and selects the second, which carries RBW step 4 and
// 20 ms dwell time. The provider gets a pointer to m_segments, not a copy, so a test can read
// there what the slots write back.
void tst_EMISweep::loadStandard()
{
    EMITestSEGParam upper = makeSegment(30e6, 1e9, 120e3, 4.0);
    upper.dwellTime = TimeVariant(20.0, TimeVariant::Ms);
    m_segments->segments() = {makeSegment(150e3, 30e6, 9e3), upper};
    m_provider->setSegments(m_segments.get());
    m_provider->setCurrentSection(1);
}

void tst_EMISweep::dwellTimesAreClamped_data()
{
    // A unit of -1 is a mark of this table for the overload without a unit. Otherwise it is the
    // index passed along, where 2 reads as ms. A unit in the typed text wins: "5 s" with index 0
    // is still 5 s, then clamped to 1 s.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("ns");
    QTest::addColumn<QString>("argument");

    QTest::newRow("5 s becomes 1 s") << "5 s" << 0 << 1e9 << "1.000000s";
    QTest::newRow("100 us becomes 1 ms") << "100 us" << 0 << 1e6 << "1.000000ms";
    QTest::newRow("a bare number in the unit given") << "25" << 2 << 25e6 << "25.000000ms";
    QTest::newRow("a bare number of the one-argument form is ns")
        << "50000000" << -1 << 50e6 << "50.000000ms";
}

void tst_EMISweep::dwellTimesAreClamped()
{
    QFETCH(QString, typed);
    QFETCH(int, unit);
    QFETCH(double, ns);
    QFETCH(QString, argument);
    // Meter and scan get the same input and must agree, but the meter's signal must come exactly
    // once, even when the value was clamped.
    QSignalSpy meterChanged(m_sweep.get(), &EMISweep::meterDwellTimeChanged);
    if (unit < 0) {
        m_sweep->meterDTInputSlot(typed);
        m_sweep->timeInputSlot(typed);
    } else {
        m_sweep->meterDTInputSlot(typed, qint8(unit));
        m_sweep->timeInputSlot(typed, qint8(unit));
    }
    QCOMPARE(m_sweep->meterDwellTime().toDouble(), ns);
    QCOMPARE(m_sweep->scanDwellTime().toDouble(), ns);
    QCOMPARE(meterChanged.count(), 1);
    // The command carries the clamped value in a unit that fits it, 1e9 ns as s and 1e6 ns as ms.
    // With no standard loaded the scan command addresses segment 1.
    QCOMPARE(m_sent, (QStringList{":SENSe:EMI:METer:DWELltime " + argument,
                                  ":SENSe:EMI:SCAN:SEGMent1:DWELltime " + argument}));
}

void tst_EMISweep::wheelSteps_data()
{
    QTest::addColumn<double>("fromMs");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("scanMs");
    QTest::addColumn<double>("meterMs");

    // The scan by a thousandth, the meter by a tenth of the unit shown.
    QTest::newRow("shown in ms") << 10.0 << 1 << 10.001 << 10.1;
    // Three clicks down take 3 x 0.001 ms from the scan and 3 x 0.1 ms from the meter. At 1000 ms
    // the unit shown is s, so one click is 1 ms for the scan and 100 ms for the meter.
    QTest::newRow("shown in ms, down") << 10.0 << -3 << 9.997 << 9.7;
    QTest::newRow("shown in s") << 1000.0 << -1 << 999.0 << 900.0;
    QTest::newRow("never below 1 ms") << 1.0 << -20 << 1.0 << 1.0;
}

void tst_EMISweep::wheelSteps()
{
    QFETCH(double, fromMs);
    QFETCH(int, count);
    QFETCH(double, scanMs);
    QFETCH(double, meterMs);
    m_sweep->setScanDwellTime(fromMs * 1e6);
    m_sweep->setMeterDwellTime(fromMs * 1e6);
    m_sweep->timeWheelSlot(count);
    m_sweep->meterDTWheelSlot(count);
    // The values are in ns, so the tolerance is a thousandth of a nanosecond and just absorbs
    // rounding in the floating-point sums.
    QVERIFY(qAbs(m_sweep->scanDwellTime().toDouble() - scanMs * 1e6) < 1e-3);
    QVERIFY(qAbs(m_sweep->meterDwellTime().toDouble() - meterMs * 1e6) < 1e-3);
    QCOMPARE(m_sent.size(), 2);
}

// Steps run through 1, 2, 5, 10, 20, 50. Nothing is set beforehand, so the results also depend on
// the default dwell times: a changed default can break this test without any change to the
// stepping.
void tst_EMISweep::dwellStepGoes125()
{
    m_sweep->meterDTStepSlot(true);
    QCOMPARE(m_sweep->meterDwellTime().toDouble(), 20e6);
    m_sweep->timeStepSlot(false);
    QCOMPARE(m_sweep->scanDwellTime().toDouble(), 2e6);
    QCOMPARE(m_sent, (QStringList{":SENSe:EMI:METer:DWELltime 20.000000ms",
                                  ":SENSe:EMI:SCAN:SEGMent1:DWELltime 2.000000ms"}));
}

void tst_EMISweep::singleCount_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("to");

    // A step is 10 and the range is 1 to 100000: 99995 + 10 stops at 100000, and 5 - 10 stops at
    // 1.
    QTest::newRow("step up from 5 below the maximum") << 99995 << "step up" << 100000;
    QTest::newRow("step down from 5") << 5 << "step down" << 1;
    QTest::newRow("step up") << 5 << "step up" << 15;
    QTest::newRow("wheel") << 5 << "wheel 3" << 8;
    // 5 + 2147483647 does not fit a 32-bit int, so the sum has to be limited without wrapping
    // round to a negative count.
    QTest::newRow("wheel far past the maximum") << 5 << "wheel 2147483647" << 100000;
    QTest::newRow("input") << 5 << "input 250" << 250;
    QTest::newRow("letters only give 1") << 5 << "input abc" << 1;
    QTest::newRow("above the maximum") << 5 << "input 123456789012" << 100000;
}

void tst_EMISweep::singleCount()
{
    QFETCH(int, from);
    QFETCH(QString, action);
    QFETCH(int, to);
    m_sweep->setSingleCount(from);
    // Everything after the first space: "3" for "wheel 3", "abc" for "input abc". The two step
    // actions ignore it.
    const QString argument = action.section(QLatin1Char(' '), 1);
    if (action == QLatin1String("step up"))
        m_sweep->singleCntStepSlot(true);
    else if (action == QLatin1String("step down"))
        m_sweep->singleCntStepSlot(false);
    else if (action.startsWith(QLatin1String("wheel")))
        m_sweep->singleCntWheelSlot(argument.toInt());
    else
        m_sweep->singleCntInputSlot(argument);
    QCOMPARE(m_sweep->singleCount(), to);
    QCOMPARE(m_sent, QStringList{":SENSe:EMI:SCAN:SINGle:COUNt " + QString::number(to)});
}

void tst_EMISweep::rbwStepSnapsToTheFactors_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("argument");

    QTest::newRow("a factor") << "2" << 2.0 << "2";
    // The snap takes the first factor not below the input, so 1.5 gives 2 and 3 gives 4, not the
    // nearest one. With no such factor the input is kept, as 10 shows.
    QTest::newRow("between: the next above") << "3" << 4.0 << "4";
    QTest::newRow("above them all stays") << "10" << 10.0 << "10";
    QTest::newRow("not a number reads 0: the first") << "abc" << 1.0 << "1";
    QTest::newRow("negative: the first") << "-2" << 1.0 << "1";
    QTest::newRow("a fraction") << "1.5" << 2.0 << "2";
}

void tst_EMISweep::rbwStepSnapsToTheFactors()
{
    QFETCH(QString, typed);
    QFETCH(double, step);
    QFETCH(QString, argument);
    m_sweep->rbwStepInputSlot(typed);
    QCOMPARE(m_sweep->rbwStep(), step);
    QCOMPARE(m_sent, QStringList{":SENSe:EMI:SCAN:SEGMent1:BANDwidth:RESolution:STEP " + argument});
}

void tst_EMISweep::rbwStepStepAndWheel_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("to");

    QTest::newRow("up") << 1.0 << "up" << 2.0;
    QTest::newRow("up at the end of the list changes nothing") << 4.0 << "up" << 4.0;
    QTest::newRow("down at the start changes nothing") << 1.0 << "down" << 1.0;
    // 3 is not in 1, 2, 4; the first factor above it is 4, and the one before that is 2.
    QTest::newRow("down from outside the list: before the first above") << 3.0 << "down" << 2.0;
    QTest::newRow("up from above the list changes nothing") << 10.0 << "up" << 10.0;
    // The wheel moves by index and stops at the ends: from index 0, five clicks end at index 2,
    // the factor 4. Unlike the up button, it also brings a 10 from above the list back to 4.
    QTest::newRow("wheel 5 ends at the last") << 1.0 << "wheel 5" << 4.0;
    QTest::newRow("wheel -5 ends at the first") << 4.0 << "wheel -5" << 1.0;
    QTest::newRow("wheel from above the list: the last") << 10.0 << "wheel 1" << 4.0;
}

void tst_EMISweep::rbwStepStepAndWheel()
{
    QFETCH(double, from);
    QFETCH(QString, action);
    QFETCH(double, to);
    // A step the list no longer holds, as a segment read before may carry.
    if (from == 3.0)
        DeviceLimits::EMI_RBWSTEP_GREA = {1, 2, 3, 4};
    m_sweep->setRbwStep(from);
    // The list must be back to three factors before the slot runs, since the slot has to meet a
    // step that is missing from it.
    DeviceLimits::EMI_RBWSTEP_GREA = {1, 2, 4};
    m_sent.clear();
    if (action == QLatin1String("up"))
        m_sweep->rbwStepStepSlot(true);
    else if (action == QLatin1String("down"))
        m_sweep->rbwStepStepSlot(false);
    else
        m_sweep->rbwStepWheelSlot(action.section(QLatin1Char(' '), 1).toInt());
    QCOMPARE(m_sweep->rbwStep(), to);
    // One command goes out even where the step did not change.
    QCOMPARE(m_sent.size(), 1);
}

// With no factors to snap to or move along, each slot must keep the step of 1 and still send it.
// The typed 0 is not taken over either.
void tst_EMISweep::emptyStepListLeavesTheStep()
{
    DeviceLimits::EMI_RBWSTEP_GREA.clear();
    m_sweep->rbwStepInputSlot(QStringLiteral("0"));
    m_sweep->rbwStepWheelSlot(1);
    m_sweep->rbwStepStepSlot(true);
    QCOMPARE(m_sweep->rbwStep(), 1.0);
    QCOMPARE(m_sent.size(), 3);
    QCOMPARE(m_sent.first(),
             QStringLiteral(":SENSe:EMI:SCAN:SEGMent1:BANDwidth:RESolution:STEP 1"));
}

void tst_EMISweep::segmentValuesWin()
{
    loadStandard();
    QCOMPARE(m_sweep->rbwStep(), 4.0);
    QCOMPARE(m_sweep->scanDwellTime().toDouble(), 20e6);
    // The slots step from the segment's value and write it back.
    m_sweep->rbwStepStepSlot(false);
    // Read from m_segments itself, which proves that the slot changed the loaded segment. Section
    // 1 counts from zero, while the command counts from one and says SEGMent2.
    QCOMPARE(m_segments->segments().at(1).rbwStep, 2.0);
    m_sweep->timeStepSlot(true);
    QCOMPARE(m_segments->segments().at(1).dwellTime.toDouble(), 50e6);
    QCOMPARE(m_sent, (QStringList{":SENSe:EMI:SCAN:SEGMent2:BANDwidth:RESolution:STEP 2",
                                  ":SENSe:EMI:SCAN:SEGMent2:DWELltime 50.000000ms"}));
    // Another segment: the getters follow, the own values stay.
    m_provider->setCurrentSection(0);
    QCOMPARE(m_sweep->rbwStep(), 1.0);
    QCOMPARE(m_sweep->scanDwellTime().toDouble(), 5e6);
}

void tst_EMISweep::singleAndContinuous()
{
    QSignalSpy scan(m_sweep.get(), &EMISweep::scanSingleChanged);
    QSignalSpy meter(m_sweep.get(), &EMISweep::meterSingleChanged);
    m_sweep->scanSingleSlot();
    QVERIFY(m_sweep->scanMode().isSingle());
    // This slot changes the mode and emits its signal but sends no command, unlike the switch slot
    // called next.
    QVERIFY(m_sent.isEmpty());
    m_sweep->scanSwitchSlot(false);
    m_sweep->meterSwitchSlot(true);
    QVERIFY(m_sweep->meterMode().isSingle());
    m_sweep->meterContSlot();
    QCOMPARE(scan.count(), 2);
    QCOMPARE(meter.count(), 2);
    // Switching the meter to single sends its command twice, yet meterSingleChanged comes once for
    // each of the two meter calls.
    QCOMPARE(m_sent, (QStringList{":SENSe:EMI:SCAN:SINGle:STATe CONT",
                                  ":SENSe:EMI:METer:SINGle:STATe SINGLE",
                                  ":SENSe:EMI:METer:SINGle:STATe SINGLE",
                                  ":SENSe:EMI:METer:SINGle:STATe CONT"}));
}

void tst_EMISweep::setTimeTakesTheCurrentBand_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<quint32>("sweepPoints");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("timeNs");

    // Bands of 30 MHz .. 130 MHz at 120 kHz: 801 and 35 points.
    QTest::newRow("first band") << 0 << 801u << 801 << 7e6;
    QTest::newRow("second band") << 1 << 801u << 35 << 7e6;
    QTest::newRow("no more than SWEEP_POINTS") << 0 << 101u << 101 << 7e6;
    // Here 501 points and 3 ms are the values the test sets beforehand; setTime must leave them
    // alone and still return true.
    QTest::newRow("beyond the list changes nothing") << 2 << 801u << 501 << 3e6;
}

void tst_EMISweep::setTimeTakesTheCurrentBand()
{
    QFETCH(int, band);
    QFETCH(quint32, sweepPoints);
    QFETCH(int, points);
    QFETCH(double, timeNs);
    m_segments->segments() = {makeSegment(30e6, 100e6, 120e3)};
    m_provider->setSegments(m_segments.get());
    // The range ends at 130 MHz, beyond the segment's stop of 100 MHz. It is set while the
    // provider holds no segments, and they are handed back before the bands are built.
    m_provider->setSegments(nullptr);
    m_freq->setStart(30e6);
    m_freq->setStop(130e6);
    m_provider->setSegments(m_segments.get());
    QVERIFY(m_freq->buildBands());
    QVERIFY(m_sweep->setPoints(501));
    m_sweep->setTimeValue(TimeVariant(3e6, TimeVariant::Ns), false);
    m_freq->setCurrentBand(band);
    // Set after buildBands and setPoints, so a row's limit acts on setTime and not on the
    // preparation.
    DeviceLimits::SWEEP_POINTS = sweepPoints;
    QSignalSpy shown(m_sweep.get(), &SpectrumBase::showSignal);

    QVERIFY(m_sweep->setTime(TimeVariant(7.0, TimeVariant::Ms)));
    QCOMPARE(m_sweep->points(), points);
    QCOMPARE(m_sweep->time().toDouble(), timeNs);
    QCOMPARE(shown.count(), 0);
    // A default-constructed time is refused, and neither call may send a command.
    QVERIFY(!m_sweep->setTime(TimeVariant()));
    QVERIFY(m_sent.isEmpty());
}

void tst_EMISweep::modeIsTheScanMode()
{
    m_sweep->setSingle(false);
    m_sweep->setScanMode(SweepModeVariant(1));
    QVERIFY(m_sweep->mode().isSingle());
    // Reading through the base class shows that it reports the scan mode too. A mode() that merely
    // hid the one in Sweep could pass the check above and fail here.
    const Sweep *base = m_sweep.get();
    QVERIFY(base->mode().isSingle());
}

// Pins the memory layout of EMISweepParams byte by byte, then applies a changed block and checks
// values and commands. Reordering or resizing a field breaks the first half.
void tst_EMISweep::paramsGoldenBytes()
{
    EMISweepParams params;
    params.spare8[0] = 0xAA; // not the receiver's: left as it is
    m_sweep->setScanMode(SweepModeVariant(1));
    m_sweep->setSingleCount(250);
    m_sweep->setMeterDwellTime(20e6);
    m_sweep->getParams(params);
    const QByteArray bytes(reinterpret_cast<const char *>(&params), sizeof params);
    // 01 is the scan's single flag, fa000000 is 250 in little-endian order, and aa is the spare
    // byte that getParams must not touch. The last eight bytes are the double 20e6, the meter
    // dwell time in ns.
    QCOMPARE(bytes.toHex(),
             QByteArray("01000000fa000000aa00000000000000000000000000000000000000d0127341"));

    params.scanSingle = 0;
    params.meterSingle = 1;
    params.singleCount = 7;
    params.meterDwellTime = 2.5e6;
    m_sweep->applyParams(params);
    QVERIFY(!m_sweep->scanMode().isSingle());
    QVERIFY(m_sweep->meterMode().isSingle());
    QCOMPARE(m_sweep->singleCount(), 7);
    QCOMPARE(m_sweep->meterDwellTime().toDouble(), 2.5e6);
    // The order of the commands is part of the check: scan mode, meter mode, count, dwell time.
    // The meter's single command comes twice, just as from its switch slot.
    QCOMPARE(
        m_sent,
        (QStringList{":SENSe:EMI:SCAN:SINGle:STATe CONT", ":SENSe:EMI:METer:SINGle:STATe SINGLE",
                     ":SENSe:EMI:METer:SINGle:STATe SINGLE", ":SENSe:EMI:SCAN:SINGle:COUNt 7",
                     ":SENSe:EMI:METer:DWELltime 2.500000ms"}));
}

// Runs with a QCoreApplication and no GUI. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_EMISweep)
#include "tst_emisweep.moc"
