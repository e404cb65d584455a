/*
 * Compares a fast number reader with Qt's own conversion over a large generated set of texts, then
 * pins a few shapes it has to accept. The first test lets the reader decline any text, but
 * whatever it accepts must match the slower route bit for bit. The second test forbids declining,
 * so a reader that refused ordinary input could not pass. Both depend on the bitwise comparison
 * below.
 */
#include "core/util/texthelpers.h"
#include "core/values/quicknumberreader.h"
#include "support/foreignlocale.h"

#include <QtTest>
#include <cstring>

namespace {

// Comparing bytes tells -0.0 from 0.0, which == treats as equal, and allows none of the rounding
// slack QCOMPARE grants to doubles.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every text made of one piece from each list, in order.
QStringList combinedTexts()
{
    // The lists multiply to 6 * 3 * 10 * 7 * 6 * 13 = 98280 texts, so one more entry in any list
    // adds thousands.
    const QStringList blanks = {QString(), QStringLiteral(" "), QStringLiteral("  "),
                                QStringLiteral("\t"), QString(QChar(0x00A0)),
                                QString(QChar(0x3000))};
    const QStringList signs = {QString(), QStringLiteral("-"), QStringLiteral("+")};
    // The 23-digit number has more digits than a double can hold, so it tests correct rounding;
    // the last two entries are malformed on purpose.
    const QStringList mantissas = {QStringLiteral("0"),     QStringLiteral("007"),
                                   QStringLiteral("1.5"),   QStringLiteral("433.92"),
                                   QStringLiteral(".5"),    QStringLiteral("1."),
                                   QStringLiteral("0.1"),   QStringLiteral("12345678901234567890123"),
                                   QStringLiteral("1..5"),  QStringLiteral("1,5")};
    // A lone e is an unfinished exponent, and the last two go past the top and the bottom of the
    // double range.
    const QStringList exponents = {QString(),           QStringLiteral("e5"),
                                   QStringLiteral("E-3"), QStringLiteral("e+2"),
                                   QStringLiteral("e"),   QStringLiteral("e400"),
                                   QStringLiteral("e-400")};
    const QStringList letters = {QString(),           QStringLiteral("GHz"),
                                 QStringLiteral("ghz"), QStringLiteral("k"),
                                 QStringLiteral("dBm"), QStringLiteral("E"),
                                 QStringLiteral("ex"),  QStringLiteral("inf"),
                                 QStringLiteral("nan"), QStringLiteral("x1"),
                                 QStringLiteral("dB") + QChar(0x00B5) + QStringLiteral("V"),
                                 QStringLiteral("G Hz"), QStringLiteral("Hz/m")};
    QStringList texts;
    // The leading blank is repeated after a unit. Without a unit the middle blank already ends the
    // text, so nothing more is added.
    for (const QString &lead : blanks)
        for (const QString &sign : signs)
            for (const QString &mantissa : mantissas)
                for (const QString &exponent : exponents)
                    for (const QString &middle : blanks)
                        for (const QString &unit : letters)
                            texts.append(lead + sign + mantissa + exponent + middle + unit +
                                         (unit.isEmpty() ? QString() : lead));
    // Shapes the loops cannot build, such as a unit before the number or a sign with no digits,
    // are added by hand.
    texts << QStringLiteral("nan") << QStringLiteral("inf") << QStringLiteral("-inf")
          << QStringLiteral("GHz 1.5") << QStringLiteral("-") << QStringLiteral("1-")
          << QStringLiteral("1e5 GHz") << QStringLiteral("1.5ghz ") << QString();
    return texts;
}

} // namespace

// The quick reader must never contradict the general rules it stands in for:
// QString::toDouble for a whole text, and for a number with unit letters the
// letters taken out and the rest read by QString::toDouble.
class TestQuickNumberReader : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithTheGeneralRules_data();
    void agreesWithTheGeneralRules();
    void readsTheCommonShapes_data();
    void readsTheCommonShapes();
};

void TestQuickNumberReader::agreesWithTheGeneralRules_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("C locale") << int(QLocale::C);
    QTest::newRow("German locale") << int(QLocale::German);
}

void TestQuickNumberReader::agreesWithTheGeneralRules()
{
    QFETCH(int, language);
    ForeignLocale locale(static_cast<QLocale::Language>(language));
    // Counts accepted texts. Without the minimum checked at the end, a reader that declined
    // everything would pass the loop untested.
    int read = 0;
    for (const QString &text : combinedTexts()) {
        QuickNumberReader quick;
        if (!quick.read(text))
            continue;
        ++read;
        const QString shown = QStringLiteral("text \"%1\"").arg(text);
        bool ok = false;
        const double whole = text.toDouble(&ok);
        if (quick.upperLetters().isEmpty()) {
            QVERIFY2(ok && std::isfinite(whole), qPrintable(shown));
            QVERIFY2(sameBits(quick.number(), whole), qPrintable(shown));
            continue;
        }
        // If letters were found, the whole text must not be a number by itself; otherwise the
        // reader took part of a number, such as an exponent, for a unit.
        QVERIFY2(!ok, qPrintable(shown));
        const QString upper = text.toUpper();
        const QString letters = lettersOf(upper);
        QCOMPARE(quick.upperLetters().toString(), letters);
        // Traced for "1.5 ghz": upper case gives "1.5 GHZ", removing "GHZ" leaves "1.5 ", and
        // trimming leaves 1.5.
        const double rest = QString(upper).remove(letters).trimmed().toDouble(&ok);
        QVERIFY2(ok && sameBits(quick.number(), rest), qPrintable(shown));
    }
    // The common shapes are among the texts; most others are declined.
    QVERIFY(read > 1000);
}

void TestQuickNumberReader::readsTheCommonShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("letters");
    QTest::newRow("number with unit") << "1.5 GHz" << 1.5 << "GHZ";
    QTest::newRow("negative with unit") << "-30.5 dBm" << -30.5 << "DBM";
    QTest::newRow("plain") << "433.92" << 433.92 << "";
    QTest::newRow("blanks around") << "  -2.5e3  " << -2500.0 << "";
    QTest::newRow("unit without blank") << "10kHz" << 10.0 << "KHZ";
    // Only the sign bit separates this result from plain zero, so a reader that negated an integer
    // 0 would fail here.
    QTest::newRow("negative zero") << "-0" << -0.0 << "";
}

void TestQuickNumberReader::readsTheCommonShapes()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, letters);
    QuickNumberReader quick;
    QVERIFY(quick.read(text));
    QVERIFY(sameBits(quick.number(), number));
    QCOMPARE(quick.upperLetters().toString(), letters);
}

QTEST_MAIN(TestQuickNumberReader)
#include "tst_quicknumberreader.moc"
