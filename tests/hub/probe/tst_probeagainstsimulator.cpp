#include "core/device/devicelimits.h"
#include "hub/configurationmanager.h"
#include "hub/probe/demodratefactor.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/shippedscpiprofile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The probe of each mode through the real link against the simulated
// instrument: it must end well, learn the instrument's limits, write them
// into device.ini (of a temporary program folder) and leave the settings it
// moved as the user had them.
namespace {
constexpr int WaitMs = 60000;
} // namespace

class TestProbeAgainstSimulator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void probeOfEachMode_data();
    void probeOfEachMode();
    void implausibleMaximumFailsAndPutsTheStopBack();

private:
    std::unique_ptr<QTemporaryDir> folder;
};

void TestProbeAgainstSimulator::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void TestProbeAgainstSimulator::init()
{
    DeviceLimits::restoreDefaults();
    demodRateFactor = 1.0;
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    const QString ini = folder->filePath(QStringLiteral("device.ini"));
    QVERIFY(QFile::copy(QStringLiteral(TESTS_SOURCE_DIR "/../config/device.ini"), ini));
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    // Values the probe must overwrite, unlike those of the shipped file.
    QSettings settings(ini, QSettings::IniFormat);
    settings.setValue(QStringLiteral("freq/MAXFREQ"), 1e9);
    settings.setValue(QStringLiteral("sweep/MAX_RBW"), 1e6);
}

void TestProbeAgainstSimulator::cleanup()
{
    folder.reset();
    DeviceLimits::restoreDefaults();
    demodRateFactor = 1.0;
}

void TestProbeAgainstSimulator::probeOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<double>("rateFactor");
    QTest::addColumn<bool>("rbwAuto");

    const QString identity = QStringLiteral("ACME,TRQ3100,SN0042,V1.0.2");
    QTest::newRow("spectrum, RBW manual") << 0 << identity << 1.0 << false;
    QTest::newRow("spectrum, RBW auto") << 0 << identity << 1.0 << true;
    QTest::newRow("EMI, RBW manual") << 3 << identity << 1.0 << false;
    QTest::newRow("EMI, RBW auto") << 3 << identity << 1.0 << true;
    QTest::newRow("modulation, fast demodulator") << 2 << identity << 1.25 << true;
    QTest::newRow("modulation, older firmware")
        << 2 << "ACME,TRQ3100,SN0042,V1.0.1.0.15" << 1.0 << true;
    QTest::newRow("modulation, older model") << 2 << "ACME,TRQ2999,SN0042,V1.0.2" << 1.0 << true;
}

