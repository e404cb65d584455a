#include "core/values/bytesizevariant.h"
#include "core/values/durationvariant.h"
#include "core/values/filesizevariant.h"
#include "core/values/sweepindexvariant.h"
#include "core/values/timevariant.h"
#include "support/foreignlocale.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestTimeSizeVariants : public QObject
{
    Q_OBJECT
private slots:
    void timeParse_data();
    void timeParse();
    void timeText_data();
    void timeText();
    void timeArithmetic();
    void durationParse_data();
    void durationParse();
    void durationText_data();
    void durationText();
    void timeSpanTextOfNoCount_data();
    void timeSpanTextOfNoCount();
    void fileSize_data();
    void fileSize();
    void byteSize();
    void sweepIndex_data();
    void sweepIndex();
    void sweepIndexEdges();
    void localeIndependent();
};

void TestTimeSizeVariants::timeParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("defaultUnit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("ns");
    QTest::newRow("us") << "20 us" << 0 << true << 20e3;
    // The default unit matters only for a bare number: 2 stands for milliseconds, so 3 becomes 3e6
    // ns. A unit written in the text wins over it.
    QTest::newRow("plain in ms") << "3" << 2 << true << 3e6;
    QTest::newRow("s") << "1.5s" << 0 << true << 1.5e9;
    // Here m means milliseconds; DurationVariant reads the same "5 m" as minutes.
    QTest::newRow("m alone is ms") << "5 m" << 0 << true << 5e6;
    QTest::newRow("ns") << "100 NS" << 3 << true << 100.0;
    QTest::newRow("unknown unit") << "5 h" << 0 << false << 0.0;
    QTest::newRow("empty") << "" << 0 << false << 0.0;
}

void TestTimeSizeVariants::timeParse()
{
    QFETCH(QString, text);
    QFETCH(int, defaultUnit);
    QFETCH(bool, ok);
    QFETCH(double, ns);
    // Starts from 1 ns, so that a failed parse can be seen to leave the old value in place. The
    // text constructor has no old value to keep and gives an invalid one instead.
    TimeVariant v(1.0, TimeVariant::Ns);
    QCOMPARE(v.fromString(text, defaultUnit), ok);
    QCOMPARE(v.toDouble(), ok ? ns : 1.0);
    QCOMPARE(TimeVariant(text, defaultUnit).isValid(), ok);
}

void TestTimeSizeVariants::timeText_data()
{
    QTest::addColumn<double>("ns");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inUs");
    // toString picks the unit by size, while toUnitString keeps the one asked for and prints three
    // decimals: 1.5e6 ns is 1.50 ms or 1500.000 us.
    QTest::newRow("ms") << 1.5e6 << "1.50 ms"
                        << "1500.000 us";
    QTest::newRow("ns") << 999.0 << "999.00 ns"
                        << "0.999 us";
    QTest::newRow("s") << 2e9 << "2.00 s"
                       << "2000000.000 us";
    // The size without its sign picks the unit, so -5e3 ns is shown in us and not in ns.
    QTest::newRow("negative us") << -5e3 << "-5.00 us"
                                 << "-5.000 us";
}

void TestTimeSizeVariants::timeText()
{
    QFETCH(double, ns);
    QFETCH(QString, text);
    QFETCH(QString, inUs);
    const TimeVariant v(ns, TimeVariant::Ns);
    QCOMPARE(v.toString(2), text);
    QCOMPARE(v.toUnitString(TimeVariant::Us), inUs);
    // The printed text reads back.
    QCOMPARE(TimeVariant(v.toString(2), TimeVariant::S).toDouble(), ns);
    QVERIFY(TimeVariant().toString(2).isNull());
}

void TestTimeSizeVariants::timeArithmetic()
{
    const TimeVariant a(2.0, TimeVariant::Us);
    const TimeVariant invalid;
    QCOMPARE((a + a).toDouble(), 4000.0);
    // A sum skips an invalid operand: 2 us plus nothing stays 2000 ns, and the result is valid.
    QCOMPARE((a + invalid).toDouble(), 2000.0);
    // The product has no validity test: an invalid operand counts as 0.
    QVERIFY((a * invalid).isValid());
    QCOMPARE((a * invalid).toDouble(), 0.0);
}

void TestTimeSizeVariants::durationParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("defaultUnit");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("ms");
    QTest::newRow("m is minutes") << "5 m" << 0 << true << 300000.0;
    QTest::newRow("ms") << "5 ms" << 0 << true << 5.0;
    QTest::newRow("h") << "2 h" << 0 << true << 7200000.0;
    QTest::newRow("d") << "1d" << 0 << true << 86400000.0;
    // Default unit 1 is seconds in this class, so 1.5 becomes 1500 ms.
    QTest::newRow("plain in s") << "1.5" << 1 << true << 1500.0;
    QTest::newRow("unknown") << "5 x" << 0 << false << 0.0;
    QTest::newRow("empty") << "" << 0 << false << 0.0;
}

