/*
 * Translates between mode numbers and their names through one table shared by all objects. The
 * table starts empty, so initNames has to run before a name can be found in either direction.
 */
#include "core/values/sysmodevariant.h"

SysModeVariant::SysModeVariant() : StringNumVariant() {}

SysModeVariant::SysModeVariant(unsigned mode) : StringNumVariant()
{
    // The cast keeps the low eight bits, so 259 would be stored as 3.
    setValue(static_cast<quint8>(mode));
}

SysModeVariant::SysModeVariant(const QString &name) : StringNumVariant()
{
    if (!name.isEmpty())
        fromString(name);
}

QMap<int, QString> &SysModeVariant::table()
{
    static QMap<int, QString> map;
    return map;
}

const QMap<int, QString> &SysModeVariant::names()
{
    return table();
}

void SysModeVariant::initNames()
{
    // A filled table is left as it is, which makes repeated calls harmless.
    QMap<int, QString> &map = table();
    if (!map.isEmpty())
        return;
    map.insert(Spectrum, QStringLiteral("Spectrum"));
    map.insert(Demod, QStringLiteral("Demod"));
    map.insert(Modulation, QStringLiteral("Modulation"));
    map.insert(EMI, QStringLiteral("EMI"));
    map.insert(VKD, QStringLiteral("VKD"));
}

int SysModeVariant::mode() const
{
    return toInt();
}

QString SysModeVariant::name() const
{
    return table().value(mode());
}

bool SysModeVariant::fromString(const QString &name)
{
    if (name.isEmpty())
        return false;
    // The search is by value, as the table is keyed by number; without a match the stored mode
    // stays unchanged.
    for (auto it = table().cbegin(); it != table().cend(); ++it) {
        if (it.value() == name) {
            setValue(it.key());
            return true;
        }
    }
    return false;
}
