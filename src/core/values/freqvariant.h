#pragma once

#include <QString>
#include <QVariant>

// A frequency in Hz. Units: 0 Hz, 1 kHz, 2 MHz, 3 GHz. Typed texts follow the
// instrument keypad: the unit letters ignore case, so "10 mHz" is 10 MHz.
class FreqVariant : public QVariant
{
public:
    enum Unit
    {
        Hz = 0,
        KHz = 1,
        MHz = 2,
        GHz = 3
    };

    FreqVariant();
    FreqVariant(double value, int unit);
    explicit FreqVariant(const QString &text);

    static QString unitName(int unit);

    // A plain number is taken in defaultUnit; a written unit takes precedence.
    bool fromString(const QString &text, int defaultUnit);

    // "2.4 GHz", "100.25 Hz"; null when the value is no number.
    QString toString(bool keepZeros = false, int extraDecimals = 0) const;
    // The automatic unit, cut to `digits` decimals: "1.500 GHz".
    QString toFixedString(int digits) const;
    // The bare number in a given unit: "1500.000000".
    QString toNumberString(int unit) const;
    // Hz with -exponent decimals, for command arguments.
    QString decimalText(int exponent, bool trimZeros) const;

    int autoUnit() const;
    QString unitLetter() const;

    friend bool operator>(const FreqVariant &a, const FreqVariant &b);
    friend bool operator<(const FreqVariant &a, const FreqVariant &b);
    FreqVariant operator+(const FreqVariant &other) const;
    FreqVariant operator-(const FreqVariant &other) const;
    FreqVariant operator*(const FreqVariant &other) const;
    FreqVariant operator/(const FreqVariant &other) const;
};
