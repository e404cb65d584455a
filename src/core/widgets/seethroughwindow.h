#pragma once

class QRegion;
class QWidget;

// A frameless top-level window that paints only part of its rectangle (a
// ring, a disc). Where the desktop blends translucent windows the rest is
// simply left transparent; without a compositing manager it would show
// black, so the window system cuts the window to the painted shape instead.
namespace SeeThroughWindow {

// Before the window is first shown.
void prepare(QWidget *window);

// Whenever the painted shape changes (on a resize): the mask that stands in
// for translucency; nothing where translucency works.
void fitShape(QWidget *window, const QRegion &shape);

} // namespace SeeThroughWindow
