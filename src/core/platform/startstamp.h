#pragma once

#include <QString>

// The local date and time at which the application object was built,
// "yyyyMMdd_hhmmss". It names the run's log file. Written once, before the log
// handler is installed, and only read afterwards (from any thread).
QString startStamp();
void setStartStamp(const QString &stamp);
