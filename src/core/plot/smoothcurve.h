#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QVector>

// Smooth curves through points: cubic Bezier segments whose control points
// make a natural cubic spline (continuous first and second derivatives).

// Appends n - 1 first and n - 1 second control points for n >= 2 points.
void bezierControlPoints(const QVector<QPointF> &points, QVector<QPointF> &first,
                         QVector<QPointF> &second);
// Empty for fewer than two points.
QPainterPath smoothPath(const QVector<QPointF> &points);
// Splits the points into runs at invalid points (x or y not a number, y
// infinite) and draws each run as its own curve.
QPainterPath smoothCurvePath(const QVector<QPointF> &points);
// A copy of `base` continued by a straight line to the first point and the
// smooth curve through the points.
QPainterPath extendSmoothPath(const QPainterPath &base, const QVector<QPointF> &points);
// Points of the Bezier curve of degree n - 1 with the n control points, for
// t = 0, step, 2 step, ... below 1.
void bezierCurvePoints(const QVector<QPointF> &controls, QVector<QPointF> &out, double step);
