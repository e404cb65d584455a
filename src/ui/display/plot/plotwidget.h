#pragma once

#include "core/plot/plottextplacement.h"
#include "ui/display/plot/plotbackdrop.h"

#include <QColor>
#include <QRect>
#include <QWidget>

// The bottom layer of a display: paints the graticule and, in subclasses,
// what a mode draws under its traces. The trace overlay is laid inside it
// without margin, so the overlay always has the plot's size.
class PlotWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlotWidget(QWidget *parent = nullptr);

    // One grid colour for every plot; invalid until a theme sets it.
    static QColor gridColor();
    static void setGridColor(const QColor &colour);

    void setOverlay(QWidget *overlay);
    QWidget *overlay() const { return m_overlay; }
    const PlotBackdrop &backdrop() const { return m_backdrop; }
    // Whether what the plot draws over its backdrop follows the sweeps (a
    // measurement's result): then a new sweep repaints the whole plot, not
    // only where the traces moved. A plot that does not say assumes so.
    virtual bool drawsSweepResults() const { return true; }
    // The texts on the plot as its last paint left them: those of the
    // widgets standing on it and those the paint wrote. The overlay places
    // its own among them.
    const PlotTextPlacement &texts() const { return m_texts; }
    // The boxes of the texts that widgets show on the plot: the overlay's
    // names and readouts, and the frame's labels reaching into the plot.
    QVector<QRectF> standingTextBoxes() const;

protected:
    // The overlay's frame geometry, or the whole plot before an overlay is laid in.
    QRect overlayRect() const;
    QRect plotArea() const { return QRect(0, 0, width(), height()); }
    // A style-sheet background of the plot. Painted first: drawn over the
    // graticule it would cover it.
    void paintStyledBackground(QPainter &painter);
    // start, stop: Hz without frequency offset.
    void paintGrid(QPainter &painter, const QRect &rect, bool linearX, double start, double stop);
    // The styled background and the grid in one, from the pixmap kept of
    // them; the same arguments as paintGrid.
    void paintBackdrop(QPainter &painter, const QRect &rect, bool linearX, double start,
                       double stop);
    void changeEvent(QEvent *event) override;
    // Starts the plot's texts anew for a paint, from the widgets' texts;
    // a paint of part of the plot that finds them moved asks for a whole
    // one, since the texts it places may move with them.
    void beginTexts(const QPaintEvent *event);

    PlotTextPlacement m_texts;

private:
    QWidget *m_overlay = nullptr;
    PlotBackdrop m_backdrop;
    QVector<QRectF> m_standingBoxes;
    static QColor s_gridColour;
};
