/*
 * Shows a scan made of several frequency bands as one trace. A restart builds a child trace for
 * each scan band and fills it with what the last complete sweep held there. Measured values then
 * arrive in chunks for the current band, and the end of the last band stores copies of the bands
 * for the next restart. Painting and peak search join the bands' points and peaks into one list
 * each, which works only while the band list matches the frequency settings. Signal numbers are
 * placed for several traces together, but each trace draws only its own.
 */
#include "emi/emitrace.h"

#include "core/plot/plottextplacement.h"
#include "core/plot/pointlists.h"
#include "emi/emibandtrace.h"
#include "emi/emifreq.h"
#include "emi/emipeaksignal.h"
#include "emi/signalnumberplacement.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/realtimepauseguard.h"
#include "model/trace/placedmarker.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int signalFontPixels = 15;
// A new band whose stop lies within this distance of an old band's stop counts as reaching its
// end, so rounding does not keep the walk on a used-up band.
constexpr double endInsideTolerance = 1e-6;

// Strict on both sides: bands that only touch, such as 0 to 100 and 100 to 200, do not overlap.
bool overlaps(const EMITestSEGParam &a, const EMITestSEGParam &b)
{
    return a.stop.toDouble() > b.start.toDouble() && a.start.toDouble() < b.stop.toDouble();
}

// The values of the old band over the range both bands cover, resampled by
// index onto the points of the new band there.
void carryOver(const EMITestSEGParam &oldBand, const QVector<double> &oldData,
               const EMITestSEGParam &newBand, QVector<double> &newData)
{
    const double oStart = oldBand.start.toDouble();
    const double oWidth = oldBand.stop.toDouble() - oStart;
    const double sStart = newBand.start.toDouble();
    const double sWidth = newBand.stop.toDouble() - sStart;
    // The band builder makes no band without width; such a band holds
    // nothing to carry and no place to carry it to.
    if (!(oWidth > 0.0) || !(sWidth > 0.0) || oldData.isEmpty())
        return;
    const int oldN = oldData.size();
    const int newN = newData.size();
    const double a = std::max(oStart, sStart);
    const double z = std::min(oldBand.stop.toDouble(), newBand.stop.toDouble());
    // Positions become indices in proportion to the band width. With an old band 0 to 100 of 100
    // points and a new one 50 to 150 of 200 points, the shared range 50 to 100 is old 50 to 100
    // and new 0 to 100.
    const int oFrom = int((a - oStart) * oldN / oWidth);
    const int oTo = int((z - oStart) * oldN / oWidth);
    const int nFrom = int((a - sStart) * newN / sWidth);
    const int nTo = int((z - sStart) * newN / sWidth);
    // The shared range is narrower than one new point; this also keeps `count` above 0 for the
    // division below.
    if (nFrom >= nTo)
        return;
    const int count = nTo - nFrom;
    for (int k = 0; k < count; ++k) {
        // In the example above k = 0 and k = 1 both read old value 50 and k = 99 reads 99, so each
        // old value fills two new points. New points outside the shared range keep what they held.
        const int from = int(std::floor(double(k) / count * (oTo - oFrom) + oFrom));
        const int to = nFrom + k;
        if (to >= 0 && to < newN)
            newData[to] = oldData.at(qBound(0, from, oldN - 1));
    }
}

} // namespace

EMITrace::EMITrace(BaseSpectrumData *settings, QObject *parent) : Trace(settings, parent) {}

EMITrace::~EMITrace()
{
    qDeleteAll(m_bands);
    deleteLastSweepBands();
}

// Null without a settings bundle or when its frequency object is of another type. computeBands
// does not check for this and relies on its callers having done so.
EMIFreq *EMITrace::emiFreq() const
{
    return qobject_cast<EMIFreq *>(m_bundle ? m_bundle->frequency : nullptr);
}

// Reaches the bands that exist now; rebuildBands passes the stored setting on to later ones.
void EMITrace::setAvgBypass(bool bypass)
{
    Trace::setAvgBypass(bypass);
    for (EMIBandTrace *band : qAsConst(m_bands))
        band->setAvgBypass(bypass);
}

