#pragma once

#include "core/values/stringnumvariant.h"

// An absolute amplitude, always held in dBm, with the instrument's thirteen
// display units. Watts and volts are on a 50 ohm system.
class AmptVariant : public StringNumVariant
{
public:
    enum Unit
    {
        Dbm = 0,
        DbuW = 1,
        DbuA = 2,
        DbmV = 3,
        DbuV = 4,
        Watt = 5,
        Volt = 6,
        DbcHz = 7,
        Dbc = 8,
        DbmHz = 9,
        DbuVm = 10,
        DbuAm = 11,
        DbpT = 12
    };
    static constexpr int unitCount = 13;

    AmptVariant();
    AmptVariant(double value, int unit);
    AmptVariant(const AmptVariant &other);
    explicit AmptVariant(const QString &text);
    // Reads a stored or replied text ("10 dBuV", "1.5 mW"); *ok tells whether a value was read.
    AmptVariant(const QString &text, bool *ok);

    AmptVariant &operator=(const AmptVariant &other);

    static double toDbm(double value, int unit);
    double toUnit(int unit) const;
    static bool isFieldStrengthUnit(int unit);
    static QString unitName(int unit);
    static int unitFromText(const QString &text);

    // Number part of an amplitude text: "-10.00 ", and engineering prefixes for W and V ("1.50 m").
    // A level that is no finite number reads noValueText(), in toString() too.
    QString valueText(int unit, bool compact) const;
    QString toString(int unit) const;
    static QString noValueText();
    QString dbmText() const;
    QString dbmText(int decimals) const;

    // A plain number is taken in defaultUnit; a written unit takes precedence.
    bool fromString(const QString &text, int defaultUnit);

    AmptVariant operator+(const StringNumVariant &other) const;
    AmptVariant operator-(const StringNumVariant &other) const;
    AmptVariant operator*(const StringNumVariant &other) const;
    AmptVariant operator/(const StringNumVariant &other) const;

private:
    void parseFullText(const QString &text, bool *ok);
    double dbm() const { return toDouble(); }
};

// Finds the first "<number> <unit>" in text that reads as an amplitude and
// stores it, trimmed and with single blanks, into out.
bool extractAmplitudeText(const QString &text, QString &out);
