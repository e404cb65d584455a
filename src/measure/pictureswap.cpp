#include "measure/pictureswap.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

void freePicturePixels(void *pixels)
{
    delete[] static_cast<uchar *>(pixels);
}

} // namespace

void PictureSwap::allocate(int width, int height, QImage::Format format)
{
    m_width = width > 0 && height > 0 ? width : 0;
    m_height = m_width ? height : 0;
    m_format = format;
    m_bytesPerPixel = QImage::toPixelFormat(format).bitsPerPixel() / 8;
    m_bytes = size_t(m_width) * size_t(m_height) * size_t(m_bytesPerPixel);
    m_current = makePicture();
    m_next = QImage();
}

void PictureSwap::release()
{
    m_current = QImage();
    m_next = QImage();
}

QImage PictureSwap::makePicture() const
{
    if (m_bytes == 0)
        return QImage();
    uchar *pixels = new uchar[m_bytes](); // blank
    // The picture frees its memory when its last copy goes, whichever thread
    // lets go of it last.
    return QImage(pixels, m_width, m_height, m_width * m_bytesPerPixel, m_format, freePicturePixels,
                  pixels);
}

uchar *PictureSwap::nextBits()
{
    if (m_bytes == 0)
        return nullptr;
    // Still shown or on its way to the GUI thread: fresh memory instead.
    if (m_next.isNull() || !m_next.isDetached())
        m_next = makePicture();
    // isDetached reads the share count without ordering; the fence orders
    // the reads another thread made before it let go before our writes.
    std::atomic_thread_fence(std::memory_order_acquire);
    return m_next.bits();
}

void PictureSwap::flip()
{
    if (!m_next.isNull())
        std::swap(m_current, m_next);
}

void PictureSwap::clear()
{
    for (QImage *picture : {&m_current, &m_next}) {
        if (picture->isNull())
            continue;
        const bool held = !picture->isDetached();
        std::atomic_thread_fence(std::memory_order_acquire); // as in nextBits
        if (!held)
            std::memset(picture->bits(), 0, m_bytes);
        else
            *picture = makePicture();
    }
}

size_t PictureSwap::heldBytes() const
{
    return (m_current.isNull() ? 0 : m_bytes) + (m_next.isNull() ? 0 : m_bytes);
}
