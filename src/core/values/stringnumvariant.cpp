/*
 * Combines a QVariant that holds a number or a text with virtual methods that subclasses can
 * replace. The value lives in the QVariant part; the QObject part is created new for a copy and
 * left alone by assignment. Both ordering operators go through compareValues(), whereas isEqual()
 * uses QVariant's own equality.
 */
#include "core/values/stringnumvariant.h"

#include "core/values/unittext.h"

StringNumVariant::StringNumVariant() : QObject(), QVariant() {}

StringNumVariant::StringNumVariant(double value) : QObject(), QVariant(value) {}

StringNumVariant::StringNumVariant(const QString &text) : QObject(), QVariant(text) {}

StringNumVariant::StringNumVariant(const StringNumVariant &other)
    : QObject(), QVariant(static_cast<const QVariant &>(other))
{
}

StringNumVariant::~StringNumVariant() = default;

StringNumVariant &StringNumVariant::operator=(const StringNumVariant &other)
{
    QVariant::operator=(static_cast<const QVariant &>(other));
    return *this;
}

static bool isNumericType(const QVariant &v)
{
    switch (static_cast<QMetaType::Type>(v.userType())) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

int StringNumVariant::compareValues(const QVariant &a, const QVariant &b)
{
    // One numeric side is enough to compare as numbers: the text "10" is above the number 9, but
    // below the text "9", because two texts compare character by character. A text that is no
    // number counts as 0 here.
    if (isNumericType(a) || isNumericType(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.toString().compare(b.toString());
}

bool StringNumVariant::operator>(const StringNumVariant &other) const
{
    return compareValues(*this, other) > 0;
}

bool StringNumVariant::operator<(const StringNumVariant &other) const
{
    return compareValues(*this, other) < 0;
}

void StringNumVariant::toggle()
{
    // Works on the rounded integer: 0.4 reads as 0 and becomes 1, while 5 becomes 0. The stored
    // value is an int afterwards, whatever it was before.
    setValue(static_cast<int>(!toInt()));
}

QString StringNumVariant::toString() const
{
    return QVariant::toString();
}

bool StringNumVariant::isEqual(const StringNumVariant &other) const
{
    return static_cast<const QVariant &>(*this) == static_cast<const QVariant &>(other);
}

int StringNumVariant::toInt(bool *ok) const
{
    return QVariant::toInt(ok);
}

QString StringNumVariant::toDecimalText(int exponent, bool trimZeros) const
{
    return UnitText::decimalText(*this, exponent, trimZeros);
}
