#pragma once

#include <QColor>
#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QVector>

class QPainter;
class QWidget;

// The graticule of a plot: 10 x 10 divisions; on a logarithmic frequency axis
// the inner vertical lines sit at `logGridFrequencies` (1..9 times each power
// of ten up to the instrument's maximum frequency) between start and stop.
// Coordinates are relative to the plot widget's origin.

// The lines of gridLineDraw: 22 on a linear axis, 13 on a logarithmic one.
QVector<QLineF> gridLines(const QRect &rect, bool linearX);
// The vertical lines of a logarithmic axis; none when the axis is empty
// (stop not above start) or the frequency list is empty.
QVector<QLineF> logGridLines(const QRect &rect, double start, double stop,
                             const QVector<double> &logGridFrequencies);

void gridLineDraw(QPainter &painter, const QColor &colour, const QRect &rect, bool linearX,
                  double start, double stop, const QVector<double> &logGridFrequencies);
// The grid with the border lines and the reference line at `referencePercent`
// of the height (counted from the bottom) in a wider pen.
void emphasizedGridDraw(QPainter &painter, const QColor &colour, int referencePercent,
                        const QRectF &rect, bool linearX, double start, double stop,
                        const QVector<double> &logGridFrequencies);

void setTransparentForMouse(QWidget *widget, bool on);
