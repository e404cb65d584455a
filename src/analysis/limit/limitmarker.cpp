/*
 * Keeps one limit line matched to the present frequency or zero-span domain and turns its points
 * into pixels. A point carries its domain in `flag` and the frequency it stands for in `factor`;
 * edits refresh these tags, and loading a list converts it by them. paint() numbers the points,
 * sorts a copy, adds both shifts and stores the pixels for LimitMeas to judge and hit-test. So
 * paint() has to run, with or without a painter, before those pixels describe the present points.
 */
#include "analysis/limit/limitmarker.h"

#include "core/plot/paintkey.h"
#include "core/plot/plotmapping.h"
#include "core/plot/plottextplacement.h"
#include "model/mode/modeplotaxis.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

#include <QPainter>

LimitMarker::LimitMarker(BaseSpectrumData *bundle, QObject *parent)
    : LimitMarkerBase(parent), m_bundle(bundle)
{
}

LimitMarker::LimitMarker(const LimitMarker &other) : LimitMarkerBase(nullptr)
{
    copyFrom(other);
}

bool LimitMarker::setSelectedFreq(double frequency)
{
    if (m_selectedRow < 0 || m_selectedRow >= m_points.size())
        return false;
    LimitPoint &p = m_points[m_selectedRow];
    p.frequency = frequency;
    // The tags come after the new frequency, because outside zero span `factor` is taken from it.
    refreshPointTags(p);
    // The antenna correction reads levels through the cache: a moved point
    // must not leave the old levels behind.
    dropCache();
    return true;
}

// The pixels of the last paint stay until the next one; LimitMeas::checkLine() also asks
// isEmpty(), so they are not judged for a cleared line.
void LimitMarker::clear()
{
    dropCache();
    m_hitPoints.clear();
    m_points.clear();
    m_selectedRow = 0;
}

void LimitMarker::setPoints(const QVector<LimitPoint> &list)
{
    clear();
    m_points = list;
    convertToPresentDomain(m_points);
    // LimitMeas::setPoints() splits a mixed list by `state`, so it has to follow the role of the
    // line that holds the point.
    for (LimitPoint &p : m_points)
        p.state = m_upper.isOn() ? 1 : 0;
}

void LimitMarker::setUpper(bool upper)
{
    m_upper.setOn(upper);
    for (LimitPoint &p : m_points)
        p.state = upper ? 1 : 0;
}

bool LimitMarker::isZeroSpan() const
{
    return m_bundle && m_bundle->frequency && m_bundle->frequency->isZeroSpan();
}

void LimitMarker::refreshPointTags(LimitPoint &p) const
{
    const bool zeroSpan = isZeroSpan();
    p.flag = zeroSpan ? 1 : 0;
    // A point made at 5 ms with the centre at 100 MHz keeps 100 MHz here and returns to that
    // frequency when zero span ends.
    if (zeroSpan)
        p.factor = m_bundle->frequency->center().toDouble();
    else
        p.factor = p.frequency;
    p.state = m_upper.isOn() ? 1 : 0;
}

void LimitMarker::convertToPresentDomain(QVector<LimitPoint> &list) const
{
    if (list.isEmpty() || !m_bundle || !m_bundle->frequency || !m_bundle->sweep)
        return;
    const bool zeroSpan = isZeroSpan();
    // The first point's flag speaks for the whole list, so a list has to hold points of one
    // domain.
    if ((list.first().flag != 0) == zeroSpan)
        return;
    const double center = m_bundle->frequency->center().toDouble();
    const double sweepTime = m_bundle->sweep->time().toDouble();
    for (LimitPoint &p : list) {
        if (zeroSpan) {
            // The point keeps the frequency it stands for in `factor`, so
            // that the way back restores it. A frequency-domain point stands
            // for its own frequency, also when it was never tagged.
            p.factor = p.frequency;
            // With the centre at 100 MHz and a 10 ms sweep, 90 MHz goes to 0 and 110 MHz to
            // 10,000,000 ns; a point right at the centre goes to the end, as the comparison is
            // strict.
            p.frequency = center > p.factor ? 0.0 : sweepTime;
        } else {
            p.frequency = p.factor;
        }
        p.flag = zeroSpan ? 1 : 0;
    }
}

PlotParams LimitMarker::plotParams() const
{
    return plotAxis(m_bundle);
}

LimitSlope LimitMarker::slope() const
{
    const bool logAxis = m_bundle && m_bundle->frequency &&
                         !m_bundle->frequency->scaleType().isLin() && !isZeroSpan();
    return logAxis ? LimitSlope::LogFrequency : LimitSlope::LinearFrequency;
}

void LimitMarker::paint(QPainter *painter, const QRect &plotRect)
{
    m_plotRect = plotRect;
    m_drawnPoints.clear();
    m_pointPixels.clear();
    // Numbering before sorting lets the sorted copy carry its row: points entered at 300, 100 and
    // 200 MHz sort to numbers 2, 3, 1, by which LimitMeas::hitTest() finds the row again.
    renumber();
    sortPoints();
    if (!m_bundle)
        return;

    const PlotParams params = plotParams();
    const double freqShift = m_freqShift.toDouble();
    QVector<QPointF> pixels;
    pixels.reserve(m_sortedPoints.size());
    for (const LimitPoint &p : qAsConst(m_sortedPoints))
        pixels.append(valueToPoint(p.frequency + freqShift, p.level + m_amptShift, params, plotRect,
                                   false));

    if (!params.sweep.single)
        m_hitPoints = pixels;
    m_pointPixels = pixels;
    // Straight between the points' pixels: on a logarithmic axis that is
    // straight in the logarithm of frequency, the line valueAt() judges by.
    m_drawnPoints = pixels;

    // LimitMeas::judgeSweep() passes no painter: it needs the pixels, not the drawing.
    if (!painter)
        return;
    painter->save();
    painter->translate(plotRect.topLeft());
    QPen pen(QBrush(m_color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    for (int i = 0; i < pixels.size(); ++i) {
        const QPointF &at = pixels.at(i);
        painter->drawEllipse(QRectF(at.x() - 2, at.y() - 2, 4, 4));
        if (m_pointNumbersShown) {
            // Over the point, its baseline where the number stood before
            // there was a placement to keep it clear of other texts.
            const QString number = QString::number(m_sortedPoints.at(i).number);
            const QFontMetricsF metrics(painter->font());
            drawPlotText(*painter,
                         QRectF(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(number),
                                metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, number);
        }
    }
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(m_drawnPoints.constData(), m_drawnPoints.size());
    painter->restore();
}

void LimitMarker::addPaintInputs(PaintKey &key) const
{
    key.add(m_freqShift.toDouble()).add(m_amptShift).add(m_color);
    key.add(m_pointNumbersShown).add(m_passed);
    key.add(m_points.size());
    for (const LimitPoint &p : m_points)
        key.add(p.frequency).add(p.level).add(p.number);
}

// Hit points and sorted points are copied together, since LimitMeas::hitTest() pairs them by
// index. The settings pointer and the drawn pixels stay this line's own.
void LimitMarker::copyFrom(const LimitMarker &other)
{
    if (&other == this)
        return;
    LimitMarkerBase::copyFrom(other);
    m_upper = other.m_upper;
    m_color = other.m_color;
    m_hitPoints = other.m_hitPoints;
    m_passed = other.m_passed;
}
