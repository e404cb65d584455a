#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "hub/syncprofiles.h"
#include "hub/synchronizationmanager.h"
#include "hub/synchronizationtask.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/transport/socketcomm.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modefixture.h"
#include "model/settings/settingnotice.h"

#include "simulatorthread.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

// The read-back profiles run through the real device link against the
// simulated instrument, and applied to a mode.

namespace {

const QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");

// The wire as the test shapes it: a held-back line never reaches the
// instrument, so that query goes unanswered however often the link asks it.
struct Wire
{
    std::mutex mutex;
    QByteArray heldBack;
    QList<QByteArray> delivered;

    bool pass(const QByteArray &data)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!heldBack.isEmpty() && data == heldBack)
            return false;
        delivered << data;
        return true;
    }
    void holdBack(const QByteArray &line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        heldBack = line + "\r\n";
    }
    // How often `line` reached the instrument.
    int count(const QByteArray &line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return delivered.count(line + "\r\n");
    }
};

class ShapedSocket : public SocketComm
{
public:
    ShapedSocket(const LanParams &params, Wire *wire, QObject *parent)
        : SocketComm(params, parent), wire(wire)
    {
    }
    void write(const QByteArray &data) override
    {
        if (wire->pass(data))
            SocketComm::write(data);
    }

private:
    Wire *wire;
};

// Applies what the mode's base knows and counts every answer.
class CountingMode : public TestMode
{
public:
    void applyDeviceValue(quint64 code, QString reply, quint16 channel) override
    {
        answers << Message{0, code, channel, reply};
        TestMode::applyDeviceValue(code, reply, channel);
    }
    QList<Message> answers;
};

} // namespace

class TestSyncEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void initialProfileRunsThrough_data();
    void initialProfileRunsThrough();
    void runtimeProfileReadsTheCoupledSettings();
    void unansweredQueryAsksForADecision_data();
    void unansweredQueryAsksForADecision();

private:
    void connectController(double timingScale);

    QStringList notices;
    Wire wire;
    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
};

void TestSyncEndToEnd::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

void TestSyncEndToEnd::init()
{
    DeviceLimits::restoreDefaults();
    // The simulated instrument's range, as the probe would have found it.
    DeviceLimits::MAXFREQ = 3.2e9;
    setEmiScanSegmentCount(0);
    Setting::setModel(QStringLiteral("SA-SIM"));
    notices.clear();
    {
        std::lock_guard<std::mutex> lock(wire.mutex);
        wire.delivered.clear();
        wire.heldBack.clear();
    }
    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
}

void TestSyncEndToEnd::connectController(double timingScale)
{
    controller = std::make_unique<DeviceController>();
    controller->setIdentity(identity);
    controller->setTimingScale(timingScale);
    controller->setBackendFactory([this](const ProtocolConfig &profile, QObject *parent) {
        return new ShapedSocket(profile.lan, &wire, parent);
    });
    // A test binary has no program folder with the profile file; the
    // shipped one takes its place.
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini"));

    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(20000));
}

void TestSyncEndToEnd::cleanup()
{
    controller.reset();
    simulator.reset();
    DeviceLimits::restoreDefaults();
    setEmiScanSegmentCount(0);
}

void TestSyncEndToEnd::initialProfileRunsThrough_data()
{
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("entries");
    QTest::newRow("spectrum") << 0 << 0 << 97;
    QTest::newRow("EMI before the probe") << 3 << 0 << 105;
    QTest::newRow("EMI, three segments") << 3 << 3 << 105 + 27;
    QTest::newRow("modulation") << 2 << 0 << 10;
}

