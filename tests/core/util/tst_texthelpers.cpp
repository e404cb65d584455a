/*
 * Covers helpers that trim, group and pick apart number texts, then text measuring and the writing
 * of a text file. Several helpers change their argument in place, so those tests work on a local
 * copy and compare it after the call. The file test writes real output beside the executable and
 * removes it again. Measuring text needs fonts, hence QTEST_MAIN, which creates a GUI application,
 * instead of the guiless form.
 */
#include "core/platform/textfile.h"
#include "core/util/texthelpers.h"
#include "core/util/textmetrics.h"

#include <QtTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT
private slots:
    void stripTrailingZeros_data();
    void stripTrailingZeros();
    void groupDigits_data();
    void groupDigits();
    void extractNumber_data();
    void extractNumber();
    void extractFrequencyText_data();
    void extractFrequencyText();
    void letters();
    void lineBreakAfter();
    void stripLeadingZeros();
    void textMetrics();
    void writeTextFile();
};

void TestTextHelpers::stripTrailingZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fraction") << "12.500"
                              << "12.5";
    QTest::newRow("whole") << "12.000"
                           << "12";
    QTest::newRow("zero") << "0.0"
                          << "0";
    // Without a decimal point the zeros carry value: cutting them would turn 100 into 1.
    QTest::newRow("no point, zeros stay") << "100"
                                          << "100";
    QTest::newRow("exponent without point") << "1e10"
                                            << "1e10";
    QTest::newRow("exponent keeps its digits") << "1.50e+10"
                                               << "1.5e+10";
    // Just the mantissa is trimmed; the zero of the exponent stays, or E-10 would become E-1.
    QTest::newRow("exponent of a whole mantissa") << "2.000E-10"
                                                  << "2E-10";
    QTest::newRow("negative") << "-3.10"
                              << "-3.1";
}

void TestTextHelpers::stripTrailingZeros()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ::stripTrailingZeros(text);
    QCOMPARE(text, expected);
}

void TestTextHelpers::groupDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("expected");
    // Groups are counted outwards from the point: the whole part from its right end, the fraction
    // from its left, so a short group lands at an outer end.
    QTest::newRow("both sides") << "1234567.12345" << 3 << "1 234 567.123 45";
    QTest::newRow("negative") << "-1234" << 3 << "-1 234";
    QTest::newRow("inner minus and blanks dropped") << "1 2-34" << 3 << "1 234";
    QTest::newRow("exact groups") << "123456" << 3 << "123 456";
    QTest::newRow("long fraction") << "1.1234567" << 3 << "1.123 456 7";
    QTest::newRow("short") << "12" << 3 << "12";
    // Grouping twice must give the same text as grouping once, so old blanks may not count as
    // digits.
    QTest::newRow("regrouping a grouped text") << "1 234 567.123 45" << 3 << "1 234 567.123 45";
    QTest::newRow("empty") << "" << 3 << "";
    QTest::newRow("no group size leaves the text") << "12345" << 0 << "12345";
}

void TestTextHelpers::groupDigits()
{
    QFETCH(QString, text);
    QFETCH(int, group);
    QFETCH(QString, expected);
    ::groupDigits(text, group);
    QCOMPARE(text, expected);
}

void TestTextHelpers::extractNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");
    // extractInt gives 0 for a number text with a fraction; it does not cut -12.5 to -12.
    QTest::newRow("signed fraction with unit") << "abc-12.5kHz"
                                               << "-12.5" << 0 << -12.5;
    // A point with no digit before it is not part of the number, so .5 reads as 5.
    QTest::newRow("leading point ignored") << "x.5"
                                           << "5" << 5 << 5.0;
    QTest::newRow("exponent not taken") << "1e3"
                                        << "1" << 1 << 1.0;
    QTest::newRow("plus sign") << "+7 dB"
                               << "+7" << 7 << 7.0;
    QTest::newRow("none") << "MHz"
                          << "" << 0 << 0.0;
}

void TestTextHelpers::extractNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);
    QCOMPARE(::extractNumber(text), number);
    QCOMPARE(extractInt(text), asInt);
    QCOMPARE(extractDouble(text), asDouble);
}

