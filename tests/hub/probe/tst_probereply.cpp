/*
 * Runs table-driven checks of three text conversions: a reply with a unit read into hertz, hertz
 * written as command text, and dotted version strings put in order. Each _data slot fills the
 * table for the slot of the same name without that ending, which then runs once per row. The rows
 * share no state, so a new case needs only a new row.
 */
#include "hub/probe/firmwareversion.h"
#include "hub/probe/probereply.h"

#include <QtTest>

// Reading the probe's replies and comparing firmware versions.
class TestProbeReply : public QObject
{
    Q_OBJECT
private slots:
    void frequencyWithUnit_data();
    void frequencyWithUnit();
    void hzText_data();
    void hzText();
    void versionOrder_data();
    void versionOrder();
};

void TestProbeReply::frequencyWithUnit_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("hz");

    QTest::newRow("GHz") << "1.5 GHz" << true << 1.5e9;
    QTest::newRow("kHz, blanks around") << "  250   kHz " << true << 250e3;
    QTest::newRow("Hz") << "100000000 Hz" << true << 1e8;
    // Units are matched case-sensitively: "mhz" is not MHz, so the number stays 1.5 and does not
    // become 1.5e6.
    QTest::newRow("unit in the wrong case counts as Hz") << "1.5 mhz" << true << 1.5;
    QTest::newRow("unknown unit counts as Hz") << "7 parsec" << true << 7.0;
    // Some unit word must be there, even an unknown one; a number alone is refused.
    QTest::newRow("bare number") << "1500000000" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("no number") << "abc Hz" << false << 0.0;
    QTest::newRow("not finite") << "inf GHz" << false << 0.0;
}

void TestProbeReply::frequencyWithUnit()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(double, hz);
    double value = -1;
    QCOMPARE(ProbeReply::readFrequencyWithUnit(reply, &value), ok);
    // In refused rows hz is only a filler, and what value then holds is not checked.
    if (ok)
        QCOMPARE(value, hz);
}

void TestProbeReply::hzText_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<QString>("text");
    // Large values stay in fixed notation, without an exponent and with one decimal.
    QTest::newRow("probe RBW") << 1e12 << "1000000000000.0";
    QTest::newRow("probe frequency") << 1e11 << "100000000000.0";
    QTest::newRow("saved value") << 3.8e9 << "3800000000.0";
    // The single decimal is rounded: 1234.56 gives 1234.6.
    QTest::newRow("fraction") << 1234.56 << "1234.6";
}

void TestProbeReply::hzText()
{
    QFETCH(double, hz);
    QFETCH(QString, text);
    QCOMPARE(ProbeReply::hzText(hz), text);
}

void TestProbeReply::versionOrder_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");

    QTest::newRow("equal") << "V1.0.1.0.16" << "V1.0.1.0.16" << 0;
    QTest::newRow("missing parts count as 0") << "V1.0.1" << "1.0.1.0.0" << 0;
    QTest::newRow("leading zeros") << "V1.00.016" << "V1.0.16" << 0;
    QTest::newRow("last part") << "V1.0.1.0.15" << "V1.0.1.0.16" << -1;
    // The third part, 2 against 1, decides before the longer version's extra parts count.
    QTest::newRow("earlier part wins over more parts") << "V1.0.2" << "V1.0.1.0.16" << 1;
    QTest::newRow("part above 255") << "V1.0.1.0.256" << "V1.0.1.0.255" << 1;
    // A part of 23 digits overflows quint64 and must still rank above 2.
    QTest::newRow("part beyond 64 bits") << "V1.99999999999999999999999" << "V1.2" << 1;
    QTest::newRow("more than eight parts") << "1.0.0.0.0.0.0.0.0.1" << "1" << 1;
    QTest::newRow("suffix after the digits ignored") << "V2.1-beta" << "V2.1" << 0;
    QTest::newRow("lower-case v") << "v1.2" << "V1.3" << -1;
}

void TestProbeReply::versionOrder()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    QCOMPARE(FirmwareVersion(left).compare(FirmwareVersion(right)), order);
    // The swapped comparison must give the mirrored sign, so each row checks both directions.
    QCOMPARE(FirmwareVersion(right).compare(FirmwareVersion(left)), -order);
}

QTEST_GUILESS_MAIN(TestProbeReply)
#include "tst_probereply.moc"
