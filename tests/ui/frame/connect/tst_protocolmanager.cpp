/*
 * Runs ProtocolManager against an INI file in a temporary folder, in both directions. Saves are
 * checked through plain QSettings keys and by loading into a second manager; loads are checked
 * against text that writeIni() puts down by hand. describe() turns a profile into one line of
 * text, so a single comparison covers its fields and a failure shows them all. A QSettings used
 * for saving usually goes out of scope before the file is opened again, so that the second one
 * reads what was written.
 */
#include "ui/frame/connect/protocolmanager.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The stored profiles under "Protocols": what a save writes, what a load
// makes of it, and what it makes of a file edited by hand.
namespace {
// 9600 is not the record's default of 115200, so a baud rate lost on the way would show.
ConnectionProfile serialProfile()
{
    ConnectionProfile profile;
    profile.deviceName = QStringLiteral("Bench serial");
    profile.comm.commType = 1;
    profile.comm.serial.portName = QStringLiteral("/dev/ttyUSB0");
    profile.comm.serial.baudRate = 9600;
    return profile;
}

// 0xABCD is 43981, above the signed 16-bit range, so an id pushed through a signed short would
// come back changed.
ConnectionProfile usbProfile()
{
    ConnectionProfile profile;
    profile.deviceName = QStringLiteral("Rack USB");
    profile.comm.commType = 2;
    profile.comm.usb.vendorId = 0xABCD;
    profile.comm.usb.productId = 0x1234;
    profile.comm.usb.serialNumber = QStringLiteral("SN0042");
    return profile;
}

// An empty address text gives a null QHostAddress, which the null address row relies on.
ConnectionProfile networkProfile(const QString &name, const QString &ip, quint16 port)
{
    ConnectionProfile profile;
    profile.deviceName = name;
    profile.comm.commType = 3;
    profile.comm.lan.ip = QHostAddress(ip);
    profile.comm.lan.port = port;
    return profile;
}

// Here the address is a plain text, unlike the QHostAddress of the network kind.
ConnectionProfile vxi11Profile()
{
    ConnectionProfile profile;
    profile.deviceName = QStringLiteral("Hand-made VXI");
    profile.comm.commType = 4;
    profile.comm.vxi11.ip = QStringLiteral("10.1.2.3");
    profile.comm.vxi11.deviceName = QStringLiteral("inst7");
    profile.comm.vxi11.port = 1024;
    return profile;
}

// Every stored field and every field a load fills in.
QString describe(const ConnectionProfile &p)
{
    // Covers the settings of all four kinds whatever commType says, so a value that lands in the
    // wrong subgroup shows up too. The timeouts are included although a save leaves them out,
    // because a load fills them in. The second literal numbers its places from %1 again, as it is
    // filled in before the two are joined.
    const CommConfig &c = p.comm;
    return QStringLiteral("%1|%2|ser %3 %4 %5|usb %6 %7 %8 %9|")
               .arg(p.deviceName)
               .arg(c.commType)
               .arg(c.serial.portName)
               .arg(c.serial.baudRate)
               .arg(c.serial.timeout)
               .arg(c.usb.vendorId)
               .arg(c.usb.productId)
               .arg(c.usb.serialNumber)
               .arg(c.usb.timeout) +
           QStringLiteral("lan %1 %2 %3|vxi %4 %5 %6 %7")
               .arg(c.lan.ip.isNull() ? QStringLiteral("<null>") : c.lan.ip.toString())
               .arg(c.lan.port)
               .arg(c.lan.timeout)
               .arg(c.vxi11.ip, c.vxi11.deviceName)
               .arg(c.vxi11.port)
               .arg(c.vxi11.timeout);
}
} // namespace

class TestProtocolManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void everySubgroupIsWrittenWithTheRecordValues();
    void handWrittenValues_data();
    void handWrittenValues();
    void timeoutIsReadButNotWritten();
    void countIsBounded_data();
    void countIsBounded();
    void profilesBeyondTheLimitStayStored();
    void deleteRenumbersFromZero();
    void positionOutsideTheList_data();
    void positionOutsideTheList();

