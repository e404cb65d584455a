/*
 * Counts, for each meter, the readings handed over once the dwell since the last trigger has run
 * out.
 */
#include "emi/emimeterhold.h"

void EMIMeterHold::trigger(double dwellNs)
{
    m_sinceTrigger.start();
    m_dwellNs = dwellNs;
    m_readings.clear();
}

void EMIMeterHold::noteReading(int meter)
{
    if (m_sinceTrigger.isValid() && m_sinceTrigger.nsecsElapsed() >= m_dwellNs)
        ++m_readings[meter];
}

bool EMIMeterHold::isTaken(const QVector<int> &meters) const
{
    if (!m_sinceTrigger.isValid())
        return false;
    // With no meters asked for, a hold that was triggered counts as taken at once.
    for (int meter : meters) {
        if (m_readings.value(meter) < readingsAfterDwell)
            return false;
    }
    return true;
}
