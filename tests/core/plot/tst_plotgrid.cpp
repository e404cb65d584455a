/*
 * Checks where the lines of a plot grid fall, first as computed lists of lines and then as red
 * pixels on a black image. The painting tests share one course: make a blank image, draw, end the
 * painter, then probe single pixels with isGrid(). The images are 101 pixels wide, so coordinates
 * run from 0 to 100 and a tenth of the plot is 10 pixels. The last test covers a separate helper
 * that lets mouse events pass through a widget.
 */
#include "core/plot/plotgrid.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

// 1, 2, ..., 9 times each power of ten up to the decade holding maxFreq.
QVector<double> decadeTable(double maxFreq)
{
    QVector<double> table;
    for (int i = 0;; ++i) {
        for (int j = 1; j <= 9; ++j)
            table.append(j * std::pow(10.0, i));
        // Tested after a whole decade is added, so the table always ends with a 9: for 3.8e9 it
        // stops at 9e9, with 10 decades and 90 entries.
        if (maxFreq < table.last())
            break;
    }
    return table;
}

QImage blankImage()
{
    QImage image(101, 101, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// Asks for the exact colour, so a line blended with the background would not count.
bool isGrid(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::red);
}

// Gives the number of vertical lines if they are one pixel wide and the row lies clear of the
// horizontal ones.
int gridPixelsInRow(const QImage &image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += isGrid(image, x, y) ? 1 : 0;
    return count;
}

} // namespace

class TestPlotGrid : public QObject
{
    Q_OBJECT

private slots:
    void lineCounts_data();
    void lineCounts();
    void bordersSitOnTheEdges();
    void logLines_data();
    void logLines();
    void paintsLinearGrid();
    void paintsLogGrid();
    void paintsEmptyLogAxis();
    void emphasizedGrid_data();
    void emphasizedGrid();
    void transparentForMouse();
};

void TestPlotGrid::lineCounts_data()
{
    QTest::addColumn<bool>("linear");
    QTest::addColumn<int>("lines");
    // Four borders and nine inner lines in each direction: 4 + 9 + 9.
    QTest::newRow("linear") << true << 22;
    // Four borders and the nine inner horizontal lines; the vertical ones depend on the
    // frequencies and come from logGridLines().
    QTest::newRow("logarithmic") << false << 13;
}

void TestPlotGrid::lineCounts()
{
    QFETCH(bool, linear);
    QFETCH(int, lines);
    QCOMPARE(gridLines(QRect(0, 0, 101, 51), linear).size(), lines);
}

void TestPlotGrid::bordersSitOnTheEdges()
{
    // The rectangle starts at (5, 5), yet the lines start at 0: they are relative to its corner.
    // Left and top come first in the list, right and bottom last, with the inner lines between
    // them.
    const QVector<QLineF> lines = gridLines(QRect(5, 5, 101, 51), true);
    QCOMPARE(lines[0], QLineF(0, 0, 0, 50));
    QCOMPARE(lines[1], QLineF(0, 0, 100, 0));
    // The far borders lie one pixel inside the last column and row: 99 of 0 to 100, and 49 of 0 to
    // 50.
    QCOMPARE(lines[20], QLineF(99, 0, 99, 50));
    QCOMPARE(lines[21], QLineF(0, 49, 100, 49));
    QCOMPARE(lines[2], QLineF(11, 0, 11, 50)); // first inner vertical line
}

void TestPlotGrid::logLines_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QVector<double>>("table");
    QTest::addColumn<int>("lines");

    const QVector<double> table = decadeTable(3.8e9); // up to 9 GHz
    // Both ends count: nine lines for each of the four decades from 10 Hz, and one more at 1e5.
    QTest::newRow("four decades") << 10.0 << 1e5 << table << 37;
    // Zero has no logarithm. Counted from 1 Hz, two decades give 2 * 9 + 1 lines.
    QTest::newRow("start 0 counts from 1 Hz") << 0.0 << 100.0 << table << 19;
    // Only 1e9 to 9e9 are in the table, so nine lines are left.
    QTest::newRow("stop beyond the table") << 1e9 << 1e12 << table << 9;
    // The logarithm of stop / start is 0 here, so the axis has no width to spread lines over.
    QTest::newRow("start equal to stop") << 1e6 << 1e6 << table << 0;
    QTest::newRow("stop below start") << 1e6 << 1e3 << table << 0;
    QTest::newRow("empty table") << 10.0 << 1e5 << QVector<double>() << 0;
    QTest::newRow("start beyond the table") << 1e11 << 1e12 << table << 0;
}

