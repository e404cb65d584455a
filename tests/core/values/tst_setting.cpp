/*
 * Checks the device data that Setting keeps in static members: the identity reply with its four
 * fields, the number taken from a model name, the packed firmware version and the current mode.
 * Since this state outlives each slot and row, the tests write known values before they test what
 * a call changes or leaves alone. The two parse functions are tested by their return values alone.
 * A reply is accepted or refused by its shape, but a single field may still keep its old value
 * within an accepted reply.
 */
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"

#include <QtTest>

class TestSetting : public QObject
{
    Q_OBJECT
private slots:
    void identityReply_data();
    void identityReply();
    void emptyTextsKeepFields();
    void serialNumberLength_data();
    void serialNumberLength();
    void parseModelNumber_data();
    void parseModelNumber();
    void parseVersion_data();
    void parseVersion();
    void currentModeFollowsReply_data();
    void currentModeFollowsReply();

private:
    static void setPreviousIdentity();
};

// Known values the identity fields hold before each reply.
void TestSetting::setPreviousIdentity()
{
    // None of these texts occurs in the reply rows, so finding one afterwards proves that the
    // field was not written.
    Setting::setIdentity(QStringLiteral("OLD"));
    Setting::setManufacturer(QStringLiteral("OldMaker"));
    Setting::setModel(QStringLiteral("OldModel"));
    QVERIFY(Setting::setSerialNumber(QStringLiteral("OldSerial")));
    Setting::setFirmwareVersion(QStringLiteral("OldFirmware"));
}

void TestSetting::identityReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("firmware");

    QTest::newRow("four fields, blanks trimmed except firmware")
        << "ACME,TRQ3100, 0001 ,V1.0.1.0.16" << true << "ACME"
        << "TRQ3100"
        << "0001"
        << "V1.0.1.0.16";
    // The last field is taken as it came, including the carriage return, while the three before it
    // are trimmed.
    QTest::newRow("firmware keeps its blanks") << " ACME , M2 , S2 , V2 \r" << true << "ACME"
                                               << "M2"
                                               << "S2"
                                               << " V2 \r";
    // An empty field does not clear the stored one, yet the reply as a whole counts as taken.
    QTest::newRow("empty model keeps the old one") << "ACME,,SN1,V1" << true << "ACME"
                                                   << "OldModel"
                                                   << "SN1"
                                                   << "V1";
    // One character over the limit of 20 drops the serial number only; manufacturer, model and
    // firmware are still updated.
    QTest::newRow("21-character serial number kept")
        << "ACME,M3,123456789012345678901,V3" << true << "ACME"
        << "M3"
        << "OldSerial"
        << "V3";
    QTest::newRow("20-character serial number taken")
        << "ACME,M3,12345678901234567890,V3" << true << "ACME"
        << "M3"
        << "12345678901234567890"
        << "V3";
    // With any count other than four, no field is written, not even those that could be read.
    QTest::newRow("three fields") << "ACME,X,SN1" << false << "OldMaker"
                                  << "OldModel"
                                  << "OldSerial"
                                  << "OldFirmware";
    QTest::newRow("five fields") << "A,B,C,D,E" << false << "OldMaker"
                                 << "OldModel"
                                 << "OldSerial"
                                 << "OldFirmware";
    QTest::newRow("no comma") << "ACME" << false << "OldMaker"
                              << "OldModel"
                              << "OldSerial"
                              << "OldFirmware";
    QTest::newRow("empty reply") << "" << false << "OldMaker"
                                 << "OldModel"
                                 << "OldSerial"
                                 << "OldFirmware";
    // Four fields, but 100 KB: no instrument names itself so.
    QTest::newRow("100 KB line") << "ACME,M,SN1," + QString(100000, QLatin1Char('v')) << false
                                 << "OldMaker"
                                 << "OldModel"
                                 << "OldSerial"
                                 << "OldFirmware";
}

void TestSetting::identityReply()
{
    QFETCH(QString, reply);
    // Needed for every row, since fields set by the row before would otherwise still be there.
    setPreviousIdentity();

    // QTEST fetches the named column of the current row and compares it, so the string must match
    // a column name exactly.
    QTEST(Setting::takeIdentityReply(reply), "taken");
    // The text is kept whatever its shape, a line too long for any identity
    // cut, so the status bar never shows it whole.
    if (reply.size() <= Setting::MaxIdentityLength) {
        // This holds for refused replies too: "ACME" alone returns false, yet becomes the identity
        // text.
        QCOMPARE(Setting::identity(), reply);
    } else {
        // A cut text ends in three added characters, so its length is the limit plus 3; without
        // them it must be the beginning of the reply.
        QCOMPARE(Setting::identity().size(), Setting::MaxIdentityLength + 3);
        QVERIFY(reply.startsWith(Setting::identity().chopped(3)));
    }
    QTEST(Setting::manufacturer(), "manufacturer");
    QTEST(Setting::model(), "model");
    QTEST(Setting::serialNumber(), "serialNumber");
    QTEST(Setting::firmwareVersion(), "firmware");
}

