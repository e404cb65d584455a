/*
 * Checks the three-meter EMI configuration without a device, by calling its slots and looking at
 * its getters, its signals and the command texts it emits. Each test, and each data row, gets a
 * new configuration from init(), with the emitted commands gathered in one list. Many slots act on
 * the currently selected meter, so the tests select a meter before they change it. Detector
 * changes produce commands, while switches and limits stay local. The last tests carry the
 * settings through the stored state, where detectors have codes of their own.
 */
#include "emi/emidata.h"
#include "emi/emifixture.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimeterstate.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/ampt.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

// The EMI meters: what a new configuration holds, how readings, maximum
// hold, detectors and limits move, what is sent and the stored state.
class tst_EMIMeterConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newConfigurationHasThreeMetersOn();
    void readingsKeepTheLatestAndTheMaximum();
    void detectorChangeSendsAndResetsTheReadings_data();
    void detectorChangeSendsAndResetsTheReadings();
    void showWidgetFollowsTheSwitchedOnMeters();
    void limitValueStepsAndWheel_data();
    void limitValueStepsAndWheel();
    void limitValueInput_data();
    void limitValueInput();
    void indexOutsideTheMeters();
    void presetBringsEveryMeterBack();
    void stateRoundTrip();
    void storedQuasiPeakCodeRestoresQPeak();

private:
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<Ampt> ampt;
    // Holds a plain pointer to ampt, so init() builds ampt before the configuration and cleanup()
    // destroys it after.
    EMIData data;
    std::unique_ptr<EMIMeterConfig> config;
    QStringList sent;
};

void tst_EMIMeterConfig::initTestCase()
{
    loadScpiCatalogue();
}

void tst_EMIMeterConfig::init()
{
    limits = std::make_unique<EmiDeviceLimits>();
    ampt = std::make_unique<Ampt>();
    // Ten decibels per division is the size of one limit step in the step rows below.
    ampt->setScaleDiv(DecibelVariant(10.0));
    data.ampt = ampt.get();
    config = std::make_unique<EMIMeterConfig>(&data);
    sent.clear();
    // Connected after construction, so only commands emitted from here on are gathered.
    connect(config.get(), &SpectrumBase::send, this, [this](Content c) {
        // A mismatch marks the test as failed but returns from the lambda only, so that command's
        // text is not added to the list.
        QCOMPARE(c.code, quint64(0));
        sent << c.text;
    });
}

void tst_EMIMeterConfig::cleanup()
{
    config.reset();
    ampt.reset();
    limits.reset();
}

void tst_EMIMeterConfig::newConfigurationHasThreeMetersOn()
{
    const QVector<EMIMeterMeasure *> meters = config->meters();
    QCOMPARE(meters.size(), 3);
    QCOMPARE(config->currentMeter(), meters.at(0));
    QCOMPARE(config->currentIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(meters.at(i)->index(), i);
        // The default detector equals the meter's index: 0 is Peak, 1 is QPeak and 2 is Average.
        QCOMPARE(meters.at(i)->detector(), i);
        QVERIFY(meters.at(i)->on().isOn());
        QVERIFY(!meters.at(i)->limitOn().isOn());
        QCOMPARE(meters.at(i)->limitValue().toDouble(), 0.0);
        // -180 stands for no reading yet; it lies below the levels used here, so the first real
        // reading also becomes the maximum.
        QCOMPARE(meters.at(i)->value().toDouble(), -180.0);
        QCOMPARE(meters.at(i)->maxHold().toDouble(), -180.0);
        QVERIFY(meters.at(i)->color().isValid());
    }
    QVERIFY(meters.at(0)->color() != meters.at(1)->color());
}

void tst_EMIMeterConfig::readingsKeepTheLatestAndTheMaximum()
{
    EMIMeterMeasure *meter = config->meters().at(0);
    // The highest reading is in the middle, so the latest value (-45) and the held maximum (-40)
    // must differ.
    for (double reading : {-50.0, -40.0, -45.0})
        meter->setValue(reading);
    QCOMPARE(meter->value().toDouble(), -45.0);
    QCOMPARE(meter->maxHold().toDouble(), -40.0);

    config->resetMaxHold();
    QCOMPARE(meter->value().toDouble(), -180.0);
    QCOMPARE(meter->maxHold().toDouble(), -180.0);
}

