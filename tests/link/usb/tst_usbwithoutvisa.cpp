#include "link/usb/listusbdevices.h"
#include "link/usb/usbcomm.h"

#include <QtTest>

// A machine without a VISA library and without the instrument: the search
// comes back empty and the USB transport refuses to connect, quietly.
class TstUsbWithoutVisa : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("SPECAN_VISA_LIBRARY", QDir::temp().filePath("no-such-dir/libvisa.so").toUtf8());
    }

    void searchAndConnectFailCleanly()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^VISA library not available:"));
        QVERIFY(listUsbDevices(0xF00D, 0xBEEF).isEmpty());

        UsbTmcParams params;
        params.vendorId = 0xF00D;
        params.productId = 0xBEEF;
        params.serialNumber = "SN1";
        UsbComm usb(params);
        AbstractCommunication &comm = usb;
        QTest::ignoreMessage(QtWarningMsg, "UsbComm::connectDevice no USB device found for VID/PID "
                                           "0xf00d 0xbeef");
        QVERIFY(!comm.connectDevice());
        QCOMPARE(comm.lastError(), QString("Not Initialized"));
        comm.write("*IDN?\n");
        QVERIFY(comm.readAll().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstUsbWithoutVisa)
#include "tst_usbwithoutvisa.moc"
