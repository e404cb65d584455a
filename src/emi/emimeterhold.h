#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QVector>

// When meters measuring once have their readings. After a trigger (single
// pressed, a meter setting changed, the readings cleared) the receiver
// measures over one dwell time and then holds what it measured, so a reading
// asked for after the dwell stays until the next trigger. A reading handed
// over after the dwell may still answer a question asked before its end:
// each meter needs two.
class EMIMeterHold
{
public:
    static constexpr int readingsAfterDwell = 2;

    // The meters measure again for `dwellNs`.
    void trigger(double dwellNs);
    // Meter `meter` (0-based) has been given a reading.
    void noteReading(int meter);
    // Every meter of `meters` has its reading since the last trigger; never
    // before a first trigger.
    bool isTaken(const QVector<int> &meters) const;

private:
    QElapsedTimer m_sinceTrigger;
    double m_dwellNs = 0;
    QHash<int, int> m_readings;
};
