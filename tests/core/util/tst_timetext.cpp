/*
 * Checks the two forms of a duration text, hours:minutes:seconds:milliseconds, and the time stamp
 * built from the clock. The forms differ in the last field: at least two digits in one, three in
 * the other. The duration tests use fixed numbers, while the stamp is bracketed between two clock
 * readings.
 */
#include "core/util/timetext.h"

#include <QtTest>

class TestTimeText : public QObject
{
    Q_OBJECT
private slots:
    void msecToTimeText_data();
    void msecToTimeText();
    void alignedTimeText_data();
    void alignedTimeText();
    void timeStamp();
};

void TestTimeText::msecToTimeText_data()
{
    QTest::addColumn<quint64>("ms");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << quint64(0) << "00:00:00:00";
    QTest::newRow("two-digit milliseconds") << quint64(5) << "00:00:00:05";
    QTest::newRow("three-digit milliseconds") << quint64(999) << "00:00:00:999";
    // 3723045 ms is 3600000 + 120000 + 3000 + 45, hence 01:02:03:45.
    QTest::newRow("every field") << quint64(3723045) << "01:02:03:45";
    // Hours do not wrap at 24; 90061123 ms is 25 h, 1 min, 1 s and 123 ms.
    QTest::newRow("over a day") << quint64(90061123) << "25:01:01:123";
    // The cast makes the value a quint64, since a row value must have exactly the type of its
    // column.
    QTest::newRow("three-digit hours") << quint64(100) * 3600000 << "100:00:00:00";
    QTest::newRow("just under an hour") << quint64(3599999) << "00:59:59:999";
}

void TestTimeText::msecToTimeText()
{
    QFETCH(quint64, ms);
    QFETCH(QString, expected);
    QCOMPARE(::msecToTimeText(ms), expected);
}

// Texts shown side by side keep one width: the milliseconds in three digits.
void TestTimeText::alignedTimeText_data()
{
    QTest::addColumn<quint64>("ms");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << quint64(0) << "00:00:00:000";
    QTest::newRow("one digit") << quint64(5) << "00:00:00:005";
    QTest::newRow("two digits") << quint64(2071) << "00:00:02:071";
    QTest::newRow("three digits") << quint64(1296) << "00:00:01:296";
    QTest::newRow("every field") << quint64(3723045) << "01:02:03:045";
    QTest::newRow("three-digit hours") << quint64(100) * 3600000 + 7 << "100:00:00:007";
}

void TestTimeText::alignedTimeText()
{
    QFETCH(quint64, ms);
    QFETCH(QString, expected);
    QCOMPARE(::msecToAlignedTimeText(ms), expected);
}

void TestTimeText::timeStamp()
{
    const QDateTime before = QDateTime::currentDateTime();
    QString stamp;
    setCurrentTimeStamp(stamp);
    const QDateTime after = QDateTime::currentDateTime();

    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}$")).match(stamp).hasMatch(),
             qPrintable(stamp));
    const QDateTime parsed = QDateTime::fromString(stamp, QStringLiteral("yyyyMMdd_hhmmss"));
    // The stamp has whole seconds, so the start is cut to its second: begun at 12:00:00.700, the
    // stamp reads 12:00:00 and would otherwise seem too early.
    QVERIFY(parsed >= before.addMSecs(-before.time().msec()));
    QVERIFY(parsed <= after);
    // With fixed-width digits from year down to second, text order is time order.
    QVERIFY(currentTimeStamp() >= stamp);
}

QTEST_GUILESS_MAIN(TestTimeText)
#include "tst_timetext.moc"
