/*
 * Runs table-driven checks on the free function splitValueUnit and on NumberTextValidator, then on
 * the validators an InputKeyBoardWidget hands out. A function ending in _data fills rows, and the
 * test function of the same name runs once per row and fetches the columns by name, so column
 * names and types must agree in both. One test has no table: it generates its texts and compares
 * the validator with a regular expression. The last test builds a real widget, for which
 * QTEST_MAIN supplies the application object.
 */
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/numbertextvalidator.h"
#include "ui/widgets/splitvalueunit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QtTest>

// The texts the keypad and its bindings read: the split of a shown value into
// number and unit, and the number check of the keypad's display.
class TestKeypadText : public QObject
{
    Q_OBJECT
private slots:
    void splitValueUnit_data();
    void splitValueUnit();
    void numberText_data();
    void numberText();
    void numberTextMatchesPattern();
    void otherKinds_data();
    void otherKinds();
};

void TestKeypadText::splitValueUnit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::newRow("value and unit") << "1.500 GHz" << "1.500" << "GHz";
    // Words in front of the number are dropped: with several words the last is the unit and the
    // one before it the value, so "Span 10 MHz" gives "10" and "MHz". A single word counts as the
    // value, as the next row shows.
    QTest::newRow("button with a name") << "Span 10 MHz" << "10" << "MHz";
    QTest::newRow("bare number") << "20" << "20" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("only blanks") << "  \t " << "" << "";
    QTest::newRow("runs of whitespace") << "  -3.2 \t dBm\n" << "-3.2" << "dBm";
    QTest::newRow("many words") << "RBW Auto 3 kHz" << "3" << "kHz";
}

void TestKeypadText::splitValueUnit()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    const auto split = ::splitValueUnit(text);
    QCOMPARE(split.first, value);
    QCOMPARE(split.second, unit);
}

void TestKeypadText::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("digits") << "1234" << true;
    QTest::newRow("grouped") << "-1 234 567.123 45" << true;
    QTest::newRow("leading blank and sign") << " -5" << true;
    // Half-typed texts have to pass, or the user could never type "-5" or ".5" one character at a
    // time.
    QTest::newRow("sign alone") << "-" << true;
    QTest::newRow("point alone") << "." << true;
    QTest::newRow("trailing point") << "-0." << true;
    QTest::newRow("trailing blank") << "5 " << true;
    QTest::newRow("blank before point") << "1 .5" << true;
    QTest::newRow("tab as blank") << "1\t2" << true;
    QTest::newRow("two blanks") << "1  2" << false;
    QTest::newRow("blank after sign") << "- 1" << false;
    QTest::newRow("blank after point") << "1. 5" << false;
    QTest::newRow("two points") << "1.5.2" << false;
    QTest::newRow("two signs") << "--1" << false;
    QTest::newRow("sign inside") << "1-2" << false;
    QTest::newRow("letter") << "12a" << false;
    QTest::newRow("unit word") << "1.5GHz" << false;
    QTest::newRow("two leading blanks") << "  1" << false;
    QTest::newRow("percent") << "50%" << false;
    QTest::newRow("comma") << "1,546" << false;
    // Arabic-Indic digits, which QChar::isDigit() would accept; the check has to compare with
    // ASCII digits.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0661\u0662") << false;
    QTest::newRow("no-break space") << QString::fromUtf8("1\u00a0234") << false;
    // A nested repeat like the one in the pattern below can divide 31 digits in 2^30 ways before
    // it gives up on the final letter, so this row also guards the running time.
    QTest::newRow("long invalid") << QString(31, QLatin1Char('1')) + QLatin1Char('x') << false;
}

void TestKeypadText::numberText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    NumberTextValidator validator;
    int pos = 0;
    // Only two verdicts are expected; an Intermediate result fails the row whatever the accepted
    // column says.
    QCOMPARE(validator.validate(text, pos),
             accepted ? QValidator::Acceptable : QValidator::Invalid);
}

// The one-pass check gives the verdict of the original expression for every
// text over the characters that matter, up to six of them.
void TestKeypadText::numberTextMatchesPattern()
{
    // The validator matches the whole text, not a part of it. As each piece of the expression is
    // optional, a prefix of an accepted text is accepted too.
    const QRegularExpressionValidator pattern(
        QRegularExpression(QStringLiteral("\\s?-?(\\d+\\s?)*\\.?(\\d+\\s?)*")));
    const NumberTextValidator fast;
    // One character for each class the check tells apart: digit, blank, sign, point and a foreign
    // letter, with the tab as a second kind of blank.
    const QString alphabet = QStringLiteral("1 -.x\t");
    const int base = alphabet.size();
    int compared = 0;
    for (int length = 0; length <= 6; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= base;
        // Each n, written in base 6, spells one text with the lowest digit first: for length 2, n
        // = 8 has the digits 2 and 1 and gives "- ".
        for (int n = 0; n < combinations; ++n) {
            QString text;
            for (int i = 0, rest = n; i < length; ++i, rest /= base)
                text.append(alphabet.at(rest % base));
            // validate() takes its text by non-const reference, so each validator gets its own
            // copy and the failure message still shows the generated text.
            QString a = text;
            QString b = text;
            int pos = 0;
            const QValidator::State expected = pattern.validate(a, pos);
            const QValidator::State actual = fast.validate(b, pos);
            if (expected != actual)
                QFAIL(qPrintable(QStringLiteral("\"%1\": expected %2, got %3")
                                     .arg(text)
                                     .arg(int(expected))
                                     .arg(int(actual))));
            ++compared;
        }
    }
    // Lengths 0 to 6 over six characters make 55987 texts; the bound catches a loop that silently
    // compares too little.
    QVERIFY(compared > 50000);
}

// Kinds 1 to 3 check dates, times and addresses; kind 4 shares kind 0's check.
void TestKeypadText::otherKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("date") << 1 << "2024-12.31" << true;
    QTest::newRow("date, one-digit month and day") << 1 << "2024.1.5" << true;
    QTest::newRow("date, month 13") << 1 << "2024-13-01" << false;
    QTest::newRow("time") << 2 << "23:59.7" << true;
    QTest::newRow("time, hour 24") << 2 << "24:00:00" << false;
    QTest::newRow("address") << 3 << "192.168.0.255" << true;
    QTest::newRow("address, 256") << 3 << "192.168.0.256" << false;
    QTest::newRow("address, three parts") << 3 << "10.0.1" << false;
    QTest::newRow("kind 4 number") << 4 << "-1 234.5" << true;
    QTest::newRow("kind 4 letter") << 4 << "1e3" << false;
}

void TestKeypadText::otherKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    InputKeyBoardWidget keypad;
    QValidator *validator = keypad.validatorOf(kind);
    QVERIFY(validator);
    int pos = 0;
    QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, accepted);
    // Compares pointers: both kinds have to return the very same validator object, not merely two
    // that agree.
    QCOMPARE(keypad.validatorOf(4), keypad.validatorOf(0));
}

QTEST_MAIN(TestKeypadText)
#include "tst_keypadtext.moc"
