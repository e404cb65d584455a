/*
 * Gives one detector record its start values, its preset, and copies that leave the list position
 * out.
 */
#include "emi/emimeasdetect.h"

namespace {
const TimeVariant detectorDefaultDwellTime(5.0, TimeVariant::Ms);
}

EMIMeasDetect::EMIMeasDetect() = default;

EMIMeasDetect::EMIMeasDetect(int index, const QColor &color)
    : color(color), type(index), index(index)
{
}

EMIMeasDetect::EMIMeasDetect(const EMIMeasDetect &other)
    : color(other.color), on(other.on), dwellTime(other.dwellTime), type(other.type)
{
}

EMIMeasDetect &EMIMeasDetect::operator=(const EMIMeasDetect &other)
{
    color = other.color;
    on = other.on;
    dwellTime = other.dwellTime;
    type = other.type;
    return *this;
}

void EMIMeasDetect::preset()
{
    on.setOn(true);
    dwellTime = detectorDefaultDwellTime;
    // The position picks the detector: a record made at position 2 returns to detector 2, a
    // copy-constructed one, at position 0, to detector 0.
    type = index;
}

QPair<bool, double> EMIMeasDetect::setting() const
{
    return {on.isOn(), dwellTime.toDouble()};
}
