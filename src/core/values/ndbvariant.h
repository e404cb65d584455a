#pragma once

#include <QString>
#include <QVariant>

// The N of the marker N-dB bandwidth function, in dB.
class NdbVariant : public QVariant
{
public:
    NdbVariant();
    NdbVariant(double value);
    NdbVariant(const NdbVariant &other);
    explicit NdbVariant(const QString &text);

    NdbVariant &operator=(const NdbVariant &other) = default;

    // A plain number, or a number with "dB" (this exact case).
    bool fromString(const QString &text);
    bool setText(const QString &text);
    // "3.5 dB" for -3.5 (the magnitude); null when the value is no number.
    QString decibelText(bool trimZeros) const;
    static QString unitText();

    friend bool operator>(const NdbVariant &a, const NdbVariant &b);
    friend bool operator<(const NdbVariant &a, const NdbVariant &b);
    NdbVariant operator+(const NdbVariant &other) const;
    NdbVariant operator-(const NdbVariant &other) const;
    NdbVariant operator*(const NdbVariant &other) const;
    NdbVariant operator/(const NdbVariant &other) const;
};
