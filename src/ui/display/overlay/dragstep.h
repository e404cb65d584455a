#pragma once

#include <QPointF>
#include <QtGlobal>

class AcprMeasure;
class Marker;

// One step of a drag on the plot: what was grabbed and where the pointer
// went. A cleared step is all zero (kind 0).
struct DragStep
{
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
