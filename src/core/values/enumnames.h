#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class StringNumVariant;

// The name lookup shared by the enumerated values.
class EnumNames
{
public:
    // Stores the number of the first name equal to text, ignoring letter case;
    // leaves the value untouched when none is (or the text is empty).
    static bool parseInto(StringNumVariant &value, const QString &text,
                          const QMap<int, QString> &names);
};
