#include "core/values/amptvariant.h"
#include "support/foreignlocale.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {
// The micro sign U+00B5, not the Greek small mu U+03BC that looks the same; the two compare as
// different characters.
const QString mu = QString::fromUtf8("\u00B5");
}

class TestAmptVariant : public QObject
{
    Q_OBJECT
private slots:
    void toUnit_data();
    void toUnit();
    void toDbm_data();
    void toDbm();
    void toString_data();
    void toString();
    void levelThatIsNoNumberShowsDashes_data();
    void levelThatIsNoNumberShowsDashes();
    void fromString_data();
    void fromString();
    void fullText_data();
    void fullText();
    void printedTextReadsBack_data();
    void printedTextReadsBack();
    void unitFromText_data();
    void unitFromText();
    void copiesAndArithmetic();
    void dbmTexts();
    void extractAmplitude();
    void localeIndependent_data();
    void localeIndependent();
};

void TestAmptVariant::toUnit_data()
{
    QTest::addColumn<double>("dbm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::newRow("0 dBm in dBuW") << 0.0 << int(AmptVariant::DbuW) << 30.0;
    QTest::newRow("0 dBm in dBuA") << 0.0 << int(AmptVariant::DbuA) << 73.0;
    QTest::newRow("0 dBm in dBmV") << 0.0 << int(AmptVariant::DbmV) << 47.0;
    QTest::newRow("0 dBm in dBuV") << 0.0 << int(AmptVariant::DbuV) << 107.0;
    QTest::newRow("0 dBm in W") << 0.0 << int(AmptVariant::Watt) << 0.001;
    // 1 mW into 50 ohm gives sqrt(0.001 * 50) = 0.2236 V.
    QTest::newRow("0 dBm in V") << 0.0 << int(AmptVariant::Volt) << 0.22360679774997896;
    QTest::newRow("-10 dBm in dBuV") << -10.0 << int(AmptVariant::DbuV) << 97.0;
    QTest::newRow("-10 dBm in W") << -10.0 << int(AmptVariant::Watt) << 1e-4;
    QTest::newRow("dBc/Hz unchanged") << -10.0 << int(AmptVariant::DbcHz) << -10.0;
    // Field strength is a constant shift in dB, here 77.22, so on the way back 80 dBuV/m becomes
    // 2.78 dBm.
    QTest::newRow("dBuV/m") << 0.0 << int(AmptVariant::DbuVm) << 77.22;
    QTest::newRow("dBuA/m") << 0.0 << int(AmptVariant::DbuAm) << 25.72;
    QTest::newRow("dBpT") << 0.0 << int(AmptVariant::DbpT) << 79.22;
    QTest::newRow("unknown key unchanged") << -10.0 << 42 << -10.0;
}

void TestAmptVariant::toUnit()
{
    QFETCH(double, dbm);
    QFETCH(int, unit);
    QFETCH(double, expected);
    // The tolerance grows with the expected value but stays at 1e-12 for small ones: 107 allows
    // 1.07e-10, 0.001 allows 1e-12.
    QVERIFY(qAbs(AmptVariant(dbm, AmptVariant::Dbm).toUnit(unit) - expected) <=
            1e-12 * qMax(1.0, qAbs(expected)));
}

void TestAmptVariant::toDbm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("dbm");
    QTest::newRow("1 W") << 1.0 << int(AmptVariant::Watt) << 30.0;
    // 1 V across 50 ohm is 20 mW, and 10 * log10(20) is 13.0103 dBm.
    QTest::newRow("1 V") << 1.0 << int(AmptVariant::Volt) << 13.010299956639813;
    QTest::newRow("0 W floors") << 0.0 << int(AmptVariant::Watt) << -200.0;
    // Power goes with the square of the voltage, which would make -1 V look like 1 V, so the sign
    // has to be tested before squaring.
    QTest::newRow("negative V floors") << -1.0 << int(AmptVariant::Volt) << -200.0;
    QTest::newRow("80 dBuV/m") << 80.0 << int(AmptVariant::DbuVm) << 2.78;
    QTest::newRow("97 dBuV") << 97.0 << int(AmptVariant::DbuV) << -10.0;
}

void TestAmptVariant::toDbm()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(double, dbm);
    QVERIFY(qAbs(AmptVariant::toDbm(value, unit) - dbm) < 1e-9);
}