void EMITrace::preset()
{
    Trace::preset();
    setColorIndex(m_index - 1);
    qDeleteAll(m_bands);
    m_bands.clear();
    // Without the stored sweep the next restart has nothing to carry over and starts with fresh
    // bands.
    deleteLastSweepBands();
    setDisplayData({});
    m_lastSweep.clear();
}

// m_lastPoints is the point total of these copies, so the two are reset together.
void EMITrace::deleteLastSweepBands()
{
    qDeleteAll(m_lastSweepBands);
    m_lastSweepBands.clear();
    m_lastPoints = 0;
}

void EMITrace::rebuildBands()
{
    qDeleteAll(m_bands);
    m_bands.clear();
    EMIFreq *freq = emiFreq();
    const QVector<EMITestSEGParam> scanBands = freq ? freq->bands() : QVector<EMITestSEGParam>();
    int total = 0;
    m_bands.reserve(scanBands.size());
    for (const EMITestSEGParam &scanBand : scanBands) {
        auto *band = new EMIBandTrace(m_bundle, this);
        band->setColorIndex(m_index - 1);
        band->setState(StateType(m_state.type()));
        m_bands.append(band);
        // The segment must be in place before setAvgSize below, whose restart sizes the data by
        // it.
        band->setSegment(scanBand);
        // Restarts the band, which sizes its data to the band's points.
        band->setAvgSize(m_avgSize);
        band->setAvgBypass(m_avgBypass);
        total += band->pointCount();
    }
    // The first band's RBW stands for the whole trace; without bands the earlier value stays.
    if (!scanBands.isEmpty())
        m_rbw = scanBands.first().rbw.toDouble();
    m_pointCount = total;
}

// The pause guard lasts until return, so it covers the whole exchange of bands. The bands have to
// be rebuilt before the carry-over, which writes into the new ones and reads the copies stored by
// dataRefresh.
void EMITrace::restart()
{
    RealtimePauseGuard pause;
    EMIFreq *freq = emiFreq();
    if (!freq)
        return;
    emit resetChanged();
    beginSweepAfterRestart();
    armSearch(false);
    m_start = freq->start().toDouble();
    m_stop = freq->stop().toDouble();
    m_foundPeaks.clear();
    m_peakPoints.clear();
    updateMarkers();
    rebuildBands();
    carryOverLastSweep();
}

// Walks the new and the old bands side by side. `j` never moves back, so both lists must run in
// ascending frequency. With old bands 0 to 100 and 100 to 200 and new ones 0 to 150 and 150 to
// 200, the first new band takes from both old ones and stops with j = 1, where the second new band
// begins its search.
void EMITrace::carryOverLastSweep()
{
    const int oldCount = m_lastSweepBands.size();
    if (oldCount == 0)
        return;
    int j = 0;
    for (EMIBandTrace *band : qAsConst(m_bands)) {
        const EMITestSEGParam &s = band->segment();
        int o = j;
        while (o < oldCount && !overlaps(s, m_lastSweepBands.at(o)->segment()))
            ++o;
        // Nothing old lies under this band. `j` stays put, so the next new band searches from the
        // same old band.
        if (o == oldCount)
            continue;
        j = o;
        // A copy of the new band's own data, so points no old band covers keep their fresh values.
        QVector<double> data = *band->dataRef();
        for (;;) {
            EMIBandTrace *old = m_lastSweepBands.at(j);
            carryOver(old->segment(), *old->dataRef(), s, data);
            // A new band that ends inside the old one leaves the rest of
            // the old band to the next new band.
            if (s.stop.toDouble() <= old->segment().stop.toDouble() - endInsideTolerance)
                break;
            ++j;
            if (j >= oldCount || !overlaps(s, m_lastSweepBands.at(j)->segment()))
                break;
        }
        band->setDisplayData(data);
    }
}

