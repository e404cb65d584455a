#pragma once

// The main window's client width in pixels. The window keeps it current on
// every show and resize; services that size overviews to the screen read it
// without reaching up to the window. GUI thread only.
extern int mainWindowWidth;
