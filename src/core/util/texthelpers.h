#pragma once

#include <QString>

// The letters of text in order: ASCII A-Z and a-z, and every character from
// code 128 up that is a letter (so "µ" survives). Picks the unit out of "10.5 MHz".
QString lettersOf(const QString &text);

// Removes every character but the ASCII letters from text and returns a copy.
QString lettersOnly(QString &text);

// Removes every lower-case ASCII letter from text and returns a copy.
QString removeLowercase(QString &text);

// The first "[-+]?\d+(\.\d+)?" in text, or an empty text: "abc-12.5kHz" gives
// "-12.5", "1e3" gives "1".
QString extractNumber(const QString &text);
// extractNumber converted; 0 when that fails (also for a fraction in extractInt).
int extractInt(const QString &text);
double extractDouble(const QString &text);

// Finds a frequency with unit ("-1.5e3 kHz" style, unit Hz, KHz, MHz or GHz,
// case-sensitive). On a match stores it trimmed, with inner white space runs
// made single blanks, and returns true; otherwise leaves out alone.
bool extractFrequencyText(const QString &text, QString &out);

// "12.500" -> "12.5", "12.000" -> "12"; a text without "." is left alone. In
// exponent notation only the mantissa is trimmed ("1.50e+10" -> "1.5e+10").
void stripTrailingZeros(QString &text);

// "007" -> "7", "0.5" -> ".5", "000" -> "".
void stripLeadingZeros(QString &text);

// Blanks between groups of digits, both sides of the "." counted from it:
// "1234567.12345" -> "1 234 567.123 45" with group 3. Blanks and "-" signs
// are dropped first; a leading "-" is put back.
void groupDigits(QString &text, int group);

// A copy of text with one "\n" after its n-th character; shorter texts unchanged.
QString lineBreakAfter(const QString &text, int n);

// An instrument's whole-number reply ("3", " 12\n") read in base 10; false,
// and value undefined, when the reply is no integer.
bool readReplyInt(const QString &reply, int *value);
