/*
 * Checks how a UsbTmcDevice frames commands, numbers its messages and puts replies together, by
 * letting it talk to a FakeUsbTmcInstrument in place of a bus. init() makes a fresh instrument for
 * each test; a test then queues replies or sets faults on it, opens a device on a link the
 * instrument created, and compares what the device returned with the messages the instrument
 * recorded. The two tests at the end leave the fake aside: one searches a hand-built libusb
 * configuration, the other runs the real search for ids that no attached device is expected to
 * have.
 */
#include "link/usb/libusblink.h"
#include "link/usb/usbtmcdevice.h"
#include "support/fakeusbtmcinstrument.h"

#include <QtConcurrent>
#include <QtTest>

#include <libusb.h>

// The USBTMC message logic against an instrument simulated in memory, and the
// parts of the libusb layer that run without hardware.
class TstUsbTmcDevice : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeUsbTmcInstrument> m_instrument;
    // Declared after the instrument, so it is destroyed first; cleanup() keeps the same order,
    // because the device's link came from the instrument.
    std::unique_ptr<UsbTmcDevice> m_device;

    // Replaces m_device, so a reference from an earlier call dangles after the next one. A failed
    // open ends in qFatal because QVERIFY returns without a value and cannot be used in a function
    // that returns a reference.
    UsbTmcDevice &openDevice()
    {
        m_device = std::make_unique<UsbTmcDevice>(m_instrument->createLink());
        if (!m_device->open())
            qFatal("fake device did not open");
        return *m_device;
    }

