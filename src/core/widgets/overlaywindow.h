#pragma once

#include <QtGlobal>

class QWidget;

// The small status windows that float over the main window (progress,
// message strips) share how they are shown and how they follow the window.
namespace OverlayWindow {

// A frameless, see-through tool window that never takes the focus, so that
// typing in the main window goes on while it is shown.
void setUp(QWidget *window, qreal opacity);

// Moves a shown overlay by the distance the main window moved.
void followHost(QWidget *window, int dx, int dy);

} // namespace OverlayWindow
