/*
 * Reads and writes one folder per group and key through SettingsStore.
 */
#include "ui/frame/menu/rememberedfolder.h"

#include "core/platform/settingsstore.h"

#include <QCoreApplication>
#include <QFileInfo>

QString RememberedFolder::read(const QString &group, const QString &key)
{
    const QString folder = SettingsStore::read(group, key).toString();
    if (folder.isEmpty())
        return QCoreApplication::applicationDirPath();
    return folder;
}

// absolutePath() drops the last part of the path, so /data/a.user stores /data; the file itself
// need not exist.
void RememberedFolder::rememberContaining(const QString &group, const QString &key,
                                          const QString &chosenPath)
{
    SettingsStore::write(group, key, QFileInfo(chosenPath).absolutePath());
}