void tst_EMIMeterConfig::detectorChangeSendsAndResetsTheReadings_data()
{
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("detector");
    QTest::addColumn<QString>("command");

    // Meters count from 0 in the code and from 1 in the command, so index 1 gives METer2. Average
    // goes out as RMS and Peak as POSitive.
    QTest::newRow("QPeak for meter 2") << 1 << 1 << ":SENSe:EMI:METer2:DETect QPEak";
    QTest::newRow("Average for meter 1") << 0 << 2 << ":SENSe:EMI:METer1:DETect RMS";
    QTest::newRow("Peak for meter 3") << 2 << 0 << ":SENSe:EMI:METer3:DETect POSitive";
}

void tst_EMIMeterConfig::detectorChangeSendsAndResetsTheReadings()
{
    QFETCH(int, meter);
    QFETCH(int, detector);
    QFETCH(QString, command);

    EMIMeterMeasure *m = config->meters().at(meter);
    // Two readings move both the value and the maximum away from -180, so the reset checked below
    // can be seen.
    m->setValue(-50);
    m->setValue(-40);
    config->meterSelSlot(meter);
    // The detector slot takes no meter number and changes the selected meter, so the selection has
    // to come first.
    config->meterDetectorSelSlot(detector);
    QCOMPARE(sent, QStringList{command});
    QCOMPARE(m->detector(), detector);
    QCOMPARE(config->meterDetector(meter).type(), detector);
    QCOMPARE(m->value().toDouble(), -180.0);
    QCOMPARE(m->maxHold().toDouble(), -180.0);
}

void tst_EMIMeterConfig::showWidgetFollowsTheSwitchedOnMeters()
{
    QSignalSpy shown(config.get(), &EMIMeterConfig::showWidget);
    QSignalSpy measured(config->meters().at(1), &EMIMeterMeasure::measure);

    config->meterSelSlot(0);
    config->meterSwitchSlot(false);
    config->meterSelSlot(1);
    config->meterSwitchSlot(false);
    config->meterSelSlot(2);
    config->meterSwitchSlot(false);
    // Every switch emits showWidget, with true as long as some meter is still on: with meter 0
    // off, then 0 and 1 off, it stays true, and with all three off it turns false.
    QCOMPARE(shown.count(), 3);
    QCOMPARE(shown.at(1).at(0).toBool(), true);
    // The last meter on went off.
    QCOMPARE(shown.at(2).at(0).toBool(), false);
    // The meter's own measure signal fires once, with its new state, and not when the other meters
    // are switched.
    QCOMPARE(measured.count(), 1);
    QCOMPARE(measured.at(0).at(0).toBool(), false);

    // Meter 2 is still selected, so this brings back a single meter, which is enough to show the
    // widget again.
    config->meterSwitchSlot(true);
    QCOMPARE(shown.last().at(0).toBool(), true);

    shown.clear();
    // Switching all meters on emits no showWidget, whereas switching all off emits it a single
    // time with false.
    config->openAllMeter();
    QVERIFY(shown.isEmpty());
    QVERIFY(config->meterSwitch(1).isOn());
    config->closeAllMeter();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), false);
    QVERIFY(!config->meterSwitch(0).isOn());
    // Switching is not sent: the pipeline polls the meters that are on.
    QVERIFY(sent.isEmpty());
}

void tst_EMIMeterConfig::limitValueStepsAndWheel_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("amount");
    QTest::addColumn<double>("expected");

    // More than 10 counts in either direction are multiplied by ten: 15 gives 150 and -11 gives
    // -110, while 10 itself stays 10.
    QTest::newRow("wheel of 15 counts is sped up") << "wheel" << 15 << 150.0;
    QTest::newRow("wheel of 3 counts") << "wheel" << 3 << 3.0;
    QTest::newRow("wheel of 10 counts is not") << "wheel" << 10 << 10.0;
    QTest::newRow("wheel of -11 counts") << "wheel" << -11 << -110.0;
    // For a step the amount is only a direction: nonzero goes up, 0 goes down, each by the 10 dB
    // division set in init().
    QTest::newRow("step up is a division") << "step" << 1 << 10.0;
    QTest::newRow("step down") << "step" << 0 << -10.0;
}

