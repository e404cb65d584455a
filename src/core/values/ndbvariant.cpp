#include "core/values/ndbvariant.h"

#include "core/util/texthelpers.h"
#include "core/values/unittext.h"

#include <cmath>

NdbVariant::NdbVariant() : QVariant() {}

NdbVariant::NdbVariant(double value) : QVariant(value) {}

NdbVariant::NdbVariant(const NdbVariant &other) : QVariant(other.toDouble()) {}

NdbVariant::NdbVariant(const QString &text) : QVariant()
{
    if (!text.isEmpty())
        fromString(text);
}

bool NdbVariant::fromString(const QString &text)
{
    double number = 0;
    if (UnitText::toPlainNumber(text, &number)) {
        QVariant::setValue(number);
        return true;
    }
    // "-3 dB" is no plain number, so the unit is cut out, the blank left behind is trimmed and
    // "-3" is parsed again. The search respects case: "-3 db" stops here and the old value stays.
    if (!text.contains(UnitText::decibelUnit()))
        return false;
    QString rest = text;
    rest.remove(UnitText::decibelUnit());
    if (!UnitText::toPlainNumber(rest.trimmed(), &number))
        return false;
    QVariant::setValue(number);
    return true;
}

bool NdbVariant::setText(const QString &text)
{
    if (text.isEmpty())
        return false;
    return fromString(text);
}

QString NdbVariant::decibelText(bool trimZeros) const
{
    bool ok = false;
    const double v = toDouble(&ok);
    if (!ok)
        return QString();
    // The sign is dropped and two decimals are kept: -3.5 becomes "3.50", then "3.5" when trimmed.
    // The zeros must go before the unit is appended, while they still end the text.
    QString number = QString::number(std::fabs(v), 'f', 2);
    if (trimZeros)
        stripTrailingZeros(number);
    return number + QLatin1Char(' ') + UnitText::decibelUnit();
}

QString NdbVariant::unitText()
{
    return UnitText::decibelUnit();
}

bool operator>(const NdbVariant &a, const NdbVariant &b)
{
    // An empty value compares as 0.
    return a.toDouble() > b.toDouble();
}

bool operator<(const NdbVariant &a, const NdbVariant &b)
{
    return a.toDouble() < b.toDouble();
}

NdbVariant NdbVariant::operator+(const NdbVariant &other) const
{
    if (!isValid() || !other.isValid())
        return *this;
    return NdbVariant(toDouble() + other.toDouble());
}

NdbVariant NdbVariant::operator-(const NdbVariant &other) const
{
    if (!isValid() || !other.isValid())
        return *this;
    return NdbVariant(toDouble() - other.toDouble());
}

NdbVariant NdbVariant::operator*(const NdbVariant &other) const
{
    if (!isValid() || !other.isValid())
        return *this;
    return NdbVariant(toDouble() * other.toDouble());
}

NdbVariant NdbVariant::operator/(const NdbVariant &other) const
{
    return NdbVariant(toDouble() / other.toDouble());
}
