/*
 * Checks how StringNumVariant copies, prints, toggles and compares its value, how free helpers
 * split and format number texts, and when DoubleClickChecker counts a press as repeated. Most
 * tests come in pairs: a _data slot fills a table, and Qt Test runs the slot of the plain name
 * once per row, with QFETCH reading the columns by name. The press tests replace real time by
 * HandClock, which the checker reads through a callback. That clock has to outlive the checker
 * using it.
 */
#include "core/widgets/doubleclickchecker.h"
#include "core/values/stringnumvariant.h"
#include "core/util/texthelpers.h"
#include "core/util/timetext.h"
#include "core/values/unittext.h"

#include <QtTest>

class TestStringNumVariant : public QObject
{
    Q_OBJECT
private slots:
    void copyCarriesValueNotUnit();
    void decimalText_data();
    void decimalText();
    void toggle_data();
    void toggle();
    void compareNumbersByValue();
    void lettersOf_data();
    void lettersOf();
    void stripTrailingZeros_data();
    void stripTrailingZeros();
    void leadingNumber_data();
    void leadingNumber();
    void clockText_data();
    void clockText();
    void repeatedKey_data();
    void repeatedKey();
    void repeatedKeyKeepsOrRestartsTheTimer();
    void repeatedSourceAndPoint();
};

void TestStringNumVariant::copyCarriesValueNotUnit()
{
    StringNumVariant a(2.5);
    a.setUnit(5);
    a.setObjectName(QStringLiteral("a"));
    // A new copy takes the number but starts with unit 0 and no object name, although the source
    // has unit 5 and the name "a".
    StringNumVariant copy(a);
    QCOMPARE(copy.getUnit(), quint8(0));
    QCOMPARE(copy.toDouble(), 2.5);
    QVERIFY(copy.objectName().isEmpty());

    // Assignment differs from copying: the target takes 2.5 but keeps its own unit 3, neither
    // reset to 0 nor replaced by the source's 5.
    StringNumVariant target(1.0);
    target.setUnit(3);
    target = a;
    QCOMPARE(target.getUnit(), quint8(3));
    QCOMPARE(target.toDouble(), 2.5);
}

void TestStringNumVariant::decimalText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("expected");
    // The exponent is the power of ten of the last printed digit, so -2 gives two decimals; trim
    // then drops the zeros at the end.
    QTest::newRow("two decimals") << QVariant(2.5) << -2 << false << "2.50";
    QTest::newRow("trimmed") << QVariant(2.5) << -2 << true << "2.5";
    QTest::newRow("trimmed to whole") << QVariant(3.0) << -1 << true << "3";
    // Rounds rather than cuts: 1234.56 without decimals becomes 1235.
    QTest::newRow("no decimals") << QVariant(1234.56) << 0 << false << "1235";
    QTest::newRow("invalid") << QVariant() << -2 << false << "";
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << -2 << true << "";
}

void TestStringNumVariant::decimalText()
{
    QFETCH(QVariant, value);
    QFETCH(int, exponent);
    QFETCH(bool, trim);
    StringNumVariant v;
    // Assigning through the QVariant base puts the row's value in with its own type, so invalid
    // and text values can be tested too.
    static_cast<QVariant &>(v) = value;
    const QString text = v.toDecimalText(exponent, trim);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
    // QCOMPARE treats a null and an empty QString as equal, so this separate test is what holds
    // the method to an empty, non-null text for unreadable values.
    QVERIFY(!text.isNull());
}

void TestStringNumVariant::toggle_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << QVariant(0) << 1;
    QTest::newRow("1") << QVariant(1) << 0;
    // The value is rounded to a whole number before the flip: 0.4 counts as 0 and becomes 1. Other
    // non-zero numbers such as 7 go to 0, and text that is no number counts as 0.
    QTest::newRow("0.4 rounds to 0") << QVariant(0.4) << 1;
    QTest::newRow("7") << QVariant(7) << 0;
    QTest::newRow("unreadable") << QVariant(QStringLiteral("x")) << 1;
}

