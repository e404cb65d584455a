#pragma once

// What the title bar needs of the window it sits in: whether the pointer is
// on one of the window's resize bands, in which case a press belongs to the
// window's resize and not to the title bar's move.
class ResizeRegionSource
{
public:
    virtual ~ResizeRegionSource() = default;
    // 0 while the pointer is on no resize band.
    virtual int resizeRegion() const = 0;
};
