#pragma once

#include <QString>
#include <QVariant>

// A time in ns (sweep and dwell times). Units: 0 ns, 1 us, 2 ms, 3 s.
class TimeVariant : public QVariant
{
public:
    enum Unit
    {
        Ns = 0,
        Us = 1,
        Ms = 2,
        S = 3
    };

    TimeVariant();
    TimeVariant(double value, int unit);
    TimeVariant(const QString &text, int defaultUnit);

    static QString unitName(int unit);

    bool fromString(const QString &text, int defaultUnit);
    // Automatic unit: "1.50 ms"; null when the value is no number.
    QString toString(int decimals) const;
    // "%1 %2" in the given unit with three decimals.
    QString toUnitString(int unit) const;

    TimeVariant operator+(const TimeVariant &other) const;
    TimeVariant operator-(const TimeVariant &other) const;
    // Always the product; an invalid operand counts as 0.
    TimeVariant operator*(const TimeVariant &other) const;
    TimeVariant operator/(const TimeVariant &other) const;
};