void tst_EMIMeterConfig::limitValueStepsAndWheel()
{
    QFETCH(QString, action);
    QFETCH(int, amount);
    QFETCH(double, expected);

    config->meterSelSlot(1);
    if (action == QLatin1String("wheel"))
        config->meterLimitValueWheelSlot(amount);
    else
        config->meterLimitValueStepSlot(amount != 0);
    QCOMPARE(config->meterLimitValue(1).toDouble(), expected);
    // Only the selected meter's limit moves; its neighbour keeps 0.
    QCOMPARE(config->meterLimitValue(0).toDouble(), 0.0);
    QVERIFY(sent.isEmpty());
}

void tst_EMIMeterConfig::limitValueInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("dBm") << "-20 dBm" << -20.0;
    // Into 50 ohms, dBm is dBµV less 107, so 47 - 107 = -60.
    QTest::newRow("dBuV") << "47 dBµV" << -60.0;
    QTest::newRow("not a level keeps the value") << "abc" << 5.0;
}

void tst_EMIMeterConfig::limitValueInput()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    // Starting from 5 rather than 0 tells a kept value apart from one reset to the default.
    config->setMeterLimitValue(0, AmptVariant(5.0, AmptVariant::Dbm));
    QSignalSpy shown(config.get(), &SpectrumBase::showSignal);
    config->meterLimitValueInputSlot(text, 0);
    QCOMPARE(config->meterLimitValue(0).toDouble(), expected);
    // showSignal comes once in every row, so rejected text also causes a refresh.
    QCOMPARE(shown.count(), 1);
    config->meterLimitSwitchSlot(true);
    QVERIFY(config->meterLimitSwitch(0).isOn());
    QVERIFY(sent.isEmpty());
}

void tst_EMIMeterConfig::indexOutsideTheMeters()
{
    // Getters given an index outside 0 to 2 answer with defaults: switched off, detector 0, limit
    // 0.
    QVERIFY(!config->meterSwitch(3).isOn());
    QCOMPARE(config->meterDetector(-1).type(), 0);
    QVERIFY(!config->meterLimitSwitch(7).isOn());
    QCOMPARE(config->meterLimitValue(3).toDouble(), 0.0);
    // Setters with such an index have to return normally, without reaching past the three meters.
    config->setMeterOn(3, SwitchVariant(0));
    config->setMeterDetector(-1, 2);
    config->setMeterLimitValue(5, AmptVariant(3.0, AmptVariant::Dbm));
    // Meter 2 is selected first so that the fallback shows: index 9 leads back to meter 0 and does
    // not leave the selection at 2.
    config->meterSelSlot(2);
    config->meterSelSlot(9);
    QCOMPARE(config->currentIndex(), 0);
    QCOMPARE(config->currentMeter(), config->meters().at(0));
    // An invalid level is no limit.
    config->setMeterLimitValue(0, AmptVariant());
    QCOMPARE(config->meterLimitValue(0).toDouble(), 0.0);
}

void tst_EMIMeterConfig::presetBringsEveryMeterBack()
{
    // Takes meter 2 away from its defaults in detector, switch and limit, and gives meter 0 a
    // reading, so preset() has something to restore in each.
    config->meterSelSlot(2);
    config->meterDetectorSelSlot(0);
    config->meterSwitchSlot(false);
    config->meterLimitSwitchSlot(true);
    config->meterLimitValueInputSlot(QStringLiteral("-3 dBm"), 0);
    config->meters().at(0)->setValue(-20);
    // The spies are set and the command list is emptied only now, so the counts below belong to
    // preset() alone.
    QSignalSpy shown(config.get(), &EMIMeterConfig::showWidget);
    QSignalSpy measured(config->meters().at(2), &EMIMeterMeasure::measure);
    sent.clear();

    config->preset();
    QCOMPARE(config->currentIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(config->meterSwitch(i).isOn());
        QCOMPARE(config->meterDetector(i).type(), i);
        QVERIFY(!config->meterLimitSwitch(i).isOn());
        QCOMPARE(config->meterLimitValue(i).toDouble(), 0.0);
    }
    QCOMPARE(config->meters().at(0)->maxHold().toDouble(), -180.0);
    // Meter 2 was off, so preset() switches it on and its measure signal reports true once.
    QCOMPARE(measured.count(), 1);
    QVERIFY(measured.at(0).at(0).toBool());
    // preset() works quietly: it emits no showWidget, and no command goes out although meter 2's
    // detector returns from 0 to 2.
    QVERIFY(shown.isEmpty());
    QVERIFY(sent.isEmpty());
}