private:
    // Valid only between init() and cleanup(), while the folder exists.
    QString iniPath() const { return dir->filePath(QStringLiteral("Setting.ini")); }
    void writeIni(const QByteArray &text) const;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestProtocolManager::init()
{
    // A new folder for every test and data row, so keys of an earlier row cannot be read by a
    // later one.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestProtocolManager::cleanup()
{
    dir.reset();
}

// Replaces the whole file. The QFile is closed on return, so the text is on disk before a caller
// opens QSettings over it.
void TestProtocolManager::writeIni(const QByteArray &text) const
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestProtocolManager::roundTrip_data()
{
    QTest::addColumn<ConnectionProfile>("profile");
    QTest::newRow("serial") << serialProfile();
    QTest::newRow("usb") << usbProfile();
    QTest::newRow("network") << networkProfile(QStringLiteral("Lab"),
                                               QStringLiteral("192.168.1.10"), 5025);
    // An IPv6 address carries colons and must come back from its text form as the same address.
    QTest::newRow("network ipv6") << networkProfile(QStringLiteral("Lab6"),
                                                    QStringLiteral("fe80::1"), 5025);
    // The device list shows no row for this kind, but the store must still carry its fields
    // through unchanged.
    QTest::newRow("vxi11 kept") << vxi11Profile();
    ConnectionProfile chinese =
        networkProfile(QStringLiteral("实验室频谱仪"), QStringLiteral("10.0.0.2"), 1);
    QTest::newRow("chinese name") << chinese;
    // A null address is written as an empty text and read back as null.
    ConnectionProfile nullAddress = networkProfile(QStringLiteral("Nowhere"), QString(), 5025);
    QTest::newRow("null address") << nullAddress;
    // commType stays at the record's default, 0; such a profile is stored like the others and not
    // dropped.
    ConnectionProfile none;
    none.deviceName = QStringLiteral("Device");
    QTest::newRow("kind 0") << none;
}

void TestProtocolManager::roundTrip()
{
    QFETCH(ConnectionProfile, profile);
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        ProtocolManager store;
        // A fixed profile goes first, so the one under test lands in Device_1. Mixing up the
        // groups, or reading Device_0 twice, would then be noticed.
        store.appendProfile(serialProfile());
        store.appendProfile(profile);
        store.saveProfiles(settings);
    }
    // A second QSettings and an empty manager, so the values compared come from the load and not
    // from the list that was saved.
    QSettings settings(iniPath(), QSettings::IniFormat);
    ProtocolManager store;
    store.loadProfiles(settings);
    QCOMPARE(store.profiles().size(), 2);
    QCOMPARE(describe(store.profileAt(0)), describe(serialProfile()));
    QCOMPARE(describe(store.profileAt(1)), describe(profile));
}

void TestProtocolManager::everySubgroupIsWrittenWithTheRecordValues()
{
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        ProtocolManager store;
        store.appendProfile(
            networkProfile(QStringLiteral("Lab"), QStringLiteral("192.168.1.10"), 5025));
        store.saveProfiles(settings);
    }
    QSettings raw(iniPath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("Protocols"));
    QCOMPARE(raw.value(QStringLiteral("count")).toInt(), 1);
    raw.beginGroup(QStringLiteral("Device_0"));
    // The profile is a network one, yet the serial, USB and VXI-11 subgroups are written as well,
    // with the record's defaults. The port name is empty here; the COM1 default belongs to a load
    // that finds no key.
    const QStringList expected = {
        QStringLiteral("deviceName=Lab"),         QStringLiteral("commType=3"),
        QStringLiteral("Serial/portName="),       QStringLiteral("Serial/baudRate=115200"),
        QStringLiteral("UsbTmc/vendorId=0"),      QStringLiteral("UsbTmc/productId=0"),
        QStringLiteral("UsbTmc/serialNumber="),   QStringLiteral("Lan/ip=192.168.1.10"),
        QStringLiteral("Lan/port=5025"),          QStringLiteral("Vxi11/ip=0.0.0.0"),
        QStringLiteral("Vxi11/deviceName=inst0"), QStringLiteral("Vxi11/port=0")};
    QStringList actual;
    for (const QString &entry : expected) {
        const QString key = entry.section(QLatin1Char('='), 0, 0);
        // A missing key reads as an empty text and would pass for entries such as
        // "Serial/portName=", so its presence is checked separately.
        QVERIFY2(raw.contains(key), qPrintable(key));
        actual.append(key + QLatin1Char('=') + raw.value(key).toString());
    }
    QCOMPARE(actual, expected);
    QVERIFY(!raw.contains(QStringLiteral("Lan/timeout")));
}

