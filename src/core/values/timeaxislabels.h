#pragma once

#include "core/values/timevariant.h"

#include <QString>

// The two end labels of a time axis, in one unit for both ends: the largest
// of ns, us, ms and s that the axis' span reaches, with as many decimals as
// give the span four significant digits (none in seconds beyond 1000 s). An
// axis of 0 to 341.228 us reads "0.0 us" and "341.2 us", not a start in ns
// beside a stop in us. An end that is no time gives an empty label.
class TimeAxisLabels
{
public:
    TimeAxisLabels(const TimeVariant &start, const TimeVariant &stop);

    QString startText() const { return m_startText; }
    QString stopText() const { return m_stopText; }

private:
    QString m_startText;
    QString m_stopText;
};
