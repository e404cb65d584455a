/*
 * Maps frequency bands to rectangles over the plot and paints them translucently. The constructor
 * takes the axis from the frequency settings once, so a PlotBands must be built anew after the
 * span, scale or plot changes. between then converts a band's edges the same way as the axis ends
 * and scales them through x. The two static painting methods need no axis and take finished
 * rectangles.
 */
#include "measure/plotbands.h"

#include "core/util/numberhelpers.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

const QColor bandOutline(150, 200, 200, 150);
const QColor bandFill(150, 200, 200, 50);

// A lower edge (and the start) under the axis' reach sits at 0.
double lowerEdgeLog(double hz)
{
    // The logarithm of 0 is minus infinity, which would leave no usable start for the axis.
    return hz < 1e-10 ? 0.0 : std::log10(hz);
}

// An upper edge (and the stop) under the axis' reach stays as it is.
double upperEdgeLog(double hz)
{
    safeLog10(hz);
    return hz;
}

// Bands are upright rectangles: without antialiasing they look the same
// and cost a fraction. The painter is handed back as it came.
class BandPainting
{
public:
    explicit BandPainting(QPainter *painter) : m_painter(painter)
    {
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    ~BandPainting() { m_painter->restore(); }
    // A copy would restore the painter a second time when destroyed.
    BandPainting(const BandPainting &) = delete;
    BandPainting &operator=(const BandPainting &) = delete;

private:
    QPainter *m_painter;
};

} // namespace

PlotBands::PlotBands(const BaseSpectrumData *data, const QRect &plot) : m_plot(plot)
{
    if (!data || !data->frequency || data->frequency->isZeroSpan())
        return;
    const Frequency *frequency = data->frequency;
    m_log = !frequency->scaleType().isLin();
    m_start = frequency->start().toDouble();
    double stop = frequency->stop().toDouble();
    if (m_log) {
        // The ends go to the same scale as the edges in between. From 1 MHz to 1 GHz the axis runs
        // from 6 to 9, so 10 MHz lies a third of the way across, 200 pixels into a width of 600.
        m_start = lowerEdgeLog(m_start);
        stop = upperEdgeLog(stop);
    }
    m_span = stop - m_start;
    m_left = plot.left();
    m_width = plot.right() - plot.left() + 1;
    // Guards the division in x: a zero, negative, infinite or NaN span leaves the object invalid.
    m_valid = m_span > 0.0 && std::isfinite(m_span) && std::isfinite(m_start);
}

double PlotBands::x(double value) const
{
    return m_left + (value - m_start) / m_span * m_width;
}

QRectF PlotBands::between(double lowHz, double highHz) const
{
    if (!m_valid)
        return QRectF();
    if (m_log) {
        lowHz = lowerEdgeLog(lowHz);
        highHz = upperEdgeLog(highHz);
    }
    // The minimum width grows from the lower edge, so an upper edge at or below it still gives a
    // one-pixel band there.
    const double left = x(lowHz);
    return QRectF(left, m_plot.top() - 1, std::max(1.0, x(highHz) - left),
                  m_plot.bottom() - m_plot.top() + 2);
}

void PlotBands::outlineAndFill(QPainter *painter, const QVector<QRectF> &bands)
{
    const BandPainting painting(painter);
    for (const QRectF &band : bands) {
        painter->setPen(QPen(bandOutline, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(band);
        // Painted over the inner half of the outline, which the translucent fill tints.
        painter->fillRect(band, QBrush(bandFill, Qt::SolidPattern));
    }
}

void PlotBands::fillAndOutline(QPainter *painter, const QRectF &band)
{
    const BandPainting painting(painter);
    painter->setPen(QPen(bandOutline, 1));
    painter->fillRect(band, QBrush(bandFill, Qt::SolidPattern));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(band);
}
