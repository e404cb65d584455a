#pragma once

#include <QPointF>
#include <QVector>

// What a trace needs of a marker placed on it: the trace hands it its
// excursion, number and plot points, and asks it to follow a new axis.
// The mode's markers implement it; the trace never owns them.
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
};
