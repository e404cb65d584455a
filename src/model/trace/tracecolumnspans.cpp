#include "model/trace/tracecolumnspans.h"

#include <algorithm>
#include <cmath>

namespace {

// Collects the runs column by column; each run is stretched to meet the
// previous column's own extremes (not its stretched run, or one spike
// would smear along the following columns).
class SpanWriter
{
public:
    explicit SpanWriter(QVector<QRect> &out) : m_out(out) {}

    void add(int column, int top, int bottom)
    {
        if (m_hasPrevious) {
            // Columns without a point of their own between two that have
            // one: the straight line between them.
            for (int c = m_column + 1; c < column; ++c) {
                const double t = double(c - m_column) / (column - m_column);
                const int y = int(std::lround(m_lastY + t * (top - m_lastY)));
                write(c, y, y);
            }
        }
        write(column, top, bottom);
    }

    void setLastY(int y) { m_lastY = y; }

private:
    void write(int column, int top, int bottom)
    {
        int from = top;
        int to = bottom;
        if (m_hasPrevious) {
            from = std::min(from, m_bottom);
            to = std::max(to, m_top);
        }
        m_out.append(QRect(column, from, 1, to - from + 1));
        m_hasPrevious = true;
        m_column = column;
        m_top = top;
        m_bottom = bottom;
        m_lastY = bottom;
    }

    QVector<QRect> &m_out;
    bool m_hasPrevious = false;
    int m_column = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_lastY = 0;
};

} // namespace

void TraceColumnSpans::build(const QVector<QPointF> &points, QVector<QRect> &out)
{
    out.clear();
    const int n = points.size();
    if (n == 0)
        return;
    out.reserve(n / 2 + 1);
    SpanWriter writer(out);
    int column = int(std::floor(points[0].x()));
    int top = int(std::lround(points[0].y()));
    int bottom = top;
    int last = top;
    for (int i = 1; i < n; ++i) {
        const int c = int(std::floor(points[i].x()));
        const int y = int(std::lround(points[i].y()));
        if (c != column) {
            writer.add(column, top, bottom);
            // A gap is bridged from where the curve left the column.
            writer.setLastY(last);
            column = c;
            top = bottom = last = y;
            continue;
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        last = y;
    }
    writer.add(column, top, bottom);
}
