/*
 * Paints one set of column rectangles twice onto equal images, through ColumnRunFill::fill() and
 * through QPainter::drawRects(), and compares the results pixel by pixel. Each row chooses the
 * image format, shift, clips and colour, and states whether fill() should report that it stored
 * the pixels itself.
 */
#include "model/trace/columnrunfill.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

using Rects = QVector<QRect>;

// Qt Test columns hold only types known to the meta-object system, so the enum has to be declared
// before it is used in one.
Q_DECLARE_METATYPE(QImage::Format)

// The column runs of a trace stored straight into the painter's image leave
// the very pixels QPainter would: shifted with the painter, held to the
// region a widget's paint may touch, and handed to QPainter whenever the
// painter is more than a whole-pixel shift on a 32-bit image.
class TestColumnRunFill : public QObject
{
    Q_OBJECT

private slots:
    void pixelsAsQPainterLeavesThem_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QRegion>("systemClip");
        QTest::addColumn<QRect>("userClip");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("stored");

        // An empty region means that no system clip applies; likewise, a null user rectangle
        // leaves the painter unclipped.
        const QRegion none;
        // A repaint of a few bands of columns, as a plot repaints under a
        // moving trace.
        QRegion bands;
        bands += QRect(0, 20, 12, 60);
        bands += QRect(12, 5, 10, 30);
        bands += QRect(30, 40, 30, 20);
        const QColor yellow(255, 255, 0);
        QTest::newRow("whole image") << QImage::Format_RGB32 << QPoint() << none << QRect()
                                     << yellow << true;
        QTest::newRow("premultiplied alpha")
            << QImage::Format_ARGB32_Premultiplied << QPoint() << none << QRect() << yellow
            << true;
        QTest::newRow("shifted past the edges") << QImage::Format_ARGB32 << QPoint(-5, 13)
                                                << none << QRect() << yellow << true;
        QTest::newRow("repainted rectangle") << QImage::Format_RGB32 << QPoint(3, 2)
                                             << QRegion(10, 15, 25, 30) << QRect() << yellow
                                             << true;
        QTest::newRow("repainted bands")
            << QImage::Format_RGB32 << QPoint(2, -1) << bands << QRect() << yellow << true;
        // From here on fill() must report false: a clip set on the painter, a translucent colour
        // and 16-bit pixels each rule out storing directly.
        QTest::newRow("clipped painter") << QImage::Format_RGB32 << QPoint() << none
                                         << QRect(4, 4, 20, 20) << yellow << false;
        QTest::newRow("translucent colour") << QImage::Format_RGB32 << QPoint() << none
                                            << QRect() << QColor(255, 0, 0, 100) << false;
        QTest::newRow("16-bit image") << QImage::Format_RGB16 << QPoint() << none << QRect()
                                      << yellow << false;
    }

    void pixelsAsQPainterLeavesThem()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QPoint, shift);
        QFETCH(QRegion, systemClip);
        QFETCH(QRect, userClip);
        QFETCH(QColor, colour);
        QFETCH(bool, stored);

        // Runs that reach out of the image on every side, one empty.
        Rects runs;
        // Tops range from -9 to 40 and heights from 1 to 37. At x = 0 the top is 40 - 21 = 19 and
        // the height is 1 + 39 % 37 = 3.
        for (int x = -3; x < 66; ++x)
            runs.append(QRect(x, 40 - (x + 3) * 7 % 50, 1, 1 + (x + 3) * 13 % 37));
        runs.append(QRect(7, -10, 1, 200));
        runs.append(QRect(8, 30, 1, 0));

        const auto paint = [&](bool direct) {
            QImage image(60, 80, format);
            image.fill(QColor(10, 20, 30));
            // The system clip is in device pixels, so the translation below does not move it.
            image.paintEngine()->setSystemClip(systemClip);
            QPainter painter(&image);
            painter.translate(shift);
            if (!userClip.isNull())
                painter.setClipRect(userClip);
            // Without a pen, drawRects() fills just the rectangles and adds no outline.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            bool wasStored = false;
            if (direct)
                wasStored = ColumnRunFill::fill(painter, runs, colour);
            else
                painter.drawRects(runs.constData(), runs.size());
            // Ended before the image is copied into the returned pair, so the painting is
            // complete.
            painter.end();
            return qMakePair(image, wasStored);
        };
        const auto expected = paint(false);
        const auto actual = paint(true);
        // Equal pixels alone would not tell which path painted them.
        QCOMPARE(actual.second, stored);
        const QImage &want = expected.first;
        const QImage &got = actual.first;
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x) {
                // pixel() returns 32-bit ARGB for any format, so the 16-bit row compares the same
                // way.
                if (got.pixel(x, y) != want.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3 where QPainter leaves %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(QColor(got.pixel(x, y)).name(),
                                              QColor(want.pixel(x, y)).name())));
            }
        }
    }
};

QTEST_MAIN(TestColumnRunFill)
#include "tst_columnrunfill.moc"
