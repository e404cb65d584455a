/*
 * Keeps an attenuation as a whole number of dB. Text is read as a plain number first and then with
 * the unit removed; both routes pass through the same rounding before setValue stores an int.
 */
#include "core/values/attvariant.h"

#include "core/values/unittext.h"

#include <cmath>
#include <limits>

namespace {

bool roundToInt(double number, int *out)
{
    // Adding 0.5 before floor sends halves upward for both signs: 10.5 gives 11, while -10.5 gives
    // -10.
    const double rounded = std::floor(number + 0.5);
    // The range check comes before the cast because converting a double beyond the int range is
    // undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return false;
    *out = static_cast<int>(rounded);
    return true;
}

} // namespace

AttVariant::AttVariant() : QVariant() {}

AttVariant::AttVariant(int value) : QVariant(value) {}

AttVariant::AttVariant(const QString &text) : QVariant()
{
    fromString(text);
}

void AttVariant::setValue(int value)
{
    QVariant::setValue(value);
}

bool AttVariant::fromString(const QString &text)
{
    double number = 0;
    if (!UnitText::toPlainNumber(text, &number)) {
        QString upper = text.toUpper();
        upper.remove(UnitText::decibelUnit().toUpper());
        if (!UnitText::toPlainNumber(upper.trimmed(), &number))
            return false;
    }
    int rounded = 0;
    if (!roundToInt(number, &rounded))
        return false;
    setValue(rounded);
    return true;
}

QString AttVariant::toString() const
{
    return QStringLiteral("%1 %2").arg(toInt()).arg(UnitText::decibelUnit());
}
