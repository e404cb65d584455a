/*
 * Keeps a frequency as a double in Hz and formats it in Hz, kHz, MHz or GHz. Text and numbers are
 * scaled to Hz on the way in, which lets comparison and arithmetic work on the stored numbers
 * directly. Output goes through unitFor, which picks the unit from the magnitude, unless the
 * caller names the unit. The formatting methods differ in how many decimals they keep and whether
 * they round or cut.
 */
#include "core/values/freqvariant.h"

#include "core/util/texthelpers.h"
#include "core/values/unittext.h"

#include <QVector>

#include <cmath>

namespace {

const QVector<QString> &freqUnitNames()
{
    // The order matches the unit numbers, with a step of three powers of ten between neighbours;
    // unitLetter keeps a parallel list.
    static const QVector<QString> names = {QStringLiteral("Hz"), QStringLiteral("kHz"),
                                           QStringLiteral("MHz"), QStringLiteral("GHz")};
    return names;
}

const QVector<UnitText::Unit> &freqUnitWalk()
{
    static const QVector<UnitText::Unit> walk = UnitText::largestFirst(freqUnitNames());
    return walk;
}

// QVariant::toInt rounds, and wraps outside the int range, so large values never count as whole.
bool isWholeHz(const QVariant &v, double f)
{
    // For 1.5 the int is 2, so the comparison fails and the value counts as fractional.
    return f == static_cast<double>(v.toInt());
}

// Unit key and its power of ten for the magnitude of f.
int unitFor(double a, int *digits)
{
    // GHz is the upper limit, so larger values stay in GHz. For 1500000 the unit is 2 and digits
    // becomes 6.
    const int unit = UnitText::unitForMagnitude(a, FreqVariant::GHz, UnitText::thousandsFactor);
    *digits = 3 * unit;
    return unit;
}

} // namespace

FreqVariant::FreqVariant() : QVariant() {}

FreqVariant::FreqVariant(double value, int unit) : QVariant(value * UnitText::thousandsFactor(unit))
{
}

FreqVariant::FreqVariant(const QString &text) : QVariant()
{
    fromString(text, Hz);
}

QString FreqVariant::unitName(int unit)
{
    return UnitText::nameAt(freqUnitNames(), unit);
}

bool FreqVariant::fromString(const QString &text, int defaultUnit)
{
    double value = 0;
    // A failed parse returns before setValue, so the previous frequency is kept.
    if (!UnitText::parseThousandsScaled(text, defaultUnit, freqUnitWalk(), &value))
        return false;
    setValue(value);
    return true;
}

QString FreqVariant::toString(bool keepZeros, int extraDecimals) const
{
    bool ok = false;
    const double f = toDouble(&ok);
    if (!ok)
        return QString();
    int digits = 0;
    const int unit = unitFor(std::fabs(f), &digits);
    QString number;
    // Plain Hz would otherwise get no decimals by default and lose its fraction: 12.5 is written
    // with two, as "12.50".
    if (unit == Hz && !isWholeHz(*this, f))
        number = QString::number(f, 'f', 2);
    else
        number = QString::number(f / std::pow(10.0, digits), 'f', qMax(0, extraDecimals + digits));
    if (!keepZeros)
        stripTrailingZeros(number);
    return number + QLatin1Char(' ') + freqUnitNames().at(unit);
}

QString FreqVariant::toFixedString(int digits) const
{
    bool ok = false;
    const double f = toDouble(&ok);
    if (!ok)
        return QString();
    int d = 0;
    const int unit = unitFor(std::fabs(f), &d);
    // QVariant rounds when converting to an integer, so r is the distance to the nearest whole Hz,
    // at most about 0.5 for values in range.
    const double r = std::fabs(f - static_cast<double>(toLongLong()));
    // A fraction of about a tenth of a Hz or more earns one extra decimal: 1000.5 Hz is first
    // written as "1.0005" in kHz.
    const int decimals = r > 0.09000000000000001 ? d + 1 : d;
    QString number = QString::number(f / std::pow(10.0, d), 'f', decimals);
    const int dot = number.lastIndexOf(QLatin1Char('.'));
    // The digits are cut, not rounded: 1999 Hz with two digits gives "1.99 kHz". A number shorter
    // than requested is not padded.
    if (dot >= 0)
        number.truncate(dot + 1 + qMax(0, digits));
    return number + QLatin1Char(' ') + freqUnitNames().at(unit);
}

QString FreqVariant::toNumberString(int unit) const
{
    bool ok = false;
    const double f = toDouble(&ok);
    if (!ok)
        return QString();
    const int exponent = 3 * unit;
    // In Hz, a fractional value takes two decimals because the general rule below would give it
    // none.
    if (exponent == 0 && !isWholeHz(*this, f))
        return QString::number(f, 'f', 2);
    // Decimals equal the exponent, so 1500000 with unit 2 is "1.500000", trailing zeros included.
    return QString::number(f / std::pow(10.0, exponent), 'f', qMax(0, exponent));
}

QString FreqVariant::decimalText(int exponent, bool trimZeros) const
{
    return UnitText::decimalText(*this, exponent, trimZeros);
}

int FreqVariant::autoUnit() const
{
    bool ok = false;
    const double f = toDouble(&ok);
    // A value that is no number reports Hz, which also gives unitLetter a usable index.
    if (!ok)
        return Hz;
    int digits = 0;
    return unitFor(std::fabs(f), &digits);
}

QString FreqVariant::unitLetter() const
{
    static const char letters[] = {'H', 'k', 'M', 'G'};
    // The index stays within the four letters because autoUnit ranges from Hz to GHz.
    return QString(QLatin1Char(letters[autoUnit()]));
}

bool operator>(const FreqVariant &a, const FreqVariant &b)
{
    // Invalid frequencies convert to 0 and are compared as such.
    return a.toDouble() > b.toDouble();
}

bool operator<(const FreqVariant &a, const FreqVariant &b)
{
    return a.toDouble() < b.toDouble();
}

FreqVariant FreqVariant::operator+(const FreqVariant &other) const
{
    // With an invalid operand on either side the left one is returned unchanged, so an invalid
    // right operand acts as if nothing were added. The other operators follow the same rule.
    return isValid() && other.isValid() ? FreqVariant(toDouble() + other.toDouble(), Hz) : *this;
}

FreqVariant FreqVariant::operator-(const FreqVariant &other) const
{
    return isValid() && other.isValid() ? FreqVariant(toDouble() - other.toDouble(), Hz) : *this;
}

FreqVariant FreqVariant::operator*(const FreqVariant &other) const
{
    // Multiplies the stored Hz numbers, so a plain factor has to be given in Hz: 2 Hz doubles the
    // value, 2 kHz multiplies it by 2000.
    return isValid() && other.isValid() ? FreqVariant(toDouble() * other.toDouble(), Hz) : *this;
}

FreqVariant FreqVariant::operator/(const FreqVariant &other) const
{
    // The quotient is a bare ratio stored as Hz: 2 MHz divided by 1 kHz holds 2000.
    return isValid() && other.isValid() ? FreqVariant(toDouble() / other.toDouble(), Hz) : *this;
}
