/*
 * Drives one EMI measurement against a simulator over a real local socket and compares the
 * recorded traffic, line by line, with a fixed script. A socket subclass copies what passes
 * through it into a mutex-guarded record, which the test thread reads as a filtered copy. Commands
 * travel from the measurement's signals through the device controller to the socket, and replies
 * come back through a listener that feeds the measurement. The link has to be connected before the
 * test body runs, and the record is emptied just before the first command so that connection
 * traffic does not count.
 */
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emistandardfile.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/transport/socketcomm.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"
#include "model/settings/settingnotice.h"
#include "simulatorthread.h"
#include "support/oninstrument.h"
#include "support/shippedscpiprofile.h"

#include <QFileInfo>

#include <QtTest>
#include <memory>
#include <mutex>

// The EMI measurement's own conversation with the simulated receiver,
// through the real device link: every command it sends and every reply it
// gets, in order, for a short sequence: the project and the sequence are
// named, the scan starts, a pause during the scan waits for the trace to
// stand still, and the signal list is read back.
namespace {

const QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");
const QString exampleName = QStringLiteral("Example_9kHz-1GHz.prj");

// What crossed the wire, filled on the link thread: "> " and the command,
// "< " and each reply line, both without their line ends.
struct Wire
{
    // Guards both the finished lines and the partial reply; mutable so that the const
    // conversation() can lock it too.
    mutable std::mutex mutex;
    QStringList lines;
    // Reply bytes after the last line feed, kept until a later read completes the line.
    QByteArray partialReply;

    // Returns a copy built under the lock, so the caller can compare it while the link thread goes
    // on adding lines.
    QStringList conversation() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList talk;
        for (const QString &line : lines) {
            // The link's own heartbeat is no part of the measurement.
            if (line == QLatin1String("> *IDN?") || line == QLatin1String("< ") + identity)
                continue;
            talk << line;
        }
        return talk;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }
};

class TappedSocket : public SocketComm
{
public:
    TappedSocket(const LanParams &params, Wire *wire, QObject *parent)
        : SocketComm(params, parent), wire(wire)
    {
    }
    // The command is recorded before it is sent, so it stands in the record ahead of its own
    // reply. The inner scope gives up the lock before the base class does its socket work.
    void write(const QByteArray &data) override
    {
        {
            std::lock_guard<std::mutex> lock(wire->mutex);
            wire->lines << QStringLiteral("> ") + QString::fromUtf8(data).trimmed();
        }
        SocketComm::write(data);
    }
    QByteArray readAll() override { return tap(SocketComm::readAll()); }
    QByteArray readLine() override { return tap(SocketComm::readLine()); }

private:
    // Splits the incoming stream into lines whatever the size of the reads: "12\n3" records "< 12"
    // and keeps "3", and a following "4\n" then records "< 34". The bytes are handed on unchanged.
    QByteArray tap(const QByteArray &bytes)
    {
        std::lock_guard<std::mutex> lock(wire->mutex);
        wire->partialReply += bytes;
        int end = 0;
        while ((end = wire->partialReply.indexOf('\n')) >= 0) {
            wire->lines << QStringLiteral("< ") +
                               QString::fromUtf8(wire->partialReply.left(end)).trimmed();
            wire->partialReply.remove(0, end + 1);
        }
        return bytes;
    }

    // Not owned; the record has to outlive the socket that writes to it.
    Wire *wire;
};

} // namespace

class TestEmiMeasureConversation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scanPausedAndListReadBack();
    void cleanupTestCase();

private:
    QStringList notices;
    Wire wire;
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<Listener> listener;
};

void TestEmiMeasureConversation::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
    // The handler captures this, so cleanupTestCase() replaces it with an empty one before the
    // object goes.
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
    limits = std::make_unique<EmiDeviceLimits>();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    options.limits.emiScanTimeScale = 5.0;
    simulator = std::make_unique<SimulatorThread>(options);
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
    onInstrument(*simulator, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });

    controller = std::make_unique<DeviceController>();
    controller->setIdentity(identity);
    // Puts the recording socket in the place of the link's own one; without this factory nothing
    // would reach the wire record.
    controller->setBackendFactory([this](const ProtocolConfig &config, QObject *parent) {
        return new TappedSocket(config.lan, &wire, parent);
    });
    listener = std::make_unique<Listener>();
    controller->registerListener(listener.get());
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    // The spy exists before connectDevice(), so a signal emitted during that call is counted; the
    // check below waits only if none has come yet.
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(20000));
    QVERIFY(controller->isConnected());
}

