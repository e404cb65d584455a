/*
 * Copies the file's bytes on construction; on destruction writes them back, or deletes the file if
 * there was none to begin with.
 */
#include "support/settingsfileguard.h"

#include <QFile>

SettingsFileGuard::SettingsFileGuard(const QString &path) : m_path(path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_original = file.readAll();
    m_existed = file.exists();
}

SettingsFileGuard::~SettingsFileGuard()
{
    if (!m_existed) {
        QFile::remove(m_path);
        return;
    }
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(m_original);
}