void TestPlotGrid::logLines()
{
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(QVector<double>, table);
    QFETCH(int, lines);
    const QRect rect(0, 0, 101, 51);
    const QVector<QLineF> result = logGridLines(rect, start, stop, table);
    QCOMPARE(result.size(), lines);
    for (const QLineF &l : result) {
        QVERIFY(l.x1() >= 0 && l.x1() <= 100);
        QCOMPARE(l.x1(), l.x2());
    }
}

void TestPlotGrid::paintsLinearGrid()
{
    QImage image = blankImage();
    QPainter painter(&image);
    gridLineDraw(painter, Qt::red, QRect(0, 0, 101, 101), true, 0, 0, {});
    painter.end();
    // Borders at 0 and 99, inner lines every 10 pixels from 11.
    QCOMPARE(gridPixelsInRow(image, 5), 11);
    QVERIFY(isGrid(image, 0, 5));
    QVERIFY(isGrid(image, 11, 5));
    QVERIFY(isGrid(image, 51, 5));
    QVERIFY(isGrid(image, 99, 5));
    QVERIFY(!isGrid(image, 50, 5));
    QVERIFY(isGrid(image, 50, 0));  // top border
    QVERIFY(isGrid(image, 50, 51)); // middle horizontal line
}

void TestPlotGrid::paintsLogGrid()
{
    QImage image = blankImage();
    QPainter painter(&image);
    gridLineDraw(painter, Qt::red, QRect(0, 0, 101, 101), false, 10, 1000, decadeTable(3.8e9));
    painter.end();
    // log10(100 / 10) / log10(1000 / 10) is 1/2, which puts the line at 50 of 100.
    QVERIFY(isGrid(image, 50, 5));  // 100 Hz, one decade of two
    QVERIFY(!isGrid(image, 11, 5)); // no linear division lines
    QVERIFY(isGrid(image, 0, 5));
    QVERIFY(isGrid(image, 99, 5));
}

void TestPlotGrid::paintsEmptyLogAxis()
{
    QImage image = blankImage();
    QPainter painter(&image);
    gridLineDraw(painter, Qt::red, QRect(0, 0, 101, 101), false, 1e6, 1e6, decadeTable(3.8e9));
    // Starts where the table has its last decade and stops far beyond it.
    gridLineDraw(painter, Qt::red, QRect(0, 0, 101, 101), false, 1e9, 1e12, decadeTable(3.8e9));
    painter.end();
    // The borders don't depend on the frequencies, so they have to appear even when the axis has
    // no lines.
    QVERIFY(isGrid(image, 0, 5));
    QVERIFY(isGrid(image, 99, 5));
}

void TestPlotGrid::emphasizedGrid_data()
{
    QTest::addColumn<int>("referencePercent");
    QTest::addColumn<int>("wideRow");
    // The row is counted from the top and lies one pixel lower, like the inner lines: 100 - 50 + 1
    // = 51, and 100 - 80 + 1 = 21 for 80 percent.
    QTest::newRow("reference at half height") << 50 << 51;
    QTest::newRow("reference at 80 percent") << 80 << 21;
    // -1 stands for no wide row to look for; the row then checks that drawing copes and the other
    // lines are right.
    QTest::newRow("reference outside the grid") << 150 << -1;
    QTest::newRow("negative reference") << -20 << -1;
}

void TestPlotGrid::emphasizedGrid()
{
    QFETCH(int, referencePercent);
    QFETCH(int, wideRow);
    QImage image = blankImage();
    QPainter painter(&image);
    emphasizedGridDraw(painter, Qt::red, referencePercent, QRectF(0, 0, 100, 100), true, 0, 0, {});
    painter.end();
    // The left border is drawn 3 pixels wide, the plain lines 1 pixel.
    QVERIFY(isGrid(image, 0, 30) && isGrid(image, 1, 30));
    // Column 31 is a plain line, so its neighbours must stay black.
    QVERIFY(isGrid(image, 31, 35) && !isGrid(image, 30, 35) && !isGrid(image, 32, 35));
    QVERIFY(isGrid(image, 50, 35) && isGrid(image, 52, 35)); // middle vertical, wide
    if (wideRow >= 0) {
        // The rows beside the line are red only if it is 3 pixels wide. Column 35 lies between the
        // vertical lines at 31 and 41, so they can't give a false hit.
        QVERIFY(isGrid(image, 35, wideRow - 1));
        QVERIFY(isGrid(image, 35, wideRow + 1));
    }
}

void TestPlotGrid::transparentForMouse()
{
    QWidget widget;
    setTransparentForMouse(&widget, true);
    QVERIFY(widget.testAttribute(Qt::WA_TransparentForMouseEvents));
    setTransparentForMouse(&widget, false);
    QVERIFY(!widget.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A QWidget needs a QApplication, which the guiless main would not create.
QTEST_MAIN(TestPlotGrid)
#include "tst_plotgrid.moc"
