/*
 * Checks how a frequency value is read from text, printed, calculated with and compared. Qt Test
 * calls each slot once for every row its matching _data function adds, and the slot pulls the
 * row's columns by name with QFETCH. Numeric results are compared in hertz, whatever unit the text
 * used. Reading and printing are tested apart first, then chained, so a fault in one can be told
 * from a mismatch between them. The last slot repeats a few cases under languages that write a
 * decimal comma.
 */
#include "core/values/freqvariant.h"
#include "support/foreignlocale.h"

#include <QtTest>

class TestFreqVariant : public QObject
{
    Q_OBJECT
private slots:
    void fromString_data();
    void fromString();
    void toString_data();
    void toString();
    void roundTrip_data();
    void roundTrip();
    void fixedAndNumberTexts_data();
    void fixedAndNumberTexts();
    void autoUnit_data();
    void autoUnit();
    void arithmetic();
    void localeIndependent_data();
    void localeIndependent();
};

void TestFreqVariant::fromString_data()
{
    QTest::addColumn<QString>("text");
    // The default unit counts steps of a thousand from hertz: 0 is Hz, 1 is kHz, 2 is MHz. "5"
    // with 2 is therefore 5 * 1000 * 1000 = 5e6 Hz.
    QTest::addColumn<int>("defaultUnit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("hz");
    QTest::newRow("plain in MHz") << "5" << 2 << true << 5e6;
    QTest::newRow("G alone") << "2.4G" << 2 << true << 2.4e9;
    QTest::newRow("k alone") << "100 k" << 2 << true << 100e3;
    // Letter case carries no meaning, so a small m before Hz is mega and not milli: 10 mHz has to
    // give 10e6, not 0.01.
    QTest::newRow("keypad m is mega") << "10 mHz" << 2 << true << 10e6;
    QTest::newRow("GHz") << "1.5 GHz" << 2 << true << 1.5e9;
    QTest::newRow("Hz") << "250 Hz" << 2 << true << 250.0;
    QTest::newRow("negative kHz") << "-3.5kHz" << 0 << true << -3500.0;
    QTest::newRow("plain exponent") << "1e6" << 0 << true << 1e6;
    // The unit step may go below hertz: with -1 the number is divided by 1000, so 5 becomes 0.005
    // Hz.
    QTest::newRow("negative default unit") << "5" << -1 << true << 5e-3;
    QTest::newRow("empty") << "" << 2 << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << 2 << false << 0.0;
    QTest::newRow("letters only") << "abc" << 2 << false << 0.0;
    QTest::newRow("nan refused") << "nan" << 0 << false << 0.0;
    QTest::newRow("inf refused") << "inf" << 0 << false << 0.0;
    QTest::newRow("negative inf refused") << "-inf" << 0 << false << 0.0;
    // 1e400 is beyond the range of a double, about 1.8e308, and has to be refused rather than
    // stored as infinity.
    QTest::newRow("too large refused") << "1e400" << 0 << false << 0.0;
    QTest::newRow("inf as a unit refused") << "1 inf" << 0 << false << 0.0;
    QTest::newRow("blanks around") << "  1.5  GHz  " << 2 << true << 1.5e9;
    QTest::newRow("tabs around plain") << "\t433.92\t" << 2 << true << 433.92e6;
    // U+00A0 is not the ASCII blank, so splitting on ' ' alone would fail this row and the next.
    QTest::newRow("no-break space before unit") << QStringLiteral("1.5\u00A0GHz") << 2 << true
                                                << 1.5e9;
    QTest::newRow("no-break space before plain") << QStringLiteral("\u00A05") << 2 << true << 5e6;
    QTest::newRow("upper-case unit") << "1.5 GHZ" << 2 << true << 1.5e9;
    QTest::newRow("lower-case unit") << "1.5 ghz" << 2 << true << 1.5e9;
    // Without a unit the exponent belongs to the number and the default unit still applies: 1500
    // MHz is 1.5e9 Hz.
    QTest::newRow("exponent in default unit") << "1.5e3" << 2 << true << 1.5e9;
    QTest::newRow("negative exponent") << "-25E-1" << 1 << true << -2500.0;
    // An exponent and a unit are each accepted alone but not together, although 1e3 kHz would have
    // a clear meaning.
    QTest::newRow("exponent with unit refused") << "1e3 kHz" << 2 << false << 0.0;
    QTest::newRow("plus sign") << "+5" << 2 << true << 5e6;
    QTest::newRow("plus sign with unit") << "+5 kHz" << 2 << true << 5e3;
    QTest::newRow("leading point") << ".5 GHz" << 2 << true << 5e8;
    QTest::newRow("trailing point") << "5. kHz" << 2 << true << 5e3;
    QTest::newRow("leading zeros") << "007 Hz" << 2 << true << 7.0;
    // The unit may stand before the number, but its letters have to stay together, as the next row
    // shows.
    QTest::newRow("unit before number") << "GHz 1.5" << 2 << true << 1.5e9;
    QTest::newRow("unit letters apart refused") << "1.5 G Hz" << 2 << false << 0.0;
    QTest::newRow("two numbers refused") << "1 2 GHz" << 2 << false << 0.0;
    QTest::newRow("unknown unit refused") << "5 Hzz" << 2 << false << 0.0;
}

void TestFreqVariant::fromString()
{
    QFETCH(QString, text);
    QFETCH(int, defaultUnit);
    QFETCH(bool, ok);
    QFETCH(double, hz);
    // The 7 Hz start value shows that a refused text leaves the old value alone; the hz column is
    // ignored in those rows.
    FreqVariant v(7.0, FreqVariant::Hz);
    QCOMPARE(v.fromString(text, defaultUnit), ok);
    // The tolerance is absolute, in hertz. Near 2.4e9 neighbouring doubles lie about 4.8e-7 apart,
    // so this allows a deviation of two such steps at most.
    QVERIFY(qAbs(v.toDouble() - (ok ? hz : 7.0)) < 1e-6);
}

void TestFreqVariant::toString_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<bool>("keepZeros");
    QTest::addColumn<int>("extra");
    QTest::addColumn<QString>("text");
    QTest::newRow("GHz") << 2.4e9 << false << 0 << "2.4 GHz";
    QTest::newRow("MHz") << 1e6 << false << 0 << "1 MHz";
    QTest::newRow("Hz whole") << 100.0 << false << 0 << "100 Hz";
    QTest::newRow("Hz fraction") << 100.25 << false << 0 << "100.25 Hz";
    QTest::newRow("negative") << -1.5e6 << false << 0 << "-1.5 MHz";
    // Keeping zeros prints decimals down to one hertz: nine for GHz and, in the next row, none for
    // Hz.
    QTest::newRow("keep zeros") << 2.4e9 << true << 0 << "2.400000000 GHz";
    QTest::newRow("keep zeros Hz") << 100.0 << true << 0 << "100 Hz";
    // Extra decimals add to the unit's own: kHz has three, plus two makes five, so 1.23456789 is
    // rounded to 1.23457.
    QTest::newRow("extra decimals") << 1.23456789e3 << true << 2 << "1.23457 kHz";
}

