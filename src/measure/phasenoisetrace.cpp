/*
 * Keeps noise levels in offset-sorted lists, one per decade, and turns each list into a polyline
 * in its own column of the plot. New values come in through setDecade, which splices them into the
 * stored list, widens the running extremes and raises the generation that addPaintInputs puts into
 * the paint key. On a paint, decadePixels converts one decade to points relative to its column,
 * and paint shifts the painter there and joins neighbouring pieces. Clearing the decades leaves
 * the extremes alone; the maximum starts over when takeMaxLevel is called.
 */
#include "measure/phasenoisetrace.h"

#include "core/plot/paintkey.h"
#include "core/plot/smoothcurve.h"
#include "core/values/amptvariant.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QReadLocker>

#include <algorithm>
#include <cmath>

namespace {

// Start value of the running maximum: takeMaxLevel returns it when no higher level has been stored
// since the previous call.
constexpr double noMaximum = -200.0;
constexpr double noMinimum = 200.0;
constexpr qint16 presetAvgSize = 100;
// Where the mark of a curve still filling stands, from the plot's top right.
constexpr int markRightInset = 19;
constexpr int markTopInset = 20;

} // namespace

PhaseNoiseTrace::PhaseNoiseTrace(BaseSpectrumData *bundle, QObject *parent)
    : Trace(bundle, parent)
{
}

double PhaseNoiseTrace::takeMaxLevel()
{
    const double level = m_maxLevel;
    m_maxLevel = noMaximum;
    return level;
}

void PhaseNoiseTrace::setDecade(const QVector<PhaseNoisePoint> &values, int d)
{
    if (d < 0 || d >= DecadeCount || values.isEmpty())
        return;
    // The first and last offsets bound the stretch to replace, so an unsorted list would cut out
    // the wrong part. With 10, 20, 30 and 40 Hz stored and new values from 18 to 32 Hz, 10 is
    // copied first, 20 and 30 are skipped, and 40 follows the new values.
    const double low = values.first().offset;
    const double high = values.last().offset;
    const QVector<PhaseNoisePoint> &old = m_decades[d];
    QVector<PhaseNoisePoint> merged;
    merged.reserve(old.size() + values.size());
    auto it = old.cbegin();
    for (; it != old.cend() && it->offset < low; ++it)
        merged.append(*it);
    merged += values;
    for (; it != old.cend() && it->offset <= high; ++it) {
    }
    for (; it != old.cend(); ++it)
        merged.append(*it);
    // Assigned after the loops are through: `old` and its iterator refer to this same list until
    // then.
    m_decades[d] = merged;
    ++m_decadesGeneration;
    for (const PhaseNoisePoint &p : qAsConst(m_decades[d])) {
        m_maxLevel = std::max(m_maxLevel, p.level);
        m_minLevel = std::min(m_minLevel, p.level);
    }
}

QVector<PhaseNoisePoint> PhaseNoiseTrace::decade(int d) const
{
    if (d < 0 || d >= DecadeCount)
        return {};
    return m_decades[d];
}

void PhaseNoiseTrace::clearDecades()
{
    for (QVector<PhaseNoisePoint> &values : m_decades)
        values.clear();
    // Raised here too, so that a paint key built before the clear no longer matches.
    ++m_decadesGeneration;
}

QVector<double> PhaseNoiseTrace::points() const
{
    // The lock covers the copy; the list returned is the caller's own and does not change with
    // later sweeps.
    QReadLocker locker(&m_lock);
    return m_displayData;
}

void PhaseNoiseTrace::preset()
{
    setState(StateTraceVariant::Blank);
    setDetector(DetectVariant(DetectVariant::PositivePeak));
    setColorIndex(index() == 2 ? 2 : 0);
    setAvgSize(presetAvgSize);
}

