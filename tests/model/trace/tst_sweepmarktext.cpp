/*
 * Compares, pixel for pixel, text drawn through a kept SweepMarkText with the same text drawn by
 * QPainter::drawText. Both ways start from blank() and prepare(), so the drawing call is the only
 * difference between the two images. One mark object draws twice per row, with the first and then
 * the second font, which exercises both its reuse and its reaction to a new font.
 */
#include "model/trace/sweepmarktext.h"

#include <QPainter>
#include <QtTest>

// The running-sweep sign shaped once must draw the very pixels that
// QPainter::drawText draws, whatever the font and wherever it stands, and
// follow the painter's font when that changes.
class TestSweepMarkText : public QObject
{
    Q_OBJECT

private:
    static QImage blank()
    {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(39, 44, 46));
        return image;
    }

    // The shift by (7, 5) makes the painter's transform differ from identity, so a mark that
    // ignored it would land in the wrong place.
    static void prepare(QPainter &painter, const QFont &font)
    {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setWorldTransform(QTransform::fromTranslate(7, 5));
        painter.setPen(Qt::red);
        painter.setFont(font);
    }

    static QImage byDrawText(const QString &text, const QFont &font, const QPointF &at)
    {
        QImage image = blank();
        QPainter painter(&image);
        prepare(painter, font);
        painter.drawText(at, text);
        return image;
    }

    // The mark comes in by reference because whatever it keeps from one draw must still be there
    // for the next.
    static QImage byMark(SweepMarkText &mark, const QFont &font, const QPointF &at)
    {
        QImage image = blank();
        QPainter painter(&image);
        prepare(painter, font);
        mark.draw(painter, at);
        return image;
    }

    static QFont font(int pixelSize, bool bold)
    {
        QFont f;
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        return f;
    }

private slots:
    void drawsWhatDrawTextDraws_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("first");
        QTest::addColumn<QFont>("second");
        QTest::addColumn<QPointF>("at");

        const QString sign = QStringLiteral("※");
        QTest::newRow("default font") << sign << QFont() << QFont() << QPointF(60, 20);
        QTest::newRow("large bold") << sign << font(30, true) << font(30, true) << QPointF(40, 50);
        // With the whole-pixel shift of prepare() the text still starts at a fraction of a pixel,
        // so rounding the position would change the antialiased edges.
        QTest::newRow("between pixels") << sign << font(13, false) << font(13, false)
                                        << QPointF(33.5, 21.25);
        // The mark has already drawn at 10 pixels when the 28-pixel bold font arrives; keeping the
        // old shape would leave a small sign.
        QTest::newRow("font grows between draws")
            << sign << font(10, false) << font(28, true) << QPointF(50, 40);
        QTest::newRow("font shrinks between draws")
            << sign << font(28, false) << font(11, false) << QPointF(50, 40);
        QTest::newRow("several letters") << QStringLiteral("Ab※") << font(16, false)
                                         << font(16, false) << QPointF(10, 30);
    }

    void drawsWhatDrawTextDraws()
    {
        QFETCH(QString, text);
        QFETCH(QFont, first);
        QFETCH(QFont, second);
        QFETCH(QPointF, at);
        SweepMarkText mark(text);
        QVERIFY2(byMark(mark, first, at) == byDrawText(text, first, at),
                 "the text shaped once must leave the pixels drawText leaves");
        // Where both fonts are equal, this draw checks plain reuse; where they differ, it checks
        // that the text is shaped again.
        const QImage again = byMark(mark, second, at);
        const QImage expected = byDrawText(text, second, at);
        QVERIFY2(again == expected, "a change of font must be followed by the next draw");
        // Text that fell outside the image would leave two equal blank images, and the comparisons
        // above would pass without testing anything.
        QVERIFY2(expected != blank(), "the text must leave pixels to compare");
    }
};

// Fonts need a QGuiApplication, so the guiless main of the neighbouring tests would not do here.
QTEST_MAIN(TestSweepMarkText)
#include "tst_sweepmarktext.moc"
