#include "ui/display/overlay/overlaypicture.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QWidget>
#include <QtTest>

// An overlay keeps its last picture as drawing commands and tells a changed
// picture from an unchanged one.
class TestOverlayPicture : public QObject
{
    Q_OBJECT
private slots:
    void recordTellsChangesOnly();
};

namespace {

// Draws what an overlay draws: an antialiased line under an absolute world
// transform, unsmoothed spans, text.
class Drawing : public QWidget
{
public:
    double level = 119.6;

    void draw(QPainter &painter)
    {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setWorldTransform(QTransform::fromTranslate(3, 2));
        painter.setPen(QPen(QColor(255, 255, 0), 1));
        painter.drawLine(QPointF(0, level), QPointF(300, level * 0.5));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 200, 255));
        const QVector<QRect> spans = {QRect(10, 40, 1, 6), QRect(11, 44, 1, 3)};
        painter.drawRects(spans.constData(), spans.size());
        QFont font;
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(QPointF(40, 60), QStringLiteral("M1 -23.45 dBm"));
    }
    bool recordInto(OverlayPicture &picture)
    {
        return picture.record(geometry(), [this](QPainter &painter) { draw(painter); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        draw(painter);
    }
};

} // namespace

void TestOverlayPicture::recordTellsChangesOnly()
{
    Drawing drawing;
    drawing.resize(320, 240);
    OverlayPicture picture;
    QVERIFY(drawing.recordInto(picture));
    QVERIFY(!drawing.recordInto(picture));
    QVERIFY(picture.fits(drawing.geometry()));
    QVERIFY(!picture.fits(QRect(0, 0, 320, 241)));

    drawing.level = 150.0;
    QVERIFY(drawing.recordInto(picture));
    QVERIFY(!drawing.recordInto(picture));
    // The overlay draws at its place: a move is a change.
    drawing.move(5, 0);
    QVERIFY(!picture.fits(drawing.geometry()));
    QVERIFY(drawing.recordInto(picture));
    QCOMPARE(picture.recordings(), qint64(5));
}

QTEST_MAIN(TestOverlayPicture)

#include "tst_overlaypicture.moc"