void tst_EMIMeterConfig::stateRoundTrip()
{
    config->meterSelSlot(1);
    config->meterSwitchSlot(false);
    config->meterLimitSwitchSlot(true);
    config->meterLimitValueInputSlot(QStringLiteral("-12.5 dBm"), 0);
    config->meterSelSlot(2);
    config->meterDetectorSelSlot(0);
    EMIMeterState state;
    // Fills the state with a nonzero pattern, so a field that saveState() leaves unwritten would
    // show up; even the spare bytes must come back as 0.
    std::memset(&state, 0xAB, sizeof state);
    config->saveState(state);
    QCOMPARE(state.currentIndex, 2);
    QCOMPARE(state.meters[1].on, quint8(0));
    QCOMPARE(state.meters[1].limitOn, quint8(1));
    // QPeak is detector 1 in the configuration but 6 in the stored state, and restoreState() turns
    // it back into 1.
    QCOMPARE(state.meters[1].detector, 6);
    QCOMPARE(state.meters[1].limitValue, -12.5);
    QCOMPARE(state.meters[2].detector, 0);
    QCOMPARE(state.meters[0].detector, 0);
    QCOMPARE(state.spare[0], quint8(0));

    // A second configuration starts from the defaults, so what it holds afterwards has come from
    // the state.
    EMIMeterConfig other(&data);
    QStringList otherSent;
    connect(&other, &SpectrumBase::send, this, [&otherSent](Content c) { otherSent << c.text; });
    QSignalSpy shown(&other, &EMIMeterConfig::showWidget);
    other.restoreState(state);
    QCOMPARE(other.currentIndex(), 2);
    QVERIFY(other.meterSwitch(0).isOn());
    QVERIFY(!other.meterSwitch(1).isOn());
    QVERIFY(other.meterLimitSwitch(1).isOn());
    QCOMPARE(other.meterLimitValue(1).toDouble(), -12.5);
    QCOMPARE(other.meterDetector(1).type(), 1);
    QCOMPARE(other.meterDetector(2).type(), 0);
    // Restoring sends the detector of every meter in order, also where it equals the default, as
    // for meters 1 and 2 here.
    QCOMPARE(otherSent,
             (QStringList{":SENSe:EMI:METer1:DETect POSitive", ":SENSe:EMI:METer2:DETect QPEak",
                          ":SENSe:EMI:METer3:DETect POSitive"}));
    // showWidget comes once per meter and ends with true, because two of the meters are on.
    QCOMPARE(shown.count(), 3);
    QVERIFY(shown.last().at(0).toBool());
}

void tst_EMIMeterConfig::storedQuasiPeakCodeRestoresQPeak()
{
    EMIMeterState state;
    state.currentIndex = 7;       // no such meter: the selection stays
    state.meters[0].detector = 3; // no EMI detector: Peak
    state.meters[1].detector = 6;
    // Stored code 5 is Average, detector 2 in the configuration; together with 6 for QPeak and 0
    // for Peak this covers the three detectors.
    state.meters[2].detector = 5;
    config->restoreState(state);
    QCOMPARE(config->meterDetector(0).type(), 0);
    QCOMPARE(config->meterDetector(1).type(), 1);
    QCOMPARE(config->meterDetector(2).type(), 2);
    QVERIFY(sent.contains(QStringLiteral(":SENSe:EMI:METer2:DETect QPEak")));
    QCOMPARE(config->currentIndex(), 0);
}

QTEST_MAIN(tst_EMIMeterConfig)
#include "tst_emimeterconfig.moc"
