/*
 * Reads and writes a level in dB on top of a plain number value. Both readers try the text as a
 * bare number first and fall back to upper-cased text with the unit removed. They differ in
 * strictness: fromString checks what follows the number, setText does not. On failure both return
 * false before setValue, so the earlier value stays.
 */
#include "core/values/decibelvariant.h"

#include "core/values/unittext.h"

DecibelVariant::DecibelVariant() : StringNumVariant() {}

DecibelVariant::DecibelVariant(double value) : StringNumVariant(value) {}

DecibelVariant::DecibelVariant(const DecibelVariant &other) : StringNumVariant(other) {}

DecibelVariant::DecibelVariant(const QString &text) : StringNumVariant()
{
    fromString(text);
}

QString DecibelVariant::toString(int decimals) const
{
    return QStringLiteral("%1 %2").arg(QString::number(toDouble(), 'f', qMax(0, decimals)),
                                       UnitText::decibelUnit());
}

bool DecibelVariant::fromString(const QString &text)
{
    if (text.isEmpty())
        return false;
    double number = 0;
    if (UnitText::toPlainNumber(text, &number)) {
        setValue(number);
        return true;
    }
    const int numberLength = UnitText::leadingNumberLength(text);
    if (numberLength < 0)
        return false;
    const QString unit = UnitText::decibelUnit().toUpper();
    QString upper = text.toUpper();
    // What follows the number must be exactly the unit, so "3 dBm" leaves "DBM" and is refused.
    if (upper.mid(numberLength).trimmed() != unit)
        return false;
    upper.remove(unit);
    if (!UnitText::toPlainNumber(upper.trimmed(), &number))
        return false;
    setValue(number);
    return true;
}

bool DecibelVariant::setText(const QString &text)
{
    if (text.isEmpty())
        return false;
    double number = 0;
    if (UnitText::toPlainNumber(text, &number)) {
        setValue(number);
        return true;
    }
    QString upper = text.toUpper();
    // The unit may stand anywhere here: "dB 3" becomes "3" and is accepted.
    upper.remove(UnitText::decibelUnit().toUpper());
    if (!UnitText::toPlainNumber(upper.trimmed(), &number))
        return false;
    setValue(number);
    return true;
}
