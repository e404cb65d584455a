#pragma once

#include <QPointF>
#include <QtGlobal>

class AcprMeasure;
class Marker;

// One step of a drag on the plot: what was grabbed and where the pointer
// went. A cleared step is all zero (kind 0).
//
// To make another plot item draggable: a new Kind (a number not yet used),
// found under the pointer by the hit test of its mode's overlay
// (AnalyseTraceWidget::measurementUnderPointer, or the base overlay for
// what every mode has), moved in that overlay's applyDragStep by the item's
// own drag function, and a cursor in DragGeometry::cursorFor.
struct DragStep
{
    // What lies under the pointer; the numbers are those the overlays have
    // always used (7 is unused).
    enum Kind : qint16
    {
        Nothing = 0,
        Pan = 1,
        MarkerPoint = 2,
        DeltaReference = 3,
        WindowLevelLine = 4,
        WindowFrequencyLine = 5,
        LimitPoint = 6,
        ChannelEdge = 8,
        AcprEdge = 9,
        AcprBand = 10,
        MeterLine = 11,
        EmiLimitPoint = 12
    };

    quint8 lineIsFrequency = 0;
    quint8 edgeSide = 0;
    qint16 kind = 0;
    qint32 row = 0;
    QPointF startPoint;
    QPointF endPoint;
    double center = 0.0;
    double refLevel = 0.0;
    AcprMeasure *acprOffset = nullptr;
    quint8 acprSide = 0;
    Marker *marker = nullptr;
};