void TestAmptVariant::toString_data()
{
    QTest::addColumn<double>("dbm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("text");
    QTest::newRow("dBm") << -10.0 << 0 << false << "-10.00 dBm";
    QTest::newRow("dBuV") << -10.0 << int(AmptVariant::DbuV) << false << "97.00 dB" + mu + "V";
    // W and V texts pick a prefix to suit the size: 1e-4 W becomes 100.00 uW. They write a plain
    // u, while the dB units write the micro sign.
    QTest::newRow("uW") << -10.0 << int(AmptVariant::Watt) << false << "100.00 uW";
    QTest::newRow("mV") << -10.0 << int(AmptVariant::Volt) << false << "70.71 mV";
    QTest::newRow("W no prefix") << 30.0 << int(AmptVariant::Watt) << false << "1.00 W";
    QTest::newRow("kW") << 60.0 << int(AmptVariant::Watt) << false << "1.00 kW";
    QTest::newRow("below floor") << -250.0 << int(AmptVariant::Watt) << false << "0.00 W";
    QTest::newRow("field strength")
        << 0.0 << int(AmptVariant::DbuVm) << false << "77.22 dB" + mu + "V/m";
    // 10 * log10(1.5) is 1.76 dBm, or 1.5 mW; the compact form drops trailing zeros and, for W,
    // the blank.
    QTest::newRow("compact mW") << 10 * std::log10(1.5) << int(AmptVariant::Watt) << true
                                << "1.5mW";
    QTest::newRow("compact W") << 30.0 << int(AmptVariant::Watt) << true << "1W";
    QTest::newRow("compact dBm") << -10.0 << 0 << true << "-10 dBm";
    QTest::newRow("compact dBm half") << -10.5 << 0 << true << "-10.5 dBm";
}

void TestAmptVariant::toString()
{
    QFETCH(double, dbm);
    QFETCH(int, unit);
    QFETCH(bool, compact);
    QFETCH(QString, text);
    const AmptVariant v(dbm, AmptVariant::Dbm);
    // The compact number already ends in the prefix letter, as in 1.5m, so just the bare unit name
    // is added.
    const QString written =
        compact ? v.valueText(unit, true) + AmptVariant::unitName(unit) : v.toString(unit);
    QCOMPARE(written, text);
}

void TestAmptVariant::levelThatIsNoNumberShowsDashes_data()
{
    QTest::addColumn<double>("dbm");
    QTest::addColumn<int>("unit");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("nan W") << std::nan("") << int(AmptVariant::Watt);
    QTest::newRow("inf W") << inf << int(AmptVariant::Watt);
    QTest::newRow("nan V") << std::nan("") << int(AmptVariant::Volt);
    QTest::newRow("inf V") << inf << int(AmptVariant::Volt);
    // Minus infinity counts as no number too, not as a very low level that would print as zero.
    QTest::newRow("-inf V") << -inf << int(AmptVariant::Volt);
    QTest::newRow("nan dBm") << std::nan("") << int(AmptVariant::Dbm);
    QTest::newRow("-inf dBuV") << -inf << int(AmptVariant::DbuV);
}

// The W and V texts took the decade of a level that is no number as an int.
void TestAmptVariant::levelThatIsNoNumberShowsDashes()
{
    QFETCH(double, dbm);
    QFETCH(int, unit);
    const AmptVariant v(dbm, AmptVariant::Dbm);
    QCOMPARE(v.valueText(unit, false), QStringLiteral("--"));
    QCOMPARE(v.valueText(unit, true), QStringLiteral("--"));
    QCOMPARE(v.toString(unit), QStringLiteral("--"));
}

void TestAmptVariant::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("defaultUnit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("dbm");
    QTest::newRow("plain") << "-10" << 0 << true << -10.0;
    QTest::newRow("plain in dBuV") << "97" << int(AmptVariant::DbuV) << true << -10.0;
    QTest::newRow("W") << "10 W" << 0 << true << 40.0;
    QTest::newRow("dB alone means dBm") << "10 dB" << 0 << true << 10.0;
    QTest::newRow("dBuV micro sign") << "97 dB" + mu + "V" << 0 << true << -10.0;
    QTest::newRow("dBmV lower case") << "47 dbmv" << 0 << true << 0.0;
    QTest::newRow("dBc") << "-3 dBc" << 0 << true << -3.0;
    QTest::newRow("density refused") << "10 dBm/Hz" << 0 << false << 0.0;
    QTest::newRow("empty") << "" << 0 << false << 0.0;
    QTest::newRow("nan refused") << "nan" << 0 << false << 0.0;
    QTest::newRow("garbage") << "loud" << 0 << false << 0.0;
    // The default unit counts for a bare number; a unit in the text wins over it.
    QTest::newRow("number with unit") << "-30.5 dBm" << int(AmptVariant::DbuV) << true << -30.5;
    QTest::newRow("blanks around") << "  -30.5dBm  " << 0 << true << -30.5;
    QTest::newRow("upper-case unit") << "-30.5 DBM" << 0 << true << -30.5;
    QTest::newRow("mixed-case dBmV") << "47 DbMv" << 0 << true << 0.0;
    QTest::newRow("no-break space") << QStringLiteral("-30.5\u00A0dBm") << 0 << true << -30.5;
    QTest::newRow("plain exponent") << "-1e1" << 0 << true << -10.0;
    QTest::newRow("exponent with unit refused") << "1e1 dBm" << 0 << false << 0.0;
    QTest::newRow("plus sign with unit") << "+3 dBm" << 0 << true << 3.0;
    QTest::newRow("inf refused") << "-inf" << 0 << false << 0.0;
    QTest::newRow("inf with unit refused") << "inf dBm" << 0 << false << 0.0;
    // The constructor that takes a text does accept dBuV with a plain u; see fullText_data.
    QTest::newRow("u is no micro here") << "97 dBuV" << 0 << false << 0.0;
}

void TestAmptVariant::fromString()
{
    QFETCH(QString, text);
    QFETCH(int, defaultUnit);
    QFETCH(bool, ok);
    QFETCH(double, dbm);
    // No row expects 5 dBm, so this start value shows that a refused text leaves the old level in
    // place.
    AmptVariant v(5.0, AmptVariant::Dbm);
    QCOMPARE(v.fromString(text, defaultUnit), ok);
    QVERIFY(qAbs(v.toDouble() - (ok ? dbm : 5.0)) < 1e-9);
}

void TestAmptVariant::fullText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("dbm");
    QTest::newRow("dBuV with u") << "10 dBuV" << true << -97.0;
    QTest::newRow("dBUV") << "10 dBUV" << true << -97.0;
    QTest::newRow("dBuV/m") << "80 dBuV/m" << true << 2.78;
    QTest::newRow("dBm") << "-30.5 dBm" << true << -30.5;
    QTest::newRow("mW") << "1 mW" << true << 0.0;
    // The case of the m is ignored, so there is no mega prefix: 1 MW reads as 1 mW, which is 0
    // dBm.
    QTest::newRow("MW is milli too") << "1 MW" << true << 0.0;
    QTest::newRow("kW") << "1 kW" << true << 60.0;
    QTest::newRow("W") << "2 W" << true << 10 * std::log10(2000.0);
    QTest::newRow("V") << "0.5 V" << true << 10 * std::log10(5.0);
    QTest::newRow("uW") << "100 uW" << true << -10.0;
    QTest::newRow("micro sign W") << "100 " + mu + "W" << true << -10.0;
    QTest::newRow("nV") << "1 nV" << true << AmptVariant::toDbm(1e-9, AmptVariant::Volt);
    QTest::newRow("full-width space") << QString::fromUtf8("\u3000-30 dBm") << true << -30.0;
    // This reader requires a unit, and a small b in dB is refused, while fromString takes a bare
    // number and also dbmv in small letters.
    QTest::newRow("bare number") << "10" << false << 0.0;
    QTest::newRow("leading text") << "x10 dBm" << false << 0.0;
    QTest::newRow("small b") << "10 dbm" << false << 0.0;
    QTest::newRow("unknown dB unit") << "10 dBx" << false << 0.0;
}

