#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A fundamental with its harmonics, as a distorting source puts them out:
//   HARMonics,<fundamental>,<level>,<dBc 2>[,<dBc 3>...]
// places a continuous-wave tone at the fundamental (Hz) with its level (dBm)
// and one at each multiple n x fundamental, n = 2, 3, ..., at the level
// relative to the fundamental given for that order.
class HarmonicSeries
{
public:
    struct Order
    {
        double frequency; // Hz
        double level;     // dBm
    };

    static bool isKind(const QString &kind);
    // The whole "<kind>,<args>" list; false for bad arguments, a fundamental
    // that is not above 0 Hz or no harmonic at all.
    bool parse(const QStringList &parameters);
    // The fundamental first.
    QVector<Order> orders() const { return m_orders; }

private:
    QVector<Order> m_orders;
};
