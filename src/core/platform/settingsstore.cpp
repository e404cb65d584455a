/*
 * Reads and writes single values of one ini file whose path is process-wide state. setFilePath has
 * to come first: while the path is empty, reads give an invalid QVariant and writes are dropped.
 */
#include "core/platform/settingsstore.h"

#include <QSettings>

namespace {
// Function-local, so the path is built at first use, whatever the order of static initialisation.
QString &storedPath()
{
    static QString path;
    return path;
}

void writeValue(const QString &group, const QString &key, const QVariant &value)
{
    if (storedPath().isEmpty())
        return;
    // Going out of scope, the local QSettings writes its pending change to the file.
    QSettings settings(storedPath(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
}
} // namespace

void SettingsStore::setFilePath(const QString &path)
{
    storedPath() = path;
}

QString SettingsStore::filePath()
{
    return storedPath();
}

QVariant SettingsStore::read(const QString &group, const QString &key)
{
    if (storedPath().isEmpty())
        return {};
    QSettings settings(storedPath(), QSettings::IniFormat);
    settings.beginGroup(group);
    QVariant value = settings.value(key, QVariant());
    settings.endGroup();
    return value;
}

void SettingsStore::write(const QString &group, const QString &key, const QByteArray &value)
{
    writeValue(group, key, QVariant(value));
}

void SettingsStore::write(const QString &group, const QString &key, const QString &value)
{
    writeValue(group, key, QVariant(value));
}
