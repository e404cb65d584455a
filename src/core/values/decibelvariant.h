#pragma once

#include "core/values/stringnumvariant.h"

// A relative level in dB (offsets, gains, thresholds).
class DecibelVariant : public StringNumVariant
{
public:
    DecibelVariant();
    DecibelVariant(double value);
    DecibelVariant(const DecibelVariant &other);
    explicit DecibelVariant(const QString &text);

    DecibelVariant &operator=(const DecibelVariant &other) = default;

    // "3.00 dB". Deliberately not the base's virtual toString: called through a
    // StringNumVariant the value gives its plain number text, as stored tables expect.
    QString toString(int decimals = 2) const;
    // "3", "3dB", "-3.5 db"; any other unit is refused.
    bool fromString(const QString &text);
    // Lenient: every "DB" is dropped before the number is read.
    bool setText(const QString &text);
};