void TestFreqVariant::toString()
{
    QFETCH(double, hz);
    QFETCH(bool, keepZeros);
    QFETCH(int, extra);
    QFETCH(QString, text);
    QCOMPARE(FreqVariant(hz, FreqVariant::Hz).toString(keepZeros, extra), text);
    // A value never set prints as a null string, which is stricter than an empty one; callers can
    // tell it from a real 0 Hz.
    QVERIFY(FreqVariant().toString().isNull());
}

void TestFreqVariant::roundTrip_data()
{
    QTest::addColumn<double>("hz");
    QTest::newRow("Hz") << 10.0;
    QTest::newRow("Hz fraction") << 12.5;
    QTest::newRow("kHz") << 300e3;
    QTest::newRow("MHz") << 433.92e6;
    QTest::newRow("GHz") << 7.5e9;
    QTest::newRow("negative") << -20e3;
}

void TestFreqVariant::roundTrip()
{
    QFETCH(double, hz);
    const QString text = FreqVariant(hz, FreqVariant::Hz).toString();
    FreqVariant back;
    // The default unit is MHz on purpose: if "10 Hz" lost its unit on the way, it would come back
    // as 1e7 and the comparison below would fail.
    QVERIFY2(back.fromString(text, FreqVariant::MHz), qPrintable(text));
    // For doubles QCOMPARE allows a small relative difference, so the round trip need not be exact
    // to the last bit.
    QCOMPARE(back.toDouble(), hz);
}

