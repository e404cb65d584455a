#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;

// Where the texts of one plot are written, whoever writes them: each text
// looks first where it wants to stand (next to its mark, in its corner),
// inside the plot, and is moved from there up or down (then, failing that,
// sideways) past every text that stands already, so that it covers none;
// where the plot leaves no room at all it keeps its first place. What
// stands already are the texts of the widgets on the plot (trace names,
// marker readouts, the standard's name, the axis labels) and the texts
// placed before it. The texts are written when the paint ends, over every
// line the paint drew, each on a backing of the plot's ground, so that no
// grid, trace or limit line runs through its letters in either style.
// Coordinates are the plot widget's, whose overlay lies on it at 0, 0.
class PlotTextPlacement
{
public:
    enum class Direction { Up, Down };

    void clear();
    void setArea(const QSizeF &area) { m_area = area; }
    QSizeF area() const { return m_area; }
    void setGround(const QColor &ground) { m_ground = ground; }
    QColor ground() const { return m_ground; }

    // A text that stands where it is, which later texts keep clear of.
    void addTaken(const QRectF &box);
    const QVector<QRectF> &taken() const { return m_taken; }

    // The box `wanted` moved clear of every taken box, and taken itself.
    QRectF place(const QRectF &wanted, Direction first = Direction::Up);

    // Writes `text` in the painter's font and pen, aligned by `flags` in
    // the box `wanted` (in the painter's coordinates) would give it, at the
    // place found for it; returns that box, in the painter's coordinates.
    QRectF drawText(QPainter &painter, const QRectF &wanted, int flags, const QString &text,
                    Direction first = Direction::Up);
    // Writes `text` at a box placed already (in the painter's coordinates).
    void drawPlaced(QPainter &painter, const QRectF &box, const QString &text);
    // Writes the texts given since the last call, on their backings.
    void paintPending(QPainter &painter);
    // The backing of a box given in the painter's coordinates.
    void paintBacking(QPainter &painter, const QRectF &box) const;

    // The box the lines of `text` take in `font`, each as tall as its
    // tallest glyph's font (a Chinese text is taller than its Latin font
    // says), aligned by `flags` in `wanted`.
    static QRectF textBox(const QFont &font, const QRectF &wanted, int flags, const QString &text);

    // The placement of the plot whose paint is under way, for the paint
    // code of the layers below the display, which cannot see the plot's
    // widgets; null outside such a paint. GUI thread only.
    static PlotTextPlacement *current();

    // Makes a placement the current one for its own lifetime.
    class Scope
    {
    public:
        explicit Scope(PlotTextPlacement *placement);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        PlotTextPlacement *m_previous;
    };

private:
    struct Pending
    {
        QRectF box; // plot coordinates
        QString text;
        QFont font;
        QPen pen;
        int flags;
    };

    QSizeF m_area;
    QColor m_ground;
    QVector<QRectF> m_taken;
    QVector<Pending> m_pending;
};

// A text of a plot written through the placement of the plot being painted;
// outside such a paint (the picture of a report) where it wants to stand.
QRectF drawPlotText(QPainter &painter, const QRectF &wanted, int flags, const QString &text,
                    PlotTextPlacement::Direction first = PlotTextPlacement::Direction::Up);
