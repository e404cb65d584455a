/*
 * Finds the number belonging to a name by a linear search in key order, so of two equal names the
 * smaller key wins.
 */
#include "core/values/enumnames.h"

#include "core/values/stringnumvariant.h"

bool EnumNames::parseInto(StringNumVariant &value, const QString &text,
                          const QMap<int, QString> &names)
{
    if (text.isEmpty())
        return false;
    const QString upper = text.toUpper();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value().toUpper() == upper) {
            // The key is narrowed to eight bits, so a table must keep its keys within 0 to 255;
            // 256 would be stored as 0.
            value.setValue(static_cast<quint8>(it.key()));
            return true;
        }
    }
    return false;
}
