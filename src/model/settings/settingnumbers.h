#pragma once

#include <QString>

class QVariant;

// The number a settings group reads from a value it is handed; false for an
// empty or non-numeric value and for NaN, which would pass every clamp
// unchanged.
bool settingNumber(const QVariant &value, double *number);

// A value that holds nothing counts as 0, like an unset offset.
double settingNumberOrZero(const QVariant &value);

// A frequency argument of a command: a bare number of Hz, whole numbers
// plain and anything else with two decimals. Formatted here because the
// value type's number text takes whole numbers above 2^31 Hz for fractional
// ones.
QString hzArgument(double hz);

// The "1"/"0" of every on/off command argument.
QString flagArgument(bool on);
