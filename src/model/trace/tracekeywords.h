#pragma once

#include <QString>
#include <QStringList>

// The SCPI keywords of the trace modes and detectors, indexed by
// StateTraceVariant::StateType and DetectVariant::DetectType. They are both
// the arguments of the trace commands and the forms the instrument answers
// the trace mode and detector queries with.
const QStringList &traceModeKeywords();
const QStringList &traceDetectorKeywords();

// The keyword of a state or detector; empty for a number outside the list.
QString traceModeKeyword(int state);
QString traceDetectorKeyword(int detector);
