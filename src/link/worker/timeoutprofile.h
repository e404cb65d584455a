#pragma once

#include <QPair>

// Reply time-out and overall deadline, both in ms, for a link kind
// (1 serial, 2 USB, anything else TCP/VXI-11) and a level 0..3.
// A level outside 0..3 gives (3000, 12000). Safe from any thread.
QPair<int, int> timeoutProfile(int interfaceType, int level);