void TestProtocolManager::handWrittenValues_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");

    // What a load gives when keys are missing: the name Device and the port COM1, where a new
    // record has an empty port name. The other fields equal the record's defaults.
    ConnectionProfile defaults;
    defaults.deviceName = QStringLiteral("Device");
    defaults.comm.serial.portName = QStringLiteral("COM1");
    // The backslash separates nested groups in the INI format. The empty commType is there so that
    // the group Device_0 exists, since a missing group gives no profile; it reads as 0.
    QTest::newRow("empty group reads the missing-key defaults")
        << QByteArray("[Protocols]\ncount=1\nDevice_0\\commType=\n") << describe(defaults);

    ConnectionProfile wide = defaults;
    wide.comm.commType = 3;
    // 70000 - 65536 = 4464. In the same way the vendor id 65537 becomes 1, while 65535 fits and
    // stays 0xFFFF.
    wide.comm.lan.port = 4464;
    wide.comm.usb.vendorId = 1;
    wide.comm.usb.productId = 0xFFFF;
    QTest::newRow("ids and port keep their low 16 bits")
        << QByteArray("[Protocols]\ncount=1\nDevice_0\\commType=3\nDevice_0\\Lan\\port=70000\n"
                      "Device_0\\UsbTmc\\vendorId=65537\nDevice_0\\UsbTmc\\productId=65535\n")
        << describe(wide);

    ConnectionProfile badAddress = defaults;
    badAddress.comm.commType = 3;
    // A host name is not looked up; the profile is kept, with a null address.
    badAddress.comm.lan.ip = QHostAddress();
    QTest::newRow("no address gives the null address")
        << QByteArray(
               "[Protocols]\ncount=1\nDevice_0\\commType=3\nDevice_0\\Lan\\ip=lab-analyser\n")
        << describe(badAddress);

    ConnectionProfile notNumbers = defaults;
    // The default of 115200 stands in only for a missing key. A key that is present but no number
    // gives 0, and so does the commType text "serial".
    notNumbers.comm.serial.baudRate = 0;
    QTest::newRow("texts that are no number read as 0")
        << QByteArray(
               "[Protocols]\ncount=1\nDevice_0\\commType=serial\nDevice_0\\Serial\\baudRate=fast\n")
        << describe(notNumbers);
}

void TestProtocolManager::handWrittenValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    writeIni(ini);
    QSettings settings(iniPath(), QSettings::IniFormat);
    ProtocolManager store;
    store.loadProfiles(settings);
    QCOMPARE(store.profiles().size(), 1);
    QCOMPARE(describe(store.profileAt(0)), expected);
}

void TestProtocolManager::timeoutIsReadButNotWritten()
{
    writeIni("[Protocols]\ncount=1\nDevice_0\\commType=3\nDevice_0\\Lan\\timeout=5000\n");
    ProtocolManager store;
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        store.loadProfiles(settings);
        QCOMPARE(store.profileAt(0).comm.lan.timeout, 5000);
        // The save has to drop the timeout key that was already in the file, not merely leave it
        // unwritten.
        store.saveProfiles(settings);
    }
    QSettings settings(iniPath(), QSettings::IniFormat);
    QVERIFY(!settings.contains(QStringLiteral("Protocols/Device_0/Lan/timeout")));
    store.loadProfiles(settings);
    // With the key gone the load falls back to 3000, so a timeout set by hand lasts only until the
    // next save.
    QCOMPARE(store.profileAt(0).comm.lan.timeout, 3000);
}

