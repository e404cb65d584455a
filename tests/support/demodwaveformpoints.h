#pragma once

#include <QPointF>
#include <QSize>
#include <QVector>

#include <algorithm>

// Where an AM envelope belongs in a plot of `size` whose time axis shows one
// whole waveform: the samples from the trigger index `first` to the last
// spread evenly across the width, and each sample, as its percentage above
// or below the carrier level (the mean of the envelope's maximum and
// minimum), lies between the depth axis' top and bottom values.
inline QVector<QPointF> amEnvelopePoints(const QVector<double> &samples, int first, double top,
                                         double bottom, const QSize &size)
{
    QVector<QPointF> points;
    if (samples.size() - first < 2 || !(top > bottom))
        return points;
    const auto range = std::minmax_element(samples.cbegin(), samples.cend());
    const double carrier = (*range.first + *range.second) / 2;
    const double w = size.width() - 1;
    const double h = size.height() - 1;
    const int shown = samples.size() - first;
    for (int k = first; k < samples.size(); ++k) {
        const double percent = (samples[k] / carrier - 1) * 100;
        points.append(
            QPointF(double(k - first) * w / (shown - 1), (top - percent) / (top - bottom) * h));
    }
    return points;
}
