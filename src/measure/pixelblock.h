#pragma once

#include <QImage>

#include <atomic>
#include <cstddef>
#include <memory>

// The memory of one picture and the count of its holders: the renderer that
// draws into it and every picture handed out over it, on whichever thread
// lets go of it last. The count is the program's own atomic, not QImage's
// share count: Qt is built without ThreadSanitizer, so its counts order
// nothing the sanitizer can see, whereas this one orders each holder's last
// read before the memory is written again or freed, for the sanitizer too.
class PixelBlock
{
public:
    // A blank block with one holder, the caller.
    static PixelBlock *create(size_t bytes);

    PixelBlock(const PixelBlock &) = delete;
    PixelBlock &operator=(const PixelBlock &) = delete;

    void hold();
    // One holder fewer; the last one frees the block.
    void letGo();
    // Someone besides the caller still holds the block, so it may be read.
    bool heldElsewhere() const;

    uchar *bytes() { return m_bytes.get(); }
    const uchar *bytes() const { return m_bytes.get(); }

    // A read-only picture over the block that holds it until its last copy
    // goes; writing to it would first copy it.
    QImage picture(int width, int height, int bytesPerLine, QImage::Format format);

private:
    explicit PixelBlock(size_t bytes);
    ~PixelBlock() = default;

    std::atomic<int> m_holders{1};
    std::unique_ptr<uchar[]> m_bytes;
};
