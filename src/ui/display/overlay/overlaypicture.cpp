#include "ui/display/overlay/overlaypicture.h"

#include <QPainter>

#include <cstring>

bool OverlayPicture::record(const QRect &geometry, const std::function<void(QPainter &)> &paint)
{
    QPicture next;
    {
        QPainter painter(&next);
        paint(painter);
    }
    ++m_recordings;
    // Overlays draw at their place in the plot, so a move counts as a change.
    const bool same = m_valid && m_rect == geometry && next.size() == m_picture.size() &&
                      std::memcmp(next.data(), m_picture.data(), next.size()) == 0;
    if (same)
        return false;
    m_picture = next;
    m_rect = geometry;
    m_valid = true;
    return true;
}