void TestEmiMeasureConversation::cleanupTestCase()
{
    // The controller goes first, while the listener registered with it and the simulator it talks
    // to still exist.
    controller.reset();
    listener.reset();
    simulator.reset();
    limits.reset();
    SettingNotice::setHandler({});
}

void TestEmiMeasureConversation::scanPausedAndListReadBack()
{
    EMIMode mode;
    EMIMeasure *measure = mode.emiMeasure();
    QVERIFY(measure->loadStandard(exampleProjectPath()));
    // What the hub does for the measurement, reduced to the link calls.
    connect(measure, &SpectrumBase::send, this, [this](const Content &c) {
        Message m;
        m.text = c.text;
        controller->send(m);
    });
    connect(measure, &SpectrumBase::query, this, [this](const Content &c) {
        // The listener's id goes with the query, and the replies reach the measurement through
        // that listener's dataArrived signal.
        controller->query(Message{listener->id(), c.code, c.channel, c.text}, 1);
    });
    connect(listener.get(), &Listener::dataArrived, measure, [measure](const Message &m) {
        measure->onReceived(Content{m.code, m.channel, m.text});
    });
    wire.clear();

    measure->sendProjectName(exampleName);
    measure->sequenceInputSlot(0);
    measure->startMeasureSlot();
    QVERIFY(!measure->isResume());
    QCOMPARE(measure->measureState(), 1);
    // The receiver scans; a pause in the middle of it.
    int measured = 0;
    // The comma expression first fetches the point count from the simulator and then yields the
    // comparison, so each retry judges a fresh value.
    QTRY_VERIFY_WITH_TIMEOUT((onInstrument(*simulator,
                                           [&measured](InstrumentState &state) {
                                               measured = state.emiScan().measuredPoint();
                                           }),
                              measured > 100),
                             20000);
    // The same slot that started the scan now pauses it, which sends STARer OFF.
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), 20000);
    QCOMPARE(measure->measureState(), 0);
    measure->readSignalList();

    // Read once the pause is complete, so the figure is the one the point queries should have
    // returned.
    int stoodAt = -1;
    onInstrument(*simulator,
                 [&stoodAt](InstrumentState &state) { stoodAt = state.emiScan().measuredPoint(); });
    const QString points = QStringLiteral("< %1").arg(stoodAt);
    // A Scan Only sequence searches nothing: the list is empty.
    const QStringList expected = {
        QStringLiteral("> :SENSe:EMI:CISPr:LOADfile Example_9kHz-1GHz.prj"),
        QStringLiteral("> :SENSe:EMI:MEASure:SEQuence ScanOnly"),
        QStringLiteral("> :SENSe:EMI:MEASure:STARer ON"),
        QStringLiteral("> :SENSe:EMI:MEASure:STARer OFF"),
        QStringLiteral("> :TRAC1:POINts?"),
        points,
        QStringLiteral("> :TRAC1:POINts?"),
        points,
        QStringLiteral("> :TRAC1:POINts?"),
        points,
        QStringLiteral("> :TRAC1:POINts?"),
        points,
        QStringLiteral("> :TRAC1:POINts?"),
        points,
        QStringLiteral("> :SENSe:EMI:SIGNALList:COUNt?"),
        QStringLiteral("< 0"),
    };
    // The last reply arrives asynchronously, so the number of lines is awaited first and the
    // contents are compared after that.
    QTRY_COMPARE_WITH_TIMEOUT(wire.conversation().size(), expected.size(), 20000);
    QCOMPARE(wire.conversation(), expected);
    QCOMPARE(notices, QStringList({QStringLiteral("加载CISPR成功")}));
}

QTEST_MAIN(TestEmiMeasureConversation)
#include "tst_emimeasureconversation.moc"
