#pragma once

#include <QLoggingCategory>

// The lines written for every request and reply on the link, every poll,
// every realtime read, every drawn frame and every recorded block. A run's
// log would grow by megabytes an hour with them, so their debug level is off
// unless asked for, for example with QT_LOGGING_RULES="specan.query.debug=true".
Q_DECLARE_LOGGING_CATEGORY(queryLog)
