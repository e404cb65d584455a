#pragma once

#include <QString>
#include <QVariant>

// How the demodulation's axes and trigger read the editors' texts and size
// their wheel notches. A number here is always finite: "nan" or "inf" typed
// into an editor must never reach a clamp, which lets NaN pass unchanged.
namespace DemodInput {

// The text up to the first blank read as a number; false when it is none.
bool firstWordNumber(const QString &text, double *number);
// The text up to the first blank read as a signed 16-bit integer; false when
// it is none or out of range.
bool firstWordShort(const QString &text, qint16 *number);

// One wheel notch of a time in ns: 0.001 of the unit it is shown in (s, ms,
// us or ns), so a notch is a thousandth of the leading digit's unit.
double timeWheelStep(const QVariant &time);
// One wheel notch of a frequency in Hz: 1 of the unit it is shown in
// (GHz, MHz, kHz or Hz).
double freqWheelStep(const QVariant &frequency);

// The value as a finite number; false for an invalid value, NaN or infinity.
bool finiteNumber(const QVariant &value, double *number);

} // namespace DemodInput
