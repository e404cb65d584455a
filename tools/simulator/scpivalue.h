#pragma once

#include <QString>

// Parameter and reply texts as an SCPI instrument reads and writes them.
class ScpiValue
{
public:
    // A decimal number with an optional unit or multiplier suffix ("1.5 GHz",
    // "100kHz", "25ms", "-10 dBm", "1e9"). The result is in the base unit
    // (Hz, s, dB...). MIN/MAX/DEF are not numbers here; the caller handles them.
    static bool parseNumber(const QString &text, double *value);
    // "ON"/"OFF"/"1"/"0" (any case) and any number (non-zero is on).
    static bool parseBool(const QString &text, bool *on);
    // A plain decimal without exponent and without trailing zeros: 1000000, 2.5.
    static QString formatNumber(double value);
    // Matches a parameter keyword against an SCPI mnemonic in short or long form.
    static bool keywordMatches(const QString &text, const QString &mnemonic);
};
