/*
 * Manages two reference-counted pixel blocks by exchanging pointers, never pixels. allocate fixes
 * the size and makes the current block; the other one is made by the first nextBits call. A frame
 * therefore calls nextBits, writes, and then calls flip, which does nothing while no next block
 * exists.
 */
#include "measure/pictureswap.h"

#include "measure/pixelblock.h"

#include <cstring>
#include <utility>

PictureSwap::~PictureSwap()
{
    release();
}

void PictureSwap::allocate(int width, int height, QImage::Format format)
{
    release();
    // One side of zero or less makes both zero, so no block is made and isNull stays true.
    m_width = width > 0 && height > 0 ? width : 0;
    m_height = m_width ? height : 0;
    m_format = format;
    m_bytesPerPixel = QImage::toPixelFormat(format).bitsPerPixel() / 8;
    m_bytes = size_t(m_width) * size_t(m_height) * size_t(m_bytesPerPixel);
    if (m_bytes > 0)
        m_current = PixelBlock::create(m_bytes); // blank
}

void PictureSwap::release()
{
    letGo(m_current);
    letGo(m_next);
}

void PictureSwap::letGo(PixelBlock *&block)
{
    if (block)
        block->letGo();
    block = nullptr;
}

void PictureSwap::renew(PixelBlock *&block)
{
    letGo(block);
    block = PixelBlock::create(m_bytes);
}

QImage PictureSwap::current() const
{
    if (!m_current)
        return QImage();
    // The line length is passed explicitly because lines are unpadded: 5 pixels of 3 bytes take 15
    // bytes, not a multiple of four.
    return m_current->picture(m_width, m_height, m_width * m_bytesPerPixel, m_format);
}

const uchar *PictureSwap::currentBits() const
{
    return m_current ? m_current->bytes() : nullptr;
}

uchar *PictureSwap::nextBits()
{
    if (m_bytes == 0)
        return nullptr;
    // Still shown or on its way to the GUI thread: fresh memory instead.
    if (!m_next || m_next->heldElsewhere())
        renew(m_next);
    return m_next->bytes();
}

void PictureSwap::flip()
{
    if (m_next)
        std::swap(m_current, m_next);
}

void PictureSwap::clear()
{
    for (PixelBlock **picture : {&m_current, &m_next}) {
        if (!*picture)
            continue;
        // A block that a handed-out picture still reads is replaced, not wiped, so that picture
        // keeps its content.
        if ((*picture)->heldElsewhere())
            renew(*picture);
        else
            std::memset((*picture)->bytes(), 0, m_bytes);
    }
}

size_t PictureSwap::heldBytes() const
{
    return (m_current ? m_bytes : 0) + (m_next ? m_bytes : 0);
}
