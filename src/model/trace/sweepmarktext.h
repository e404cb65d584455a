#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QString>
#include <QVector>

class QPainter;

// The sign a trace draws while its sweep is still running, at a baseline
// point, shaped once per font: every trace of every frame draws it, and
// QPainter::drawText shapes its text anew at each call, which cost more
// than drawing the glyph. The pixels are those drawText gives.
class SweepMarkText
{
public:
    explicit SweepMarkText(const QString &text) : m_text(text) {}

    // Draws the text with the painter's font, its baseline's left end at
    // `baseline`.
    void draw(QPainter &painter, const QPointF &baseline);

private:
    void shape(const QFont &font);

    QString m_text;
    QFont m_font;
    bool m_shaped = false;
    // The glyphs laid out with the baseline at height 0.
    QVector<QGlyphRun> m_runs;
};
