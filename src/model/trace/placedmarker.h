#pragma once

#include "core/values/switchvariants.h"
#include "model/trace/markerpoint.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QVector>

class PaintKey;
class QPainter;

// What a trace needs of a marker placed on it: the trace hands it its
// excursion, number and plot points, asks it to follow a new axis and paints
// it with itself. The markers live above the model and implement this; the
// trace never owns a placed marker, only the peak-list and intermodulation
// markers it creates through traceMarkerFactory.
//
// The operations after the first block have harmless defaults, so a marker
// that only needs placing (a test double, a measurement's own marker) does
// not have to spell them out.
class PlacedMarker
{
public:
    virtual ~PlacedMarker() = default;
    // 1-based marker number, the node index of the marker commands.
    virtual int markerNumber() const = 0;
    // The marker is switched off.
    virtual bool isOff() const = 0;
    // Recompute the plot position from the marker's frequency.
    virtual void updatePosition() = 0;
    // Peak excursion in dB; the marker limits it to its own range.
    virtual void setPeakNdb(double db) = 0;
    virtual void setTraceIndex(int traceNumber) = 0;
    // The trace's plot points; the vector belongs to the trace and lives as long.
    virtual void setTraceData(const QVector<QPointF> *points) = 0;
    // Forget the peak lists found on the old axis.
    virtual void clearPeakLists() = 0;
    // Whether the trace's plot points come from a sweep taken at the current
    // settings: not from a restart until the first sweep after it has ended,
    // when the points are still the old sweep's or none.
    virtual void setSweepCurrent(bool current) { Q_UNUSED(current) }
    // What each of the trace's points is: its detector
    // (DetectVariant::DetectType) and state (StateTraceVariant::StateType).
    virtual void setTraceDetection(int detector, int traceState)
    {
        Q_UNUSED(detector)
        Q_UNUSED(traceState)
    }

    // The rectangle the trace was painted into; positions stay relative to it.
    virtual void setPlotRect(const QRect &rect) { Q_UNUSED(rect) }
    // Draws the marker in the painter's plot-relative coordinates; refLevel
    // is the level at the top of the plot, dBm.
    virtual void paint(QPainter *painter, double refLevel) { Q_UNUSED(painter) Q_UNUSED(refLevel) }
    // Everything paint() reads, and what the marker's readout shows, for a
    // view that repaints only when it changed; nothing for a marker that
    // draws nothing.
    virtual void addPaintInputs(PaintKey &key) const { Q_UNUSED(key) }

    // The peak-list state, as the trace's own list and intermodulation
    // markers use it. 0 OFF, 1 NORMal, 2 DELTa, 3 peak list.
    virtual void setState(int type) { Q_UNUSED(type) }
    virtual void preset() {}
    virtual void setColor(const QColor &color) { Q_UNUSED(color) }
    virtual void setPeakListSize(int size) { Q_UNUSED(size) }
    virtual int peakListSize() const { return 0; }
    virtual void setPeakSearchMode(const SwitchVariant &mode) { Q_UNUSED(mode) }
    virtual MinMaxVariant peakSearchMode() const { return MinMaxVariant(1); }
    virtual void setPeakSortOrder(const SwitchVariant &order) { Q_UNUSED(order) }
    virtual PeakSortVariant peakSortOrder() const { return PeakSortVariant(0); }
    virtual void setPeakMarksShown(bool shown) { Q_UNUSED(shown) }
    // The peak excursion in dB.
    virtual double peakExcursion() const { return 0.0; }
    // The peaks as last painted: sorted and cut to the list size.
    virtual QList<MarkerPoint> peakList() const { return {}; }
};

// Builds the markers a trace owns (parent: the trace). The layer that holds
// the markers installs it; without one a trace has no peak-list marker.
using TraceMarkerFactory = PlacedMarker *(*)(BaseSpectrumData *bundle, QObject *parent);
void setTraceMarkerFactory(TraceMarkerFactory factory);
TraceMarkerFactory traceMarkerFactory();
