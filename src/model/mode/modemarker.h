#pragma once

#include "model/trace/placedmarker.h"

#include <QVariant>

// What a mode controller needs of its markers. The markers live above the
// model; each implements this beside what its trace needs of it.
class ModeMarker : public PlacedMarker
{
public:
    // 0 OFF, 1 NORMal, 2 DELTa, 3 peak list.
    virtual int state() const = 0;
    // The state machine alone; no command.
    virtual void setState(int type) = 0;
    // The state with its mode and position commands.
    virtual void switchState(int type) = 0;
    // Continuous peak search on or off, with its command.
    virtual void switchPeakSearch(bool on) = 0;
    virtual void setUpdate(bool on) = 0;
    // Places the marker at a frequency in Hz (nothing in zero span or
    // unless NORMal or DELTa); no command.
    virtual void setFreqInput(const QVariant &frequency) = 0;
    // The panels re-read the marker.
    virtual void refreshDisplay() = 0;
    // Peak excursion in dB of the peak search.
    virtual double peakExcursionDb() const = 0;
    // Frequency in Hz of the marker point.
    virtual double pointFrequency() const = 0;
    virtual void preset() = 0;
    virtual void toCenter() = 0;
    virtual void peakLeft() = 0;
    virtual void peakRight() = 0;
    virtual void peakNext() = 0;
    virtual void peakPeak() = 0;
};
