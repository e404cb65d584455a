#include "core/device/devicelimits.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/transport/socketcomm.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"

#include "simulatorthread.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <mutex>

// The settings groups talking to the simulated instrument through the real
// device link: what a typed value becomes on the wire, and how the
// instrument's read-back comes home.

namespace {

const QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");

// Filled from the link thread, read from the test thread.
struct Wire
{
    mutable std::mutex mutex;
    QList<QByteArray> lines;

    QList<QByteArray> sent() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

class RecordingSocket : public SocketComm
{
public:
    RecordingSocket(const LanParams &params, Wire *wire, QObject *parent)
        : SocketComm(params, parent), wire(wire)
    {
    }
    void write(const QByteArray &data) override
    {
        {
            std::lock_guard<std::mutex> lock(wire->mutex);
            wire->lines << data;
        }
        SocketComm::write(data);
    }

private:
    Wire *wire;
};

// What the hub does for the groups, reduced to the link calls: commands go
// out as they are, queries come back to the group's onReceived.
class LinkRelay : public QObject
{
public:
    LinkRelay(DeviceController &controller, Listener &listener, SpectrumBase &group)
        : controller(controller), listener(listener)
    {
        connect(&group, &SpectrumBase::send, this, &LinkRelay::command);
        connect(&group, &SpectrumBase::sendSync, this,
                [this](const Content &c, SyncScope) { command(c); });
        connect(&group, &SpectrumBase::query, this, &LinkRelay::ask);
        connect(&listener, &Listener::dataArrived, this, [this, &group](const Message &m) {
            answers << m;
            group.onReceived(Content{m.code, m.channel, m.text});
        });
        connect(&listener, &Listener::timeoutOccurred, this,
                [this](const Message &m) { timeouts << m; });
    }
    void command(const Content &c)
    {
        Message m;
        m.text = c.text;
        controller.send(m);
    }
    void ask(const Content &c)
    {
        Message m;
        m.listenerId = listener.id();
        m.code = c.code;
        m.channel = c.channel;
        m.text = c.text;
        controller.query(m, 1);
    }
    // Asks one catalogue query and waits for its answer; earlier questions
    // may still be answered in between.
    QString read(quint64 code)
    {
        const int before = answers.size();
        ask(Content{code, 0, scpiCommand(code)});
        QString text;
        const auto answered = [&] {
            for (int i = before; i < answers.size(); ++i) {
                if (answers.at(i).code == code) {
                    text = answers.at(i).text;
                    return true;
                }
            }
            return !timeouts.isEmpty();
        };
        if (!QTest::qWaitFor(answered, 20000))
            return QStringLiteral("(no answer to %1 within 20 s)").arg(scpiCommand(code));
        if (text.isEmpty() && !timeouts.isEmpty())
            return QStringLiteral("(the link gave up on a query)");
        return text;
    }

    QList<Message> answers;
    QList<Message> timeouts;

private:
    DeviceController &controller;
    Listener &listener;
};

} // namespace

class TestSettingsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedCentreReachesTheInstrumentAndComesBack();
    void levelInDbuvReachesTheInstrumentAndComesBack();

private:
    // True once `line` (without line end) has gone out on the wire.
    bool waitForWire(const QByteArray &line);

    QStringList notices;
    Wire wire;
    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<Listener> listener;
};

void TestSettingsEndToEnd::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

void TestSettingsEndToEnd::init()
{
    // The model allows more than the simulated instrument (3.2 GHz, +30 dBm),
    // so that the instrument's read-back visibly corrects it.
    DeviceLimits::restoreDefaults();
    DeviceLimits::MINFREQ = 0;
    DeviceLimits::MAXFREQ = 3.8e9;
    DeviceLimits::MAX_ATT = 60;
    DeviceLimits::RF_LIMIT_LEVEL = 10;
    notices.clear();
    {
        std::lock_guard<std::mutex> lock(wire.mutex);
        wire.lines.clear();
    }

    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
    controller = std::make_unique<DeviceController>();
    controller->setIdentity(identity);
    controller->setBackendFactory([this](const ProtocolConfig &profile, QObject *parent) {
        return new RecordingSocket(profile.lan, &wire, parent);
    });
    // The controller reads the profile of the program folder, which a test
    // binary has none of; the shipped one takes its place.
    QVERIFY(loadShippedScpiProfile());
    QCOMPARE(scpiCommand(0x130C), QStringLiteral(":DISPlay:WINdow:TRACe:Y:SCALe:RLEVel"));
    listener = std::make_unique<Listener>();
    controller->registerListener(listener.get());

    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(20000));
    QVERIFY(controller->isConnected());
}

void TestSettingsEndToEnd::cleanup()
{
    controller.reset();
    listener.reset();
    simulator.reset();
    DeviceLimits::restoreDefaults();
}

