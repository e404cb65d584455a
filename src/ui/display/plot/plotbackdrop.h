#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

class QImage;
class QPainter;
class QWidget;

// What lies under everything a plot draws and changes only with the plot's
// size, its style, the grid colour or the frequency axis: the style-sheet
// background and the graticule. It is rendered once into a pixmap that
// each paint copies; drawing the antialiased grid lines
// anew cost a fifth of a live display's painting at sweep rate. When the
// style gives the plot a solid background, the plot covers its whole area
// with it and nothing need be painted under the plot.
class PlotBackdrop
{
public:
    // Draws the backdrop of `widget` on `painter`, rendering it first when
    // anything it shows has changed. gridRect: where the graticule lies,
    // relative to the widget; start, stop: Hz, only read on a logarithmic
    // axis, whose inner lines they place.
    void paint(QPainter &painter, QWidget *widget, const QColor &gridColour, const QRect &gridRect,
               bool linearX, double start, double stop, const QVector<double> &logFrequencies);
    // The widget's style or palette changed: the next paint renders anew.
    void invalidate() { m_valid = false; }
    // The last rendering covers every pixel: nothing under it shows.
    bool isOpaque() const { return m_opaque; }
    // How often the pixmap was rendered.
    qint64 renders() const { return m_renders; }

private:
    struct Key
    {
        QSize size;
        qreal pixelRatio = 1.0;
        QRect gridRect;
        QRgb gridColour = 0;
        bool linearX = true;
        double start = 0.0;
        double stop = 0.0;
        QVector<double> logFrequencies;

        bool operator==(const Key &other) const;
    };

    void render(QWidget *widget, const QColor &gridColour);
    static bool isOpaque(const QImage &image);
    static QRegion paintedRegion(const QPainter &painter);

    Key m_key;
    QPixmap m_pixmap;
    bool m_valid = false;
    bool m_opaque = false;
    qint64 m_renders = 0;
};