void TestTextHelpers::extractFrequencyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with prefix") << "Center: 1.5  GHz span" << true << "1.5 GHz";
    // Unlike extractNumber, this one takes an exponent, and it adds no blank where the text has
    // none.
    QTest::newRow("exponent") << "-2.5e3Hz" << true << "-2.5e3Hz";
    QTest::newRow("tab between") << "f=100\tMHz" << true << "100 MHz";
    QTest::newRow("no-break space between")
        << QStringLiteral("f=100\u00A0MHz") << true << "100 MHz";
    QTest::newRow("lower-case prefix is not a unit") << "100 kHz" << false << "unchanged";
    QTest::newRow("no unit") << "100 dBm" << false << "unchanged";
}

void TestTextHelpers::extractFrequencyText()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, expected);
    // The preset text shows whether a failed search leaves the output parameter alone.
    QString out = QStringLiteral("unchanged");
    QCOMPARE(::extractFrequencyText(text, out), found);
    QCOMPARE(out, expected);
}

void TestTextHelpers::letters()
{
    QCOMPARE(lettersOf(QStringLiteral("10.5 MHz")), QStringLiteral("MHz"));
    QCOMPARE(lettersOf(QString::fromUtf8("3 µs")), QString::fromUtf8("µs"));
    QCOMPARE(lettersOf(QString::fromUtf8("-3 dBµV/m")), QString::fromUtf8("dBµVm"));

    QString text = QStringLiteral("Max Hold 2");
    QCOMPARE(lettersOnly(text), QStringLiteral("MaxHold"));
    QCOMPARE(text, QStringLiteral("MaxHold"));
    // lettersOnly does not count the micro sign as a letter, while lettersOf does. It also changes
    // its argument besides returning the result.
    QString unit = QString::fromUtf8("3 µs");
    QCOMPARE(lettersOnly(unit), QStringLiteral("s"));

    QString mixed = QStringLiteral("MHz 10");
    QCOMPARE(removeLowercase(mixed), QStringLiteral("MH 10"));
    QCOMPARE(mixed, QStringLiteral("MH 10"));
}

void TestTextHelpers::lineBreakAfter()
{
    QCOMPARE(::lineBreakAfter(QStringLiteral("ABCDEFGHIJ"), 8), QStringLiteral("ABCDEFGH\nIJ"));
    QCOMPARE(::lineBreakAfter(QStringLiteral("ABC"), 8), QStringLiteral("ABC"));
    // A text of exactly the given length still gets the break, at its end; a shorter one does not.
    QCOMPARE(::lineBreakAfter(QStringLiteral("ABCDEFGH"), 8), QStringLiteral("ABCDEFGH\n"));
}

void TestTextHelpers::stripLeadingZeros()
{
    // The two lists pair up by index. No leading zero is kept, so 0.5 loses its 0 and 000 becomes
    // empty.
    const QStringList inputs{"007", "0.5", "000", "70"};
    const QStringList expected{"7", ".5", "", "70"};
    for (int i = 0; i < inputs.size(); ++i) {
        QString text = inputs[i];
        ::stripLeadingZeros(text);
        QCOMPARE(text, expected[i]);
    }
}

void TestTextHelpers::textMetrics()
{
    QFont font;
    // Widths differ between systems even at a fixed pixel size, so the checks compare sizes with
    // each other or with zero, not with fixed numbers.
    font.setPixelSize(20);
    QCOMPARE(textWidth(font, QString()), 0);
    QVERIFY(textWidth(font, QStringLiteral("WWWW")) > textWidth(font, QStringLiteral("W")));
    QVERIFY(textHeight(font, QStringLiteral("Wg")) > 0);
}

void TestTextHelpers::writeTextFile()
{
    const QString name = QStringLiteral("tst_texthelpers_output.txt");
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    ::writeTextFile(QStringLiteral("first, longer text"), name);
    ::writeTextFile(QStringLiteral("second"), name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The second text is shorter, so leftovers of the first would show if the file were not
    // truncated.
    QCOMPARE(file.readAll(), QByteArray("second"));
    // Windows does not delete a file that is still open.
    file.close();
    QFile::remove(path);

    // An impossible name writes nothing and does not fail loudly.
    ::writeTextFile(QStringLiteral("x"), QStringLiteral("no/such/folder/file.txt"));
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/no/such/folder/file.txt"));
}

QTEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
