#pragma once

#include <QtGlobal>

// One measured quantity of the demodulation as a running statistic. Count 0
// means empty: the next value then restarts minimum, maximum and average,
// while the current value is kept until it arrives. A value that is not a
// number is a reading that could not be measured: it becomes the current
// value and leaves count, minimum, maximum and average as they were.
class DemodStatistics
{
public:
    double current() const { return m_current; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    double average() const { return m_average; }
    quint32 count() const { return m_count; }

    void add(double value);
    void reset() { m_count = 0; }

private:
    double m_current = 0.0;
    double m_min = 0.0;
    double m_max = 0.0;
    double m_average = 0.0;
    quint32 m_count = 0;
};
