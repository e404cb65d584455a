#include "core/plot/pointlists.h"

#include "core/plot/amplitudeaxis.h"
#include "core/plot/plotmapping.h"
#include "core/plot/smoothcurve.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

QMap<int, double> logColumnMap;

namespace {

// The highest and the lowest point of in[from, to), the first of equal ones,
// written at `out`; returns the end of what was written. NaN values never
// win, except a NaN in the first place, which stays. New
// extremes are rare in a column of measured values, so the two branches are
// predicted well and the loop runs at the speed of a plain min/max pass
// whatever the optimiser makes of it.
QPointF *appendMinMax(const QVector<QPointF> &in, int from, int to, QPointF *out)
{
    const QPointF *first = in.constData() + from;
    const QPointF *last = in.constData() + to;
    const QPointF *hi = first;
    const QPointF *lo = first;
    const double y0 = first->y();
    if (!std::isnan(y0)) {
        double top = y0;
        double bottom = y0;
        for (const QPointF *p = first + 1; p < last; ++p) {
            const double y = p->y();
            if (y > top) {
                top = y;
                hi = p;
            }
            if (y < bottom) {
                bottom = y;
                lo = p;
            }
        }
    }
    if (*hi == *lo) {
        *out++ = *hi;
    } else if (hi->x() < lo->x()) {
        *out++ = *hi;
        *out++ = *lo;
    } else {
        *out++ = *lo;
        *out++ = *hi;
    }
    return out;
}

// The index of the first point from `from` on whose x lies above the column
// edge `edge`, with the same 1e-6 tolerance as indexAtX. The columns are
// walked left to right, so stepping forward touches every point once, where a
// binary search per column would jump around the whole list.
int columnEnd(const QVector<QPointF> &in, double edge, int from)
{
    const int n = in.size();
    if (edge + 1e-6 > in.last().x())
        return n - 1;
    const double limit = edge - 1e-6;
    const QPointF *p = in.constData() + from;
    const QPointF *end = in.constData() + n;
    // The x values rise, so when the eighth point ahead is still inside the
    // column all before it are; the last x lies above the limit, so the walk
    // stops inside the list.
    while (end - p > 8 && p[8].x() <= limit)
        p += 8;
    while (p->x() <= limit)
        ++p;
    return int(p - in.constData());
}

bool isDenseEnough(const QVector<QPointF> &in)
{
    return in.size() >= 2.0 * (in.last().x() - in.first().x());
}

} // namespace

void interpolatePoints(const QVector<QPointF> &in, QVector<QPointF> &out, int target)
{
    const int n = in.size();
    if (n <= 1 || n >= target) {
        out = in;
        return;
    }
    const double b = double(target - n) / double(n - 1);
    const int d = int(std::floor(b));
    const double frac = b - d;
    // Written through a pointer into room for the most the gaps can take
    // and cut to what they took: this runs for every trace of every frame,
    // where appending point by point checked the room at each one.
    out.resize(n + (n - 1) * (d + 1));
    QPointF *next = out.data();
    const QPointF *points = in.constData();
    // The fractional share of extra points carries from gap to gap.
    double carry = 1e-5;
    int mark = 0;
    for (int i = 0; i < n - 1; ++i) {
        *next++ = points[i];
        const double h = (i - mark + 1) * frac + carry;
        int m = d;
        if (int(h) >= 1) {
            m = d + 1;
            carry = h - int(h);
            mark = i + 1;
        }
        const QPointF step = (points[i + 1] - points[i]) / double(m + 1);
        for (int k = 1; k <= m; ++k)
            *next++ = points[i] + step * double(k);
    }
    *next++ = points[n - 1];
    out.resize(int(next - out.constData()));
}

void decimatePointsMinMax(const QVector<QPointF> &in, QVector<QPointF> &out)
{
    const int n = in.size();
    if (n == 0) {
        out.clear();
        return;
    }
    // At most two points for each column, and a column holds one point at
    // least: room for two per point, cut to what was written.
    out.resize(2 * n);
    QPointF *next = out.data();
    const double lastX = in.last().x();
    double b = 0.0;
    int e = 0;
    for (int i = 0; i < n; ++i) {
        b = std::max(int(in[i].x() + 1), int(b + 1)) - 1e-6;
        int g = columnEnd(in, b, e);
        if (b > lastX)
            ++g;
        if (g > e) {
            next = appendMinMax(in, e, g, next);
            b += 1.0;
            e = g;
        }
        if (g >= n - 1 || b > lastX)
            break;
    }
    // The right-most column is left over by the grouping above.
    if (e < n)
        next = appendMinMax(in, e, n, next);
    out.resize(int(next - out.constData()));
}

