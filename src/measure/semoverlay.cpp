// The emission mask drawn over the plot: the channel slice under its
// +30 dBm line, and per offset its two slices with the limit lines that
// judge them, all joined into one outline from the channel outwards.

#include "measure/sem.h"

#include "core/plot/paintkey.h"
#include "core/plot/smoothcurve.h"
#include "core/style/usercolors.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr double channelLineDbm = 30.0;
// Dash and gap lengths count in pen widths, and the pens here are 1 wide: {5, 3} draws five pixels
// and skips three. Qt wants an even number of entries.
const QVector<qreal> absoluteLowerDashes = {5, 3};
const QVector<qreal> absoluteUpperDashes = {5, 2};
const QVector<qreal> relativeDashes = {1, 3};

// Levels to pixels over the plot's height, as the trace is drawn.
class LevelScale
{
public:
    // On a linear scale the reference level is at the top and zero volts at the bottom; otherwise
    // the height covers ten divisions. Without an Ampt the top is 0 dBm at 10 dB per division: a
    // height of 500 gives 5 pixels per dB, so -20 dBm lies 100 pixels down.
    LevelScale(const Ampt *ampt, int height) : m_height(height)
    {
        m_linear = ampt && ampt->scaleType().isLin();
        const double reference = ampt ? ampt->refLevel().toDouble() : 0.0;
        m_top = m_linear ? volts(reference) : reference;
        m_perUnit = m_linear ? height / m_top
                             : height / (10.0 * (ampt ? ampt->scaleDiv().toDouble() : 10.0));
    }

    // Pixels below the plot's top, growing downwards. Levels off the scale give values outside
    // 0..height; boxPoints clamps them.
    double y(double dbm) const { return (m_top - (m_linear ? volts(dbm) : dbm)) * m_perUnit; }
    int height() const { return m_height; }

private:
    static double volts(double dbm)
    {
        return AmptVariant(dbm, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
    }

    bool m_linear = false;
    double m_top = 0.0;
    double m_perUnit = 1.0;
    int m_height = 0;
};

// A run of levels spread over a box `width` wide whose left edge is at
// `left` (plot coordinates): few points on a wide box are smoothed, and
// every point is kept inside the plot's height.
QPolygonF boxPoints(const QVector<double> &levels, double left, double width, double top,
                    const LevelScale &scale)
{
    QVector<QPointF> points;
    const int n = levels.size();
    // The first level lies at 0 and the last at `width`: five levels on 100 pixels are 25 apart. A
    // single level must not reach the division by n - 1.
    for (int i = 0; i < n; ++i)
        points.append(QPointF(n >= 2 ? i * width / (n - 1) : 0.0, scale.y(levels.at(i))));
    // One level alone makes no line, so it becomes a flat one across the box.
    if (points.size() == 1)
        points.append(QPointF(width - 1, points.first().y()));
    // Smoothed below one point per two pixels: on 300 pixels 100 points are, 200 are not.
    // Two-point limit lines take this path too.
    if (points.size() >= 2 && points.size() < width / 2) {
        QPolygonF smooth = smoothCurvePath(points).toFillPolygon(QTransform());
        // toFillPolygon closes the open curve by repeating its first point. Left in, the line
        // would run back to its start, and last() would no longer be the run's right end.
        if (!smooth.isEmpty())
            smooth.removeLast();
        points = smooth;
    }
    // std::clamp needs low <= high, which a height of 0 would break without the max. Clamping
    // after the smoothing holds the curve's own points inside as well.
    const double bottom = std::max(0, scale.height() - 1);
    QPolygonF placed;
    placed.reserve(points.size());
    for (const QPointF &p : qAsConst(points))
        placed.append(QPointF(left + p.x(), top + std::clamp(p.y(), 0.0, bottom)));
    return placed;
}

void drawRun(QPainter *painter, const QPolygonF &run)
{
    if (!run.isEmpty())
        painter->drawPolyline(run);
}

// Works on a copy of the current pen, so colour and width stay; an empty list means a solid line.
void setDashes(QPainter *painter, const QVector<qreal> &dashes)
{
    QPen pen = painter->pen();
    if (dashes.isEmpty())
        pen.setStyle(Qt::SolidLine);
    else
        pen.setDashPattern(dashes);
    painter->setPen(pen);
}

} // namespace

// Gathers the values of the mask that paintMask reads. A new input to the drawing needs an entry
// here too, or a change of it would leave the key as it was.
void SEM::addPaintInputs(PaintKey &key) const
{
    key.add(m_semState.isOn());
    if (!m_semState.isOn())
        return;
    const auto addLevels = [&key](const QVector<double> &levels) {
        // The length goes first, so that neighbouring lists cannot run together: {1}, {2, 3} and
        // {1, 2}, {3} give different keys.
        key.add(levels.size());
        for (double level : levels)
            key.add(level);
    };
    const Ampt *ampt = m_data ? m_data->ampt : nullptr;
    if (ampt) {
        key.add(ampt->scaleType().isLin()).add(ampt->refLevel().toDouble());
        key.add(ampt->scaleDiv().toDouble());
    }
    key.add(measurementSpan()).add(m_channelSpan.toDouble()).add(m_channelTotalPwr.toDouble());
    key.add(m_passfailMask.isOn()).add(standard(ThreeGppMask).isOn()).add(m_fddTransmission.isOn());
    addLevels(m_channelSlice);
    // One colour more than there are offsets: 0 is the channel's, k + 1 that of offset k.
    for (int k = 0; k <= OffsetCount; ++k)
        key.add(maskColor(k));
    for (int k = 0; k < OffsetCount; ++k) {
        key.add(m_offsets.on.value(k).isOn());
        if (!m_offsets.on.value(k).isOn())
            continue;
        key.add(m_offsets.startOf(k)).add(m_offsets.stopOf(k));
        key.add(m_offsets.absStart.value(k).toDouble()).add(m_offsets.absStop.value(k).toDouble());
        key.add(m_offsets.relStart.value(k).toDouble()).add(m_offsets.relStop.value(k).toDouble());
        addLevels(m_offsets.lowerSlice.value(k));
        addLevels(m_offsets.upperSlice.value(k));
    }
}