void EMITrace::dataRefresh(QVector<double> d, int startIndex, bool end)
{
    // An empty chunk matters only as an end mark: it can still close a band or the sweep.
    if (d.isEmpty() && !end)
        return;
    EMIFreq *freq = emiFreq();
    if (!freq)
        return;
    const int n = freq->currentBand();
    const int count = freq->bandCount();
    // A band the traces were not rebuilt for yet has nowhere to go.
    if (n < 0 || n >= count || n >= m_bands.size())
        return;
    // Index of the band's first point within the whole trace.
    int offset = 0;
    for (int i = 0; i < n; ++i)
        offset += m_bands.at(i)->pointCount();
    EMIBandTrace *band = m_bands.at(n);
    band->dataRefresh(d, startIndex, end);
    noteDataChanged();
    // Points of the band reached so far, capped at its size and summed in 64 bits so the addition
    // cannot overflow. For a band of 100 points, 20 values from index 90 give 100, and only the
    // first 10 of them go into the raw sweep below.
    const int c = int(std::min<qint64>(band->pointCount(), qint64(startIndex) + d.size()));
    m_lastWrittenIndex = offset + c - 1;
    if (m_state.type() == StateTraceVariant::Average && c > startIndex && startIndex >= 0)
        m_rawSweep.append(d.mid(0, c - startIndex));

    // True after the last chunk of whichever band was fed, while the steps below the return wait
    // for the last band of the sweep.
    m_hasNewData = end;
    if (!end || n < count - 1)
        return;

    m_sweepEnded = true;
    m_restartPending = false;
    tellMarkersSweepCurrent(true);
    m_lastSpan = freq->span().toDouble();
    m_lastStart = freq->start().toDouble();
    // Must come before the loop, since it also zeroes the point total that the loop adds up.
    deleteLastSweepBands();
    m_lastSweepBands.reserve(m_bands.size());
    for (const EMIBandTrace *b : qAsConst(m_bands)) {
        // Copies are needed because rebuildBands deletes the live bands before carryOverLastSweep
        // reads the old values.
        m_lastSweepBands.append(new EMIBandTrace(*b));
        m_lastPoints += b->pointCount();
    }
    // A sweep counts towards the average only if the raw values gathered match the total point
    // count, so one that lost a chunk is left out. The count stops at m_avgSize: with 10 it goes
    // 9, 10, 10.
    if (m_state.type() == StateTraceVariant::Average && m_rawSweep.size() == m_lastPoints) {
        m_avgCount = qint16(std::min<int>(m_avgCount + 1, m_avgSize));
        emit showTrace();
    }
    m_rawSweep.clear();
}

// Values lie band after band, the layout computeBands expects when it splits them by point count.
QVector<double> EMITrace::allBandData() const
{
    QVector<double> all;
    int total = 0;
    for (EMIBandTrace *band : m_bands)
        total += band->dataRef()->size();
    all.reserve(total);
    for (EMIBandTrace *band : m_bands)
        all += *band->dataRef();
    return all;
}

// Leaves `frequency` untouched when it returns false. Among equal values the first in band order
// wins.
bool EMITrace::highestPoint(double &frequency) const
{
    // Below this a point was not measured yet.
    constexpr double unmeasuredDbm = -180.0;
    double highest = unmeasuredDbm;
    bool found = false;
    for (EMIBandTrace *band : m_bands) {
        const QVector<double> &data = *band->dataRef();
        const EMITestSEGParam &segment = band->segment();
        for (int i = 0; i < data.size() && i < segment.pointCount; ++i) {
            if (data.at(i) > highest) {
                highest = data.at(i);
                frequency = segment.pointFrequency(i);
                found = true;
            }
        }
    }
    return found;
}

// Gives the existing bands their current segment settings in place, without the new band objects
// and averaging restart of rebuildBands. Bands beyond the current scan band count keep their old
// segment.
void EMITrace::refreshBandSegments()
{
    armSearch(false);
    EMIFreq *freq = emiFreq();
    const int scanBands = freq ? freq->bandCount() : 0;
    for (int i = 0; i < m_bands.size(); ++i) {
        m_bands.at(i)->armSearch(false);
        if (i < scanBands)
            m_bands.at(i)->setSegment(freq->bands().at(i));
    }
}

// Keeps the best peaks of one segment and hands `group` back empty for the next. The stable sort
// leaves peaks that compare equal in band order, so which of them survive the cut is predictable.
// With 14 peaks and a maximum of 10 the last 4 go; a negative maximum drops them all.
void EMITrace::appendSegmentPeaks(QList<MarkerPoint> &group, int maxNumber)
{
    std::stable_sort(group.begin(), group.end(),
                     m_peakSearchMode.isMax() ? &MarkerPoint::higherFirst
                                              : &MarkerPoint::lowerFirst);
    if (group.size() > maxNumber)
        group.erase(group.begin() + std::max(0, maxNumber), group.end());
    m_peakPoints += group;
    group.clear();
}