void TestProtocolManager::countIsBounded_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("names");
    // A group is loaded when it is present and its number is below count. Here count allows
    // Device_1, but there is no such group.
    QTest::newRow("count beyond the groups present")
        << QByteArray("[Protocols]\ncount=2\nDevice_0\\deviceName=A\n") << QStringList{"A"};
    // The count still fits an int, but only the two groups present become profiles; the number
    // alone creates none.
    QTest::newRow("huge count")
        << QByteArray(
               "[Protocols]\ncount=2000000000\nDevice_0\\deviceName=A\nDevice_1\\deviceName=B\n")
        << QStringList{"A", "B"};
    // A missing group is no profile: nothing is made up for it.
    QTest::newRow("gap invents nothing")
        << QByteArray("[Protocols]\ncount=3\nDevice_0\\deviceName=A\nDevice_2\\deviceName=C\n")
        << QStringList{"A", "C"};
    // 999999 is below the count, so the far group is loaded, right behind A, with nothing in
    // between.
    QTest::newRow("stray high group invents nothing")
        << QByteArray("[Protocols]\ncount=2000000\nDevice_0\\deviceName=A\n"
                      "Device_999999\\deviceName=X\n")
        << QStringList{"A", "X"};
    // Device_1 is present, but 1 is not below the count of 1.
    QTest::newRow("count below the groups present")
        << QByteArray("[Protocols]\ncount=1\nDevice_0\\deviceName=A\nDevice_1\\deviceName=B\n")
        << QStringList{"A"};
    QTest::newRow("negative count")
        << QByteArray("[Protocols]\ncount=-4\nDevice_0\\deviceName=A\n") << QStringList{};
    // A text reads as 0, which leaves nothing to load although Device_0 is there.
    QTest::newRow("count no number")
        << QByteArray("[Protocols]\ncount=many\nDevice_0\\deviceName=A\n") << QStringList{};
    QTest::newRow("no group") << QByteArray() << QStringList{};
    QTest::newRow("look-alike groups do not count")
        << QByteArray("[Protocols]\ncount=5\nDevice_0\\deviceName=A\nDevice_07\\deviceName=X\n"
                      "Device_x\\deviceName=Y\n")
        << QStringList{"A"};
}

void TestProtocolManager::countIsBounded()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, names);
    writeIni(ini);
    QSettings settings(iniPath(), QSettings::IniFormat);
    ProtocolManager store;
    store.appendProfile(serialProfile()); // a load replaces the list
    store.loadProfiles(settings);
    QStringList loaded;
    for (const ConnectionProfile &profile : store.profiles())
        loaded.append(profile.deviceName);
    // The order counts as well: profiles come in ascending group number, with the gaps closed up.
    QCOMPARE(loaded, names);
}

