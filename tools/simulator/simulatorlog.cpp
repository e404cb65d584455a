/*
 * Defines the logging category whose messages show from info level up.
 */
#include "simulatorlog.h"

Q_LOGGING_CATEGORY(lcSimulator, "specan.sim", QtInfoMsg)