void TestTimeSizeVariants::durationParse()
{
    QFETCH(QString, text);
    QFETCH(int, defaultUnit);
    QFETCH(bool, valid);
    QFETCH(double, ms);
    const DurationVariant v(text, defaultUnit);
    QCOMPARE(v.isValid(), valid);
    QCOMPARE(v.toDouble(), ms);
}

void TestTimeSizeVariants::durationText_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("clock");
    // The span text starts at the largest unit that is not zero, so no hours or minutes appear
    // here. The clock text keeps all four fields.
    QTest::newRow("seconds") << 5000.0 << "5.0 s" << QString::fromUtf8("05 秒") << "00:00:05:00";
    QTest::newRow("minutes") << 90000.0 << "1.5 m" << QString::fromUtf8("01 分钟 30 秒")
                             << "00:01:30:00";
    // Once a unit is shown, the smaller ones follow even when they are 00.
    QTest::newRow("hour") << 3600000.0 << "1.0 h" << QString::fromUtf8("01 小时 00 分钟 00 秒")
                          << "01:00:00:00";
    // 90061000 ms is 1 day, 1 h, 1 min and 1 s. The span splits off the day, while the clock
    // counts it into 25 hours.
    QTest::newRow("day") << 90061000.0 << "1.0 d"
                         << QString::fromUtf8("01 天 01 小时 01 分钟 01 秒") << "25:01:01:00";
    // Only toString keeps the sign; the span and the clock show the length alone, 61 s as 1 min 1
    // s.
    QTest::newRow("negative") << -61000.0 << "-1.0 m" << QString::fromUtf8("01 分钟 01 秒")
                              << "00:01:01:00";
    // The span counts whole seconds, so 250 ms shows as 00 there, but stays visible in the last
    // clock field.
    QTest::newRow("ms") << 250.0 << "250.0 ms" << QString::fromUtf8("00 秒") << "00:00:00:250";
}

void TestTimeSizeVariants::durationText()
{
    QFETCH(double, ms);
    QFETCH(QString, text);
    QFETCH(QString, span);
    QFETCH(QString, clock);
    const DurationVariant v(ms, DurationVariant::Ms);
    QCOMPARE(v.toString(1), text);
    QCOMPARE(v.timeSpanText(), span);
    QCOMPARE(v.msecClockText(), clock);
}

void TestTimeSizeVariants::timeSpanTextOfNoCount_data()
{
    QTest::addColumn<double>("ms");
    QTest::newRow("nan") << std::nan("");
    QTest::newRow("inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("1e300 ms") << 1e300;
    // The factor 1000 turns seconds into the milliseconds the class holds. 2^64 is the first count
    // too large for an unsigned 64-bit integer.
    QTest::newRow("2^64 s") << 18446744073709551616.0 * 1000.0;
}

// More seconds than a 64-bit count holds made the conversion undefined.
void TestTimeSizeVariants::timeSpanTextOfNoCount()
{
    QFETCH(double, ms);
    QCOMPARE(DurationVariant(ms, DurationVariant::Ms).timeSpanText(), QStringLiteral("--"));
}

void TestTimeSizeVariants::fileSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("kb");
    QTest::addColumn<QString>("printed");
    QTest::newRow("KB") << "500" << true << 500.0 << "500.00 KB";
    QTest::newRow("MB") << "2 MB" << true << 2048.0 << "2.00 MB";
    QTest::newRow("GB") << "3 gb" << true << 3.0 * 1048576 << "3.00 GB";
    QTest::newRow("lone B is GB") << "10 B" << true << 10.0 * 1048576 << "10.00 GB";
    QTest::newRow("k") << "10 k" << true << 10.0 << "10.00 KB";
    QTest::newRow("unknown") << "10 x" << false << 0.0 << QString();
}

void TestTimeSizeVariants::fileSize()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, kb);
    QFETCH(QString, printed);
    const FileSizeVariant v(text, FileSizeVariant::KB);
    QCOMPARE(v.isValid(), valid);
    QCOMPARE(v.toDouble(), kb);
    QCOMPARE(v.toString(2), printed);
    // With a unit given, even an invalid value is printed, as "0.0 MB", where toString(2) above
    // gives no text. For "500" the result is 500 / 1024 = 0.488, printed as "0.5 MB".
    QCOMPARE(v.toString(FileSizeVariant::MB, 1), QString::number(kb / 1024, 'f', 1) + " MB");
}

