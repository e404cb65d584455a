/*
 * Drives one EMI mode with text input and checks that a second mode, filled only by the initial
 * sync, ends up with the same settings. Commands emitted by the sending mode go through a
 * DeviceController over a localhost connection to a simulator thread, which keeps the state
 * between the two modes. A SynchronizationManager then queries the simulator through the same
 * controller and writes the answers into the reading mode. The simulator must be running before
 * the controller connects, so each data row builds both afresh and takes them down in reverse.
 */
#include "core/device/setting.h"
#include "emi/emibw.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimode.h"
#include "emi/emisweep.h"
#include "hub/synchronizationmanager.h"
#include "hub/syncprofiles.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"

#include "simulatorthread.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <memory>

// The EMI receiver's settings groups against the simulated instrument: what
// they send is kept, clamped and answered so that the EMI initial sync reads
// it back into a mode as it was meant.
class tst_EMISyncEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void initialSyncReadsTheReceiverSettingsBack_data();
    void initialSyncReadsTheReceiverSettingsBack();

private:
    // Every command the mode's groups send goes to the instrument, in order.
    void wire(EMIMode *mode);

    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<NoticeRecorder> recorder;
    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
};

void tst_EMISyncEndToEnd::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void tst_EMISyncEndToEnd::init()
{
    limits = std::make_unique<EmiDeviceLimits>();
    recorder = std::make_unique<NoticeRecorder>();
    setEmiScanSegmentCount(0);
    Setting::setModel(QStringLiteral("SA-SIM"));
    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
    controller = std::make_unique<DeviceController>();
    // A test binary has no program folder with the profile file; the
    // shipped one takes its place.
    QVERIFY(loadShippedScpiProfile());
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    // The spy exists before connectDevice() so that a signal emitted during that call is counted.
    // wait() returns true only for a further emission, which is why count() is tested first.
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(20000));
    controller->setIdentity(QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
}

void tst_EMISyncEndToEnd::cleanup()
{
    // The controller goes while the simulator it is connected to still exists; the recorder and
    // limits, made first in init(), go last.
    controller.reset();
    simulator.reset();
    recorder.reset();
    limits.reset();
}

void tst_EMISyncEndToEnd::wire(EMIMode *mode)
{
    const auto forward = [this](const Content &c) {
        Message m;
        m.text = c.text;
        controller->send(m);
    };
    connect(mode, &SpectrumBase::send, this, forward);
    // sendSync passes its Content by value, so a small lambda adapts it. Both signals end in the
    // same controller->send(), which keeps the commands in the order the groups emitted them.
    connect(mode, &SpectrumBase::sendSync, this, [forward](Content c) { forward(c); });
}

void tst_EMISyncEndToEnd::initialSyncReadsTheReceiverSettingsBack_data()
{
    QTest::addColumn<QString>("meterFreq");
    QTest::addColumn<QString>("meterRbw");
    QTest::addColumn<QString>("meterDwell");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("count");
    QTest::addColumn<double>("expectedMeterFreq");
    QTest::addColumn<double>("expectedMeterRbw");
    QTest::addColumn<double>("expectedDwellNs");
    QTest::addColumn<int>("expectedCount");

    // Dwell times are compared in nanoseconds: 25 ms is 25e6.
    QTest::newRow("as set") << "250 MHz"
                            << "120 kHz"
                            << "25 ms" << true << "250" << 250e6 << 120e3 << 25e6 << 250;
    // Each input is out of range or off the table: 9 GHz comes back as 3.2 GHz, 100 kHz as the 120
    // kHz bandwidth, 5 s as 1 s (1e9 ns), and the unreadable count "abc" as 1.
    QTest::newRow("snapped and clamped by the groups")
        << "9 GHz"
        << "100 kHz"
        << "5 s" << false << "abc" << 3.2e9 << 120e3 << 1e9 << 1;
    // Guards against rounding on the way: 30.5 kHz must stay 30500 Hz and 1.5 ms must stay 1.5e6
    // ns.
    QTest::newRow("fractions of a hertz and a millisecond")
        << "30.5 kHz"
        << "1 MHz"
        << "1.5 ms" << true << "100000" << 30.5e3 << 1e6 << 1.5e6 << 100000;
}

void tst_EMISyncEndToEnd::initialSyncReadsTheReceiverSettingsBack()
{
    QFETCH(QString, meterFreq);
    QFETCH(QString, meterRbw);
    QFETCH(QString, meterDwell);
    QFETCH(bool, single);
    QFETCH(QString, count);
    QFETCH(double, expectedMeterFreq);
    QFETCH(double, expectedMeterRbw);
    QFETCH(double, expectedDwellNs);
    QFETCH(int, expectedCount);

    EMIMode sender;
    wire(&sender);
    sender.emiFreq()->meterInputSlot(meterFreq);
    sender.emiBw()->meterRbwInputSlot(meterRbw);
    sender.emiSweep()->meterDTInputSlot(meterDwell);
    // Meter and scan get opposite modes, so an exchange of the two in sending or reading would
    // fail the comparison.
    sender.emiSweep()->meterSwitchSlot(single);
    sender.emiSweep()->scanSwitchSlot(!single);
    sender.emiSweep()->singleCntInputSlot(count);

    // The reader is never wired or connected to the sender, so the sender's values can reach it
    // only by way of the instrument.
    EMIMode reader;
    reader.preset();
    SynchronizationManager manager(controller.get());
    manager.setMode(&reader);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QSignalSpy failed(&manager, &SynchronizationManager::syncFailed);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    manager.startInitialSync(3);
    // Any of the three outcomes ends the wait. The test answers no timeout decision, so waiting
    // for success or failure alone would run to the full 120 s once one is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(succeeded.count() > 0 || failed.count() > 0 || asked.count() > 0,
                             120000);
    // Tested before the values, so that an unanswered query is named in the failure by the
    // signal's fourth argument.
    if (!asked.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no answer to ") + asked.first().at(3).toString()));
    QCOMPARE(failed.count(), 0);

    QCOMPARE(reader.emiFreq()->meterFreq().toDouble(), expectedMeterFreq);
    QCOMPARE(reader.emiBw()->meterRbw().toDouble(), expectedMeterRbw);
    QCOMPARE(reader.emiSweep()->meterDwellTime().toDouble(), expectedDwellNs);
    QCOMPARE(reader.emiSweep()->meterMode().isSingle(), single);
    QCOMPARE(reader.emiSweep()->scanMode().isSingle(), !single);
    QCOMPARE(reader.emiSweep()->singleCount(), expectedCount);
    // The group sent what it holds, and the instrument took it as sent.
    QCOMPARE(reader.emiFreq()->meterFreq().toDouble(), sender.emiFreq()->meterFreq().toDouble());
    QCOMPARE(reader.emiSweep()->meterDwellTime().toDouble(),
             sender.emiSweep()->meterDwellTime().toDouble());
    // Holds for the clamped row too: correcting an input raises no notice.
    QCOMPARE(recorder->notices, QStringList());
}

QTEST_MAIN(tst_EMISyncEndToEnd)
#include "tst_emisyncendtoend.moc"
