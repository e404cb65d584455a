#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The application's own ini file ("config/Setting.ini" in the program
// folder). Every call opens a fresh QSettings, so a write is on disk when the
// call returns and a later read sees it. GUI thread only.
class SettingsStore
{
public:
    static void setFilePath(const QString &path);
    static QString filePath();

    // Invalid QVariant when the file, the group or the key is absent.
    static QVariant read(const QString &group, const QString &key);
    static void write(const QString &group, const QString &key, const QByteArray &value);
    static void write(const QString &group, const QString &key, const QString &value);
};
