/*
 * Defines the specan.query category with debug lines off unless enabled.
 */
#include "core/platform/querylog.h"

Q_LOGGING_CATEGORY(queryLog, "specan.query", QtInfoMsg)
