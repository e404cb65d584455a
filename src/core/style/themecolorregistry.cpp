/*
 * Keeps two tables under the same names, the setters and the last colour applied to each, so that
 * applying and registering can each finish what the other began.
 */
#include "core/style/themecolorregistry.h"

#include <QHash>

namespace {

struct Registry
{
    QHash<QString, ThemeColorRegistry::Setter> setters;
    QHash<QString, QColor> applied;
};

Registry &registry()
{
    // Built on first use, so it is ready even for registrations made during static initialisation.
    static Registry r;
    return r;
}

} // namespace

void ThemeColorRegistry::registerSetter(const QString &name, const Setter &setter)
{
    Registry &r = registry();
    r.setters.insert(name, setter);
    const auto it = r.applied.constFind(name);
    if (it != r.applied.constEnd() && setter)
        setter(it.value());
}

void ThemeColorRegistry::unregisterSetter(const QString &name)
{
    // The remembered colour stays, and a later registration under this name receives it.
    registry().setters.remove(name);
}

bool ThemeColorRegistry::isRegistered(const QString &name)
{
    return registry().setters.contains(name);
}

void ThemeColorRegistry::apply(const QVector<ThemeColor> &colours)
{
    Registry &r = registry();
    for (const ThemeColor &c : colours) {
        // Stored before the lookup, so a name without a setter is kept too.
        r.applied.insert(c.setter, c.colour);
        const auto it = r.setters.constFind(c.setter);
        if (it != r.setters.constEnd() && it.value())
            it.value()(c.colour);
    }
}

void ThemeColorRegistry::clear()
{
    registry().setters.clear();
    registry().applied.clear();
}
