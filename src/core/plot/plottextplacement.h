#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QVector>

class QPainter;
class QString;

// Where the texts of one plot are written, whoever writes them: each text
// looks first where it wants to stand (next to its mark, in its corner) and
// is moved up or down from there, past every text that stands already, so
// that it covers none and stays inside the plot; where the plot's height
// leaves no room either way it keeps its first place. What stands already
// are the texts of the widgets on the plot (trace names, marker readouts,
// the standard's name, the axis labels) and the texts placed before it.
// Each text written through it lies on a backing of the plot's ground, so
// that a grid or a trace line under it quiets in either style.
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

    // The box `wanted` moved clear of every taken box, first the way given
    // and else the other, and taken itself.
    QRectF place(const QRectF &wanted, Direction first = Direction::Up);

    // Writes `text` in the painter's coordinates, aligned by `flags` in the
    // box `wanted` would give it, at the place found for it and on its
    // backing; returns that box, in the painter's coordinates.
    QRectF drawText(QPainter &painter, const QRectF &wanted, int flags, const QString &text,
                    Direction first = Direction::Up);
    // The backing of a text box given in the painter's coordinates.
    void paintBacking(QPainter &painter, const QRectF &box) const;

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
    QSizeF m_area;
    QColor m_ground;
    QVector<QRectF> m_taken;
};

// A text of a plot written through the placement of the plot being painted;
// outside such a paint (the picture of a report) where it wants to stand.
QRectF drawPlotText(QPainter &painter, const QRectF &wanted, int flags, const QString &text,
                    PlotTextPlacement::Direction first = PlotTextPlacement::Direction::Up);