bool TestSettingsEndToEnd::waitForWire(const QByteArray &line)
{
    return QTest::qWaitFor([&] { return wire.sent().contains(line + "\r\n"); }, 20000);
}

void TestSettingsEndToEnd::typedCentreReachesTheInstrumentAndComesBack()
{
    Frequency frequency;
    frequency.setSpan(1e6);
    LinkRelay relay(*controller, *listener, frequency);

    frequency.centerInputSlot(QStringLiteral("3.5 GHz"));
    QCOMPARE(frequency.center().toDouble(), 3.5e9);
    QVERIFY(waitForWire(":SENSe:FREQuency:CENTer 3500000000"));

    // The instrument ends below 3.5 GHz; its answer brings the model in line
    // the way the mode controller applies a read-back: the text as Hz.
    const QString reply = relay.read(0x1101);
    FreqVariant readBack;
    QVERIFY2(readBack.fromString(reply, FreqVariant::Hz), qPrintable(reply));
    QVERIFY(readBack.toDouble() <= 3.2e9);
    frequency.setCenter(readBack);
    QCOMPARE(frequency.center().toDouble(), readBack.toDouble());

    // The reference and axis replies come in the forms the group reads: an
    // agreeing answer changes nothing and raises no notice.
    frequency.refSwitchSlot(false);
    frequency.scaleSwitchSlot(false); // asks the axis back by itself
    QCOMPARE(relay.read(0x110D), QStringLiteral("EXT"));
    QTRY_COMPARE_WITH_TIMEOUT(relay.answers.size(), 3, 20000);
    const auto scaleAnswer = std::find_if(relay.answers.cbegin(), relay.answers.cend(),
                                          [](const Message &m) { return m.code == 0x110F; });
    QVERIFY(scaleAnswer != relay.answers.cend());
    QCOMPARE(scaleAnswer->text, QStringLiteral("LOGarithmic"));
    QVERIFY(!frequency.reference().isInt());
    QVERIFY(!frequency.scaleType().isLin());
    QVERIFY(relay.timeouts.isEmpty());
    QCOMPARE(notices, QStringList());
}

void TestSettingsEndToEnd::levelInDbuvReachesTheInstrumentAndComesBack()
{
    Ampt ampt;
    ampt.preset();
    LinkRelay relay(*controller, *listener, ampt);
    const QString dbuv = QString::fromUtf8("dB\u00B5V");

    ampt.unitSwitchSlot(dbuv);
    QVERIFY(waitForWire(":UNIT:POWer DBUV"));
    ampt.refInputSlot(QStringLiteral("97"));
    QCOMPARE(ampt.refLevel().toDouble(), -10.0);
    QVERIFY(waitForWire(":DISPlay:WINdow:TRACe:Y:SCALe:RLEVel 97.00 dBuV"));

    // Read back as a bare number in the current unit.
    QString reply = relay.read(0x130D);
    QCOMPARE(reply.toDouble(), 97.0);

    // 150 dBµV is 43 dBm: the model takes it, the instrument stops at 30 dBm,
    // and the read-back (number plus the group's unit) corrects the model.
    ampt.refInputSlot(QStringLiteral("150"));
    QCOMPARE(ampt.refLevel().toDouble(), 43.0);
    QVERIFY(waitForWire(":DISPlay:WINdow:TRACe:Y:SCALe:RLEVel 150.00 dBuV"));
    reply = relay.read(0x130D);
    AmptVariant readBack;
    QVERIFY2(readBack.fromString(reply + QLatin1Char(' ') + AmptVariant::unitName(ampt.unitIndex()),
                                 ampt.unitIndex()),
             qPrintable(reply));
    QVERIFY(ampt.setRefLevel(readBack));
    QCOMPARE(ampt.refLevel().toDouble(), 30.0);

    // The axis and unit queries that follow a scale switch come back in
    // forms the group reads: the unit comes back as the token it was sent
    // and stays dBµV, nothing is flipped.
    ampt.scaleSwitchSlot(false);
    ampt.preampSwitchSlot(true);
    QTRY_COMPARE_WITH_TIMEOUT(relay.answers.size(), 5, 20000);
    QStringList lastAnswers;
    for (const Message &m : relay.answers.mid(2))
        lastAnswers << QStringLiteral("%1 %2").arg(m.code, 0, 16).arg(m.text);
    lastAnswers.sort();
    QCOMPARE(lastAnswers, QStringList({"1301 DBUV", "1309 LOGarithmic", "130f 1"}));
    QCOMPARE(ampt.unitIndex(), int(AmptVariant::DbuV));
    QVERIFY(ampt.preamp().isOn());
    QVERIFY(!ampt.scaleType().isLin());
    QVERIFY(relay.timeouts.isEmpty());
    QCOMPARE(notices, QStringList());
}

QTEST_MAIN(TestSettingsEndToEnd)
#include "tst_settingsendtoend.moc"
