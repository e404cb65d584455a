#include "ui/panels/demod/modulationresulttext.h"

#include "core/values/freqvariant.h"
#include "demod/demodstatistics.h"

#include <cmath>

namespace {

// Restarted statistics summarise nothing yet: the values they keep until
// the next reading came from the settings before, and a reading that could
// not be measured is counted nowhere; both read "--".
QVector<double> columnValues(const DemodStatistics &s)
{
    if (s.count() == 0)
        return QVector<double>(4, std::nan(""));
    return {s.current(), s.max(), s.min(), s.average()};
}

} // namespace

QString ModulationResultText::frequency(double hz)
{
    // A rate that could not be measured is not a number: say so.
    if (!std::isfinite(hz))
        return QStringLiteral("--");
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

QString ModulationResultText::number(double value, const QString &unit)
{
    if (!std::isfinite(value))
        return QStringLiteral("--");
    return QString::number(value, 'g', 6) + unit;
}

QStringList ModulationResultText::frequencies(const DemodStatistics &statistics)
{
    QStringList texts;
    for (double hz : columnValues(statistics))
        texts << frequency(hz);
    return texts;
}

QStringList ModulationResultText::numbers(const DemodStatistics &statistics, const QString &unit)
{
    QStringList texts;
    for (double value : columnValues(statistics))
        texts << number(value, unit);
    return texts;
}
