/*
 * Computes the grid lines of a plot and paints them in a plain and an emphasized form. Both forms
 * draw the evenly spaced lines first and, on a logarithmic axis, add verticals from logLines,
 * which picks grid frequencies by binary search and places them by their logarithm. The drawing
 * functions pick out border lines by their index in the list, so the order in which lines are
 * appended matters.
 */
#include "core/plot/plotgrid.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Indices of the grid frequencies from the first not below `s` to the first
// not below `stop`, the latter kept inside the list when stop lies beyond it.
bool gridIndexRange(const QVector<double> &freqs, double s, double stop, int &first, int &last)
{
    if (freqs.isEmpty())
        return false;
    // The binary search needs the frequencies in ascending order. When all lie below s, first
    // equals the list size and exceeds last, so the range counts as empty.
    first = int(std::lower_bound(freqs.cbegin(), freqs.cend(), s) - freqs.cbegin());
    last = int(std::lower_bound(freqs.cbegin(), freqs.cend(), stop) - freqs.cbegin());
    last = std::min(last, freqs.size() - 1);
    return first <= last;
}

// lg stop - lg s, or 0 when the axis has no extent (start equal to stop or
// values without a logarithm).
double logExtent(double s, double stop)
{
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(s > 0.0) || !(stop > 0.0))
        return 0.0;
    const double d = std::log10(stop) - std::log10(s);
    return std::isfinite(d) ? d : 0.0;
}

QVector<QLineF> logLines(double s, double stop, const QVector<double> &freqs, double w, double h,
                         double x0, bool clipToAxis)
{
    QVector<QLineF> lines;
    const double extent = logExtent(s, stop);
    int first = 0;
    int last = -1;
    // A non-positive extent also covers stop below start, and stopping here keeps the division
    // below from dividing by zero.
    if (extent <= 0.0 || !gridIndexRange(freqs, s, stop, first, last))
        return lines;
    const double ls = std::log10(s);
    for (int i = first; i <= last; ++i) {
        // Share of the width, measured in decades: from 10 to 1000 the extent is 2, so 100 gives q
        // = 0.5 and lands in the middle.
        const double q = std::abs((std::log10(std::abs(freqs[i])) - ls) / extent);
        // The range may end on the first grid frequency past stop. With stop at 950 that is 1000,
        // whose q exceeds 1.
        if (clipToAxis && q > 1.0)
            continue;
        const double x = q * w + x0;
        lines.append(QLineF(x, 0, x, h));
    }
    return lines;
}

QPen gridPen(const QPainter &painter, const QColor &colour)
{
    QPen pen = painter.pen();
    pen.setColor(colour);
    pen.setWidth(1);
    return pen;
}

} // namespace

QVector<QLineF> gridLines(const QRect &rect, bool linearX)
{
    // QRect::right() is left + width - 1, so a rect 101 pixels wide gives w = 100 and a line every
    // 10 pixels.
    const double w = rect.right() - rect.left();
    const double h = rect.bottom() - rect.top();
    QVector<QLineF> lines;
    lines.reserve(22);
    for (int i = 0; i <= 10; ++i) {
        // On a linear axis, vertical i gets index 2i and horizontal i index 2i + 1. A logarithmic
        // axis keeps only the outer verticals here. Either way the list starts with left and top
        // and ends with right and bottom, which the border code relies on.
        if (i == 0 || i == 10 || linearX) {
            const double x = w / 10 * i + 1;
            lines.append(QLineF(x, 0, x, h));
        }
        const double y = h / 10 * i + 1;
        lines.append(QLineF(0, y, w, y));
    }
    // The borders sit on the edges.
    const int n = lines.size();
    lines[0] = QLineF(0, 0, 0, h);
    lines[1] = QLineF(0, 0, w, 0);
    lines[n - 1] = QLineF(0, h - 1, w, h - 1);
    lines[n - 2] = QLineF(w - 1, 0, w - 1, h);
    return lines;
}

QVector<QLineF> logGridLines(const QRect &rect, double start, double stop,
                             const QVector<double> &logGridFrequencies)
{
    // Zero has no logarithm, so an axis starting at 0 Hz is drawn from 1 Hz.
    const double s = std::abs(start) < 1e-10 ? 1.0 : start;
    return logLines(s, stop, logGridFrequencies, rect.right() - rect.left(),
                    rect.bottom() - rect.top(), 0.0, true);
}

void gridLineDraw(QPainter &painter, const QColor &colour, const QRect &rect, bool linearX,
                  double start, double stop, const QVector<double> &logGridFrequencies)
{
    // The caller's pen style (a dash pattern) is kept.
    painter.setPen(gridPen(painter, colour));
    const QVector<QLineF> lines = gridLines(rect, linearX);
    painter.drawLines(lines);
    if (!linearX)
        painter.drawLines(logGridLines(rect, start, stop, logGridFrequencies));
    // Left and top borders are drawn again in a solid pen, covering the caller's dash pattern.
    // This pen stays set on the painter afterwards.
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.drawLine(lines[0]);
    painter.drawLine(lines[1]);
}

// Takes the left edge, width and height from rect; the vertical lines start at y = 0 whatever its
// top is. The painter is left with the wide pen.
void emphasizedGridDraw(QPainter &painter, const QColor &colour, int referencePercent,
                        const QRectF &rect, bool linearX, double start, double stop,
                        const QVector<double> &logGridFrequencies)
{
    QPen pen = gridPen(painter, colour);
    painter.setPen(pen);
    const double x0 = rect.left();
    const double w = rect.width();
    const double h = rect.height();
    QVector<QLineF> lines;
    lines.reserve(22);
    for (int i = 0; i <= 10; ++i) {
        if (i == 0 || i == 10 || linearX) {
            const double x = w / 10 * i + x0 + 1;
            lines.append(QLineF(x, 0, x, h));
        }
        const double y = h / 10 * i + 1;
        lines.append(QLineF(x0, y, x0 + w, y));
    }
    const int n = lines.size();
    // The bottom and right borders lie two pixels in, leaving room for the outer half of the
    // three-pixel pen used below.
    lines[n - 1] = QLineF(x0, h - 2, x0 + w, h - 2);
    lines[n - 2] = QLineF(x0 + w - 2, 0, x0 + w - 2, h);
    painter.drawLines(lines);
    if (!linearX) {
        const double s = std::abs(start) < 1e-6 ? 1.0 : start;
        painter.drawLines(logLines(s, stop, logGridFrequencies, w, h, x0, false));
    }

    // The second pass goes over the chosen lines again, on top of the thin grid, so it has to come
    // last.
    pen.setWidth(3);
    painter.setPen(pen);
    // Index 10 is the centre vertical (i = 5) on a linear axis only; on a logarithmic one that
    // index holds a horizontal line.
    if (linearX)
        painter.drawLine(lines[10]);
    painter.drawLine(lines[0]);
    painter.drawLine(lines[1]);
    // A reference percent outside the grid has no reference line.
    const int reference = 2 * ((100 - referencePercent) / 10) + 1;
    if (referencePercent <= 100 && reference >= 0 && reference < n)
        painter.drawLine(lines[reference]);
    painter.drawLine(lines[n - 1]);
    painter.drawLine(lines[n - 2]);
}

void setTransparentForMouse(QWidget *widget, bool on)
{
    // While this is on, mouse events go to whatever lies beneath the widget, and its child widgets
    // get none either.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, on);
}