void updateLogColumnMap(double start, double stop, bool reset, const QRect &rect)
{
    if (reset) {
        logColumnMap.clear();
        return;
    }
    const double s = std::max(1.0, start);
    const double e = std::max(1.0, stop);
    const int w = rect.width();
    if (logColumnMap.size() == w && w > 0 && std::abs(logColumnMap.first() - s) <= 1e-6 &&
        std::abs(logColumnMap.last() - e) <= 1e-6)
        return;
    logColumnMap.clear();
    const double ls = std::log10(s);
    const double extent = rect.right() - rect.left();
    const double perColumn = extent > 0 ? (std::log10(e) - ls) / extent : 0.0;
    for (int c = 0; c < w; ++c)
        logColumnMap.insert(c, std::pow(10.0, ls + c * perColumn));
}

void resampleToDisplay(QVector<QPointF> &out, const QVector<QPointF> &in,
                       const QVector<LimitPoint> &sources, const QRect &rect,
                       double frequencyOffset)
{
    out.clear();
    if (sources.isEmpty() || logColumnMap.isEmpty())
        return;
    if (in.size() <= 1 || isDenseEnough(in)) {
        out = in;
        return;
    }
    const int w = rect.width();
    const int pairs = std::min(in.size(), sources.size()) - 1;
    out.reserve(in.size() + w);
    for (int i = 0; i < pairs; ++i) {
        const QPointF p0 = in[i];
        const QPointF p1 = in[i + 1];
        out.append(p0);
        if (std::abs(p1.x() - p0.x()) < 1 || std::abs(p1.y() - p0.y()) < 1)
            continue;
        const double fq0 = std::max(1.0, sources[i].frequency + frequencyOffset);
        const double fq1 = std::max(1.0, sources[i + 1].frequency + frequencyOffset);
        const int end = std::min(int(std::ceil(p1.x())), w);
        for (int c = std::max(0, int(std::ceil(p0.x()))); c < end; ++c) {
            auto it = logColumnMap.constFind(c);
            double f;
            if (it != logColumnMap.constEnd()) {
                f = it.value();
            } else {
                f = std::pow(10.0, (std::log10(fq1) - std::log10(fq0)) * (c - p0.x()) /
                                           (p1.x() - p0.x()) +
                                       std::log10(fq0));
                logColumnMap.insert(c, f);
            }
            double y = (f - fq0) / (fq1 - fq0) * (p1.y() - p0.y()) + p0.y();
            if (std::isnan(y))
                y = p0.y();
            out.append(QPointF(c, y));
        }
    }
    for (int i = std::max(pairs, 0); i < in.size() - 1; ++i)
        out.append(in[i]);
    out.append(in.last());
}

void logInterpolatePoints(const QVector<QPointF> &in, QVector<QPointF> &out, const QRect &rect,
                          const PlotParams &params)
{
    if (in.isEmpty())
        return;
    for (int i = 0; i + 1 < in.size(); ++i) {
        const QPointF p0 = in[i];
        const QPointF p1 = in[i + 1];
        out.append(p0);
        const double lf0 = std::log10(std::max(1.0, pointToValue(params, p0, rect).x()));
        const double lf1 = std::log10(pointToValue(params, p1, rect).x());
        const double span = lf1 - lf0;
        const int last = int(std::floor(p1.x()));
        for (int c = int(std::floor(p0.x() + 1)); c <= last; ++c) {
            const double lf = std::log10(pointToValue(params, QPointF(c, 0), rect).x());
            const double y = span != 0.0 ? p0.y() + (lf - lf0) / span * (p1.y() - p0.y()) : p0.y();
            out.append(QPointF(c, y));
        }
    }
    out.append(in.last());
}

QVector<QPointF> &valuesToDisplayPoints(QVector<QPointF> &out, QVector<double> &values,
                                        double start, double stop, double refLevel,
                                        double scalePerDiv, const QRect &rect, bool linearX,
                                        bool linearAmplitude)
{
    out.clear();
    const int n = values.size();
    if (n == 0)
        return out;
    const int wp = rect.width();
    const int wm = rect.right() - rect.left();
    if (start <= 0.0)
        start = 1.0;
    const double ls = std::log10(start);
    double o;
    if (linearX)
        o = n < 2 ? 1.0 : double(wp) / double(n - 1);
    else
        o = double(wp) / (std::log10(stop) - ls);
    const AmplitudeAxis axis(refLevel, scalePerDiv, linearAmplitude, rect.height());
    out.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        double x;
        if (linearX)
            x = i * o;
        else if (n < 2)
            x = 0.0; // a single value has no step on a logarithmic axis
        else
            x = (std::log10(i * (stop - start) / (n - 1) + start) - ls) * o;
        out.append(QPointF(x, axis.toY(values[i])));
    }
    if (n < 2) {
        out.append(QPointF(wm, out.last().y()));
    } else if (n < wp / 2) {
        QPolygonF flat = smoothCurvePath(out).toFillPolygon();
        if (!flat.isEmpty())
            flat.removeLast();
        out = flat;
    }
    values.clear();
    values.reserve(out.size());
    for (const QPointF &p : qAsConst(out))
        values.append(axis.toDbm(p.y()));
    return out;
}
