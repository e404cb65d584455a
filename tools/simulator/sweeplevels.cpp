/*
 * Turns a detector keyword into an enumerator that serves either as a row index or as the key to a
 * dB offset. A sweep with a row per detector is read directly, while a plain one has its single
 * row shifted.
 */
#include "sweeplevels.h"

namespace {

bool isKeyword(const QString &value, const char *longForm)
{
    // Case is ignored but the whole word must match, so "NEG" is not "NEGative" and detectorOf
    // ends at Positive.
    return value.compare(QLatin1String(longForm), Qt::CaseInsensitive) == 0;
}

} // namespace

SweepLevels::Detector SweepLevels::detectorOf(const QString &keyword)
{
    if (isKeyword(keyword, "NEGative"))
        return Negative;
    if (isKeyword(keyword, "SAMPle"))
        return Sample;
    if (isKeyword(keyword, "VAVerage"))
        return VoltageAverage;
    if (isKeyword(keyword, "RMS"))
        return Rms;
    if (isKeyword(keyword, "NORMal"))
        return Normal;
    if (isKeyword(keyword, "QPEak"))
        return QuasiPeak;
    return Positive;
}

double SweepLevels::shiftOf(Detector detector)
{
    switch (detector) {
    case Negative:
        return -6.0;
    case Sample:
        return -3.0;
    case VoltageAverage:
        return -2.5;
    case Rms:
        return -2.0;
    case Normal:
        return -1.0;
    case QuasiPeak:
        return -0.5;
    case Positive:
    case Count:
        break;
    }
    return 0.0;
}

double SweepLevels::levelAt(int i, const QString &detector) const
{
    return levelAt(i, detectorOf(detector));
}

double SweepLevels::levelAt(int i, Detector d) const
{
    if (hasDetectors())
        return rows.at(d).at(i);
    // Offsets are negative, so a -40 dBm peak reads -43 on Sample. At least one row must exist.
    return rows.first().at(i) + shiftOf(d);
}

QVector<double> SweepLevels::row(const QString &detector) const
{
    const Detector d = detectorOf(detector);
    QVector<double> values(size());
    // Without rows size() is 0, so levelAt is not reached.
    for (int i = 0; i < values.size(); ++i)
        values[i] = levelAt(i, d);
    return values;
}
