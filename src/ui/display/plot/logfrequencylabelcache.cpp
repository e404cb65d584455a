/*
 * Keeps the labels as prepared static texts, so that a repaint with unchanged inputs only draws
 * them. paint() compares its arguments and the painter's font with the stored ones, and layOut()
 * replaces the whole set when one differs.
 */
#include "ui/display/plot/logfrequencylabelcache.h"

#include "ui/display/plot/logfrequencylabels.h"

#include <QFontMetrics>
#include <QPainter>

void LogFrequencyLabelCache::paint(QPainter &painter, const QPointF &origin, double width,
                                   double start, double stop,
                                   const QVector<double> &gridFrequencies)
{
    // The origin is not compared: positions are stored relative to it, so a moved axis reuses the
    // layout.
    if (width != m_width || start != m_start || stop != m_stop || painter.font() != m_font ||
        gridFrequencies != m_grid)
        layOut(painter, width, start, stop, gridFrequencies);
    for (const PlacedText &placed : qAsConst(m_placed))
        painter.drawStaticText(origin + placed.at, placed.text);
}

void LogFrequencyLabelCache::layOut(QPainter &painter, double width, double start, double stop,
                                    const QVector<double> &gridFrequencies)
{
    m_width = width;
    m_start = start;
    m_stop = stop;
    m_grid = gridFrequencies;
    m_font = painter.font();
    ++m_layouts;
    m_placed.clear();
    const QFontMetrics metrics(m_font);
    for (const LogFrequencyLabel &label :
         logFrequencyLabels(width, start, stop, gridFrequencies, metrics)) {
        QStaticText text(label.text);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), m_font);
        // Centred in its box, as the labels' placement reckons it.
        const QSizeF size = text.size();
        // A text 26 wide in a box 30 wide starts 2 pixels in from the box's left.
        const QPointF at(label.box.left() + (label.box.width() - size.width()) / 2,
                         label.box.top() + (label.box.height() - size.height()) / 2);
        m_placed.append({at, text});
    }
}
