/*
 * Checks three level types that share the dB unit but differ in rules: one keeps decimals, one
 * rounds to whole numbers, and one prints without its sign. The parse slots start from a known
 * value, so each row also shows that a refused text changes nothing. The remaining slots pin
 * printed forms, what an unset value prints, and how an invalid operand behaves.
 */
#include "core/values/attvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/ndbvariant.h"

#include <QtTest>

class TestLevelVariants : public QObject
{
    Q_OBJECT
private slots:
    void decibelParse_data();
    void decibelParse();
    void decibelText();
    void attenuation_data();
    void attenuation();
    void ndbParse_data();
    void ndbParse();
    void ndbTextAndArithmetic();
};

void TestLevelVariants::decibelParse_data()
{
    QTest::addColumn<QString>("text");
    // Selects the reader under test: true calls fromString, false calls setText, which also takes
    // the unit ahead of the number.
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "3" << true << true << 3.0;
    QTest::newRow("joined dB") << "3dB" << true << true << 3.0;
    QTest::newRow("small b") << "-3.5 db" << true << true << -3.5;
    // dBm names a power, not a ratio, so it must not pass as dB with a letter left over; the
    // lenient reader refuses it too.
    QTest::newRow("dBm refused") << "3 dBm" << true << false << 0.0;
    QTest::newRow("unit alone") << "dB" << true << false << 0.0;
    QTest::newRow("empty") << "" << true << false << 0.0;
    QTest::newRow("full-width space") << QString::fromUtf8("\u30003 dB") << true << true << 3.0;
    QTest::newRow("setText dBm refused") << "3 dBm" << false << false << 0.0;
    QTest::newRow("setText lenient") << "dB 4" << false << true << 4.0;
    QTest::newRow("setText plain") << "-2" << false << true << -2.0;
}

void TestLevelVariants::decibelParse()
{
    QFETCH(QString, text);
    QFETCH(bool, strict);
    QFETCH(bool, ok);
    QFETCH(double, value);
    DecibelVariant v(7.0);
    QCOMPARE(strict ? v.fromString(text) : v.setText(text), ok);
    QCOMPARE(v.toDouble(), ok ? value : 7.0);
}

void TestLevelVariants::decibelText()
{
    QCOMPARE(DecibelVariant(3.0).toString(), QStringLiteral("3.00 dB"));
    // An unset value prints as zero here, unlike NdbVariant, which gives a null string.
    QCOMPARE(DecibelVariant().toString(), QStringLiteral("0.00 dB"));
    // Through the base the plain value text is used.
    const DecibelVariant v(3.5);
    // The reference's type decides which toString runs. Called on v itself, the text would carry
    // two decimals and the unit, as in the first check.
    const StringNumVariant &base = v;
    QCOMPARE(base.toString(), QStringLiteral("3.5"));
    QCOMPARE(DecibelVariant(QStringLiteral("-6 dB")).toDouble(), -6.0);
}

void TestLevelVariants::attenuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("printed");
    QTest::newRow("rounded") << "10.6" << true << "11 dB";
    QTest::newRow("half up") << "2.5" << true << "3 dB";
    // Halves go towards the larger number, not away from zero: floor(-2.5 + 0.5) is -2, while 2.5
    // becomes 3.
    QTest::newRow("negative half up") << "-2.5" << true << "-2 dB";
    QTest::newRow("with unit") << "10 dB" << true << "10 dB";
    QTest::newRow("negative stays signed") << "-10" << true << "-10 dB";
    QTest::newRow("garbage") << "loud" << false << "20 dB";
    // 1e12 is a valid number but exceeds the largest 32-bit int, 2147483647, so it is refused
    // before it could overflow.
    QTest::newRow("out of int range") << "1e12" << false << "20 dB";
}

void TestLevelVariants::attenuation()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, printed);
    // The 20 is what the refused rows expect to see printed.
    AttVariant v(20);
    QCOMPARE(v.fromString(text), ok);
    QCOMPARE(v.toString(), printed);
    // Built from a negative number too, the value keeps its sign.
    QCOMPARE(AttVariant(-10).toString(), QStringLiteral("-10 dB"));
    AttVariant set;
    set.setValue(-5);
    QCOMPARE(set.toInt(), -5);
    QCOMPARE(AttVariant().toString(), QStringLiteral("0 dB"));
}

void TestLevelVariants::ndbParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("dB") << "3 dB" << true << 3.0;
    QTest::newRow("negative") << "-6dB" << true << -6.0;
    QTest::newRow("plain") << "-3.5" << true << -3.5;
    // Letter case counts for this type, whereas DecibelVariant accepts "db".
    QTest::newRow("upper DB refused") << "3 DB" << false << 0.0;
    QTest::newRow("no unit word") << "3 x" << false << 0.0;
}

void TestLevelVariants::ndbParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    NdbVariant v(-3.0);
    QCOMPARE(v.fromString(text), ok);
    QCOMPARE(v.toDouble(), ok ? value : -3.0);
}

void TestLevelVariants::ndbTextAndArithmetic()
{
    // The text shows the size only, so -3 prints as "3 dB" and cannot be read back to the same
    // value. The flag drops the decimals; false keeps two.
    QCOMPARE(NdbVariant(-3.0).decibelText(true), QStringLiteral("3 dB"));
    QCOMPARE(NdbVariant(-3.5).decibelText(false), QStringLiteral("3.50 dB"));
    QVERIFY(NdbVariant().decibelText(true).isNull());
    QCOMPARE(NdbVariant::unitText(), QStringLiteral("dB"));
    QVERIFY(!NdbVariant().setText(QString()));
    QVERIFY(NdbVariant(-3.0) < NdbVariant(-2.0));
    QCOMPARE((NdbVariant(-3.0) + NdbVariant(1.0)).toDouble(), -2.0);
    // An invalid right operand adds nothing, so the left value stays at -3.
    QCOMPARE((NdbVariant(-3.0) + NdbVariant()).toDouble(), -3.0);
    QCOMPARE(NdbVariant(QStringLiteral("-6 dB")).toDouble(), -6.0);
}

QTEST_MAIN(TestLevelVariants)
#include "tst_levelvariants.moc"