// More stored profiles than the list takes: the list holds the first
// MaxProfiles, tells how many it left out, and a save keeps those, renumbered
// behind the list, with every key they had.
void TestProtocolManager::profilesBeyondTheLimitStayStored()
{
    // The limit is 1000, as the last loaded name P999 below shows, so this makes 1005 groups,
    // Device_0 to Device_1004.
    const int stored = ProtocolManager::MaxProfiles + 5;
    QByteArray ini = "[Protocols]\ncount=" + QByteArray::number(stored) + "\n";
    // Each name and port carries the original index, so a group can be traced back after
    // renumbering.
    for (int i = 0; i < stored; ++i)
        ini += "Device_" + QByteArray::number(i) + "\\deviceName=P" + QByteArray::number(i)
               + "\nDevice_" + QByteArray::number(i) + "\\Lan\\port=" + QByteArray::number(i)
               + "\n";
    writeIni(ini);

    ProtocolManager store;
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        store.loadProfiles(settings);
        QCOMPARE(store.profiles().size(), ProtocolManager::MaxProfiles);
        // P1000 to P1004 are counted but not in the list.
        QCOMPARE(store.notLoadedCount(), 5);
        QCOMPARE(store.profiles().last().deviceName, QStringLiteral("P999"));
        // Removing P0 moves every later profile down by one, including those the list never held.
        store.removeProfile(0);
        store.saveProfiles(settings);
    }
    QSettings raw(iniPath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("Protocols"));
    QCOMPARE(raw.value(QStringLiteral("count")).toInt(), stored - 1);
    // One group fewer as well as a lower count: the old Device_1004 must not stay behind.
    QCOMPARE(raw.childGroups().size(), stored - 1);
    QCOMPARE(raw.value(QStringLiteral("Device_0/deviceName")).toString(), QStringLiteral("P1"));
    // Device_998 is now P999, the last of the list, so Device_999 is P1000, the first of those
    // left out.
    QCOMPARE(raw.value(QStringLiteral("Device_999/deviceName")).toString(),
             QStringLiteral("P1000"));
    QCOMPARE(raw.value(QStringLiteral("Device_1003/deviceName")).toString(),
             QStringLiteral("P1004"));
    // The port came from the file and was never in a loaded profile, so the save has to carry over
    // the keys of the groups left out.
    QCOMPARE(raw.value(QStringLiteral("Device_1003/Lan/port")).toInt(), 1004);
    // loadProfiles() opens the "Protocols" group itself, so the settings must be back at the root
    // before they are passed on.
    raw.endGroup();

    ProtocolManager reloaded;
    reloaded.loadProfiles(raw);
    QCOMPARE(reloaded.profiles().size(), ProtocolManager::MaxProfiles);
    // 1004 stored less the 1000 loaded leaves 4.
    QCOMPARE(reloaded.notLoadedCount(), 4);
}

void TestProtocolManager::deleteRenumbersFromZero()
{
    ProtocolManager store;
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        store.appendProfile(networkProfile(QStringLiteral("A"), QStringLiteral("10.0.0.1"), 5025));
        store.appendProfile(serialProfile());
        store.appendProfile(usbProfile());
        // The first save writes three groups, so the second one has a stale Device_2 to remove.
        store.saveProfiles(settings);
        store.removeProfile(0);
        store.removeProfile(7); // outside: no change
        store.saveProfiles(settings);
    }
    QSettings settings(iniPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Protocols"));
    QCOMPARE(settings.value(QStringLiteral("count")).toInt(), 2);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(settings.childGroups(), (QStringList{"Device_0", "Device_1"}));
    settings.endGroup();
    ProtocolManager reloaded;
    reloaded.loadProfiles(settings);
    // After A is gone the serial profile is at 0 and the USB one at 1, each with its own fields
    // and not just a new number.
    QCOMPARE(describe(reloaded.profileAt(0)), describe(serialProfile()));
    QCOMPARE(describe(reloaded.profileAt(1)), describe(usbProfile()));
}

void TestProtocolManager::positionOutsideTheList_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("-1") << -1;
    // The list holds two profiles, so 0 and 1 are valid and 2 is the first position outside.
    QTest::newRow("one past the end") << 2;
}

void TestProtocolManager::positionOutsideTheList()
{
    QFETCH(int, position);
    ProtocolManager store;
    store.appendProfile(serialProfile());
    store.appendProfile(usbProfile());
    // Reading outside the list gives a default profile, so a caller that must tell the two apart
    // has to check the position itself.
    QCOMPARE(describe(store.profileAt(position)), describe(ConnectionProfile()));
    // Replacing outside the list neither appends nor overwrites; both profiles stay as they were.
    store.replaceProfile(position, vxi11Profile());
    QCOMPARE(describe(store.profileAt(0)), describe(serialProfile()));
    QCOMPARE(describe(store.profileAt(1)), describe(usbProfile()));
}

// Nothing here uses widgets, so the application object is a plain QCoreApplication and no display
// is needed.
QTEST_GUILESS_MAIN(TestProtocolManager)
#include "tst_protocolmanager.moc"