// Expects d within 0..4, as paint's loop gives it; unlike decade(), it does not check. An empty
// decade gives an empty list.
QVector<QPointF> PhaseNoiseTrace::decadePixels(int d, double columnWidth, int height,
                                               double refLevel) const
{
    const QVector<PhaseNoisePoint> &values = m_decades[d];
    const Ampt *ampt = m_bundle ? m_bundle->ampt : nullptr;
    const Frequency *freq = m_bundle ? m_bundle->frequency : nullptr;
    const bool linearAmpt = ampt && ampt->scaleType().isLin();
    const bool linearPlacement = !freq || freq->scaleType().isLin() || freq->isZeroSpan();

    double top = refLevel;
    double perUnit;
    // On the linear scale the plot runs from the reference level in volts down to 0 V at the
    // bottom edge. Otherwise it spans ten divisions: at 10 dB per division and 500 pixels, one dB
    // is 5 pixels, so a level 20 dB under the reference lies at y = 100.
    if (linearAmpt) {
        top = AmptVariant(refLevel, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
        perUnit = height / top;
    } else {
        const double div = ampt ? ampt->scaleDiv().toDouble() : 10.0;
        perUnit = height / (10.0 * div);
    }
    const double low = DecadeOffsets[d] > 0.0 ? DecadeOffsets[d] : 1.0;
    const double high = DecadeOffsets[d + 1];
    // Both placements give a fraction of the column. In the decade from 100 Hz to 1 kHz, 300 Hz
    // falls at about 0.48 of the width on the logarithmic axis and at 200/900, about 0.22, on the
    // linear one.
    const double logLow = std::log10(low);
    const double logWidth = std::log10(high) - logLow;

    QVector<QPointF> pixels;
    pixels.reserve(values.size() + 1);
    for (const PhaseNoisePoint &p : values) {
        const double level =
            linearAmpt ? AmptVariant(p.level, AmptVariant::Dbm).toUnit(AmptVariant::Volt) : p.level;
        // Each value stands at its own offset: a decade may hold a finely
        // swept part beside a coarse one.
        double x = linearPlacement
                       ? (p.offset - DecadeOffsets[d]) / (high - DecadeOffsets[d]) * columnWidth
                       : (std::log10(std::max(p.offset, low)) - logLow) / logWidth * columnWidth;
        // An offset outside the decade is held at the column's edge instead of running into the
        // neighbouring column.
        x = std::clamp(x, 0.0, columnWidth);
        pixels.append(QPointF(x, (top - level) * perUnit));
    }
    // A single value has no extent of its own: it holds for the whole column.
    if (pixels.size() == 1)
        pixels = {QPointF(0.0, pixels.first().y()), QPointF(columnWidth, pixels.first().y())};
    else if (pixels.size() >= 2 && pixels.size() < columnWidth / 2) {
        // Sparse curves are smoothed: in a column 200 pixels wide, 2 to 99 points are, while 100
        // or more are drawn as they stand. toFillPolygon closes the outline by returning to its
        // first point, and without the removal below the polyline would run back across the
        // column.
        QPolygonF smooth = smoothCurvePath(pixels).toFillPolygon(QTransform());
        if (!smooth.isEmpty())
            smooth.removeLast();
        pixels = smooth;
    }
    // Limited after the smoothing, so that points added by the curve are kept inside the plot as
    // well. The lowest row is height - 1.
    const double bottom = std::max(0, height - 1);
    for (QPointF &p : pixels)
        p.setY(std::clamp(p.y(), 0.0, bottom));
    return pixels;
}

void PhaseNoiseTrace::addPaintInputs(PaintKey &key) const
{
    BaseTrace::addPaintInputs(key);
    // The generation stands for the contents of all decades, which spares adding every point to
    // the key.
    key.add(m_decadesGeneration).add(m_cycleStart).add(color());
}

void PhaseNoiseTrace::paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
                            double refLevel)
{
    Q_UNUSED(data)
    if (!painter || m_state.type() == StateTraceVariant::Blank)
        return;
    const int width = plotRect.right() - plotRect.left() + 1;
    const int height = plotRect.bottom() - plotRect.top() + 1;
    // Kept as a fraction: rounding to whole pixels would let the columns drift from the plot's
    // width.
    const double columnWidth = width / double(DecadeCount);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color(), 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    // The connector joins a decade to the one drawn before it in this paint;
    // the first decade drawn has nothing to join.
    bool joined = false;
    m_connector = QPointF();
    for (int d = 0; d < DecadeCount; ++d) {
        const QVector<QPointF> pixels = decadePixels(d, columnWidth, height, refLevel);
        if (pixels.isEmpty())
            continue;
        // Replaces the previous column's shift rather than adding to it, so d * columnWidth is the
        // full distance.
        painter->setWorldTransform(QTransform::fromTranslate(d * columnWidth, plotRect.top()));
        painter->drawPolyline(pixels.constData(), pixels.size());
        if (joined)
            painter->drawLine(m_connector, pixels.first());
        // Stored in the coordinates of the column to come: x = 0 there is this column's right edge
        // when the decades are adjacent. After a skipped empty decade, the line starts at the left
        // edge of the next column drawn, at the level where the curve last ended.
        m_connector = QPointF(0.0, pixels.last().y());
        joined = true;
    }
    // The mark is placed in plotRect's coordinates, so the last column's shift has to go first.
    painter->resetTransform();
    if (m_cycleStart == 0) {
        painter->setPen(QColor(Qt::red));
        painter->drawText(QPointF(plotRect.right() - plotRect.left() - markRightInset,
                                  plotRect.top() + markTopInset),
                          QStringLiteral("※"));
    }
    painter->restore();
}