// Needs a frequency object, which both callers check first. `data` holds the bands' values one
// after the other and may be shorter than their point total.
void EMITrace::computeBands(const QVector<double> &data, const QRect &plotRect, double refLevel,
                            bool refreshPeaks)
{
    EMIFreq *freq = emiFreq();
    m_foundPeaks.clear();
    m_peakPoints.clear();
    m_dataPoints.clear();
    m_screenPoints.clear();
    m_drawnPoints.clear();
    m_sweepPointIndex = 0;
    if (!freq->isZeroSpan())
        updateLogColumnMap(freq->start().toDouble(), freq->stop().toDouble(), false, plotRect);

    QList<MarkerPoint> group;
    int offset = 0;
    for (int i = 0; i < m_bands.size(); ++i) {
        EMIBandTrace *band = m_bands.at(i);
        // With two bands of 100 points and 150 values the second band gets 50; a third at offset
        // 200 gets 0, and the pointer passed below stops at the end of the data.
        const int available = std::max(0, std::min(band->pointCount(), int(data.size()) - offset));
        band->computePoints(data.constData() + std::min(offset, int(data.size())), available,
                            plotRect, refLevel, refreshPeaks);
        m_dataPoints += *band->dataPointsRef();
        m_screenPoints += *band->screenPointsRef();
        m_drawnPoints += *band->drawnPointsRef();
        // Turns the bands' own sweep positions into an index in the joined screen points. If the
        // first band stands at 99 and the second at 20, the sum is 99 + 20 + 1 = 120, the 1
        // stepping from the last point of one band to the first of the next. A band with only its
        // first point written does not count yet.
        if (offset < m_lastWrittenIndex)
            m_sweepPointIndex += band->sweepPointIndex() + (i > 0 ? 1 : 0);
        offset += band->pointCount();
        m_foundPeaks += band->foundPeaksRef();
        group += band->peakPointsRef();
        // A segment may be split over several neighbouring bands that share its number. Their
        // peaks are pooled until the number changes, so peakMaxNumber limits the segment and not
        // each band.
        const bool segmentEnds = i == m_bands.size() - 1 ||
                                 m_bands.at(i + 1)->segment().number != band->segment().number;
        if (segmentEnds)
            appendSegmentPeaks(group, band->segment().peakMaxNumber);
    }
}

// Finds the peaks without painting. It returns false and leaves the earlier peaks alone when the
// trace is blank or its bands were not rebuilt for the current scan yet.
bool EMITrace::searchPeaks(const QRect &plotRect, double refLevel)
{
    EMIFreq *freq = emiFreq();
    if (m_state.type() == StateTraceVariant::Blank || !freq || freq->bandCount() != m_bands.size())
        return false;
    computeBands(allBandData(), plotRect, refLevel, true);
    return true;
}

