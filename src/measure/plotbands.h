#pragma once

#include <QRect>
#include <QRectF>
#include <QVector>

class BaseSpectrumData;
class QPainter;

// Where the channel measurements' bands fall over the plot, and how they
// are drawn. A band spans the plot's full height plus a pixel above and
// below and is at least one pixel wide. On a logarithmic axis the edges go
// by their log10, so a band centred in Hz is not centred on the plot.
class PlotBands
{
public:
    PlotBands(const BaseSpectrumData *data, const QRect &plot);

    // False in zero span, without a frequency group or with no span to
    // scale by: no band is drawn then.
    bool isValid() const { return m_valid; }
    // Hz; the lower edge converted first.
    QRectF between(double lowHz, double highHz) const;

    // Outlines at alpha 150, fills at alpha 50, each band outlined first.
    static void outlineAndFill(QPainter *painter, const QVector<QRectF> &bands);
    // The fill under the outline.
    static void fillAndOutline(QPainter *painter, const QRectF &band);

private:
    double x(double value) const;

    QRect m_plot;
    bool m_valid = false;
    bool m_log = false;
    double m_start = 0.0;
    double m_span = 0.0;
    double m_left = 0.0;
    double m_width = 0.0;
};