void TestAmptVariant::fullText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, dbm);
    // Starting from the opposite value makes the test fail if the constructor does not set the
    // flag.
    bool read = !ok;
    const AmptVariant v(text, &read);
    QCOMPARE(read, ok);
    QCOMPARE(v.isValid(), ok);
    if (ok)
        QVERIFY2(qAbs(v.toDouble() - dbm) < 1e-9, qPrintable(QString::number(v.toDouble())));
}

void TestAmptVariant::printedTextReadsBack_data()
{
    QTest::addColumn<int>("unit");
    // Running up to unitCount brings a newly added unit into the test without a new row.
    for (int unit = 0; unit < AmptVariant::unitCount; ++unit)
        QTest::newRow(qPrintable(AmptVariant::unitName(unit))) << unit;
}

void TestAmptVariant::printedTextReadsBack()
{
    // A stored table holds the texts this type writes; every unit must read them back.
    QFETCH(int, unit);
    for (const double dbm : {-10.0, -47.25, 3.5}) {
        const AmptVariant v(dbm, AmptVariant::Dbm);
        bool ok = false;
        const AmptVariant back(v.toString(unit), &ok);
        QVERIFY2(ok, qPrintable(v.toString(unit)));
        // Texts have two decimals, so some loss is normal: 3.5 dBm is 2.2387 mW, printed as 2.24
        // mW, and reads back as 3.502 dBm.
        QVERIFY2(qAbs(back.toDouble() - dbm) < 0.05, qPrintable(v.toString(unit)));
    }
}