void TestProbeAgainstSimulator::probeOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, identity);
    QFETCH(double, rateFactor);
    QFETCH(bool, rbwAuto);

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.identity = identity;
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The user's settings, which the probe moves and must put back, auto
    // state included.
    double rbwBefore = 0;
    onInstrument(sim, [&](InstrumentState &state) {
        state.setStop(1.5e9);
        state.setRbw(30e3);
        state.setRbwAuto(rbwAuto);
        rbwBefore = state.rbw();
        state.values().insert(QStringLiteral("DEMod:AM:CARrier"), QStringLiteral("250000000"));
    });

    DeviceController controller;
    // The controller reads the command profile of the program folder, which a
    // test binary has none of; the shipped one takes its place.
    QVERIFY(loadShippedScpiProfile());
    QSignalSpy connected(&controller, &DeviceController::connected);
    QVERIFY(controller.connectDevice(loopback(sim.port())));
    QVERIFY(connected.count() > 0 || connected.wait(WaitMs));
    controller.setIdentity(identity);

    ConfigurationManager manager(&controller, nullptr);
    manager.setConfigDir(folder->path());
    QSignalSpy succeeded(&manager, &ConfigurationManager::configSucceed);
    QSignalSpy failed(&manager, &ConfigurationManager::configurationFailed);
    QSignalSpy progress(&manager, &ConfigurationManager::progress);
    manager.start(SysModeVariant(unsigned(mode)));
    QVERIFY(succeeded.wait(WaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(progress.last().at(0).toInt(), progress.last().at(1).toInt());

    QSettings ini(folder->filePath(QStringLiteral("device.ini")), QSettings::IniFormat);
    QCOMPARE(DeviceLimits::MAXFREQ, 3.2e9);
    QCOMPARE(ini.value(QStringLiteral("freq/MAXFREQ")).toDouble(), 3.2e9);
    if (mode == 0) {
        QCOMPARE(DeviceLimits::MAX_RBW, quint64(3000000));
        QCOMPARE(ini.value(QStringLiteral("sweep/MAX_RBW")).toDouble(), 3e6);
    } else {
        QCOMPARE(ini.value(QStringLiteral("sweep/MAX_RBW")).toDouble(), 1e6);
    }
    QCOMPARE(manager.segmentCount(), mode == 3 ? 3 : 0);
    QCOMPARE(demodRateFactor, rateFactor);

    double stop = 0;
    double rbw = 0;
    bool rbwAutoAfter = !rbwAuto;
    QString carrier;
    QStringList errors;
    // The plain sends at the end of the run may reach the instrument just
    // after the success is told; the last one empties its error queue.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            int count = 0;
            onInstrument(sim, [&](InstrumentState &state) { count = state.status().errorCount(); });
            return count == 0;
        }(),
        20000);
    onInstrument(sim, [&](InstrumentState &state) {
        stop = state.stop();
        rbw = state.rbw();
        rbwAutoAfter = state.rbwAuto();
        carrier = state.values().value(QStringLiteral("DEMod:AM:CARrier"));
        errors = state.status().takeErrors();
    });
    QCOMPARE(stop, 1.5e9);
    QCOMPARE(rbwAutoAfter, rbwAuto);
    QCOMPARE(rbw, rbwBefore);
    QCOMPARE(carrier.toDouble(), 250e6);
    QCOMPARE(errors, QStringList());
    controller.disconnectDevice();
}

// An instrument whose whole range lies below the minimum frequency the
// program knows: the probe must fail without recording the maximum, and the
// stop frequency it moved must be back when the failure is told.
void TestProbeAgainstSimulator::implausibleMaximumFailsAndPutsTheStopBack()
{
    DeviceLimits::MINFREQ = 9000;
    const double maxFreqBefore = DeviceLimits::MAXFREQ;
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.minFreq = 0;
    options.limits.maxFreq = 5000;
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setStart(0);
        state.setStop(3000);
    });

    DeviceController controller;
    QVERIFY(loadShippedScpiProfile());
    QSignalSpy connected(&controller, &DeviceController::connected);
    QVERIFY(controller.connectDevice(loopback(sim.port())));
    QVERIFY(connected.count() > 0 || connected.wait(WaitMs));
    controller.setIdentity(options.identity);

    ConfigurationManager manager(&controller, nullptr);
    manager.setConfigDir(folder->path());
    QSignalSpy failed(&manager, &ConfigurationManager::configurationFailed);
    double stopWhenTold = -1;
    // Read at the moment the failure is told, as the application then drops the link.
    connect(&manager, &ConfigurationManager::configurationFailed, this, [&] {
        onInstrument(sim, [&](InstrumentState &state) { stopWhenTold = state.stop(); });
    });
    manager.start(SysModeVariant(unsigned(SysModeVariant::Spectrum)));
    QVERIFY(failed.wait(WaitMs));
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("Step failed: Get max stop freq"));
    QCOMPARE(stopWhenTold, 3000.0);
    QCOMPARE(DeviceLimits::MAXFREQ, maxFreqBefore);
    QSettings ini(folder->filePath(QStringLiteral("device.ini")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("freq/MAXFREQ")).toDouble(), 1e9);
    controller.disconnectDevice();
}

QTEST_GUILESS_MAIN(TestProbeAgainstSimulator)
#include "tst_probeagainstsimulator.moc"