void TestSyncEndToEnd::initialProfileRunsThrough()
{
    QFETCH(int, systemMode);
    QFETCH(int, segments);
    QFETCH(int, entries);
    connectController(1.0);
    setEmiScanSegmentCount(segments);
    CountingMode mode;
    mode.preset();
    SynchronizationManager manager(controller.get());
    manager.setMode(&mode);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QSignalSpy failed(&manager, &SynchronizationManager::syncFailed);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    QSignalSpy progress(&manager, &SynchronizationManager::progress);

    manager.startInitialSync(systemMode);
    QTRY_VERIFY_WITH_TIMEOUT(succeeded.count() > 0 || failed.count() > 0 || asked.count() > 0,
                             120000);
    if (!asked.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no answer to ") + asked.first().at(3).toString()));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(progress.count(), entries);
    QCOMPARE(progress.last(), (QList<QVariant>{entries, entries}));
    // Everything after the first identity answer reached the mode.
    QCOMPARE(mode.answers.size(), entries - 1);
    for (const Message &m : mode.answers)
        QVERIFY2(!m.text.isEmpty(), qPrintable(QString::number(m.code, 16)));
    QCOMPARE(notices, QStringList());

    // The instrument's own values are in the model now.
    if (systemMode == 0) {
        QCOMPARE(mode.frequency()->stop().toDouble(), 3.2e9);
        QCOMPARE(int(mode.sweep()->points()), 801);
        QVERIFY(mode.bandwidth()->rbw().toDouble() > 0);
        QVERIFY(mode.sweep()->time().toDouble() > 0);
    }
}

void TestSyncEndToEnd::runtimeProfileReadsTheCoupledSettings()
{
    connectController(1.0);
    CountingMode mode;
    mode.preset();
    SynchronizationManager manager(controller.get());
    manager.setMode(&mode);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    Message span;
    span.text = QStringLiteral(":SENSe:FREQuency:SPAN 1 MHz");
    controller->send(span);
    manager.startRuntimeSync(0, FrequencyScope);
    QVERIFY(succeeded.wait(60000) || succeeded.count() > 0);
    QCOMPARE(mode.answers.size(), 2);
    QCOMPARE(mode.answers.at(0).code, quint64(0x1501));
    // The instrument's automatic RBW follows the narrow span.
    QVERIFY(mode.bandwidth()->rbw().toDouble() < 1e6);
    QCOMPARE(notices, QStringList());
}

void TestSyncEndToEnd::unansweredQueryAsksForADecision_data()
{
    QTest::addColumn<int>("decision");
    // Retry and ignore need the link to take up work again after the lost
    // answer; the hand-driven link of the manager's own test covers them.
    QTest::newRow("stop") << 2;
}

void TestSyncEndToEnd::unansweredQueryAsksForADecision()
{
    QFETCH(int, decision);
    // Short link waits, so that the unanswered query ends soon.
    connectController(0.1);
    CountingMode mode;
    mode.preset();
    SynchronizationManager manager(controller.get());
    manager.setMode(&mode);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QSignalSpy failed(&manager, &SynchronizationManager::syncFailed);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    const QString third = spectrumInitialSyncProfile().commands.at(2).text;
    wire.holdBack(third.toUtf8());

    manager.startInitialSync(0);
    QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 60000);
    const QList<QVariant> args = asked.first();
    QCOMPARE(args.at(0).value<SyncScope>(), InitialScope);
    QCOMPARE(args.at(1).toString(), QStringLiteral("Spectrum Initial Sync"));
    QCOMPARE(args.at(2).value<qulonglong>(), qulonglong(0x110f));
    QCOMPARE(args.at(3).toString(), third);
    QCOMPARE(args.at(5).toInt(), 3);
    QCOMPARE(args.at(6).toInt(), 97);
    QCOMPARE(mode.answers.size(), 1);

    manager.onTimeoutDecision(InitialScope, decision, false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), third);
    QCOMPARE(succeeded.count(), 0);
    QCOMPARE(manager.task(InitialScope)->taskState(), SynchronizationTask::Failed);
    QCOMPARE(wire.count(third.toUtf8()), 0);
}

QTEST_MAIN(TestSyncEndToEnd)
#include "tst_syncendtoend.moc"
