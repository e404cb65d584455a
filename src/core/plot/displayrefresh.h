#pragma once

// The repaint period of the display timers in ms: about 30 pictures a
// second, which the eye takes as smooth motion.
constexpr int displayRefreshInterval = 33;