void TestSetting::emptyTextsKeepFields()
{
    setPreviousIdentity();
    Setting::setManufacturer(QString());
    // This string is empty but not null, unlike the one above, so the setters have to test for
    // emptiness and not just for null.
    Setting::setModel(QStringLiteral(""));
    Setting::setFirmwareVersion(QString());
    QCOMPARE(Setting::manufacturer(), QStringLiteral("OldMaker"));
    QCOMPARE(Setting::model(), QStringLiteral("OldModel"));
    QCOMPARE(Setting::firmwareVersion(), QStringLiteral("OldFirmware"));
    // An identity is taken even when empty.
    Setting::setIdentity(QString());
    QVERIFY(Setting::identity().isEmpty());
}

void TestSetting::serialNumberLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one character") << "7" << true;
    QTest::newRow("twenty characters") << QString(20, QLatin1Char('s')) << true;
    QTest::newRow("twenty-one characters") << QString(21, QLatin1Char('s')) << false;
}

void TestSetting::serialNumberLength()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Stored first so that a refused text can be seen to leave it in place; lengths from 1 to 20
    // are accepted.
    QVERIFY(Setting::setSerialNumber(QStringLiteral("before")));
    QCOMPARE(Setting::setSerialNumber(text), accepted);
    QCOMPARE(Setting::serialNumber(), accepted ? text : QStringLiteral("before"));
}

void TestSetting::parseModelNumber_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<quint64>("number");
    QTest::newRow("prefix TRQ") << "TRQ3100" << quint64(3100);
    // The known prefix is removed in either letter case, and reading stops at the first character
    // that is no digit: "vkd5000A" becomes "5000A", then 5000.
    QTest::newRow("prefix vkd in lower case, letters after") << "vkd5000A" << quint64(5000);
    QTest::newRow("blanks around") << " 3100 " << quint64(3100);
    // Once the prefix is gone the text starts with a dash, so there are no leading digits and the
    // result is 0.
    QTest::newRow("dash after prefix") << "TRQ-3100" << quint64(0);
    QTest::newRow("no digits") << "ABC" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    // Only known prefixes are removed. This text still begins with a letter, which gives 0, the
    // same result as for no number at all.
    QTest::newRow("other prefix is not removed") << "XYZ3100" << quint64(0);
    QTest::newRow("largest number") << "18446744073709551615" << quint64(18446744073709551615ULL);
    // One above the largest 64-bit value has to give 0, not a wrapped-round or shortened number.
    QTest::newRow("too large") << "18446744073709551616" << quint64(0);
}

void TestSetting::parseModelNumber()
{
    QFETCH(QString, model);
    QTEST(Setting::parseModelNumber(model), "number");
}

void TestSetting::parseVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<quint64>("number");
    // Each part is shifted by 8 bits per place, the last one lowest: 1 << 32 is 4294967296, 1 <<
    // 16 is 65536, and 16 is added, which makes 4295032848.
    QTest::newRow("five parts") << "V1.0.1.0.16" << quint64(4295032848ULL);
    QTest::newRow("lower-case v") << "v1.0.1.0.16" << quint64(4295032848ULL);
    QTest::newRow("no prefix, blanks around") << " 2.3 " << quint64(0x0203);
    // An empty part takes no place, so this equals 1.2: 1 * 256 + 2 = 258.
    QTest::newRow("empty part dropped") << "1..2" << quint64(258);
    // A part that is no number counts as 0 but keeps its place, so the 1 is still shifted by 8
    // bits.
    QTest::newRow("part not a number") << "V1.x" << quint64(256);
    QTest::newRow("empty") << "" << quint64(0);
    // Parts are joined by OR, not by addition: 256 | 257 is 257, where a sum would be 513. Version
    // numbers are thus unique only while each part stays below 256.
    QTest::newRow("part above 255 overlaps") << "1.257" << quint64(257);
    QTest::newRow("same as 1.1") << "1.1" << quint64(257);
    // Nine parts: the first one's shift of 64 bits wraps round to 0.
    QTest::newRow("nine parts") << "1.0.0.0.0.0.0.0.2" << quint64(3);
}

void TestSetting::parseVersion()
{
    QFETCH(QString, version);
    QTEST(Setting::parseVersion(version), "number");
}

void TestSetting::currentModeFollowsReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("valid");
    QTest::newRow("EMI") << "EMI" << 3 << true;
    QTest::newRow("Spectrum") << "Spectrum" << 0 << true;
    // An unknown name also reports mode 0, the number of Spectrum, so callers must ask isValid to
    // tell the two apart.
    QTest::newRow("letter case matters") << "emi" << 0 << false;
}

void TestSetting::currentModeFollowsReply()
{
    QFETCH(QString, reply);
    // The names are set up before the reply is turned into a mode. This runs again for each row,
    // so repeating the call must do no harm.
    SysModeVariant::initNames();
    Setting::setCurrentMode(SysModeVariant(reply));
    QTEST(Setting::currentMode().mode(), "mode");
    QTEST(Setting::currentMode().isValid(), "valid");
}

// This variant creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestSetting)
#include "tst_setting.moc"