private slots:
    void init()
    {
        m_instrument = std::make_unique<FakeUsbTmcInstrument>();
        // Only a command ending in "?\n" is answered, with its own text after "ANSWER,"; "*RST\n"
        // or "X" gets an empty reply.
        m_instrument->responder = [](const QByteArray &command) {
            return command.endsWith("?\n") ? QByteArray("ANSWER,") + command : QByteArray();
        };
    }
    void cleanup()
    {
        m_device.reset();
        m_instrument.reset();
    }

    void commandIsFramedWithHeaderAndAlignment_data()
    {
        // wireLength is the 12-byte header plus the command, rounded up to a multiple of four: 12
        // + 5 = 17 becomes 20, 12 + 8 = 20 stays, 12 + 1 = 13 becomes 16.
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("wireLength");
        QTest::newRow("5 bytes, 3 alignment bytes") << QByteArray("*RST\n") << 20;
        QTest::newRow("8 bytes, no alignment") << QByteArray(":INIT:C\n") << 20;
        QTest::newRow("1 byte") << QByteArray("\n") << 16;
    }
    void commandIsFramedWithHeaderAndAlignment()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, wireLength);
        UsbTmcDevice &device = openDevice();

        // write() reports the bytes put on the wire, header and alignment included, not the length
        // of the command.
        QCOMPARE(device.write(command), qint64(wireLength));

        const auto sent = m_instrument->outMessages();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].msgId, quint8(1));
        QCOMPARE(sent[0].bTag, quint8(1));
        QCOMPARE(sent[0].bTagInverse, quint8(0xFE));
        // TransferSize counts the command alone: 5 for "*RST\n", although 20 bytes travel.
        QCOMPARE(sent[0].transferSize, quint32(command.size()));
        // Bit 0 is EOM: the whole command fits in this one message.
        QCOMPARE(sent[0].attributes, quint8(1));
        QCOMPARE(sent[0].totalLength, wireLength);
        QCOMPARE(m_instrument->commands(), QList<QByteArray>{command});
    }

    // Tag 0 is skipped. Message 255 (index 254) carries tag 255 with inverse 0, and message 256
    // starts again at 1, so 256 writes are the fewest that show the wrap.
    void bTagWrapsFrom255To1()
    {
        UsbTmcDevice &device = openDevice();
        for (int i = 0; i < 256; ++i)
            device.write("X");
        const auto sent = m_instrument->outMessages();
        QCOMPARE(sent[254].bTag, quint8(255));
        QCOMPARE(sent[254].bTagInverse, quint8(0));
        QCOMPARE(sent[255].bTag, quint8(1));
        QCOMPARE(sent[255].bTagInverse, quint8(0xFE));
    }

    void writeRefusesEmptyDataAndClosedDevice()
    {
        UsbTmcDevice closed(m_instrument->createLink());
        QCOMPARE(closed.write("*RST\n"), qint64(-1));
        UsbTmcDevice &device = openDevice();
        QCOMPARE(device.write(QByteArray()), qint64(-1));
        // Both devices were linked to the same instrument, so an empty list proves that neither
        // refused write sent even a header.
        QVERIFY(m_instrument->outMessages().isEmpty());
        QVERIFY(closed.read().isEmpty());
    }

    void queryReturnsExactlyTheReply_data()
    {
        QTest::addColumn<bool>("dirtyPadding");
        QTest::addColumn<int>("pieceSize");
        QTest::newRow("plain") << false << 0;
        QTest::newRow("non-zero padding beyond TransferSize") << true << 0;
        QTest::newRow("transfer split by short packets") << false << 16;
    }
    void queryReturnsExactlyTheReply()
    {
        QFETCH(bool, dirtyPadding);
        QFETCH(int, pieceSize);
        m_instrument->dirtyPadding = dirtyPadding;
        m_instrument->bulkInPieceSize = pieceSize;
        UsbTmcDevice &device = openDevice();

        // The 13-byte answer must come back cut at TransferSize, whatever follows it in the
        // transfer. With 16-byte pieces the first one holds the header and only 4 bytes of data,
        // so the rest has to be collected from later pieces.
        QCOMPARE(device.query("*IDN?\n"), QByteArray("ANSWER,*IDN?\n"));

        const auto sent = m_instrument->outMessages();
        QCOMPARE(sent.size(), 2);
        // The second message is the request for the reply. It takes its tag from the same counter
        // as the command, hence 2, and is a bare header of 12 bytes.
        QCOMPARE(sent[1].msgId, quint8(2));
        QCOMPARE(sent[1].bTag, quint8(2));
        QCOMPARE(sent[1].transferSize, quint32(2048));
        QCOMPARE(sent[1].attributes, quint8(0)); // no TermChar
        QCOMPARE(sent[1].totalLength, 12);
    }

    // One read() returns at most 2048 bytes even if the reply goes on. The 3000 bytes here come as
    // 2048 and 952, and a third read finds nothing, so a caller wanting a whole long reply has to
    // read again.
    void longReplyComesInPiecesOf2048()
    {
        const QByteArray reply = QByteArray(2999, 'a') + '\n';
        m_instrument->queueReply(reply);
        UsbTmcDevice &device = openDevice();

        const QByteArray first = device.read();
        QCOMPARE(first.size(), 2048);
        const QByteArray second = device.read();
        QCOMPARE(first + second, reply);
        QVERIFY(device.read().isEmpty());
    }

    void replySpreadOverTransfersIsGatheredUntilEom()
    {
        const QByteArray reply = QByteArray(249, 'b') + '\n';
        m_instrument->queueReply(reply);
        m_instrument->maxMessageBytesPerTransfer = 100;
        UsbTmcDevice &device = openDevice();

        QCOMPARE(device.read(), reply);
        const auto sent = m_instrument->outMessages();
        QCOMPARE(sent.size(), 3);
        // Each further request asks only for the room still left: 2048, then 2048 - 100 = 1948,
        // then 1948 - 100 = 1848. The third transfer brings the last 50 bytes and the end of the
        // message, which stops the loop well before 2048.
        QCOMPARE(sent[0].transferSize, quint32(2048));
        QCOMPARE(sent[1].transferSize, quint32(1948));
        QCOMPARE(sent[2].transferSize, quint32(1848));
    }

    void readWithLimitStopsAtTheLimit()
    {
        m_instrument->queueReply("0123456789\n");
        UsbTmcDevice &device = openDevice();
        QCOMPARE(device.read(4), QByteArray("0123"));
        // A negative limit returns nothing and consumes nothing: the next read still starts at
        // '4', right after the four bytes already taken.
        QCOMPARE(device.read(-1), QByteArray());
        QCOMPARE(device.read(), QByteArray("456789\n"));
    }

    // Two transfers that answer no current request arrive ahead of the reply; the query has to
    // pass over both and still return its own answer.
    void staleTransferIsNotTakenAsData()
    {
        m_instrument->staleTransfersToSend = 2;
        UsbTmcDevice &device = openDevice();
        QCOMPARE(device.query("MEAS?\n"), QByteArray("ANSWER,MEAS?\n"));
    }

    // Of the 250 bytes, sent 100 at a time, the second hundred is lost for good: the first read
    // returns bytes 1 to 100, the next one the final 50.
    void failedLaterTransferKeepsEarlierBytes()
    {
        const QByteArray reply = QByteArray(249, 'c') + '\n';
        m_instrument->queueReply(reply);
        m_instrument->maxMessageBytesPerTransfer = 100;
        m_instrument->failBulkInNumber = 2;
        UsbTmcDevice &device = openDevice();

        QCOMPARE(device.read(), reply.left(100));
        // The transfer the failed bulk-IN missed answers an old request now:
        // the next read drops it and takes the answer to its own request.
        QCOMPARE(device.read(), reply.right(50));
    }

    void shortOrMissingTransferYieldsNothing()
    {
        UsbTmcDevice &device = openDevice();
        QVERIFY(device.read().isEmpty()); // nothing to say: bulk-IN times out
        // A header takes 12 bytes, so an 11-byte piece cannot even tell how much data follows.
        m_instrument->bulkInPieceSize = 11;
        m_instrument->queueReply("X\n");
        QVERIFY(device.read().isEmpty()); // fewer bytes than a header
    }

    void readLineGathersUntilLineEndAndGivesUp()
    {
        m_instrument->queueReply(QByteArray(3000, 'd') + "\r\n");
        UsbTmcDevice &device = openDevice();
        QSignalSpy ready(&device, &UsbTmcDevice::readyRead);
        device.readLine();
        // 3002 bytes exceed the 2048 of a single read, yet the signal comes once, for the complete
        // line. takeBuffer() hands the line over and leaves the buffer empty.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(device.takeBuffer().size(), 3002);
        QVERIFY(device.takeBuffer().isEmpty());

        // A silent instrument: readLine returns without a signal.
        device.readLine();
        QCOMPARE(ready.count(), 1);
    }

    void openReadsCapabilitiesAndRefusesSecondOpen()
    {
        UsbTmcDevice &device = openDevice();
        QVERIFY(device.isOpen());
        QCOMPARE(device.interfaceProtocol(), 1);
        QVERIFY(device.isTalkOnly());
        QVERIFY(!device.isListenOnly());
        // The second open() fails without disturbing the first: the device stays open until
        // close(), which also closes the instrument's side.
        QVERIFY(!device.open());
        QVERIFY(device.isOpen());
        device.close();
        QVERIFY(!device.isOpen());
        QVERIFY(!m_instrument->isOpen());
    }

    void failedCapabilitiesStillOpens()
    {
        m_instrument->capabilitiesFail = true;
        UsbTmcDevice device(m_instrument->createLink());
        // Expected messages have to be announced before the call that logs them. The missing
        // capabilities cost only a warning; isTalkOnly() then falls back to false, where the same
        // fake normally makes it true.
        QTest::ignoreMessage(QtWarningMsg, "Get Capabilities failed.");
        QVERIFY(device.open());
        QVERIFY(!device.isTalkOnly());
    }

    void failedOpenReportsTheUsbError()
    {
        m_instrument->openSucceeds = false;
        m_instrument->openErrorCode = -3;
        UsbTmcDevice device(m_instrument->createLink());
        QVERIFY(!device.open());
        QVERIFY(!device.isOpen());
        QCOMPARE(device.errorString(), QString("权限不足"));
    }

    void errorTexts_data()
    {
        // The negative codes are libusb's own, except -13, which lies between its last regular
        // code, -12, and the catch-all -99, and so tests an unknown value.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("io") << -1 << "输入/输出错误";
        QTest::newRow("access") << -3 << "权限不足";
        QTest::newRow("no device") << -4 << "找不到此类设备";
        QTest::newRow("not supported") << -12 << "此操作不支持或在此平台上未实现";
        QTest::newRow("other") << -99 << "其他错误";
        QTest::newRow("unknown") << -13 << "";
        QTest::newRow("success") << 0 << "";
    }
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(UsbTmcDevice::errorText(code), text);
    }

    // The writer (communication thread) and the read worker share the bTag
    // counter and the handle: every message must carry the next tag in the
    // order it reached the bus, and every query its own answer.
    void writerAndReaderDoNotInterleave()
    {
        // Echoes every command, so that "W\n", which the default responder would leave unanswered,
        // gives the reading thread data to fetch.
        m_instrument->responder = [](const QByteArray &command) { return command; };
        UsbTmcDevice &device = openDevice();
        constexpr int kRounds = 300;
        QFuture<void> reader = QtConcurrent::run([&device] {
            for (int i = 0; i < kRounds; ++i)
                device.read();
        });
        for (int i = 0; i < kRounds; ++i)
            device.write("W\n");
        // The lambda holds the device by reference, and the record is complete only once the
        // reader has ended.
        reader.waitForFinished();

        const auto sent = m_instrument->outMessages();
        // Each write sends one message and each read one request, 600 in all, so the tag also
        // passes its wrap from 255 to 1 twice.
        QCOMPARE(sent.size(), 2 * kRounds);
        for (int i = 1; i < sent.size(); ++i) {
            const quint8 expected = sent[i - 1].bTag == 255 ? 1 : sent[i - 1].bTag + 1;
            QCOMPARE(sent[i].bTag, expected);
        }
    }

    void usbTmcInterfaceIsFoundInConfiguration()
    {
        libusb_endpoint_descriptor endpoints[3] = {};
        endpoints[0].bEndpointAddress = 0x81;
        endpoints[0].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
        endpoints[1].bEndpointAddress = 0x02;
        endpoints[1].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
        endpoints[2].bEndpointAddress = 0x83;
        endpoints[2].bmAttributes = LIBUSB_TRANSFER_TYPE_INTERRUPT;
        // The configuration only points at these local arrays. That is why changing the subclass
        // further down is enough for the second search to see a different interface.
        libusb_interface_descriptor settings[2] = {};
        settings[0].bInterfaceNumber = 0;
        // A decoy ahead of the right interface: a search that took the first entry would return
        // number 0.
        settings[0].bInterfaceClass = 0xFF;
        settings[1].bInterfaceNumber = 1;
        settings[1].bInterfaceClass = 0xFE;
        settings[1].bInterfaceSubClass = 0x03;
        settings[1].bInterfaceProtocol = 1;
        settings[1].bNumEndpoints = 3;
        settings[1].endpoint = endpoints;
        libusb_interface interfaces[2] = {};
        interfaces[0].altsetting = &settings[0];
        interfaces[0].num_altsetting = 1;
        interfaces[1].altsetting = &settings[1];
        interfaces[1].num_altsetting = 1;
        libusb_config_descriptor config = {};
        config.bNumInterfaces = 2;
        config.interface = interfaces;

        UsbTmcInterfaceInfo info = LibusbLink::findUsbTmcInterface(config);
        QCOMPARE(info.number, 1);
        QCOMPARE(info.protocol, 1);
        // Bit 7 of an endpoint address gives the direction and is dropped from the result: 0x81
        // becomes 1 and 0x83 becomes 3.
        QCOMPARE(info.bulkIn, 1);
        QCOMPARE(info.bulkOut, 2);
        QCOMPARE(info.interruptIn, 3);

        settings[1].bInterfaceSubClass = 0x01; // DFU, not USBTMC
        QCOMPARE(LibusbLink::findUsbTmcInterface(config).number, -1);
    }

    // Whatever the machine offers (no bus, no permission, no instrument), the
    // search and the open end quietly.
    void absentInstrumentIsReportedNotFatal()
    {
        QVERIFY(UsbTmcDevice::findDevices(0xFFFE, 0xFFFD).isEmpty());
        UsbTmcDevice device(0xFFFE, 0xFFFD, "NONE");
        // The error is already there before open() is called, left by the constructor, with the
        // same text as code -4.
        QCOMPARE(device.errorString(), QString("找不到此类设备"));
        QVERIFY(!device.open());
        QVERIFY(device.read().isEmpty());
        QCOMPARE(device.write("*IDN?\n"), qint64(-1));
    }
};

QTEST_GUILESS_MAIN(TstUsbTmcDevice)
#include "tst_usbtmcdevice.moc"
