/*
 * Tests the USB link from the choice of backend up to a query run by the communication worker.
 * Before each test a fresh provider is installed that lists chosen devices and builds either a
 * libusb backend on an in-memory instrument or a VISA backend. A test typically connects, writes a
 * query, waits for the readyRead count to rise and then takes the bytes. Because reading happens
 * on a worker thread, exact counts of requests and signals are compared after disconnectDevice has
 * returned, when the read cycle has ended.
 */
#include "link/usb/abstractusbtmccommunication.h"
#include "link/worker/devicecommunication.h"
#include "link/usb/libusbcomm.h"
#include "link/records/linkmetatypes.h"
#include "link/usb/usbbackendprovider.h"
#include "link/usb/usbcomm.h"
#include "link/usb/usbtmcdevice.h"
#include "link/usb/visacomm.h"
#include "support/fakeusbtmcinstrument.h"

#include "simulatorthread.h"

#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
constexpr quint16 kVendor = 0x1ab1;
constexpr quint16 kProduct = 0x0e11;

// Keeps the default options and replaces only the identity, which the VISA tests expect back as
// the answer to *IDN?.
SimulatorServer::Options simulatorOptions(const QString &identity)
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.identity = identity;
    return options;
}

// Instruments and backends of the test's choosing: the libusb backend runs on
// an in-memory USBTMC instrument, the VISA backend on the stand-in library.
class FakeUsbProvider : public UsbBackendProvider
{
public:
    QList<UsbDeviceEntry> listDevices(quint16 vendorId, quint16 productId) override
    {
        QList<UsbDeviceEntry> found;
        // Keeps the order of devices, on which firstEntryWithTheSerialDecides depends.
        for (const UsbDeviceEntry &entry : devices) {
            if (entry.vendorId == vendorId && entry.productId == productId)
                found << entry;
        }
        return found;
    }
    AbstractUsbTmcCommunication *createLibusbBackend(const UsbTmcParams &params,
                                                     QObject *parent) override
    {
        // Recorded before the backend is built, so a test can check the parameters even when the
        // connection then fails.
        created << params;
        return new LibusbComm(params, instrument.createLink(), parent);
    }
    AbstractUsbTmcCommunication *createVisaBackend(const UsbTmcParams &params,
                                                   QObject *parent) override
    {
        created << params;
        return new VisaComm(params, parent);
    }

    QList<UsbDeviceEntry> devices;
    // One entry for each backend built, oldest first. An empty list shows that the choice failed
    // before a backend was created.
    QList<UsbTmcParams> created;
    FakeUsbTmcInstrument instrument;
};

// Sets only the ids and the serial number; the other fields keep what a default-constructed
// UsbTmcParams has.
UsbTmcParams paramsFor(const QString &serial)
{
    UsbTmcParams params;
    params.vendorId = kVendor;
    params.productId = kProduct;
    params.serialNumber = serial;
    return params;
}

// Counts the out messages with id 2, which the tests take as requests to read, so that written
// commands are left out. One query answered with "1\n" gives 1.
int requestsSent(const FakeUsbTmcInstrument &instrument)
{
    int n = 0;
    for (const auto &message : instrument.outMessages())
        n += message.msgId == 2;
    return n;
}
} // namespace

// Qt Test runs init and cleanup around each test, and around each row where a _data slot supplies
// several. Members are therefore rebuilt for every row and no state in them passes from one to the
// next.
class TstUsbComm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeUsbProvider> m_provider;
    std::unique_ptr<UsbComm> m_comm;
    // Atomic because the thread that emits readyRead increments it while the test thread polls it.
    std::atomic<int> m_readyReads{0};

    // A UsbComm connected through the libusb backend to the fake instrument.
    AbstractCommunication &connectedComm()
    {
        // The serial must equal the one passed to paramsFor below, or no backend is built.
        m_provider->devices = {{kVendor, kProduct, "SN1", "WINUSB"}};
        m_comm = std::make_unique<UsbComm>(paramsFor("SN1"));
        // A direct connection counts in the emitting thread, without waiting for this thread's
        // event loop. Once disconnectDevice has ended the read cycle the count is final and can be
        // compared at once.
        connect(
            m_comm.get(), &AbstractCommunication::readyRead, m_comm.get(),
            [this] { ++m_readyReads; }, Qt::DirectConnection);
        AbstractCommunication &comm = *m_comm;
        // Ends the whole run, because QVERIFY returns without a value and so cannot be used in a
        // function that returns a reference.
        if (!comm.connectDevice())
            qFatal("fake USB instrument did not connect");
        return comm;
    }

