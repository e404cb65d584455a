/*
 * Adds markers, peak-list settings and search flags to the base trace. Peak-list setters limit the
 * value, keep it in a member, pass it to the peak-list marker if there is one, and then signal;
 * presets and loaded snapshots go through the same setters. A paint draws the curve, then the
 * markers, and last compares its rectangle with the one that all traces share, which decides
 * whether a search may run.
 */
#include "model/trace/trace.h"

#include "core/plot/paintkey.h"
#include "core/style/usercolors.h"
#include "model/trace/placedmarker.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The plot rectangle of the last paint of any trace: a trace painted on the
// same rectangle knows its pixels agree with the ones searched before.
QRect sharedPaintRect;

constexpr int maxPeakListSize = 100;
constexpr double maxPeakListNdb = 100.0;
constexpr int intermodTones = 4;

} // namespace

Trace::Trace(BaseSpectrumData *bundle, QObject *parent) : BaseTrace(bundle, parent)
{
    createOwnMarkers();
}

Trace::Trace(const BaseTrace &other) : BaseTrace(other)
{
    createOwnMarkers();
}

void Trace::createOwnMarkers()
{
    // Without a factory both markers stay null, which is why the code below tests them before each
    // use.
    const TraceMarkerFactory factory = traceMarkerFactory();
    if (!factory)
        return;
    m_peakMarker = factory(m_bundle, this);
    m_intermodMarker = factory(m_bundle, this);
}

void Trace::setState(StateType type)
{
    // The state is stored first, so the markers and the receivers of both signals already see the
    // new one.
    m_state = StateTraceVariant(int(type));
    tellMarkersDetection();
    emit stateChanged();
    emit showTrace();
    if (type == StateTraceVariant::View)
        freezeView();
    else
        restart();
}

void Trace::applyParams(const TraceParams &params)
{
    BaseTrace::applyParams(params);
    // A nonzero byte counts as on. The setters limit what a snapshot holds: a list size of 500
    // becomes 100, an excursion of -3 becomes 0.
    setPeakListEnabled(SwitchVariant(params.peakListOn != 0 ? 1 : 0));
    DecibelVariant ndb(params.peakExcursion);
    setPeakListNdb(ndb);
    setPeakListSearchMode(MinMaxVariant(params.peakSearchMax != 0 ? 1 : 0));
    setPeakListSortOrder(PeakSortVariant(params.peakSortByFreq != 0 ? 1 : 0));
    setPeakListSize(params.peakListSize);
    // The caller places the markers again.
    m_markers.clear();
}

TraceParams Trace::getParams() const
{
    TraceParams params = BaseTrace::getParams();
    params.peakListOn = m_peakListOn.isOn() ? 1 : 0;
    // The marker's values take precedence, so a setting changed on the marker itself is saved too;
    // the members serve when there is no marker.
    if (m_peakMarker) {
        params.peakExcursion = m_peakMarker->peakExcursion();
        params.peakSortByFreq = m_peakMarker->peakSortOrder().isOn() ? 1 : 0;
        params.peakSearchMax = m_peakMarker->peakSearchMode().isOn() ? 1 : 0;
        params.peakListSize = m_peakMarker->peakListSize();
    } else {
        params.peakExcursion = m_peakListExcursion;
        params.peakSortByFreq = m_listSortOrder.isOn() ? 1 : 0;
        params.peakSearchMax = m_listSearchMode.isOn() ? 1 : 0;
        params.peakListSize = m_peakListSize;
    }
    return params;
}

void Trace::preset()
{
    BaseTrace::preset();
    // Only the list of pointers is emptied; no marker is deleted here.
    m_markers.clear();
    resetPeakList();
    m_measureSource = false;
}

void Trace::restart()
{
    BaseTrace::restart();
    updateMarkers();
    // A search armed on the old sweep must not run on the restarted one; both flags stay down
    // until armSearch raises them again.
    m_searchPending = false;
    m_searchSweepDone = false;
}

QColor Trace::color() const
{
    return traceColor(m_colorIndex);
}

void Trace::setColorIndex(int index)
{
    m_colorIndex = index;
    emit showTrace();
}

bool Trace::screenPoints(QVector<QPointF> &out) const
{
    // out keeps its previous content when there are no points.
    if (m_screenPoints.isEmpty())
        return false;
    out = m_screenPoints;
    return true;
}

void Trace::armSearch(bool on)
{
    const bool armed = on && !m_screenPoints.isEmpty();
    m_searchPending = armed;
    // Set only together with m_searchPending: armed in the middle of a sweep, the search is
    // pending but not marked as having a completed sweep.
    m_searchSweepDone = armed && m_sweepEnded;
}

