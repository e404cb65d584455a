#include "model/trace/trace.h"

#include "core/style/usercolors.h"
#include "model/trace/placedmarker.h"

Trace::Trace(BaseSpectrumData *bundle, QObject *parent) : BaseTrace(bundle, parent) {}

Trace::Trace(const BaseTrace &other) : BaseTrace(other) {}

void Trace::setState(StateType type)
{
    m_state = StateTraceVariant(int(type));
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
    m_peakListOn.setOn(params.peakListOn != 0);
    m_peakListExcursion = params.peakExcursion;
    m_peakSortOrder.setOn(params.peakSortByFreq != 0);
    m_peakSearchMode.setOn(params.peakSearchMax != 0);
    m_peakListSize = params.peakListSize;
    // The caller places the markers again.
    m_markers.clear();
}

TraceParams Trace::getParams() const
{
    TraceParams params = BaseTrace::getParams();
    params.peakListOn = m_peakListOn.isOn() ? 1 : 0;
    params.peakExcursion = m_peakListExcursion;
    params.peakSortByFreq = m_peakSortOrder.isOn() ? 1 : 0;
    params.peakSearchMax = m_peakSearchMode.isOn() ? 1 : 0;
    params.peakListSize = m_peakListSize;
    return params;
}

void Trace::preset()
{
    BaseTrace::preset();
    m_markers.clear();
    m_measureSource = false;
}

void Trace::restart()
{
    BaseTrace::restart();
    updateMarkers();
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
    if (m_screenPoints.isEmpty())
        return false;
    out = m_screenPoints;
    return true;
}

void Trace::armSearch(bool on)
{
    const bool armed = on && !m_screenPoints.isEmpty();
    m_searchPending = armed;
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
    m_peakMarker = other.m_peakMarker;
}
