/*
 * Keeps one meter's reading, maximum hold and settings, and copies the settings, but no readings,
 * to and from the preset record.
 */
#include "emi/emimetermeasure.h"

#include "core/values/emidetectvariant.h"
#include "emi/emimeterstate.h"
#include "emi/emitracerecords.h"

EMIMeterMeasure::EMIMeterMeasure(int index) : m_index(index), m_detector(index)
{
}

QColor EMIMeterMeasure::color() const
{
    return EmiTraceRecords::color(m_index);
}

void EMIMeterMeasure::setValue(double dbm)
{
    m_value = AmptVariant(dbm, AmptVariant::Dbm);
    // Any comparison with NaN is false, so such a reading cannot replace the hold.
    if (m_maxHold.toDouble() < dbm)
        m_maxHold = m_value;
}

void EMIMeterMeasure::takeReadings(const QVector<double> &dbm)
{
    for (double reading : dbm)
        setValue(reading);
    emit readingsTaken();
}

void EMIMeterMeasure::resetMaxHold()
{
    m_maxHold = AmptVariant(noLevelDbm, AmptVariant::Dbm);
    m_value = m_maxHold;
}

void EMIMeterMeasure::setDetector(int detector)
{
    m_detector = detector;
    resetMaxHold();
}

void EMIMeterMeasure::reset()
{
    resetMaxHold();
    // The meter at position 2 returns to detector 2.
    m_detector = m_index;
    m_limitOn = SwitchVariant(0);
    m_limitValue = AmptVariant(0.0, AmptVariant::Dbm);
    m_on = SwitchVariant(1);
}

void EMIMeterMeasure::saveState(EMIMeterRecord &record) const
{
    record.on = m_on.isOn() ? 1 : 0;
    record.limitOn = m_limitOn.isOn() ? 1 : 0;
    // The record holds trace detector codes, so EMI detector 1 is stored as 6 and turned back on
    // restore.
    record.detector = EMIDetectVariant::detectVariant(m_detector).toInt();
    record.limitValue = m_limitValue.toDouble();
}

void EMIMeterMeasure::restoreState(const EMIMeterRecord &record)
{
    m_on = SwitchVariant(record.on ? 1 : 0);
    m_limitOn = SwitchVariant(record.limitOn ? 1 : 0);
    // Assigned directly, so unlike setDetector this leaves the reading and the hold alone.
    m_detector = EMIDetectVariant::fromDetectVariant(DetectVariant(record.detector));
    m_limitValue = AmptVariant(record.limitValue, AmptVariant::Dbm);
}
