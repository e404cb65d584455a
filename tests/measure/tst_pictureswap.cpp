#include "measure/pictureswap.h"

#include <QThread>
#include <QtTest>

#include <cstring>
#include <memory>
#include <thread>

// The two pictures a renderer writes in turn: a picture handed to the GUI
// thread is never written again, and a clear leaves nothing of an older
// picture behind.
class TestPictureSwap : public QObject
{
    Q_OBJECT

private slots:
    void aPictureHeldElsewhereIsNeverWritten();
    void picturesHaveNoLinePadding_data();
    void picturesHaveNoLinePadding();
    void clearBlanksBothPicturesAndSparesAHeldOne();
    void aPictureLetGoElsewhereIsWrittenAgain();
    void aPictureOutlivesItsSwapAndCopiesBeforeAWrite();
    void theLastCopyGoesOnTheThreadItWasHandedTo();
};

namespace {

// Writes the next picture whole with one byte value and makes it the last.
void drawFrame(PictureSwap &pictures, uchar value)
{
    std::memset(pictures.nextBits(), value, pictures.pixelBytes());
    pictures.flip();
}

bool filledWith(const QImage &picture, uchar value)
{
    const uchar *bits = picture.constBits();
    for (qsizetype i = 0; i < picture.sizeInBytes(); ++i) {
        if (bits[i] != value)
            return false;
    }
    return true;
}

} // namespace

void TestPictureSwap::aPictureHeldElsewhereIsNeverWritten()
{
    PictureSwap pictures;
    pictures.allocate(7, 3, QImage::Format_ARGB32);
    drawFrame(pictures, 0x11);
    const QImage shown = pictures.current(); // as the GUI thread holds it
    drawFrame(pictures, 0x22);
    // The next picture would be the one still shown: fresh memory instead.
    const uchar *next = pictures.nextBits();
    QVERIFY(next != shown.constBits());
    drawFrame(pictures, 0x33);
    drawFrame(pictures, 0x44);
    QVERIFY(filledWith(shown, 0x11));
    QVERIFY(filledWith(pictures.current(), 0x44));
}

void TestPictureSwap::picturesHaveNoLinePadding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("bytesPerPixel");
    QTest::newRow("odd width, 16 bits") << 5 << QImage::Format_RGB16 << 2;
    QTest::newRow("even width, 16 bits") << 6 << QImage::Format_RGB16 << 2;
    QTest::newRow("32 bits") << 5 << QImage::Format_ARGB32 << 4;
}

// A whole picture moves by any number of pixels with one block copy only
// when its lines follow each other without a gap.
void TestPictureSwap::picturesHaveNoLinePadding()
{
    QFETCH(int, width);
    QFETCH(QImage::Format, format);
    QFETCH(int, bytesPerPixel);
    PictureSwap pictures;
    pictures.allocate(width, 3, format);
    QCOMPARE(pictures.pixelBytes(), size_t(width * 3 * bytesPerPixel));
    QCOMPARE(pictures.current().bytesPerLine(), width * bytesPerPixel);
    QVERIFY(filledWith(pictures.current(), 0));
    drawFrame(pictures, 0x5a);
    QCOMPARE(pictures.current().bytesPerLine(), width * bytesPerPixel);
    QCOMPARE(pictures.current().format(), format);
    QCOMPARE(pictures.heldBytes(), 2 * pictures.pixelBytes());
}

void TestPictureSwap::clearBlanksBothPicturesAndSparesAHeldOne()
{
    PictureSwap pictures;
    pictures.allocate(4, 4, QImage::Format_ARGB32);
    drawFrame(pictures, 0x11);
    drawFrame(pictures, 0x22);
    const QImage shown = pictures.current();
    pictures.clear();
    QVERIFY(filledWith(shown, 0x22));
    QVERIFY(filledWith(pictures.current(), 0));
    // The other picture is blank too: a frame that writes only some of its
    // pixels finds no older picture underneath.
    QVERIFY(pictures.nextBits() != shown.constBits());
    pictures.flip();
    QVERIFY(filledWith(pictures.current(), 0));

    pictures.release();
    QVERIFY(pictures.isNull());
    QCOMPARE(pictures.heldBytes(), size_t(0));
}

// The GUI thread lets go of the picture it was shown: the next frame but one
// writes into that memory again instead of taking fresh memory each frame.
void TestPictureSwap::aPictureLetGoElsewhereIsWrittenAgain()
{
    PictureSwap pictures;
    pictures.allocate(5, 2, QImage::Format_RGB16);
    drawFrame(pictures, 0x11);
    const uchar *first = pictures.currentBits();
    QImage shown = pictures.current();
    std::thread gui([&shown] { shown = QImage(); });
    gui.join();
    drawFrame(pictures, 0x22);
    QCOMPARE(pictures.nextBits(), first);
}

// The last copy of a picture may go after the renderer has gone; a copy
// that is written to takes memory of its own first.
void TestPictureSwap::aPictureOutlivesItsSwapAndCopiesBeforeAWrite()
{
    QImage shown;
    const uchar *memory = nullptr;
    {
        PictureSwap pictures;
        pictures.allocate(3, 3, QImage::Format_ARGB32);
        drawFrame(pictures, 0x33);
        shown = pictures.current();
        memory = pictures.currentBits();
        QImage written = pictures.current();
        written.fill(Qt::red);
        QVERIFY(written.constBits() != memory);
        QVERIFY(filledWith(pictures.current(), 0x33));
    }
    QCOMPARE(shown.constBits(), memory);
    QVERIFY(filledWith(shown, 0x33));
}

// As the renderers hand their pictures to the GUI thread: drawn and read on
// a thread of their own, sent by a queued call, and let go there, so that
// the GUI thread's copy is the last and frees the memory. Under
// ThreadSanitizer the free must follow the renderer's reads in an order the
// sanitizer sees: Qt's queued calls and share counts are not built with it.
void TestPictureSwap::theLastCopyGoesOnTheThreadItWasHandedTo()
{
    QObject receiver;
    QImage received;
    std::unique_ptr<QThread> renderer(QThread::create([&receiver, &received] {
        PictureSwap pictures;
        pictures.allocate(16, 8, QImage::Format_ARGB32);
        drawFrame(pictures, 0x44);
        if (!filledWith(pictures.current(), 0x44))
            return;
        QMetaObject::invokeMethod(
            &receiver, [&received, picture = pictures.current()] { received = picture; },
            Qt::QueuedConnection);
    }));
    renderer->start();
    QTRY_VERIFY2(!received.isNull(), "no picture came from the drawing thread");
    QVERIFY(renderer->wait(60000));
    QCOMPARE(received.size(), QSize(16, 8));
    received = QImage(); // the last copy
}

QTEST_GUILESS_MAIN(TestPictureSwap)
#include "tst_pictureswap.moc"
