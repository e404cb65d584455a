/*
 * Updates the running statistics without storing past readings.
 */
#include "demod/demodstatistics.h"

#include <cmath>

void DemodStatistics::add(double value)
{
    m_current = value;
    if (std::isnan(value))
        return;
    if (m_count == 0) {
        m_min = m_max = m_average = value;
    } else {
        if (value > m_max)
            m_max = value;
        if (value < m_min)
            m_min = value;
        // Two readings averaging 3, then a 6: (2 * 3 + 6) / 3 = 4.
        m_average = (double(m_count) * m_average + value) / double(m_count + 1);
    }
    ++m_count;
}