void TestTimeSizeVariants::byteSize()
{
    const ByteSizeVariant v(1.5, ByteSizeVariant::KB);
    QCOMPARE(v.toDouble(), 1536.0);
    QCOMPARE(v.toString(ByteSizeVariant::KB), QStringLiteral("1.50 KB"));
    const ByteSizeVariant invalid;
    // Copying does not keep invalidity: the copy is a valid 0 bytes.
    const ByteSizeVariant copy(invalid);
    QVERIFY(copy.isValid());
    QCOMPARE(copy.toDouble(), 0.0);
    QCOMPARE(ByteSizeVariant().toString(ByteSizeVariant::MB), QStringLiteral("0.00 MB"));
    QCOMPARE(ByteSizeVariant::sizeForKind(1), 250.0 * 1024);
    QCOMPARE(ByteSizeVariant::sizeForKind(-1), 5.0 * 1024);
    // Only the part after the last dot goes. A name without a dot gives a null string, not the
    // name itself, so a caller has to handle that case.
    QCOMPARE(stripLastSuffix(QStringLiteral("trace.tar.gz")), QStringLiteral("trace.tar"));
    QVERIFY(stripLastSuffix(QStringLiteral("README")).isNull());
}

void TestTimeSizeVariants::sweepIndex_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<qlonglong>("sweep");
    QTest::addColumn<qlonglong>("block");
    QTest::addColumn<int>("index");
    // 23 = 2 * 10 + 3, hence block 2 and index 3.
    QTest::newRow("23 of 10") << 10 << 23LL << 2LL << 3;
    // Division rounds toward zero, so -7 stays in block 0 with a negative index instead of moving
    // to block -1.
    QTest::newRow("negative") << 10 << -7LL << 0LL << -7;
    QTest::newRow("one per block") << 1 << 23LL << 23LL << 0;
    QTest::newRow("zero block size counts as one") << 0 << 23LL << 23LL << 0;
}

void TestTimeSizeVariants::sweepIndex()
{
    QFETCH(int, blockSize);
    QFETCH(qlonglong, sweep);
    QFETCH(qlonglong, block);
    QFETCH(int, index);
    // Has to come before v is built, because the constructor works out blockNumber from the block
    // size in force at that moment.
    SweepIndexVariant::OneBlockSize = static_cast<qint16>(blockSize);
    const SweepIndexVariant v(sweep);
    QCOMPARE(v.block(), block);
    QCOMPARE(v.index(), index);
    QCOMPARE(v.blockNumber, block);
    // The index parameter is unsigned, so a negative one is clamped to 0 here and the way back to
    // the sweep number is checked only for the other rows.
    const SweepIndexVariant fromParts(block, static_cast<quint16>(qMax(0, index)));
    if (index >= 0)
        QCOMPARE(fromParts.toLongLong(), sweep);
    SweepIndexVariant::OneBlockSize = 1;
}

void TestTimeSizeVariants::sweepIndexEdges()
{
    SweepIndexVariant::OneBlockSize = 10;
    SweepIndexVariant v(23);
    QVERIFY(v.fromString(QStringLiteral("41")));
    QCOMPARE(v.toLongLong(), 41LL);
    // The field still holds 23 / 10 = 2 from construction, although 41 belongs to block 4; after
    // fromString, blockNumber does not describe the new value.
    QCOMPARE(v.blockNumber, 2LL); // not derived by the parse
    QVERIFY(!v.fromString(QStringLiteral("4.5")));
    QVERIFY(!v.fromString(QString()));
    // Neither the fraction nor the empty text changed the value read before.
    QCOMPARE(v.toLongLong(), 41LL);

    const SweepIndexVariant a(20);
    const SweepIndexVariant b(6);
    QCOMPARE((a + b).toLongLong(), 26LL);
    // Whole-number division: 20 / 6 gives 3 and the rest is dropped.
    QCOMPARE((a / b).toLongLong(), 3LL);
    QCOMPARE((a / SweepIndexVariant(0)).toLongLong(), 20LL); // no division by zero
    // Results of arithmetic are given a block number of their own, 20 / 10 = 2, and a
    // default-constructed operand counts as 0.
    QCOMPARE((a - SweepIndexVariant()).blockNumber, 2LL);
    QVERIFY(b < a);
    QCOMPARE(SweepIndexVariant().toLongLong(), 0LL);
    SweepIndexVariant::OneBlockSize = 1;
}

void TestTimeSizeVariants::localeIndependent()
{
    // German writes a decimal comma. The texts below must still be printed and read with a point,
    // whatever locale is set.
    ForeignLocale foreign(QLocale::German);
    QCOMPARE(TimeVariant(1.5e6, TimeVariant::Ns).toString(2), QStringLiteral("1.50 ms"));
    QCOMPARE(TimeVariant(QStringLiteral("2.5 ms"), 0).toDouble(), 2.5e6);
    QCOMPARE(DurationVariant(QStringLiteral("1.5 h"), 0).toString(2), QStringLiteral("1.50 h"));
    QCOMPARE(FileSizeVariant(1536.0, FileSizeVariant::KB).toString(2), QStringLiteral("1.50 MB"));
}

QTEST_MAIN(TestTimeSizeVariants)
#include "tst_timesizevariants.moc"
