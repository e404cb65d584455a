#pragma once

// Whether the desktop blends translucent windows with what lies behind them.
// Without a compositing manager (plain X11, a virtual display) the see-through
// parts of a window show black, so a window that paints a soft shadow into a
// transparent border asks first. Tests install a probe with a fixed answer.
class CompositorProbe
{
public:
    virtual ~CompositorProbe();
    virtual bool isCompositing() const = 0;

    static CompositorProbe *current();
    // Not owned; nullptr restores the desktop's own answer.
    static void install(CompositorProbe *probe);
};