void TestStringNumVariant::toggle()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    StringNumVariant v;
    static_cast<QVariant &>(v) = value;
    v.toggle();
    // The result is stored as an int even when the value was a double or a string before.
    QCOMPARE(v.userType(), int(QMetaType::Int));
    QCOMPARE(v.toInt(), expected);
}

void TestStringNumVariant::compareNumbersByValue()
{
    StringNumVariant two(2.0);
    StringNumVariant twoInt;
    twoInt.setValue(2);
    QVERIFY(two.isEqual(twoInt));
    QVERIFY(StringNumVariant(1.5) < twoInt);
    QVERIFY(!(StringNumVariant(1.5) > twoInt));
    // Compared as text, "10" would sort before "9"; this pair shows that the numbers decide.
    QVERIFY(StringNumVariant(10.0) > StringNumVariant(9.0));
    QVERIFY(!StringNumVariant(10.0).isEqual(StringNumVariant(9.0)));
    QCOMPARE(StringNumVariant().toString(), QString());
}

void TestStringNumVariant::lettersOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::newRow("GHz") << "1.5GHz"
                         << "GHz";
    // Digits, sign, blank and slash all drop out, and the letters on both sides of the slash are
    // joined.
    QTest::newRow("density") << "-30 dBm/Hz"
                             << "dBmHz";
    QTest::newRow("micro sign") << QString::fromUtf8("-10.5 dBµV/m") << QString::fromUtf8("dBµVm");
    QTest::newRow("number only") << "10"
                                 << "";
}

void TestStringNumVariant::lettersOf()
{
    QFETCH(QString, text);
    QFETCH(QString, letters);
    // The leading :: is needed: inside the class the bare name would find the test slot, not the
    // helper.
    QCOMPARE(::lettersOf(text), letters);
}

void TestStringNumVariant::stripTrailingZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2.500") << "2.500"
                           << "2.5";
    QTest::newRow("3.000") << "3.000"
                           << "3";
    QTest::newRow("0.0") << "0.0"
                         << "0";
    // Zeros are dropped only after a decimal point, so 100 and the exponent of 1e10 stay whole.
    // When no decimals remain, the point goes as well, as in 3.000.
    QTest::newRow("100") << "100"
                         << "100";
    QTest::newRow("1e10") << "1e10"
                          << "1e10";
}

void TestStringNumVariant::stripTrailingZeros()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ::stripTrailingZeros(text);
    // The helper changes its argument in place, so the fetched local copy is compared after the
    // call.
    QCOMPARE(text, expected);
}

void TestStringNumVariant::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    // The length includes blanks around the number: "10 " is 3 characters, and " 2.5 " below is 5.
    // Text that starts with no number gives -1.
    QTest::newRow("with unit") << "10 dBm" << 3;
    QTest::newRow("exponent") << "-1.5e-3W" << 7;
    QTest::newRow("leading blank") << " 2.5 V" << 5;
    QTest::newRow("no number first") << "x10 dBm" << -1;
    QTest::newRow("comma decimal") << "1,5" << 1;
    QTest::newRow("full-width space") << QString::fromUtf8("\u30002.5 V") << 5;
    QTest::newRow("full-width space after") << QString::fromUtf8("10\u3000dBm") << 3;
}

void TestStringNumVariant::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(UnitText::leadingNumberLength(text), length);
}

void TestStringNumVariant::clockText_data()
{
    QTest::addColumn<quint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "00:00:00:00";
    // 3723045 ms is 1 h, 2 min, 3 s and 45 ms. The last field holds milliseconds, padded to two
    // digits but growing to three, as in the next row.
    QTest::newRow("mixed") << quint64(3723045) << "01:02:03:45";
    // Hours run on past 24 instead of turning into days: 90061123 ms starts with 25.
    QTest::newRow("over a day") << quint64(90061123) << "25:01:01:123";
}

void TestStringNumVariant::clockText()
{
    QFETCH(quint64, ms);
    QFETCH(QString, text);
    QCOMPARE(msecToTimeText(ms), text);
}

