#pragma once

#include <QLoggingCategory>

// Commands are logged at debug level (off unless QT_LOGGING_RULES enables
// "specan.sim.debug"); malformed and unknown commands as warnings.
Q_DECLARE_LOGGING_CATEGORY(lcSimulator)
