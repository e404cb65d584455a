#include "measure/litpixels.h"

#include <QtTest>

#include <algorithm>
#include <vector>

// The scan both renderers use to find the pixels a drawn sweep lit: it must
// find every lit pixel of a row once, in order, whatever its value and
// wherever it lies in the word it is read with, and none that is dark.
class TestLitPixels : public QObject
{
    Q_OBJECT

private slots:
    void findsEveryLitPixelInOrder_data();
    void findsEveryLitPixelInOrder();
    void aVisitMayWipeTheRowAsItGoes();
};

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

template <typename Pixel>
std::vector<int> litPixelsFound(int width, const std::vector<int> &lit, quint32 value)
{
    std::vector<Pixel> row(size_t(width), 0);
    for (int x : lit)
        row[size_t(x)] = Pixel(value);
    std::vector<int> found;
    forEachLitPixel(row.data(), width, [&found](int x) { found.push_back(x); });
    return found;
}

} // namespace

void TestLitPixels::findsEveryLitPixelInOrder_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<std::vector<int>>("lit");
    QTest::addColumn<quint32>("value");

    // Values with only the top bit or only the lowest bit of the one-byte,
    // two-byte and four-byte pixels: neither may hide from the word's mask.
    for (quint32 value : {1u, 0x80u, 0x8000u, 0x80000000u, 0xffffffffu}) {
        const QByteArray v = QByteArray::number(value, 16);
        QTest::newRow("dark row " + v) << 37 << std::vector<int>{} << value;
        QTest::newRow("first and last " + v) << 37 << std::vector<int>{0, 36} << value;
        QTest::newRow("neighbours in one word " + v)
            << 16 << std::vector<int>{0, 1, 2, 3, 7} << value;
        QTest::newRow("across a word's end " + v)
            << 40 << std::vector<int>{7, 8, 15, 16, 31, 32} << value;
        QTest::newRow("only the tail " + v) << 11 << std::vector<int>{9, 10} << value;
        QTest::newRow("shorter than a word " + v) << 3 << std::vector<int>{1} << value;
        std::vector<int> all(70);
        for (int x = 0; x < 70; ++x)
            all[size_t(x)] = x;
        QTest::newRow("every pixel " + v) << 70 << all << value;
    }
}

void TestLitPixels::findsEveryLitPixelInOrder()
{
    QFETCH(int, width);
    QFETCH(std::vector<int>, lit);
    QFETCH(quint32, value);

    // A value wider than the pixel is cut to the pixel's bits; a pixel it
    // leaves dark is not lit.
    const auto expected = [&](quint32 mask) {
        return (value & mask) != 0 ? lit : std::vector<int>{};
    };
    QCOMPARE(litPixelsFound<quint8>(width, lit, value), expected(0xffu));
    QCOMPARE(litPixelsFound<quint16>(width, lit, value), expected(0xffffu));
    QCOMPARE(litPixelsFound<quint32>(width, lit, value), expected(0xffffffffu));
}

void TestLitPixels::aVisitMayWipeTheRowAsItGoes()
{
    std::vector<quint8> row(50, 0);
    for (int x : {0, 5, 6, 7, 8, 9, 49})
        row[size_t(x)] = 3;
    std::vector<int> found;
    forEachLitPixel(row.data(), int(row.size()), [&](int x) {
        row[size_t(x)] = 0;
        found.push_back(x);
    });
    QCOMPARE(found, (std::vector<int>{0, 5, 6, 7, 8, 9, 49}));
    QCOMPARE(std::count(row.begin(), row.end(), quint8(0)), std::ptrdiff_t(row.size()));
}

QTEST_GUILESS_MAIN(TestLitPixels)
#include "tst_litpixels.moc"