void TestAmptVariant::unitFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    // 0 is the answer both for dBm and for a text that is not recognised, so a caller cannot tell
    // the two apart.
    QTest::newRow("u is not micro") << "dBuV" << 0;
    // A question mark is what remains when the micro sign passes through an encoding that lacks
    // it.
    QTest::newRow("lost micro") << "dB?V" << int(AmptVariant::DbuV);
    // Upper-casing the micro sign in Unicode yields the Greek capital mu U+039C, so a comparison
    // in upper case must know this letter.
    QTest::newRow("greek capital mu")
        << QString::fromUtf8("DB\u039CV/M") << int(AmptVariant::DbuVm);
    QTest::newRow("trailing blank") << "dBm " << 0;
    QTest::newRow("W") << "W" << int(AmptVariant::Watt);
    QTest::newRow("dBc/Hz") << "dbc/hz" << int(AmptVariant::DbcHz);
    QTest::newRow("empty") << "" << 0;
}

void TestAmptVariant::unitFromText()
{
    QFETCH(QString, text);
    QFETCH(int, unit);
    QCOMPARE(AmptVariant::unitFromText(text), unit);
}

void TestAmptVariant::copiesAndArithmetic()
{
    const AmptVariant invalid;
    QVERIFY(!invalid.isValid());
    // Copying does not carry invalidity over: the copy is a valid 0.0.
    const AmptVariant copy(invalid);
    QVERIFY(copy.isValid());
    QCOMPARE(copy.toDouble(), 0.0);
    AmptVariant assigned(-5.0, AmptVariant::Dbm);
    assigned.setUnit(4);
    // Assignment takes the value but keeps the unit of the target, so key 4 stays.
    assigned = invalid;
    QCOMPARE(assigned.toDouble(), 0.0);
    QCOMPARE(assigned.getUnit(), quint8(4));

    const AmptVariant a(-10.0, AmptVariant::Dbm);
    const AmptVariant b(3.0, AmptVariant::Dbm);
    QCOMPARE((a + b).toDouble(), -7.0);
    QCOMPARE((a - b).toDouble(), -13.0);
    // The operators work on the dBm numbers themselves, not on powers: -10 * 3 is -30.
    QCOMPARE((a * b).toDouble(), -30.0);
    QCOMPARE((a + invalid).toDouble(), -10.0);
    // An invalid operand counts as 0, so the division gives an infinity.
    QVERIFY(!std::isfinite((a / invalid).toDouble()));
    QCOMPARE(AmptVariant::unitName(13), QString());
    QVERIFY(AmptVariant::isFieldStrengthUnit(AmptVariant::DbpT));
    QVERIFY(!AmptVariant::isFieldStrengthUnit(AmptVariant::DbmHz));
}

void TestAmptVariant::dbmTexts()
{
    const AmptVariant v(-10.0, AmptVariant::Dbm);
    QCOMPARE(v.dbmText(), QStringLiteral("-10.00000 dBm"));
    QCOMPARE(AmptVariant(-10.5, AmptVariant::Dbm).dbmText(1), QStringLiteral("-10.5dBm"));
}

void TestAmptVariant::extractAmplitude()
{
    QString out = QStringLiteral("unchanged");
    // The search passes over 12, which has no dBm after it, and reduces the three blanks to one.
    QVERIFY(extractAmplitudeText(QStringLiteral("Peak at 12 abc then -30.5   dBm here"), out));
    QCOMPARE(out, QStringLiteral("-30.5 dBm"));
    out = QStringLiteral("unchanged");
    QVERIFY(!extractAmplitudeText(QStringLiteral("no level 12 abc"), out));
    QCOMPARE(out, QStringLiteral("unchanged"));
}

void TestAmptVariant::localeIndependent_data()
{
    QTest::addColumn<int>("language");
    // Both languages write a decimal comma, which must neither reach the texts nor be accepted in
    // them.
    QTest::newRow("German") << int(QLocale::German);
    QTest::newRow("Russian") << int(QLocale::Russian);
}

void TestAmptVariant::localeIndependent()
{
    QFETCH(int, language);
    // A named object lasts until the end of the slot; a temporary would be gone before the checks.
    ForeignLocale foreign(static_cast<QLocale::Language>(language));
    QCOMPARE(AmptVariant(-10.5, AmptVariant::Dbm).toString(AmptVariant::Dbm),
             QStringLiteral("-10.50 dBm"));
    QCOMPARE(AmptVariant(-10.0, AmptVariant::Dbm).toString(AmptVariant::Volt),
             QStringLiteral("70.71 mV"));
    AmptVariant v;
    QVERIFY(v.fromString(QStringLiteral("-12.5 dBm"), 0));
    QCOMPARE(v.toDouble(), -12.5);
    QVERIFY(!v.fromString(QStringLiteral("-12,5 dBm"), 0));
    bool ok = false;
    QCOMPARE(AmptVariant(QStringLiteral("1.5 mW"), &ok).toUnit(AmptVariant::Watt), 0.0015);
    QVERIFY(ok);
}

QTEST_MAIN(TestAmptVariant)
#include "tst_amptvariant.moc"