// A clock the test moves by hand: the checker sees exactly the intervals a
// case names, however long the machine takes between two presses.
struct HandClock
{
    qint64 now = 1000;
    DoubleClickChecker::Clock reader()
    {
        // The lambda captures this, so it sees each later change to now, but it is valid only
        // while this very object lives.
        return [this] { return now; };
    }
};

void TestStringNumVariant::repeatedKey_data()
{
    QTest::addColumn<int>("firstKey");
    QTest::addColumn<int>("secondKey");
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("repeated");
    QTest::newRow("same key inside the window") << 5 << 5 << 150 << true;
    // Both limits lie outside the window: exactly 100 ms and exactly 600 ms are refused, while 101
    // ms counts.
    QTest::newRow("same key at the window's opening") << 5 << 5 << 100 << false;
    QTest::newRow("same key just after the opening") << 5 << 5 << 101 << true;
    QTest::newRow("same key at the window's close") << 5 << 5 << 600 << false;
    QTest::newRow("same key too soon") << 5 << 5 << 20 << false;
    QTest::newRow("another key inside the window") << 5 << 6 << 150 << false;
}

void TestStringNumVariant::repeatedKey()
{
    QFETCH(int, firstKey);
    QFETCH(int, secondKey);
    QFETCH(int, afterMs);
    QFETCH(bool, repeated);
    HandClock clock;
    DoubleClickChecker checker(100, 600, clock.reader());
    QVERIFY2(!checker.check(firstKey), "a first press counted as repeated");
    clock.now += afterMs;
    QCOMPARE(checker.check(secondKey), repeated);
}

void TestStringNumVariant::repeatedKeyKeepsOrRestartsTheTimer()
{
    HandClock clock;
    DoubleClickChecker checker(100, 600, clock.reader());
    QVERIFY(!checker.check(5));
    clock.now += 150;
    QVERIFY2(checker.check(5), "a press 150 ms after the first did not count");
    // A true result does not restart the timer: a third press soon after
    // counts too, measured from the first.
    clock.now += 10;
    QVERIFY2(checker.check(5), "a third press 160 ms after the first did not count");

    // A press too soon restarts the timer: the next one is measured from it.
    HandClock quickClock;
    DoubleClickChecker quick(100, 600, quickClock.reader());
    QVERIFY(!quick.check(5));
    quickClock.now += 50;
    QVERIFY2(!quick.check(5), "a press 50 ms after the first counted");
    // This press comes 130 ms after the first one, which would fall inside the window; it is
    // refused because the press at 50 ms restarted the timer.
    quickClock.now += 80;
    QVERIFY2(!quick.check(5), "a press 80 ms after the one that restarted the timer counted");
    quickClock.now += 101;
    QVERIFY2(quick.check(5), "a press 101 ms after the restarted timer did not count");
}

void TestStringNumVariant::repeatedSourceAndPoint()
{
    int a = 0;
    int b = 0;
    HandClock clock;
    DoubleClickChecker bySource(100, 600, clock.reader());
    QVERIFY(!bySource.check(static_cast<const void *>(&a)));
    clock.now += 150;
    QVERIFY2(bySource.check(static_cast<const void *>(&a)), "the same source did not repeat");
    // No time has passed since the accepted press, and that one did not restart the timer, so the
    // interval is still 150 ms and only the changed source can cause the refusal.
    QVERIFY2(!bySource.check(static_cast<const void *>(&b)), "another source repeated");

    HandClock pointClock;
    DoubleClickChecker byPoint(100, 600, pointClock.reader());
    QVERIFY(!byPoint.check(QPointF(500, 500))); // far from the last point: remembered
    pointClock.now += 150;
    QVERIFY2(byPoint.check(QPointF(510, 490)), "a press 14 px from the last did not repeat");
    // Far to the upper left counts as near (the differences keep their sign).
    QVERIFY2(byPoint.check(QPointF(-200, -200)), "a press to the upper left did not repeat");
}

QTEST_MAIN(TestStringNumVariant)
#include "tst_stringnumvariant.moc"
