#pragma once

#include <QObject>
#include <QVariant>

// Base of the value types that need virtual behaviour. Although a QObject, it
// is used as a plain value: created without a parent, copied and assigned by
// value; a copy carries only the value, never the object name, parent or the
// unit tag.
class StringNumVariant : public QObject, public QVariant
{
    Q_OBJECT
public:
    StringNumVariant();
    StringNumVariant(double value);
    StringNumVariant(const QString &text);
    StringNumVariant(const StringNumVariant &other);
    ~StringNumVariant() override;

    // Copies the value only; the unit tag of the target stays.
    StringNumVariant &operator=(const StringNumVariant &other);

    bool operator>(const StringNumVariant &other) const;
    bool operator<(const StringNumVariant &other) const;

    virtual void toggle();
    virtual QString toString() const;
    virtual bool isEqual(const StringNumVariant &other) const;

    // A double is rounded to the nearest integer.
    int toInt(bool *ok = nullptr) const;

    quint8 getUnit() const { return unit; }
    void setUnit(quint8 u) { unit = u; }

    // Fixed notation with -exponent decimals; empty when the value is no number.
    QString toDecimalText(int exponent, bool trimZeros) const;

    // Orders two variants: numbers by value, anything else by text. Negative,
    // zero or positive like a comparison function.
    static int compareValues(const QVariant &a, const QVariant &b);

private:
    quint8 unit = 0;
};