void SEM::paintMask(QPainter *painter, const QRect &plotRect)
{
    // The negated test also turns away a span that is not a number; the span is a divisor below.
    const double span = measurementSpan();
    if (!painter || !(span > 0.0))
        return;
    // right() is the last column inside the QRect, hence the + 1.
    const int w = plotRect.right() - plotRect.left() + 1;
    const int height = plotRect.bottom() - plotRect.top() + 1;
    const int halfWidth = w / 2;
    const double h = span / 2;
    const double left = plotRect.left();
    const double top = plotRect.top();
    const LevelScale scale(m_data ? m_data->ampt : nullptr, height);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(maskColor(0), 1, Qt::SolidLine));

    // With a span of 10 MHz, a channel span of 4 MHz and 1000 pixels, the channel is 400 wide and
    // starts at 300, centred in the plot.
    const double channelWidth = w * m_channelSpan.toDouble() / span;
    const double channelLeft = left + (1 - m_channelSpan.toDouble() / span) * w * 0.5;
    const QPolygonF channel = boxPoints(m_channelSlice, channelLeft, channelWidth, top, scale);
    drawRun(painter, channel);
    QPointF lowerTrace = channel.isEmpty() ? QPointF() : channel.first();
    QPointF upperTrace = channel.isEmpty() ? QPointF() : channel.last();
    const QPolygonF ceiling =
        boxPoints({channelLineDbm, channelLineDbm}, channelLeft, channelWidth, top, scale);
    drawRun(painter, ceiling);
    QPointF lowerAbsolute = ceiling.first();
    QPointF upperAbsolute = ceiling.last();
    // Both kinds of limit line start from the ends of the channel line, but each keeps its own
    // join points from there on.
    QPointF lowerRelative = lowerAbsolute;
    QPointF upperRelative = upperAbsolute;

    const bool absolute = m_passfailMask.isOn();
    // At least one kind of limit is drawn: the absolute lines with the pass/fail switch on, the
    // relative ones with it off, and both under the 3GPP mask while m_fddTransmission is off.
    const bool relative = !absolute || (standard(ThreeGppMask).isOn() && !m_fddTransmission.isOn());
    const double p = m_channelTotalPwr.toDouble();
    // Draws a run and, in the same pen, joins it to the outline at its inner
    // end (the last point below the centre, the first above); its outer end
    // becomes the join point of the next offset.
    const auto joined = [painter](const QPolygonF &run, QPointF &join, bool joinAtLast) {
        // An empty run leaves the join point alone, so the next offset connects to the last run
        // that was drawn.
        if (run.isEmpty())
            return;
        painter->drawPolyline(run);
        const QPointF meet = joinAtLast ? run.last() : run.first();
        const QPointF next = joinAtLast ? run.first() : run.last();
        painter->drawLine(meet, join);
        join = next;
    };

    for (int k = 0; k < OffsetCount; ++k) {
        const double start = m_offsets.startOf(k);
        const double stop = m_offsets.stopOf(k);
        // Skipped offsets leave the join points as they are, and the outline bridges the gap. The
        // second test drops boxes without width.
        if (!m_offsets.on.value(k).isOn() || !(start < stop))
            continue;
        painter->setPen(QPen(maskColor(k + 1), 1, Qt::SolidLine));
        // With h = 10 MHz, halfWidth = 500 and an offset from 2 to 4 MHz, the box is 100 wide; the
        // lower one covers 300..400 and the upper one 600..700, mirrored about the centre at 500.
        const double boxWidth = (stop - start) / h * halfWidth;
        const double lowerLeft = left + (1 - stop / h) * halfWidth;
        const double upperLeft = left + (1 + start / h) * halfWidth;

        // Below the centre the runs go from the outer edge inwards, above it
        // from the inner edge outwards.
        const auto drawSide = [&](bool lower) {
            const double boxLeft = lower ? lowerLeft : upperLeft;
            const auto run = [&](double inner, double outer) {
                // boxPoints places levels from left to right, so the lower side has to name its
                // outer level first.
                return boxPoints(lower ? QVector<double>{outer, inner}
                                       : QVector<double>{inner, outer},
                                 boxLeft, boxWidth, top, scale);
            };
            // The side drawn before left its dashes in the pen; the measured slice is drawn solid.
            setDashes(painter, {});
            const QVector<double> slice =
                lower ? m_offsets.lowerSlice.value(k) : m_offsets.upperSlice.value(k);
            joined(boxPoints(slice, boxLeft, boxWidth, top, scale), lower ? lowerTrace : upperTrace,
                   lower);
            if (absolute) {
                setDashes(painter, lower ? absoluteLowerDashes : absoluteUpperDashes);
                joined(run(m_offsets.absStart.value(k).toDouble(),
                           m_offsets.absStop.value(k).toDouble()),
                       lower ? lowerAbsolute : upperAbsolute, lower);
            }
            if (relative) {
                setDashes(painter, relativeDashes);
                // Relative limits are distances from the channel's total power: at 20 dBm, a start
                // of -35 puts the line at -15 dBm.
                joined(run(p + m_offsets.relStart.value(k).toDouble(),
                           p + m_offsets.relStop.value(k).toDouble()),
                       lower ? lowerRelative : upperRelative, lower);
            }
        };
        drawSide(true);
        drawSide(false);
    }
    painter->restore();
}
