/*
 * Checks that changes made on local analysis objects reach the instrument by reading them back
 * over the link. Before the test, a simulator thread is started, the device controller connects to
 * it over the local host, and a listener is registered for the answers. The relay passes command
 * text emitted by the frequency and marker objects to the controller, then queries the same
 * settings by code. The test compares these answers with the values entered and with the local
 * marker and axis.
 */
#include "analysis/marker/marker.h"
#include "analysis/modebundle.h"
#include "core/device/devicelimits.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"

#include "simulatorthread.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <memory>

// A marker talking to the simulated instrument through the real device
// link: placed, moved, switched to delta and sent to the centre, the
// instrument's own marker and axis follow.

namespace {

const QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");

// What the hub does for the mode's objects, reduced to the link calls.
class LinkRelay : public QObject
{
public:
    LinkRelay(DeviceController &controller, Listener &listener)
        : controller(controller), listener(listener)
    {
        // With this as the context object, the connection ends with the relay, so the longer-lived
        // listener cannot call into a destroyed one.
        connect(&listener, &Listener::dataArrived, this,
                [this](const Message &m) { answers << m; });
        connect(&listener, &Listener::timeoutOccurred, this,
                [this](const Message &m) { timeouts << m; });
    }
    void relay(SpectrumBase &object)
    {
        connect(&object, &SpectrumBase::send, this, &LinkRelay::command);
        // The scope is dropped: both signals end in the same plain send.
        connect(&object, &SpectrumBase::sendSync, this,
                [this](const Content &c, SyncScope) { command(c); });
    }
    void command(const Content &c)
    {
        Message m;
        m.text = c.text;
        controller.send(m);
    }
    // One query of marker 1 (or a plain one), answered in order after
    // every command sent before it.
    QString read(quint64 code)
    {
        Message m;
        m.listenerId = listener.id();
        m.code = code;
        m.channel = 1;
        m.text = insertScpiIndex(scpiCommand(code), QString::fromLatin1(scpiMarkerNodePattern), 1);
        // Answers pile up over the relay's life and codes are queried repeatedly, so the search
        // starts past the older ones.
        const int before = answers.size();
        controller.query(m, 1);
        QString text;
        // qWaitFor keeps the event loop running, which lets the listener's signals fill the lists
        // during the wait.
        const bool ended = QTest::qWaitFor(
            [&] {
                for (int i = before; i < answers.size(); ++i) {
                    if (answers.at(i).code == code) {
                        text = answers.at(i).text;
                        return true;
                    }
                }
                // The timeout list is never cleared, so one timeout also ends the wait of later
                // reads that have no answer yet.
                return !timeouts.isEmpty();
            },
            20000);
        if (!ended)
            return QStringLiteral("(no answer to %1 within 20 s)").arg(m.text);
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

class TestMarkerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerLinkMetaTypes();
        loadScpiCatalogue();
    }

    void init()
    {
        // The limits are global state, hence the reset here and again in cleanup().
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        simulator = std::make_unique<SimulatorThread>();
        QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
        controller = std::make_unique<DeviceController>();
        controller->setIdentity(identity);
        QVERIFY(loadShippedScpiProfile());
        listener = std::make_unique<Listener>();
        controller->registerListener(listener.get());
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = simulator->port();
        // The spy exists before connectDevice(), and its count is checked before wait(), because
        // wait() only notices a new emission.
        QSignalSpy connected(controller.get(), &DeviceController::connected);
        QVERIFY(controller->connectDevice(config));
        QVERIFY(connected.count() > 0 || connected.wait(20000));
    }

    void cleanup()
    {
        // The controller was given a raw pointer to the listener and is connected to the
        // simulator, so it goes first.
        controller.reset();
        listener.reset();
        simulator.reset();
        DeviceLimits::restoreDefaults();
    }

    void placedMovedDeltaAndToCentre()
    {
        ModeBundle bundle;
        QVector<QPointF> points;
        for (int i = 0; i <= 100; ++i)
            points.append(QPointF(i, 50));
        Marker marker(&bundle.data);
        marker.setIndex(1);
        marker.setPlotRect(QRect(0, 0, 101, 101));
        marker.setTraceData(&points);
        LinkRelay link(*controller, *listener);
        link.relay(bundle.frequency);
        link.relay(marker);

        bundle.frequency.centerInputSlot(QStringLiteral("1 GHz"));
        bundle.frequency.spanInputSlot(QStringLiteral("10 MHz"));
        QCOMPARE(link.read(0x1101).toDouble(), 1e9);

        // Placed at the middle of the plot.
        marker.stateSwitchSlot(Marker::NORMal);
        // The axis runs from 995 to 1005 MHz, so its middle is 1 GHz.
        QCOMPARE(marker.point()->frequency(), 1e9);
        QCOMPARE(link.read(0x1D02), QStringLiteral("NORMal"));
        QCOMPARE(link.read(0x1D0A).toDouble(), 1e9);

        marker.freqSlot(1.002e9);
        QCOMPARE(link.read(0x1D0A).toDouble(), 1.002e9);

        // Delta: the reference stays at 1.002 GHz, the marker goes 1 MHz right.
        marker.stateSwitchSlot(Marker::DELTa);
        marker.freqDeltaSlot(1e6);
        QCOMPARE(marker.point()->frequency(), 1.003e9);
        QCOMPARE(link.read(0x1D02), QStringLiteral("DELTa"));
        // The same query that gave the absolute frequency now gives the difference, 1.003 GHz -
        // 1.002 GHz = 1 MHz.
        QCOMPARE(link.read(0x1D0A).toDouble(), 1e6);

        // To the centre: the axis moves onto the marker, which keeps its delta.
        marker.toCenter();
        QCOMPARE(bundle.frequency.center().toDouble(), 1.003e9);
        QCOMPARE(link.read(0x1101).toDouble(), 1.003e9);
        QCOMPARE(link.read(0x1D02), QStringLiteral("DELTa"));
        QCOMPARE(link.read(0x1D0A).toDouble(), 1e6);
        // A read that finds its answer ignores timeouts, so they are checked here.
        QVERIFY(link.timeouts.isEmpty());
    }

private:
    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<Listener> listener;
};

QTEST_MAIN(TestMarkerEndToEnd)
#include "tst_markerendtoend.moc"