void TestFreqVariant::fixedAndNumberTexts_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<QString>("fixed3");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("number");
    // The fixed text picks its own unit, while the unit column sets the one for the bare number:
    // 1.5e9 Hz shown in MHz is 1500, with six decimals down to the hertz.
    QTest::newRow("GHz") << 1.5e9 << "1.500 GHz" << 2 << "1500.000000";
    // Below 1 kHz the three requested decimals are not used: 100.26 is rounded to one, giving
    // 100.3, and the whole 500 in the next row gets none.
    QTest::newRow("Hz fraction") << 100.26 << "100.3 Hz" << 0 << "100.26";
    QTest::newRow("Hz whole") << 500.0 << "500 Hz" << 0 << "500";
    QTest::newRow("negative Hz") << -500.0 << "-500 Hz" << 1 << "-0.500";
    QTest::newRow("large Hz text") << 3e9 << "3.000 GHz" << 0 << "3000000000.00";
}

void TestFreqVariant::fixedAndNumberTexts()
{
    QFETCH(double, hz);
    QFETCH(QString, fixed3);
    QFETCH(int, unit);
    QFETCH(QString, number);
    const FreqVariant v(hz, FreqVariant::Hz);
    QCOMPARE(v.toFixedString(3), fixed3);
    QCOMPARE(v.toNumberString(unit), number);
}

void TestFreqVariant::autoUnit_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("letter");
    // The unit changes exactly at a magnitude of 1000, so 999.9 stays in Hz. The sign is left out
    // of that choice, as -2e6 selecting M shows.
    QTest::newRow("999.9") << 999.9 << 0 << "H";
    QTest::newRow("1000") << 1000.0 << 1 << "k";
    QTest::newRow("-2 MHz") << -2e6 << 2 << "M";
    QTest::newRow("1 GHz") << 1e9 << 3 << "G";
}

void TestFreqVariant::autoUnit()
{
    QFETCH(double, hz);
    QFETCH(int, unit);
    QFETCH(QString, letter);
    const FreqVariant v(hz, FreqVariant::Hz);
    QCOMPARE(v.autoUnit(), unit);
    QCOMPARE(v.unitLetter(), letter);
}

void TestFreqVariant::arithmetic()
{
    const FreqVariant a(1.0, FreqVariant::MHz);
    const FreqVariant b(250.0, FreqVariant::KHz);
    const FreqVariant invalid;
    QCOMPARE((a + b).toDouble(), 1.25e6);
    QCOMPARE((a - b).toDouble(), 0.75e6);
    QCOMPARE((a / b).toDouble(), 4.0);
    // An invalid right operand counts as nothing and leaves the left one, while an invalid left
    // operand makes the sum invalid. Addition is therefore not symmetric here.
    QCOMPARE((a + invalid).toDouble(), 1e6);
    QVERIFY(!(invalid + a).isValid());
    QVERIFY(b < a);
    QVERIFY(a > invalid);
    QCOMPARE(FreqVariant(0.5, FreqVariant::Hz).decimalText(-3, true), QStringLiteral("0.5"));
    // The digits are written out in full; a general number format could give 1e+09 instead.
    QCOMPARE(FreqVariant(1.0, FreqVariant::GHz).decimalText(0, false),
             QStringLiteral("1000000000"));
}

void TestFreqVariant::localeIndependent_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("German") << int(QLocale::German);
    QTest::newRow("Russian") << int(QLocale::Russian);
}

void TestFreqVariant::localeIndependent()
{
    QFETCH(int, language);
    // The object needs a name: a temporary would be gone at the end of this statement, before the
    // calls below ran.
    ForeignLocale foreign(static_cast<QLocale::Language>(language));
    FreqVariant v;
    QVERIFY(v.fromString(QStringLiteral("1.5 GHz"), FreqVariant::Hz));
    QCOMPARE(v.toDouble(), 1.5e9);
    QCOMPARE(v.toString(), QStringLiteral("1.5 GHz"));
    QCOMPARE(v.toFixedString(2), QStringLiteral("1.50 GHz"));
    QCOMPARE(FreqVariant(1234567.0, FreqVariant::Hz).toString(true, 0),
             QStringLiteral("1.234567 MHz"));
    // The comma is refused even where the language uses it as the decimal sign, so a text means
    // the same on every machine.
    QVERIFY(!v.fromString(QStringLiteral("1,5 GHz"), FreqVariant::Hz));
}

// Because the Q_OBJECT class sits in a .cpp file, its moc output is included here, after the class
// is complete.
QTEST_MAIN(TestFreqVariant)
#include "tst_freqvariant.moc"