void EMITrace::paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
                     double refLevel)
{
    EMIFreq *freq = emiFreq();
    if (!painter || !data || data->isEmpty() || m_state.type() == StateTraceVariant::Blank ||
        !freq || freq->bandCount() != m_bands.size())
        return;
    const bool sweepComplete = m_sweepEnded;
    computeBands(*data, plotRect, refLevel, m_peakRefresh);
    if (m_dataPoints.isEmpty())
        return;

    // Keeps the index valid for the lookup of the dot below, also when fewer points were drawn
    // than the sweep has reached.
    m_sweepPointIndex = qBound(0, m_sweepPointIndex, std::max(0, int(m_screenPoints.size()) - 1));
    // From here on coordinates count from the plot's top left corner, as the screen points do.
    painter->setWorldTransform(QTransform::fromTranslate(plotRect.left(), plotRect.top()));
    painter->setPen(QPen(color(), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(m_drawnPoints.constData(), m_drawnPoints.size());

    const bool view = m_state.type() == StateTraceVariant::View;
    painter->setPen(Qt::red);
    if (!view && !m_screenPoints.isEmpty()) {
        const QPointF dot = m_screenPoints.at(m_sweepPointIndex);
        painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter->drawEllipse(QRectF(dot.x() - 1, dot.y() - 1, 2, 2));
        painter->setBrush(Qt::NoBrush);
    }
    // The sign stays until a sweep has passed the end of its last band; up to then the trace may
    // still show carried-over values.
    if (!sweepComplete && !view)
        painter->drawText(QPointF(plotRect.right() - plotRect.left() - 19, plotRect.top() + 20),
                          QStringLiteral("※"));
    for (PlacedMarker *marker : qAsConst(m_markers))
        paintMarker(marker, painter, plotRect, refLevel);
    notePaintRect(plotRect);
}

// Boxes from placeSignalNumbers fit the drawn numbers only if they were measured with this same
// font.
QFont EMITrace::signalNumberFont(QFont font)
{
    font.setPixelSize(signalFontPixels);
    return font;
}

// The result has one box per entry of signalList, and hidden signals keep an empty one, so indices
// match. Numbers in placedFirst come first in the list to be placed, and their boxes go to
// firstBoxes if given.
QVector<QRectF>
EMITrace::placeSignalNumbers(const QList<EMIPeakSignal> &signalList, const QRect &plotRect,
                             const QVector<bool> &aboveByTrace, const QFont &font,
                             const QVector<SignalNumberPlacement::Number> &placedFirst,
                             QVector<QRectF> *firstBoxes, const QVector<QRectF> &taken)
{
    QVector<SignalNumberPlacement::Number> numbers = placedFirst;
    QVector<int> entries;
    for (int i = 0; i < signalList.size(); ++i) {
        const EMIPeakSignal &signal = signalList.at(i);
        if (!signal.shown)
            continue;
        const int trace = signal.traceNumber - 1;
        // A trace number outside the list puts the number above its signal.
        const bool above = trace < 0 || trace >= aboveByTrace.size() || aboveByTrace.at(trace);
        numbers.append({signal.plotPoint(plotRect), QString::number(signal.row + 1), above});
        entries << i;
    }
    const QVector<QRectF> placed = SignalNumberPlacement::place(
        numbers, QSizeF(plotRect.width(), plotRect.height()), QFontMetricsF(font), taken);
    const int first = int(placedFirst.size());
    if (firstBoxes)
        *firstBoxes = placed.mid(0, first);
    QVector<QRectF> boxes(signalList.size());
    // With 2 numbers in placedFirst and signals 0 and 2 shown, placed box 2 goes to signal 0 and
    // box 3 to signal 2.
    for (int k = 0; k < entries.size(); ++k)
        boxes[entries.at(k)] = placed.at(first + k);
    return boxes;
}

// numberBoxes must come from the same signalList, since both are read with one index; a different
// size draws nothing. Signals of other traces are skipped although their boxes are in the list.
void EMITrace::paintSignalMarks(QPainter *painter, const QRect &plotRect,
                                const QList<EMIPeakSignal> &signalList,
                                const QVector<QRectF> &numberBoxes)
{
    if (!painter || signalList.isEmpty() || numberBoxes.size() != signalList.size())
        return;
    painter->save();
    painter->setWorldTransform(QTransform::fromTranslate(plotRect.left(), plotRect.top()));
    painter->setFont(signalNumberFont(painter->font()));
    for (int i = 0; i < signalList.size(); ++i) {
        const EMIPeakSignal &signal = signalList.at(i);
        if (!signal.shown || signal.traceNumber != m_index)
            continue;
        painter->setPen(signal.overLimit ? QColor(Qt::red) : color());
        const QPointF at = signal.plotPoint(plotRect);
        const double x = at.x();
        const double y = at.y();
        const QRectF &box = numberBoxes.at(i);
        // Written when the paint ends, over the other traces' lines.
        if (PlotTextPlacement *texts = PlotTextPlacement::current())
            texts->drawPlaced(*painter, box, QString::number(signal.row + 1));
        else
            painter->drawText(
                QPointF(box.left(), box.top() + QFontMetricsF(painter->font()).ascent()),
                QString::number(signal.row + 1));
        painter->drawLine(QPointF(x - 5, y - 5), QPointF(x + 5, y + 5));
        painter->drawLine(QPointF(x + 5, y - 5), QPointF(x - 5, y + 5));
    }
    painter->restore();
}
