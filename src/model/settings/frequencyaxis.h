#pragma once

// The frequency axis now in force, as the traces read it when they restart
// onto a new axis and when a sweep ends. The frequency settings group of a
// mode provides it; values in Hz, without the frequency offset.
class FrequencyAxis
{
public:
    virtual ~FrequencyAxis() = default;
    virtual double axisStart() const = 0;
    virtual double axisStop() const = 0;
    virtual double axisSpan() const = 0;
};
