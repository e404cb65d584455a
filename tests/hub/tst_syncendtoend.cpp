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
#include "support/shippedscpiprofile.h"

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
// In its first place the instrument may be told to lose the answers that
// follow, as a busy or disturbed one does.
struct Wire
{
    std::mutex mutex;
    QByteArray heldBack;
    int answersToLose = 0;
    QList<QByteArray> delivered;

    // What goes out for `data`; empty when nothing does.
    QByteArray shape(const QByteArray &data)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!heldBack.isEmpty() && data == heldBack) {
            if (answersToLose == 0)
                return {};
            const QByteArray fault = ":SIMulator:FAULt LOSe," + QByteArray::number(answersToLose);
            answersToLose = 0;
            return fault + "\r\n";
        }
        delivered << data;
        return data;
    }
    void holdBack(const QByteArray &line, int thenLoseAnswers = 0)
    {
        std::lock_guard<std::mutex> lock(mutex);
        heldBack = line + "\r\n";
        answersToLose = thenLoseAnswers;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        heldBack.clear();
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
        const QByteArray out = wire->shape(data);
        if (!out.isEmpty())
            SocketComm::write(out);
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
        wire.answersToLose = 0;
    }
    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
}

void TestSyncEndToEnd::connectController(double timingScale)
{
    controller = std::make_unique<DeviceController>();
    controller->setTimingScale(timingScale);
    controller->setBackendFactory([this](const ProtocolConfig &profile, QObject *parent) {
        return new ShapedSocket(profile.lan, &wire, parent);
    });
    // A test binary has no program folder with the profile file; the
    // shipped one takes its place.
    QVERIFY(loadShippedScpiProfile());

    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(20000));
    // As the application does on the instrument's identity reply: a new link
    // forgets the identity, and without it no resynchronisation probe of the
    // link can ever be answered.
    controller->setIdentity(identity);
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
    // The EMI receiver answers its loaded project's name and its stored
    // antenna files: nothing while it has none.
    for (const Message &m : mode.answers)
        QVERIFY2(!m.text.isEmpty() || m.code == 0x500f || m.code == 0x5061,
                 qPrintable(QString::number(m.code, 16)));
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
    QCOMPARE(mode.answers.size(), 3);
    QCOMPARE(mode.answers.at(0).code, quint64(0x1501));
    QCOMPARE(mode.answers.at(1).code, quint64(0x1507));
    // The instrument's automatic RBW and VBW follow the narrow span.
    QVERIFY(mode.bandwidth()->rbw().toDouble() < 1e6);
    const double vbw = mode.bandwidth()->vbw().toDouble();
    QVERIFY2(vbw > 0 && vbw < 1e6, qPrintable(QString::number(vbw)));
    QCOMPARE(notices, QStringList());
}

void TestSyncEndToEnd::unansweredQueryAsksForADecision_data()
{
    QTest::addColumn<int>("decision");
    QTest::addColumn<int>("lostAnswers");
    QTest::addColumn<bool>("answeredOnRetry");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("applied");

    // 97 entries; the identity answer is not applied.
    QTest::newRow("stop") << 2 << 0 << false << false << 1;
    QTest::newRow("retry, answered the second time") << 0 << 0 << true << true << 96;
    QTest::newRow("ignore") << 1 << 0 << false << true << 95;
    // The link's own identity probes go unanswered too before the
    // instrument answers again; it is used again all the same.
    QTest::newRow("stop, probe answers lost") << 2 << 2 << false << false << 1;
    QTest::newRow("retry, probe answers lost") << 0 << 2 << true << true << 96;
    QTest::newRow("ignore, probe answers lost") << 1 << 2 << false << true << 95;
    QTest::newRow("ignore, all but the last probe answer lost") << 1 << 4 << false << true << 95;
}

void TestSyncEndToEnd::unansweredQueryAsksForADecision()
{
    QFETCH(int, decision);
    QFETCH(int, lostAnswers);
    QFETCH(bool, answeredOnRetry);
    QFETCH(bool, succeeds);
    QFETCH(int, applied);
    // Short link waits, so that the unanswered query ends soon.
    connectController(0.1);
    CountingMode mode;
    mode.preset();
    SynchronizationManager manager(controller.get());
    manager.setMode(&mode);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QSignalSpy failed(&manager, &SynchronizationManager::syncFailed);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    QSignalSpy linkErrors(controller.get(), &DeviceController::errorOccurred);
    const QString third = spectrumInitialSyncProfile().commands.at(2).text;
    wire.holdBack(third.toUtf8(), lostAnswers);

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

    if (answeredOnRetry)
        wire.release();
    manager.onTimeoutDecision(InitialScope, decision, false);
    if (succeeds) {
        QTRY_VERIFY_WITH_TIMEOUT(succeeded.count() > 0 || failed.count() > 0 || asked.count() > 1,
                                 120000);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(manager.task(InitialScope)->taskState(), SynchronizationTask::Succeeded);
    } else {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), third);
        QCOMPARE(succeeded.count(), 0);
        QCOMPARE(manager.task(InitialScope)->taskState(), SynchronizationTask::Failed);
    }
    QCOMPARE(mode.answers.size(), applied);
    // Retried, the entry went out once more and its answer was applied.
    QCOMPARE(wire.count(third.toUtf8()), answeredOnRetry ? 1 : 0);
    if (answeredOnRetry)
        QCOMPARE(mode.answers.at(1).code, quint64(0x110f));
    QCOMPARE(notices, QStringList());

    // Whatever was decided, the link takes up the next work.
    wire.release();
    const int before = succeeded.count();
    manager.startRuntimeSync(0, FrequencyScope);
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), before + 1, 60000);
    QCOMPARE(linkErrors.count(), 0);
}

QTEST_MAIN(TestSyncEndToEnd)
#include "tst_syncendtoend.moc"
