#pragma once

#include <QFont>
#include <QPointF>
#include <QStaticText>
#include <QVector>

class QPainter;

// The frequency labels of a logarithmic axis (logFrequencyLabels) laid out
// once: placed and shaped again only when the axis length, its frequencies
// or the painter's font change. A plot repainted for its traces then draws
// the prepared texts instead of shaping each one anew.
class LogFrequencyLabelCache
{
public:
    // origin: where the axis starts, the labels' top; width: the axis length
    // in pixels; start, stop: Hz. Drawn in the painter's pen and font.
    void paint(QPainter &painter, const QPointF &origin, double width, double start, double stop,
               const QVector<double> &gridFrequencies);

    // How many times the labels were placed and shaped.
    int layouts() const { return m_layouts; }

private:
    struct PlacedText
    {
        QPointF at;
        QStaticText text;
    };

    void layOut(QPainter &painter, double width, double start, double stop,
                const QVector<double> &gridFrequencies);

    double m_width = -1.0;
    double m_start = 0.0;
    double m_stop = 0.0;
    QVector<double> m_grid;
    QFont m_font;
    QVector<PlacedText> m_placed;
    int m_layouts = 0;
};
