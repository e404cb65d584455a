#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// Where the numbers on a plot are written, the limit lines' point numbers
// and the table numbers of the found signals alike: each just above its
// mark (below it for a trace searched for minima), and moved further that
// way, past the numbers placed before it, where it would cover one. Numbers
// of marks close in frequency so stand over each other ("12" over "11")
// instead of running together ("1211"), and a number at the plot's right
// edge moves left into the plot instead of being cut. Coordinates are the
// plot's, its top left at 0, 0.
class SignalNumberPlacement
{
public:
    struct Number
    {
        QPointF mark;
        QString text;
        bool above = true;
    };

    // The first place a number looks for: its text's box with the baseline
    // 10 pixels above the mark (10 below it), kept 16 pixels below the top
    // and 15 above the bottom of the plot `area`, and inside its width.
    static QRectF wantedBox(const Number &number, const QSizeF &area, const QFontMetricsF &metrics);
    // One box per number, in the order given, none overlapping another nor
    // a `taken` box (the texts standing on the plot) where the plot's
    // height leaves room; a number with no room left on its side is tried
    // on the other side, and at worst keeps its first place.
    static QVector<QRectF> place(const QVector<Number> &numbers, const QSizeF &area,
                                 const QFontMetricsF &metrics,
                                 const QVector<QRectF> &taken = {});
};
