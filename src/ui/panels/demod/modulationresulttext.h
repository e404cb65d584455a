#pragma once

#include <QString>
#include <QStringList>

class DemodStatistics;

// The text forms of the demodulation results: frequencies with their unit
// chosen by size and trailing zeros kept ("1.000 kHz", "400 Hz"), plain
// numbers with up to six significant digits and their unit ("30.5%",
// "1.25 rad", "1e-05 dB"). A value that is not a number, a reading that
// could not be measured, reads "--"; so do all four columns of statistics
// that hold no reading since they (re)started.
class ModulationResultText
{
public:
    static QString frequency(double hz);
    static QString number(double value, const QString &unit);

    // Current, maximum, minimum, average: the order of the table's columns.
    static QStringList frequencies(const DemodStatistics &statistics);
    static QStringList numbers(const DemodStatistics &statistics, const QString &unit);
};
