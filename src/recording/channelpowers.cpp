#include "recording/channelpowers.h"

#include <algorithm>
#include <cmath>

namespace {

bool usable(double x)
{
    return std::isfinite(x) && x > 0;
}

} // namespace

QVector<ChannelPowers::Range> ChannelPowers::ranges(int pointCount, const Axis &axis)
{
    QVector<Range> found;
    const qint64 n = pointCount - 1;
    if (n < 1 || !usable(axis.span) || !usable(axis.rbw) || !usable(axis.spacing) ||
        !std::isfinite(axis.start) || !std::isfinite(axis.centre))
        return found;

    // A spacing below one point still makes channels one point apart:
    // a width of 0 would never leave the centre. A width beyond twice the
    // trace covers it all and finds nothing beside it, as any wider one.
    const double width = std::trunc(double(n) * axis.spacing / axis.span);
    const qint64 w = qint64(std::clamp(width, 1.0, 2.0 * double(n) + 2.0));
    // Beyond this distance from the trace no channel of either walk reaches it.
    const double far = double(n + 4 * w + 4);
    const double c =
        std::clamp(std::trunc((axis.centre - axis.start) * double(n) / axis.span), -far, far);
    const qint64 lo = qint64(std::trunc(c - double(w) / 2.0));
    const qint64 hi = qint64(std::trunc(c + double(w) / 2.0));

    auto add = [&](qint64 a, qint64 b) {
        a = std::max<qint64>(a, 0);
        b = std::min<qint64>(b, n);
        if (a <= b)
            found.append(Range(int(a), int(b)));
    };

    // Down from the centre channel, which is clipped at either end.
    qint64 a = lo;
    qint64 b = hi;
    add(a, b);
    while (a > 0 && a <= n) {
        a -= 2 * w;
        b -= 2 * w;
        if (a > 0)
            add(a, b);
        else if (b > 0)
            add(0, b);
    }
    std::reverse(found.begin(), found.end());

    // Up from the channel above the centre; the last one may end at or
    // straddle the trace's end.
    a = lo + 2 * w;
    b = hi + 2 * w;
    while (b > 0 && b < n) {
        add(a, b);
        a += 2 * w;
        b += 2 * w;
    }
    if ((b == n && a != b) || (a < n && n < b))
        add(a, n);
    return found;
}

void ChannelPowers::apply(QVector<double> &points, const Axis &axis)
{
    const QVector<Range> channels = ranges(points.size(), axis);
    if (channels.isEmpty())
        return;
    QVector<double> powers;
    powers.reserve(channels.size());
    double floor = 65535.0;
    for (const Range &range : channels) {
        double sum = 0;
        for (int i = range.first; i <= range.second; ++i)
            sum += std::pow(10.0, points.at(i) / 10.0);
        double power = sum / double(range.second - range.first + 1) * axis.spacing / axis.rbw;
        if (std::fabs(power) > 1e-10)
            power = 10.0 * std::log10(power);
        powers.append(power);
        floor = std::min(floor, power);
    }
    QVector<double> result;
    result.reserve(2 * powers.size());
    for (double power : qAsConst(powers))
        result << power << floor;
    points = result;
}
