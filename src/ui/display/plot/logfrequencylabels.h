#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

class QFontMetrics;

// The frequency labels of a logarithmic axis, placed on its grid lines: a
// line at every 1 to 9 times a power of ten tells no frequency by itself.
// The decades are named first, then the 5 and the 2 times a decade wherever
// their text has room, so a narrow plot still names its decades and no two
// texts touch. A text is "100k", "2M", "1G": short enough for the plot's edge.
struct LogFrequencyLabel
{
    // In the coordinates of the axis, 0 at the start frequency: within
    // [0, width], the text's box centred on its line where the ends allow.
    QRectF box;
    double frequency = 0.0;
    QString text;
};

// width: the axis length in pixels; start below 1e-10 Hz counts as 1 Hz, as
// the graticule counts it. None when stop is not above start.
QVector<LogFrequencyLabel> logFrequencyLabels(double width, double start, double stop,
                                              const QVector<double> &gridFrequencies,
                                              const QFontMetrics &metrics);

// "100k", "2M": the number and the unit's letter; "100Hz" below a kilohertz.
QString shortFrequencyText(double hz);
