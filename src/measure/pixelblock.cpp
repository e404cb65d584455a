#include "measure/pixelblock.h"

namespace {

// Every picture handed out over a block counts here. A picture may reach
// another thread by ways ThreadSanitizer cannot follow (Qt's queued
// signals), and that thread must not touch the block's own count before it
// sees the block made: its letGo first reads this count, which the hand-out
// raised after the block was made and drawn.
std::atomic<quint64> handOvers{0};

void letGoOfPictureBlock(void *block)
{
    static_cast<PixelBlock *>(block)->letGo();
}

} // namespace

PixelBlock::PixelBlock(size_t bytes) : m_bytes(new uchar[bytes]()) {}

PixelBlock *PixelBlock::create(size_t bytes)
{
    return new PixelBlock(bytes);
}

void PixelBlock::hold()
{
    m_holders.fetch_add(1, std::memory_order_relaxed);
    handOvers.fetch_add(1, std::memory_order_release);
}

void PixelBlock::letGo()
{
    handOvers.load(std::memory_order_acquire);
    // Acquire and release: whoever frees the block does so after every other
    // holder's last read of it.
    if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

bool PixelBlock::heldElsewhere() const
{
    // Acquire: a holder's reads come before the caller's next writes.
    return m_holders.load(std::memory_order_acquire) > 1;
}

QImage PixelBlock::picture(int width, int height, int bytesPerLine, QImage::Format format)
{
    hold();
    const uchar *pixels = m_bytes.get();
    return QImage(pixels, width, height, bytesPerLine, format, letGoOfPictureBlock, this);
}
