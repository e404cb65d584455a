#include "model/trace/sweepmarktext.h"

#include <QPainter>
#include <QTextLayout>

void SweepMarkText::draw(QPainter &painter, const QPointF &baseline)
{
    if (!m_shaped || !(painter.font() == m_font))
        shape(painter.font());
    for (const QGlyphRun &run : m_runs)
        painter.drawGlyphRun(baseline, run);
}

void SweepMarkText::shape(const QFont &font)
{
    m_font = font;
    m_shaped = true;
    QTextLayout layout(m_text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    m_runs.clear();
    if (!line.isValid())
        return;
    // The layout puts the line's top at 0; its glyphs stand on the baseline
    // an ascent below, moved up here to stand on 0.
    const QPointF up(0, -line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
        QVector<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += up;
        run.setPositions(positions);
        m_runs.append(run);
    }
}
