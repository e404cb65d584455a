#pragma once

#include "core/values/amptvariant.h"
#include "core/values/switchvariant.h"

#include <QColor>
#include <QObject>
#include <QVector>

struct EMIMeterRecord;

// One bar meter of the EMI receiver: it reads the meter frequency with one
// EMI detector (0 Peak, 1 QPeak, 2 Average) and keeps the latest reading,
// the largest reading since the last reset and a limit of its own, which
// the meter panel compares the reading with. -180 dBm stands for "no
// reading yet". GUI thread only.
class EMIMeterMeasure : public QObject
{
    Q_OBJECT
public:
    static constexpr double noLevelDbm = -180.0;

    // index: the meter's position, 0-based; its detector starts as the
    // detector of the same number.
    explicit EMIMeterMeasure(int index);

    int index() const { return m_index; }
    int detector() const { return m_detector; }
    // The EMI trace colour of the same number in the current style, so that
    // the meter follows a change of style as the traces do.
    QColor color() const;
    SwitchVariant on() const { return m_on; }
    SwitchVariant limitOn() const { return m_limitOn; }
    AmptVariant limitValue() const { return m_limitValue; }
    AmptVariant value() const { return m_value; }
    AmptVariant maxHold() const { return m_maxHold; }

    void setOn(const SwitchVariant &on) { m_on = on; }
    void setLimitOn(const SwitchVariant &on) { m_limitOn = on; }
    void setLimitValue(const AmptVariant &level) { m_limitValue = level; }

    // A reading in dBm; one that is no number leaves the meter without a
    // reading ("--") and its maximum hold as it was.
    void setValue(double dbm);
    // The readings since the last, oldest first, each as setValue; then
    // readingsTaken once.
    void takeReadings(const QVector<double> &dbm);
    void resetMaxHold();
    // The maximum hold starts again with the new detector.
    void setDetector(int detector);
    // Back to the meter as constructed, switched on.
    void reset();

    void saveState(EMIMeterRecord &record) const;
    void restoreState(const EMIMeterRecord &record);

signals:
    // The configuration switched the meter on or off.
    void measure(bool on);
    // New readings reached the meter (its value or maximum hold may differ).
    void readingsTaken();

private:
    SwitchVariant m_on{1};
    SwitchVariant m_limitOn{0};
    AmptVariant m_limitValue{0.0, AmptVariant::Dbm};
    AmptVariant m_value{noLevelDbm, AmptVariant::Dbm};
    AmptVariant m_maxHold{noLevelDbm, AmptVariant::Dbm};
    int m_index;
    int m_detector;
};