void Trace::updateMarkers()
{
    for (PlacedMarker *marker : qAsConst(m_markers))
        marker->updatePosition();
}

void Trace::copyState(const Trace &other)
{
    if (&other == this)
        return;
    copyParams(other);
    m_restartPending = other.m_restartPending;
    m_endsSinceRestart = other.m_endsSinceRestart;
    m_searchPending = other.m_searchPending;
    m_searchSweepDone = other.m_searchSweepDone;
    m_avgSize = other.m_avgSize;
    m_lastPoints = other.m_lastPoints;
    m_lastWrittenIndex = other.m_lastWrittenIndex;
    m_lastStart = other.m_lastStart;
    m_lastSpan = other.m_lastSpan;
    m_lastSweep = other.m_lastSweep;
    m_avgCount = other.m_avgCount;
    m_state = other.m_state;
    m_peakListOn = other.m_peakListOn;
    m_lastPaintRect = other.m_lastPaintRect;
    // Only the pointer is taken, so both traces now steer the same marker. The intermodulation
    // marker and the measurement markers remain this trace's own.
    m_peakMarker = other.m_peakMarker;
}

void Trace::setMeasureMarkers(const QList<PlacedMarker *> &markers)
{
    // Replaces the list without switching off or deleting the markers that were in it. The new
    // ones get the current rectangle, index, points and detector at once instead of at the next
    // paint.
    m_measureMarkers = markers;
    for (PlacedMarker *marker : qAsConst(m_measureMarkers)) {
        if (!marker)
            continue;
        marker->setPlotRect(m_plotRect);
        marker->setTraceIndex(m_index);
        marker->setTraceData(&m_screenPoints);
        marker->setTraceDetection(m_detector.toInt(), m_state.type());
    }
}

void Trace::setPeakListEnabled(const SwitchVariant &on)
{
    if (m_peakMarker) {
        if (on.isOn()) {
            // The marker is given the address of the plot points, not a copy, and has its data and
            // size before its state changes.
            m_peakMarker->setTraceData(&m_screenPoints);
            m_peakMarker->setPeakListSize(m_peakListSize);
            m_peakMarker->setState(3);
            m_peakMarker->setColor(paintColor());
        } else {
            m_peakMarker->setState(0);
        }
    }
    // Kept even without a marker, because getParams and the painting read the setting from here.
    m_peakListOn.setOn(on.isOn());
    emit showWidget(on.isOn());
    emit showPeakList();
}

void Trace::setPeakListNdb(DecibelVariant &excursion)
{
    double db = excursion.toDouble();
    if (db > maxPeakListNdb)
        db = maxPeakListNdb;
    // NaN fails the comparison above, so it needs its own test. An input of 250 has become 100 by
    // now; -5 and NaN both become 0.
    if (db < 0 || std::isnan(db))
        db = 0;
    excursion = DecibelVariant(db);
    m_peakListExcursion = db;
    if (m_peakMarker)
        m_peakMarker->setPeakNdb(db);
    emit showPeakList();
}

void Trace::setPeakListSize(int n)
{
    n = qBound(1, n, maxPeakListSize);
    if (m_peakMarker)
        m_peakMarker->setPeakListSize(n);
    m_peakListSize = n;
    emit showPeakList();
}

void Trace::setPeakListSearchMode(const MinMaxVariant &mode)
{
    m_listSearchMode.setOn(mode.isOn());
    if (m_peakMarker)
        m_peakMarker->setPeakSearchMode(mode);
    emit showPeakList();
}

void Trace::setPeakListSortOrder(const PeakSortVariant &order)
{
    m_listSortOrder.setOn(order.isOn());
    if (m_peakMarker)
        m_peakMarker->setPeakSortOrder(order);
    emit showPeakList();
}

void Trace::resetPeakList()
{
    // The marker is reset first; the setters then bring marker and members to the same values.
    // Each setter signals, so receivers get showPeakList five times. The excursion ends at 0 dB,
    // not at the 10 a new trace starts with.
    if (m_peakMarker)
        m_peakMarker->preset();
    setPeakListEnabled(SwitchVariant(0));
    DecibelVariant none(0.0);
    setPeakListNdb(none);
    setPeakListSearchMode(MinMaxVariant(1));
    setPeakListSortOrder(PeakSortVariant(0));
    setPeakListSize(10);
}

QList<MarkerPoint> Trace::peakList() const
{
    return m_peakMarker ? m_peakMarker->peakList() : QList<MarkerPoint>();
}

DecibelVariant Trace::peakListNdb() const
{
    return DecibelVariant(m_peakMarker ? m_peakMarker->peakExcursion() : m_peakListExcursion);
}

