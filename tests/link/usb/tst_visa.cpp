#include "link/usb/visa.h"

#include "simulatorthread.h"
#include "support/logcapture.h"

#include <QtTest>

#include <memory>

// Visa against a stand-in VISA library loaded through the real run-time path;
// the stand-in speaks TCP to the simulated instrument.
class TstVisa : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatorThread> m_instrument;
    using TakeCallLog = int (*)(char *, int);
    TakeCallLog m_takeCallLog = nullptr;

    // Returns one entry per library call, the function name followed by its arguments where they
    // are logged. init() calls it and discards the result, so a test sees only its own calls.
    QStringList takeCallLog()
    {
        char text[8192];
        m_takeCallLog(text, sizeof(text));
        return QString::fromLatin1(text).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
#ifndef FAKE_VISA_LIBRARY
        // A skip in initTestCase() skips all tests of the class, not just this function.
        QSKIP("the stand-in VISA library is not built on this platform");
#else
        qputenv("SPECAN_VISA_LIBRARY", FAKE_VISA_LIBRARY);
        QVERIFY(VisaLibrary::shared().isLoaded());
        // Names the same file that VisaLibrary has loaded, so the hook reads the log of the copy
        // Visa talks to. QLibrary does not unload when it is destroyed, which keeps the resolved
        // pointer valid after this function.
        QLibrary hook(FAKE_VISA_LIBRARY);
        m_takeCallLog = reinterpret_cast<TakeCallLog>(hook.resolve("fakeVisaTakeCallLog"));
        QVERIFY(m_takeCallLog);
#endif
    }

    void init()
    {
        SimulatorServer::Options options = SimulatorThread::defaultOptions();
        // The serial number matches the second resource below, the one most tests open.
        options.identity = QStringLiteral("Maker,Model,SN002,1.0");
        m_instrument = std::make_unique<SimulatorThread>(options);
        QVERIFY2(m_instrument->start(), qPrintable(m_instrument->errorString()));
        qputenv("FAKEVISA_PORT", QByteArray::number(m_instrument->port()));
        // Three cases in one list: the wanted ids in upper-case hex, the same ids in lower case,
        // and a different instrument.
        qputenv("FAKEVISA_RESOURCES", "USB0::0x1AB1::0x0E11::SN001::INSTR;"
                                      "USB0::0x1ab1::0x0e11::SN002::INSTR;"
                                      "USB0::0x1234::0x5678::OTHER::INSTR");
        takeCallLog();
    }
    void cleanup()
    {
        // Environment variables outlive a test. A write status left behind would make the next
        // test's writes fail, and leftover text would be queued for its session.
        qunsetenv("FAKEVISA_LEFTOVER");
        qunsetenv("FAKEVISA_WRITE_STATUS");
        m_instrument.reset();
    }

    void searchExpression_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("expression");
        // Ids are written as four lower-case hex digits, padded with zeros: 0x12 becomes 0x0012
        // and 0xE11 becomes 0x0e11.
        QTest::newRow("leading zeros") << 0x0ABC << 0x12 << "USB?::0x0abc::0x0012::?*::INSTR";
        QTest::newRow("lowercase") << 0xFFFF << 0xE11 << "USB?::0xffff::0x0e11::?*::INSTR";
    }
    void searchExpression()
    {
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(QString, expression);
        QCOMPARE(Visa::searchExpression(quint16(vendor), quint16(product)), expression);
    }

    void devicesFromResourceNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("serial");
        QTest::newRow("usual") << "USB0::0x1AB1::0x0E11::SN9::INSTR" << true << 0x1ab1 << 0xe11
                               << "SN9";
        // The two ids are treated differently: an unreadable vendor is listed as 0, while an
        // unreadable product drops the entry.
        QTest::newRow("vendor not a number")
            << "USB0::zz::0x0E11::SN9::INSTR" << true << 0 << 0xe11 << "SN9";
        QTest::newRow("product not a number")
            << "USB0::0x1AB1::zz::SN9::INSTR" << false << 0 << 0 << "";
        QTest::newRow("three parts") << "USB0::0x1AB1::0x0E11" << false << 0 << 0 << "";
        // The empty part between the separators still counts, so the name keeps its five parts and
        // is listed.
        QTest::newRow("empty serial part") << "USB0::0x1::0x2::::INSTR" << true << 1 << 2 << "";
    }
    void devicesFromResourceNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        const QList<UsbDeviceEntry> entries = Visa::devicesFromResources({name});
        QCOMPARE(entries.size(), listed ? 1 : 0);
        // A rejected name leaves the list empty, so entries[0] must not be touched.
        if (!listed)
            return;
        QTEST(int(entries[0].vendorId), "vendor");
        QTEST(int(entries[0].productId), "product");
        QTEST(entries[0].serialNumber, "serial");
        QCOMPARE(entries[0].driver, QString("USBTMC"));
    }

    void chooseResource_data()
    {
        QTest::addColumn<QStringList>("resources");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("chosen");
        // The first two names differ only in the case of their hex digits. Ids are compared in
        // lower case as written, so "SN1" selects the second name and never the first.
        const QStringList mixed = {"USB0::0x1AB1::0x0E11::SN1::INSTR",
                                   "USB0::0x1ab1::0x0e11::SN1::INSTR",
                                   "USB0::0x1ab1::0x0e11::SN2::INSTR"};
        QTest::newRow("upper-case hex does not match") << mixed << "SN1"
                                                       << "USB0::0x1ab1::0x0e11::SN1::INSTR";
        QTest::newRow("serial decides") << mixed << "SN2" << mixed[2];
        QTest::newRow("empty serial takes the first with both ids") << mixed << "" << mixed[1];
        QTest::newRow("no match") << mixed << "SN3"
                                  << "";
    }
    void chooseResource()
    {
        QFETCH(QStringList, resources);
        QFETCH(QString, serial);
        QTEST(Visa::chooseResource(resources, 0x1ab1, 0x0e11, serial), "chosen");
    }

    // 0x1234 and 0x5678 contain no letters, so the case of the hex digits cannot keep them from
    // matching.
    void decimalIdsMatchHoweverWritten()
    {
        const QStringList names = {"USB0::0x1234::0x5678::S::INSTR"};
        QCOMPARE(Visa::chooseResource(names, 0x1234, 0x5678, "S"), names[0]);
    }

    void findDevicesListsTheLibrarysResources()
    {
        const QList<UsbDeviceEntry> entries = Visa::findDevices(0x1ab1, 0x0e11);
        // SN001 is listed although its ids are in upper case: the search leaves the matching to
        // the library, whereas chooseResource() would pass over that name.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].serialNumber, QString("SN001"));
        QCOMPARE(entries[1].serialNumber, QString("SN002"));
        QCOMPARE(entries[1].vendorId, quint16(0x1ab1));
        QCOMPARE(entries[1].productId, quint16(0x0e11));
        QVERIFY(Visa::findDevices(0x0001, 0x0002).isEmpty());
        // Every session and find list of the search is closed again.
        const QStringList calls = takeCallLog();
        // The first search closes its find list and its session; the second finds nothing and has
        // only a session to close, which makes three.
        QCOMPARE(calls.count("viClose"), 3);
    }

    void openSetsAttributesAndQueries()
    {
        Visa visa(0x1ab1, 0x0e11, "SN002");
        QVERIFY(visa.open());
        QVERIFY(visa.isOpen());
        const QStringList calls = takeCallLog();
        QVERIFY(calls.contains("viOpen USB0::0x1ab1::0x0e11::SN002::INSTR"));
        const QStringList attributes = calls.filter("viSetAttribute");
        // Compares the complete list, so an extra attribute or a changed order fails too. arg()
        // turns the hex constants into decimal, the form used in the log.
        QCOMPARE(attributes, QStringList({QString("viSetAttribute %1 500").arg(0x3FFF001A),
                                          QString("viSetAttribute %1 10").arg(0x3FFF0018),
                                          QString("viSetAttribute %1 1").arg(0x3FFF0038)}));

        QCOMPARE(visa.query("*IDN?\n"), QByteArray("Maker,Model,SN002,1.0\n"));
        // A setting written through the session is what the instrument reports back.
        QVERIFY(visa.write(":SENSe:FREQuency:CENTer 1.25 GHz\n"));
        // The instrument answers in hertz: 1.25 GHz comes back as 1250000000.
        QCOMPARE(visa.query(":SENSe:FREQuency:CENTer?\n"), QByteArray("1250000000\n"));

        visa.close();
        QVERIFY(!visa.isOpen());
        QVERIFY(visa.read().isEmpty());
        QVERIFY(!visa.write("*RST\n"));
    }

    void openDrainsWhatTheInstrumentHadQueued()
    {
        // Must be set before open(), which has to read both lines away; otherwise the identity
        // query would receive "stale 1" as its answer.
        qputenv("FAKEVISA_LEFTOVER", "stale 1\nstale 2\n");
        Visa visa(0x1ab1, 0x0e11, "SN002");
        QVERIFY(visa.open());
        QCOMPARE(visa.query("*IDN?\n"), QByteArray("Maker,Model,SN002,1.0\n"));
    }

    void readTimesOutEmpty()
    {
        Visa visa(0x1ab1, 0x0e11, "SN002");
        QVERIFY(visa.open());
        // Nothing was asked, so no answer can come. The read gives up with a debug message and an
        // empty result.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Read error:"));
        QVERIFY(visa.read().isEmpty());
    }

    void stalledReplyKeepsItsFirstBytes()
    {
        Visa visa(0x1ab1, 0x0e11, "SN002");
        QVERIFY(visa.open());
        // The block stops after its header and 20 data bytes, without a line feed.
        QVERIFY(
            visa.write(":SIMulator:FAULt TRUNcate,20\n:SENSe:SWEep:POINts 101\n:TRACe1:DATA?\n"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Read error:"));
        const QByteArray head = visa.read();
        // The header is "#9" and nine digits, 11 bytes, so 31 bytes arrive before the time-out.
        // read() logs the error but still returns them.
        QCOMPARE(head.size(), 11 + 20);
        QVERIFY(head.startsWith("#9"));
    }

    void refusedWrite_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("logged");
        QTest::newRow("resource locked") << QByteArray("BFFF000F") << false;
        QTest::newRow("I/O error") << QByteArray("BFFF003E") << true;
    }
    void refusedWrite()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, logged);
        Visa visa(0x1ab1, 0x0e11, "SN002");
        QVERIFY(visa.open());
        // Set only after open(), so that the session opens normally and the status hits the write
        // alone.
        qputenv("FAKEVISA_WRITE_STATUS", status);
        // Starts as true, so the check below passes only if write() really returned false.
        bool written = true;
        QStringList lines;
        {
            // The inner scope ends the capture before the checks run; the captured texts are
            // copied out first.
            LogCapture capture;
            written = visa.write("*RST\n");
            lines = capture.texts(QtDebugMsg);
        }
        QVERIFY(!written);
        QCOMPARE(lines.filter(QRegularExpression("^Write error:")).size(), logged ? 1 : 0);
        // Together with the line above: a logged refusal gives exactly one debug line, and a
        // locked resource gives none at all.
        QCOMPARE(lines.size(), logged ? 1 : 0);
    }

    void openWithoutMatchingResourceFails()
    {
        Visa visa(0x1ab1, 0x0e11, "SN404");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Failed to open instrument session:"));
        QVERIFY(!visa.open());
        QVERIFY(!visa.isOpen());
        // contains() compares whole entries, so this entry shows that viOpen was still called,
        // with no name after it, when no resource matched. The failure comes from the library's
        // answer.
        QVERIFY(takeCallLog().contains("viOpen "));
    }

    void absentLibraryIsReportedNotFatal()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^VISA library not available:"));
        // A separate object, so the shared library used by the other tests stays loaded. Its
        // constructor logs the warning, which therefore has to be announced first.
        VisaLibrary missing(QDir::temp().filePath("no-such-dir/libvisa.so"));
        QVERIFY(!missing.isLoaded());
        // VISA reports errors as negative statuses; without a library the call returns one itself,
        // even for a null pointer.
        QVERIFY(missing.openDefaultRM(nullptr) < 0);
        QVERIFY(Visa::findDevices(missing, 0x1ab1, 0x0e11).isEmpty());
        Visa visa(missing, 0x1ab1, 0x0e11, "SN001");
        QVERIFY(!visa.open());
        QVERIFY(visa.query("*IDN?\n").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstVisa)
#include "tst_visa.moc"
