#include "model/trace/tracecolumnspans.h"

#include <QtTest>

using Points = QVector<QPointF>;
using Rects = QVector<QRect>;

// The runs of pixels a dense curve is drawn with: what a one-pixel line
// through the points covers, column by column.
class TestTraceColumnSpans : public QObject
{
    Q_OBJECT

private slots:
    void runsCoverTheLine_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<Rects>("expected");

        QTest::newRow("empty") << Points{} << Rects{};
        QTest::newRow("one column, highest to lowest")
            << Points{{3.1, 10}, {3.5, 4}, {3.9, 7}} << Rects{QRect(3, 4, 1, 7)};
        QTest::newRow("overlapping neighbours stay as they are")
            << Points{{0.2, 10}, {0.7, 20}, {1.2, 15}, {1.8, 30}}
            << Rects{QRect(0, 10, 1, 11), QRect(1, 15, 1, 16)};
        QTest::newRow("a jump down reaches up to the column before")
            << Points{{0.5, 10}, {1.5, 50}} << Rects{QRect(0, 10, 1, 1), QRect(1, 10, 1, 41)};
        // A spike is stretched in its own column only, not in the next.
        QTest::newRow("spike")
            << Points{{0.5, 50}, {1.5, 10}, {2.5, 50}, {3.5, 50}}
            << Rects{QRect(0, 50, 1, 1), QRect(1, 10, 1, 41), QRect(2, 10, 1, 41),
                     QRect(3, 50, 1, 1)};
        QTest::newRow("columns without points are bridged")
            << Points{{0.5, 10}, {4.5, 18}}
            << Rects{QRect(0, 10, 1, 1), QRect(1, 10, 1, 3), QRect(2, 12, 1, 3),
                     QRect(3, 14, 1, 3), QRect(4, 16, 1, 3)};
    }

    void runsCoverTheLine()
    {
        QFETCH(Points, points);
        QFETCH(Rects, expected);
        Rects out{QRect(9, 9, 9, 9)};
        TraceColumnSpans::build(points, out);
        QCOMPARE(out, expected);
    }
};

QTEST_MAIN(TestTraceColumnSpans)
#include "tst_tracecolumnspans.moc"
