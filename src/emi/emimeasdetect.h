#pragma once

#include "core/values/switchvariant.h"
#include "core/values/timevariant.h"

#include <QColor>
#include <QPair>

// One detector of the final measurement: whether it measures, how long per
// signal, which EMI detector it is (0 Peak, 1 QPeak, 2 Avg) and its colour.
class EMIMeasDetect
{
public:
    // No colour, on, 5 ms, detector 0 at position 0.
    EMIMeasDetect();
    // On, 5 ms, the detector of the same number as the position.
    EMIMeasDetect(int index, const QColor &color);
    // Takes colour, switch, dwell time and detector; the position stays 0
    // (a copy holds no place in a list of its own).
    EMIMeasDetect(const EMIMeasDetect &other);
    // As the copy; the position stays this record's own.
    EMIMeasDetect &operator=(const EMIMeasDetect &other);

    void preset();
    // (switch, dwell time in ns).
    QPair<bool, double> setting() const;

    QColor color;
    SwitchVariant on{1};
    TimeVariant dwellTime{5e6, TimeVariant::Ns};
    int type = 0;
    int index = 0;
};
