#pragma once

#include <QByteArray>
#include <QString>

// The application keeps its settings beside the program, in a file every
// application test shares: the guard puts back what was there, or removes
// the file a test created.
class SettingsFileGuard
{
public:
    explicit SettingsFileGuard(const QString &path);
    ~SettingsFileGuard();

    SettingsFileGuard(const SettingsFileGuard &) = delete;
    SettingsFileGuard &operator=(const SettingsFileGuard &) = delete;

private:
    QString m_path;
    QByteArray m_original;
    bool m_existed = false;
};
