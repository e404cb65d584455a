/*
 * Keeps the newest lines of a picture in a ring of image rows, so a new line overwrites the oldest
 * and no pixels are moved. m_head is the newest row and age counts onward from it, wrapping at the
 * end. A reset with a usable size must come before addLine gives out a row, which the caller then
 * fills completely.
 */
#include "ui/display/views/waterfall.h"

#include <QPainter>

#include <algorithm>

void Waterfall::reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_lineCount = 0;
    m_head = 0;
    const int rows = m_height - 1;
    if (m_width > 0 && rows > 0) {
        m_ring = QImage(m_width, rows, QImage::Format_RGB32);
        m_ring.fill(Qt::black);
    } else {
        m_ring = QImage();
    }
}

int Waterfall::visibleLines() const
{
    return std::min(m_lineCount, capacity());
}

QRgb *Waterfall::addLine()
{
    if (m_ring.isNull())
        return nullptr;
    m_lineCount = std::min(m_lineCount + 1, m_height);
    // Steps back one row; adding the capacity avoids a negative remainder. With 4 rows the head
    // goes 0, 3, 2.
    m_head = (m_head + capacity() - 1) % capacity();
    return reinterpret_cast<QRgb *>(m_ring.scanLine(m_head));
}

QRgb Waterfall::pixel(int x, int age) const
{
    if (x < 0 || x >= m_width || age < 0 || age >= visibleLines())
        return qRgb(0, 0, 0);
    const int row = (m_head + age) % capacity();
    return reinterpret_cast<const QRgb *>(m_ring.constScanLine(row))[x];
}

void Waterfall::draw(QPainter &painter, const QPoint &topLeft) const
{
    const int lines = visibleLines();
    if (lines <= 0)
        return;
    // With 4 rows, head 3 and 3 lines, row 3 is drawn first, then rows 0 and 1 below it.
    const int first = std::min(lines, capacity() - m_head);
    painter.drawImage(topLeft, m_ring, QRect(0, m_head, m_width, first));
    if (lines > first)
        painter.drawImage(topLeft + QPoint(0, first), m_ring, QRect(0, 0, m_width, lines - first));
}

QImage Waterfall::toImage() const
{
    const int lines = visibleLines();
    if (lines <= 0)
        return QImage();
    QImage out(m_width, lines, QImage::Format_RGB32);
    QPainter painter(&out);
    draw(painter, QPoint(0, 0));
    return out;
}
