/*
 * Reads and writes a host's geometry and dock state as two settings values in one group. save()
 * and load() both ask groupFor() for that group, so the mode has to be set before either runs for
 * a per-mode name. load() can also write, because it copies a shared layout into a mode group that
 * is still empty.
 */
#include "ui/frame/docks/layoutstore.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"

#include <QStringList>

namespace {
const QString &layoutSuffix()
{
    static const QString suffix = QStringLiteral("Layout");
    return suffix;
}
} // namespace

bool LayoutStore::isPerModeName(const QString &name)
{
    static const QStringList names = {QStringLiteral("10MainWindow"),
                                      QStringLiteral("12CenterWindow"),
                                      QStringLiteral("17CenterInnerWindow")};
    return names.contains(name);
}

QString LayoutStore::sharedGroup(const QString &name)
{
    return name + layoutSuffix();
}

QString LayoutStore::groupFor(const QString &name) const
{
    // With mode 3, "12CenterWindow" gives "12CenterWindowMode3Layout"; with mode -1, or for a name
    // outside the list, the shared group is used.
    if (m_mode < 0 || !isPerModeName(name))
        return sharedGroup(name);
    return QStringLiteral("%1Mode%2%3").arg(name).arg(m_mode).arg(layoutSuffix());
}

void LayoutStore::save(const QString &name, const Layout &layout) const
{
    write(groupFor(name), layout);
}

LayoutStore::Layout LayoutStore::load(const QString &name) const
{
    const QString group = groupFor(name);
    Layout layout = read(group);
    // One stored part is enough to stop here, so geometry and state from different groups are not
    // mixed.
    if (!layout.isEmpty() || group == sharedGroup(name))
        return layout;

    // A file from before the per-mode groups: take the shared layout over
    // into this mode's group, so later reads never fall back again.
    layout = read(sharedGroup(name));
    // With nothing in the shared group either, no empty group is written for the mode.
    if (!layout.isEmpty())
        write(group, layout);
    return layout;
}

LayoutStore::Layout LayoutStore::read(const QString &group)
{
    Layout layout;
    layout.geometry = SettingsStore::read(group, SettingKeys::GeometryKey).toByteArray();
    layout.state = SettingsStore::read(group, SettingKeys::WindowStateKey).toByteArray();
    return layout;
}

void LayoutStore::write(const QString &group, const Layout &layout)
{
    SettingsStore::write(group, SettingKeys::GeometryKey, layout.geometry);
    SettingsStore::write(group, SettingKeys::WindowStateKey, layout.state);
}