private slots:
    void initTestCase()
    {
        registerLinkMetaTypes();
#ifdef FAKE_VISA_LIBRARY
        // Set here so that it is in place before the first test builds a VISA backend.
        qputenv("SPECAN_VISA_LIBRARY", FAKE_VISA_LIBRARY);
#endif
    }
    void init()
    {
        m_provider = std::make_unique<FakeUsbProvider>();
        // Answers only commands ending in "?\n": "*IDN?\n" gives "ANSWER *IDN?\n", while a setting
        // gives no bytes. A test that needs other behaviour replaces this before it writes.
        m_provider->instrument.responder = [](const QByteArray &command) {
            return command.endsWith("?\n") ? QByteArray("ANSWER ") + command : QByteArray();
        };
        // Passes a bare pointer; m_provider stays the owner, so cleanup must withdraw it before
        // the provider is destroyed.
        UsbBackendProvider::setCurrent(m_provider.get());
        m_readyReads = 0;
    }
    void cleanup()
    {
        // The order matters: the link goes first, since its backend works on the instrument inside
        // the provider, then the registration, then the provider itself.
        m_comm.reset();
        UsbBackendProvider::setCurrent(nullptr);
        m_provider.reset();
        qunsetenv("FAKEVISA_RESOURCES");
    }

    void backendChoice_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<int>("backendKind"); // -1: no backend built
        QTest::addColumn<QString>("lastError");
        QTest::addColumn<QString>("warning");
        QTest::newRow("WINUSB") << "SN1"
                                << "WINUSB" << true << 0 << ""
                                << "";
        QTest::newRow("mixed case") << "SN1"
                                    << "WinUsb" << true << 0 << ""
                                    << "";
        // The backend is built, so one entry is recorded, but its connection fails. The warning is
        // a regular expression, hence the escaped brackets.
        QTest::newRow("USBTMC, VISA finds nothing") << "SN1"
                                                    << "usbtmc" << false << 1 << ""
                                                    << "backend connectDevice\\(\\) failed";
        // The closing "$" requires the driver name to be the last thing in the warning.
        QTest::newRow("unknown driver") << "SN1"
                                        << "FTDI" << false << -1 << "Not Initialized"
                                        << "failed to create USB backend for driver FTDI$";
        // An entry without a driver name is passed over as if its serial number did not match,
        // although it does.
        QTest::newRow("no driver name") << "SN1"
                                        << "" << false << -1 << "Not Initialized"
                                        << "no matching serial number found";
        // Serial numbers are compared with case: "sn1" must not find "SN1".
        QTest::newRow("serial differs") << "sn1"
                                        << "WINUSB" << false << -1 << "Not Initialized"
                                        << "no matching serial number found sn1$";
    }
    void backendChoice()
    {
        QFETCH(QString, serial);
        QFETCH(QString, driver);
        QFETCH(bool, connects);
        QFETCH(int, backendKind);
        QFETCH(QString, warning);
        m_provider->devices = {{kVendor, kProduct, "SN1", driver}};
        // More than silencing: Qt Test fails a test in which an announced message does not appear,
        // so this also checks that the warning is issued.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^UsbComm::connectDevice .*" + warning));
        UsbComm usb(paramsFor(serial));
        AbstractCommunication &comm = usb;

        QCOMPARE(comm.connectDevice(), connects);
        QTEST(comm.lastError(), "lastError");
        // A row with backendKind -1 expects no backend at all, otherwise exactly one.
        QCOMPARE(m_provider->created.size(), backendKind < 0 ? 0 : 1);
        if (backendKind >= 0) {
            const UsbTmcParams &built = m_provider->created[0];
            // 0 is the libusb backend and 1 the VISA one, as the rows pair them with the driver
            // names.
            QCOMPARE(int(built.backend), backendKind);
            QCOMPARE(built.commType, 2);
            QCOMPARE(built.timeout, 3000);
            QCOMPARE(built.serialNumber, serial);
        }
    }

    void noDeviceIsReportedWithIds()
    {
        // The exact text is required, with both ids in lower-case hexadecimal padded to four
        // digits.
        QTest::ignoreMessage(QtWarningMsg, "UsbComm::connectDevice no USB device found for VID/PID "
                                           "0x1ab1 0x0e11");
        UsbComm usb(paramsFor("SN1"));
        AbstractCommunication &comm = usb;
        QVERIFY(!comm.connectDevice());
        QCOMPARE(comm.lastError(), QString("Not Initialized"));
        // After a failed connection the read calls must still return, with nothing, and closing
        // must report false.
        QVERIFY(comm.readAll().isEmpty());
        QVERIFY(comm.readLine().isEmpty());
        QVERIFY(!comm.disconnectDevice());
    }

    void firstEntryWithTheSerialDecides()
    {
        // The first entry has another serial and is skipped, the second decides for libusb, and
        // the third, which would mean VISA, must not be tried. Hence a single backend of kind 0.
        m_provider->devices = {{kVendor, kProduct, "OTHER", "USBTMC"},
                               {kVendor, kProduct, "SN1", "WINUSB"},
                               {kVendor, kProduct, "SN1", "USBTMC"}};
        UsbComm usb(paramsFor("SN1"));
        AbstractCommunication &comm = usb;
        QVERIFY(comm.connectDevice());
        QCOMPARE(m_provider->created.size(), 1);
        QCOMPARE(int(m_provider->created[0].backend), 0);
    }

    void queryIsReadBackAndSignalled()
    {
        AbstractCommunication &comm = connectedComm();
        comm.write("*IDN?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 1, 60000);
        QCOMPARE(comm.readAll(), QByteArray("ANSWER *IDN?\n"));
        // The first readAll has taken the bytes, so the second must find nothing.
        QVERIFY(comm.readAll().isEmpty());
        QVERIFY(comm.lastWriteSucceeded());
    }

    void settingCausesNoReadUntilTheNextQuery()
    {
        // Echoes settings as well as queries. The echo of a setting then waits in the instrument
        // and shows up with the next query's answer, proving that no read fetched it earlier.
        m_provider->instrument.responder = [](const QByteArray &command) { return command; };
        AbstractCommunication &comm = connectedComm();
        // A first query answered: the read worker is running and sleeps
        // until the next query wakes it.
        comm.write("*OPC?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 1, 60000);
        QCOMPARE(comm.readAll(), QByteArray("*OPC?\n"));
        // Baselines are taken after the first answer, so the checks below see only what the
        // setting and the second query cause.
        const int requestsBefore = requestsSent(m_provider->instrument);

        const int wakeupsBefore = m_comm->workerWakeups();
        comm.write(":FREQ:CENT 1e9\n");
        // A watch that nothing happens: a read the setting asked for would
        // show within this span, or on a machine too busy to run the worker,
        // not at all (the check then passes, never fails).
        QTest::qWait(50);
        QCOMPARE(m_comm->workerWakeups(), wakeupsBefore);
        QCOMPARE(requestsSent(m_provider->instrument) - requestsBefore, 0);

        comm.write(":FREQ:CENT?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 2, 60000);
        // Closing waits for the read under way to end: nothing reads after.
        QVERIFY(comm.disconnectDevice());
        // A single request brings both echoes, since the setting's reply was still waiting when
        // the query was answered.
        QCOMPARE(requestsSent(m_provider->instrument) - requestsBefore, 1);
        QCOMPARE(m_readyReads.load(), 2);
        QCOMPARE(comm.readAll(), QByteArray(":FREQ:CENT 1e9\n:FREQ:CENT?\n"));
    }

    void idleWorkerSleepsUntilTheNextQuery()
    {
        AbstractCommunication &comm = connectedComm();
        comm.write("*IDN?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 1, 60000);
        // A watch that nothing happens: a worker that looked for work on a
        // clock instead of sleeping until a query wakes it would wake
        // dozens of times in this span.
        QTest::qWait(100);
        QCOMPARE(m_comm->workerWakeups(), 1);
        comm.write("*IDN?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 2, 60000);
        QVERIFY(comm.disconnectDevice());
        // One wake-up for each of the two queries and one more for the disconnect, which has to
        // wake the sleeping worker so that it can end.
        QCOMPARE(m_comm->workerWakeups(), 3);
    }

    void readCycleEnds_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("signalCount");
        QTest::newRow("line feed ends at once") << QByteArray("1\n") << 1 << 1;
        QTest::newRow("lone carriage return ends at once") << QByteArray("1\r") << 1 << 1;
        // One request returns "PART" and six more come back empty before the cycle gives up, 7 in
        // all, with one signal for the whole cycle.
        QTest::newRow("no line end: six empty reads") << QByteArray("PART") << 7 << 1;
        // The same six empty reads without a first one that brings data, so 6 requests and no
        // readyRead.
        QTest::newRow("nothing: six empty reads, no signal") << QByteArray() << 6 << 0;
    }
    void readCycleEnds()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, requests);
        QFETCH(int, signalCount);
        // The reply is captured by value because the responder lives in the provider and outlasts
        // this function's locals.
        m_provider->instrument.responder = [reply](const QByteArray &) { return reply; };
        AbstractCommunication &comm = connectedComm();

        comm.write("Q?\n");
        // The count can pass through the expected value on its way higher, so it is compared again
        // after closing.
        QTRY_COMPARE_WITH_TIMEOUT(requestsSent(m_provider->instrument), requests, 60000);
        // Closing waits for the read cycle under way to end: a cycle that
        // went on reading has read again by the time it returns.
        QVERIFY(comm.disconnectDevice());
        QCOMPARE(requestsSent(m_provider->instrument), requests);
        QCOMPARE(m_readyReads.load(), signalCount);
        // Received bytes must remain readable after the link is closed.
        QCOMPARE(comm.readAll(), reply);
    }

    void readLineCutsAtEitherLineEnd_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("rest");
        // CR LF counts as one line end, so the rest is "ZW" without a leading line feed.
        QTest::newRow("CR LF") << QByteArray("XY\r\nZW") << QByteArray("XY\r\n")
                               << QByteArray("ZW");
        // Whatever ended the line, it comes back ending in CR LF, so "XY\r" becomes "XY\r\n".
        QTest::newRow("lone CR") << QByteArray("XY\rZW") << QByteArray("XY\r\n")
                                 << QByteArray("ZW");
        QTest::newRow("CR at the end")
            << QByteArray("XY\r") << QByteArray("XY\r\n") << QByteArray();
        QTest::newRow("LF gets CR LF")
            << QByteArray("XY\n") << QByteArray("XY\r\n") << QByteArray();
        // Without a line end readLine returns nothing and must leave the bytes in place for
        // readAll.
        QTest::newRow("no line end") << QByteArray("XYZ") << QByteArray() << QByteArray("XYZ");
    }
    void readLineCutsAtEitherLineEnd()
    {
        QFETCH(QByteArray, received);
        m_provider->instrument.responder = [received](const QByteArray &) { return received; };
        AbstractCommunication &comm = connectedComm();
        comm.write("Q?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 1, 60000);
        QTEST(comm.readLine(), "line");
        QTEST(comm.readAll(), "rest");
    }

    // An unplugged device ends the link once, whether the write or the read
    // of the answer finds it gone; a plain silence does not.
    void unpluggedDeviceEndsTheLinkOnce_data()
    {
        QTest::addColumn<int>("unplugAfterCommands");
        QTest::addColumn<int>("losses");
        // With 0 the write itself meets the missing device. With 1 the query is accepted and the
        // read of its answer fails. The -1 row never unplugs.
        QTest::newRow("before the query is written") << 0 << 1;
        QTest::newRow("while its answer is awaited") << 1 << 1;
        QTest::newRow("still plugged: silence only") << -1 << 0;
    }
    void unpluggedDeviceEndsTheLinkOnce()
    {
        QFETCH(int, unplugAfterCommands);
        QFETCH(int, losses);
        m_provider->instrument.responder = [](const QByteArray &) { return QByteArray(); };
        AbstractCommunication &comm = connectedComm();
        QSignalSpy lost(&comm, &AbstractCommunication::connectionLost);
        // Set only after connecting, so the link is made while the device is still present.
        m_provider->instrument.unplugAfterCommands = unplugAfterCommands;

        comm.write("FIRST?\n");
        // Picks the condition to wait for at each poll: six requests mean a silent cycle has run
        // its length, while an unplugged device must report the loss.
        QTRY_VERIFY_WITH_TIMEOUT(!m_provider->instrument.isUnplugged()
                                     ? requestsSent(m_provider->instrument) >= 6
                                     : lost.count() > 0,
                                 60000);
        // A second query on a link already reported as lost must not raise a second signal.
        comm.write("SECOND?\n");
        // Closing waits for the read cycle under way to end; its report, if
        // any, crosses to this thread as a posted call.
        comm.disconnectDevice();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(lost.count(), losses);
        // The signal's first argument carries the text that UsbTmcDevice gives for code -4.
        if (losses)
            QCOMPARE(lost.at(0).at(0).toString(), UsbTmcDevice::errorText(-4));
    }

    void disconnectEndsTheWorkerAndClosesTheDevice()
    {
        m_provider->instrument.responder = [](const QByteArray &) { return QByteArray(); };
        AbstractCommunication &comm = connectedComm();
        comm.write("SILENT?\n");
        // Waits until the worker has asked at least once, so the disconnect falls on a worker that
        // is running.
        QTRY_VERIFY_WITH_TIMEOUT(requestsSent(m_provider->instrument) > 0, 60000);
        QVERIFY(comm.disconnectDevice());
        QVERIFY(!m_provider->instrument.isOpen());
        const int requests = requestsSent(m_provider->instrument);
        // Written after closing: it must fail, as the last check shows, and must not start another
        // worker.
        comm.write("AGAIN?\n");
        // The read worker is the only work on the pool: once it is done, no
        // request can follow.
        QVERIFY2(QThreadPool::globalInstance()->waitForDone(60000),
                 "a read worker still ran 60 s after the link was closed");
        QCOMPARE(requestsSent(m_provider->instrument), requests);
        QVERIFY(!comm.lastWriteSucceeded());
    }

    // The system's own search and backends: no libusb device carries these
    // ids, so the instrument is found and reached through the VISA library.
    void queryThroughVisaBackend()
    {
#ifndef FAKE_VISA_LIBRARY
        QSKIP("the stand-in VISA library is not built on this platform");
#else
        constexpr quint16 vendor = 0xF00D;
        constexpr quint16 product = 0xBEEF;
        SimulatorThread instrument(simulatorOptions("Maker,SA-100,SN7,1.0"));
        // The port is known only once the simulator runs, and the library reads both variables
        // when it searches and opens, so they are set between start and connectDevice.
        QVERIFY2(instrument.start(), qPrintable(instrument.errorString()));
        qputenv("FAKEVISA_PORT", QByteArray::number(instrument.port()));
        // The ids and the serial must agree with the parameters below, or the search finds no
        // instrument.
        qputenv("FAKEVISA_RESOURCES", "USB0::0xf00d::0xbeef::SN7::INSTR");
        // Withdraws the fake provider that init installed, so neither its device list nor its
        // backends take part.
        UsbBackendProvider::setCurrent(nullptr);

        UsbTmcParams params = paramsFor("SN7");
        params.vendorId = vendor;
        params.productId = product;
        UsbComm usb(params);
        AbstractCommunication &comm = usb;
        connect(
            &usb, &AbstractCommunication::readyRead, &usb, [this] { ++m_readyReads; },
            Qt::DirectConnection);
        QVERIFY(comm.connectDevice());
        comm.write("*IDN?\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_readyReads.load(), 1, 60000);
        QCOMPARE(comm.readAll(), QByteArray("Maker,SA-100,SN7,1.0\n"));
        QVERIFY(comm.disconnectDevice());
#endif
    }

    // The whole road: the communication worker builds the USB transport for
    // link kind 2 and runs a query through it, on either backend.
    void workerQueriesThroughLibusbBackend()
    {
        m_provider->devices = {{kVendor, kProduct, "SN1", "WINUSB"}};
        // Replaces the default responder, which would stay silent here: the helper sends
        // "*IDN?\r\n", and that does not end in "?\n".
        m_provider->instrument.responder = [](const QByteArray &) {
            return QByteArray("Maker,SA-100,SN1,1.0\n");
        };
        const CommTask done = runThroughWorker(paramsFor("SN1"), "*IDN?");
        QCOMPARE(done.result, CommTask::Success);
        QCOMPARE(replyOf(done), QByteArray("Maker,SA-100,SN1,1.0"));
        // Exactly one command, with the line end the helper adds: the worker must send nothing of
        // its own.
        QCOMPARE(m_provider->instrument.commands(), QList<QByteArray>{"*IDN?\r\n"});
    }

    void workerQueriesThroughVisaBackend()
    {
#ifndef FAKE_VISA_LIBRARY
        QSKIP("the stand-in VISA library is not built on this platform");
#else
        SimulatorThread instrument(simulatorOptions("Maker,SA-100,SN7,1.0"));
        QVERIFY2(instrument.start(), qPrintable(instrument.errorString()));
        qputenv("FAKEVISA_PORT", QByteArray::number(instrument.port()));
        qputenv("FAKEVISA_RESOURCES", "USB0::0x1ab1::0x0e11::SN7::INSTR");
        // Unlike queryThroughVisaBackend, the device comes from the fake list, and its driver name
        // leads to the VISA backend. The resource string above must name the same ids and serial.
        m_provider->devices = {{kVendor, kProduct, "SN7", "USBTMC"}};

        const CommTask done = runThroughWorker(paramsFor("SN7"), "*IDN?");
        QCOMPARE(done.result, CommTask::Success);
        QCOMPARE(replyOf(done), QByteArray("Maker,SA-100,SN7,1.0"));
#endif
    }

private:
    static QByteArray replyOf(const CommTask &task)
    {
        // A task without a buffer gives an empty result. Trimming removes the line end, so callers
        // compare the bare answer.
        QByteArray bytes;
        if (task.buffer) {
            for (const CommBuffer::Chunk &chunk : task.buffer->takeAll())
                bytes += chunk.data;
        }
        return bytes.trimmed();
    }

    // Runs one command from connection to disconnection and returns the finished task. If
    // connecting or finishing fails, a default-constructed CommTask comes back, without a buffer.
    CommTask runThroughWorker(const UsbTmcParams &usb, const QByteArray &command)
    {
        ProtocolConfig config;
        config.commType = 2;
        config.usb = usb;
        DeviceCommunication worker(config);
        worker.setTimingScale(0.05);
        // Both spies must exist before connectDevice, as a spy records only signals emitted after
        // it was created.
        QSignalSpy connected(&worker, &DeviceCommunication::connected);
        QSignalSpy finished(&worker, &DeviceCommunication::taskFinished);
        worker.connectDevice();
        // Checked with no event loop in between, so connected must have been emitted by the time
        // connectDevice returns.
        if (connected.count() != 1)
            return CommTask();

        CommTask task;
        task.id = 1;
        task.cmd = command + "\r\n";
        task.timeout = true;
        task.timeoutMs = 3000;
        task.deadline = 8000;
        // The reply is collected here. The buffer is shared, so it outlives the worker, which is
        // destroyed when this function returns.
        task.buffer = QSharedPointer<CommBuffer>::create();
        worker.submitNormalTask(task);
        // Runs the event loop while waiting, so signals queued from other threads can arrive. The
        // 5 s outlast the task's 3 s time-out, leaving time for a timed-out task to be reported
        // too.
        if (!QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 5000))
            return CommTask();
        const CommTask done = finished.first().at(0).value<CommTask>();
        worker.disconnectDevice();
        return done;
    }
};

// Creates a QCoreApplication without a GUI, which the event loops and posted events above need.
// The moc file is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_GUILESS_MAIN(TstUsbComm)
#include "tst_usbcomm.moc"
