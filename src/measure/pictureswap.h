#pragma once

#include <QImage>

#include <cstddef>

class PixelBlock;

// Two pictures of one size that take turns, so that a frame needs no copy
// of its picture for the GUI thread: a frame reads the last picture (which
// may still be on its way to the GUI thread, where it is only read) and
// writes the next one whole into the other, then flips. The last picture
// leaves as a read-only QImage over its memory. A picture still held
// elsewhere is never written: the frame then gets fresh memory instead.
//
// Both pictures start blank, and a clear blanks both: a pixel that no frame
// has written stays blank in both, so a frame may leave such pixels alone.
//
// Each picture owns one block of exactly width x height pixels (no line
// padding), so that a whole picture can move by any number of pixels with
// one block copy.
class PictureSwap
{
public:
    PictureSwap() = default;
    ~PictureSwap();
    PictureSwap(const PictureSwap &) = delete;
    PictureSwap &operator=(const PictureSwap &) = delete;

    void allocate(int width, int height, QImage::Format format);
    void release();
    bool isNull() const { return m_current == nullptr; }

    // The last picture, read only: it keeps its memory until its last copy
    // goes, on whichever thread.
    QImage current() const;
    const uchar *currentBits() const;
    // The memory of the next picture, held by nobody else. It holds an
    // older picture: a frame writes every pixel it has ever written.
    uchar *nextBits();
    // The next picture becomes the last one.
    void flip();
    // Both pictures become blank (with fresh memory where one is shared).
    void clear();

    size_t pixelBytes() const { return m_bytes; }
    // Memory held by both pictures.
    size_t heldBytes() const;

private:
    // Gives up `block` and puts fresh blank memory in its place.
    void renew(PixelBlock *&block);
    static void letGo(PixelBlock *&block);

    int m_width = 0;
    int m_height = 0;
    QImage::Format m_format = QImage::Format_Invalid;
    int m_bytesPerPixel = 0;
    size_t m_bytes = 0;
    PixelBlock *m_current = nullptr;
    PixelBlock *m_next = nullptr;
};
