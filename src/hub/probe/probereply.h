#pragma once

#include <QString>

// How the probe reads the instrument's replies and writes its values.
namespace ProbeReply {

// A plain number ("3200000000", "1.5E9"); false for anything else, and for
// "nan" or "inf", which would pass a bare conversion.
bool readNumber(const QString &reply, double *value);

// A switch state: "1", "0", "ON" or "OFF" in any case; false for anything else.
bool readSwitch(const QString &reply, bool *on);

// A number followed by a frequency unit ("1.5 GHz"): at least two words; a
// unit word other than "Hz", "kHz", "MHz" or "GHz" (case-sensitive) counts
// as Hz. False without a unit word or when the first word is no number.
bool readFrequencyWithUnit(const QString &reply, double *hz);

// A trace block ("#9" and nine length digits, or comma-separated values).
// The IQ data may also come as an "#8" block.
bool looksLikeTraceData(const QString &reply);
bool looksLikeIqData(const QString &reply);

// Hz as the instrument takes it: one decimal, no exponent ("100000000000.0").
QString hzText(double hz);

} // namespace ProbeReply