void Trace::setIntermodPeaksEnabled(const SwitchVariant &on)
{
    if (m_intermodMarker) {
        if (on.isOn()) {
            // The whole setup is repeated at every switch-on, so it replaces whatever was set on
            // this marker in between. Unlike the peak list, this emits no signal.
            m_intermodMarker->setPeakMarksShown(false);
            m_intermodMarker->setTraceData(&m_screenPoints);
            m_intermodMarker->setPeakNdb(0.0);
            m_intermodMarker->setPeakSearchMode(MinMaxVariant(1));
            m_intermodMarker->setPeakSortOrder(PeakSortVariant(0));
            m_intermodMarker->setPeakListSize(intermodTones);
            m_intermodMarker->setState(3);
            m_intermodMarker->setColor(Qt::white);
        } else {
            m_intermodMarker->setState(0);
        }
    }
    m_intermodPeaksOn.setOn(on.isOn());
}

void Trace::paintMarker(PlacedMarker *marker, QPainter *painter, const QRect &plotRect,
                        double refLevel)
{
    if (!marker)
        return;
    marker->setPlotRect(plotRect);
    marker->paint(painter, refLevel);
}

bool Trace::paintArea(const QVector<double> &data, const QRect &plotRect, double refLevel,
                      const QFont &font, ColumnBands &bands) const
{
    if (m_peakListOn.isOn() || m_intermodPeaksOn.isOn())
        return false;
    const auto on = [](const PlacedMarker *marker) { return !marker->isOff(); };
    if (std::any_of(m_markers.cbegin(), m_markers.cend(), on) ||
        std::any_of(m_measureMarkers.cbegin(), m_measureMarkers.cend(), on))
        return false;
    // curveArea is given only the curve's data, so its bands would miss whatever a marker draws
    // elsewhere; hence the tests above.
    return curveArea(data, plotRect, refLevel, font, bands);
}

void Trace::paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
                  double refLevel)
{
    // A paint that stops here leaves the rectangles and the search flags as they were.
    if (!painter || !data || data->isEmpty() || m_state.type() == StateTraceVariant::Blank)
        return;
    // The curve comes first, so the markers lie on top of it.
    BaseTrace::paint(painter, data, plotRect, refLevel);
    m_plotRect = plotRect;
    for (PlacedMarker *marker : qAsConst(m_markers))
        paintMarker(marker, painter, plotRect, refLevel);
    for (PlacedMarker *marker : qAsConst(m_measureMarkers))
        paintMarker(marker, painter, plotRect, refLevel);
    if (m_peakListOn.isOn()) {
        paintMarker(m_peakMarker, painter, plotRect, refLevel);
        // Sent after the marker has painted, and on every paint while the list is on.
        emit peakDataChanged();
    }
    if (m_intermodPeaksOn.isOn())
        paintMarker(m_intermodMarker, painter, plotRect, refLevel);

    // Last, because arming the search depends on the plot points being there.
    notePaintRect(plotRect);
}

void Trace::addPaintInputs(PaintKey &key) const
{
    BaseTrace::addPaintInputs(key);
    const auto addMarker = [&key](const PlacedMarker *marker) {
        // The pointer goes in even when null, so exchanging one marker for another changes the
        // key.
        key.add(marker);
        if (marker)
            marker->addPaintInputs(key);
    };
    // The counts keep the two lists apart: moving a marker from the first to the second turns 2
    // and 1 into 1 and 2, although the same markers follow in the same order.
    key.add(m_markers.size());
    for (const PlacedMarker *marker : qAsConst(m_markers))
        addMarker(marker);
    key.add(m_measureMarkers.size());
    for (const PlacedMarker *marker : qAsConst(m_measureMarkers))
        addMarker(marker);
    key.add(m_peakListOn.isOn()).add(m_intermodPeaksOn.isOn());
    // A marker that paint would skip adds nothing, so its changes cause no new key. These
    // conditions must stay the same as those in paint.
    if (m_peakListOn.isOn())
        addMarker(m_peakMarker);
    if (m_intermodPeaksOn.isOn())
        addMarker(m_intermodMarker);
}

QRect Trace::sharedPlotRect()
{
    return sharedPaintRect;
}

void Trace::notePaintRect(const QRect &plotRect)
{
    m_lastPaintRect = plotRect;
    // Suppose traces A and B move to a new rectangle. A differs from the shared one, disarms and
    // stores it; B then matches and arms. A arms at its next paint, if the rectangle is still the
    // same.
    if (plotRect == sharedPaintRect) {
        armSearch(true);
    } else {
        armSearch(false);
        sharedPaintRect = plotRect;
    }
}
