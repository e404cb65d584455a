#pragma once

#include <QString>

class QSettings;

// Reading the values of a CISPR project file ("*.prj"): frequencies are whole
// hertz in which older writers grouped the digits with full stops
// ("150.000" is 150 kHz), and every reader reports a failure the same way.
namespace CisprProjectText {

// The key's text; a value QSettings split at commas comes back joined, so
// that it fails to read as a number instead of reading as nothing.
QString text(const QSettings &settings, const QString &key);
// A finite number; false for anything else.
bool readNumber(const QString &text, double &value);
// The text with every "." removed, read as a finite number of hertz.
bool readFrequency(const QString &text, double &value);
// The key read as a finite number, or `fallback` when it is missing or is not one.
double numberOr(const QSettings &settings, const QString &key, double fallback);
// The short message "<name> read faild!(<reason>)".
void reportReadFailure(const QString &name, const QString &reason);

} // namespace CisprProjectText
