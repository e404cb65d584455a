#include "core/style/themewatcher.h"

#include "core/style/appstyle.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSaveFile>

namespace {

// Replaces `target` with the content of `source`; leaves it alone when the
// source cannot be read or is empty (an editor half-way through saving).
bool replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError || content.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(content);
    return out.commit();
}

} // namespace

ThemeWatcher::ThemeWatcher(const QString &themeBase, const QString &targetFolder, QObject *parent)
    : QObject(parent), m_darkSource(themeBase + QStringLiteral("/dark/dark-style.qss")),
      m_lightSource(themeBase + QStringLiteral("/light/light-style.qss")),
      m_targetFolder(targetFolder)
{
    if (!QFileInfo(themeBase).isDir())
        return;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ThemeWatcher::onThemeFileChanged);
    watchThemeFiles();
}

void ThemeWatcher::onThemeFileChanged(const QString &path)
{
    Q_UNUSED(path)
    if (!isActive())
        return;
    qDebug() << "qss file changed";
    // Both sheets are refreshed whichever of them changed.
    const QString folder = targetFolder();
    replaceWithCopy(m_darkSource, folder + QStringLiteral("/dark-style.qss"));
    replaceWithCopy(m_lightSource, folder + QStringLiteral("/light-style.qss"));
    // Editors that save by renaming drop the file from the watch list.
    watchThemeFiles();
    applyStyle(currentStyle());
}

void ThemeWatcher::watchThemeFiles()
{
    const QStringList watched = m_watcher->files();
    for (const QString &file : {m_darkSource, m_lightSource}) {
        if (!watched.contains(file) && QFileInfo::exists(file))
            m_watcher->addPath(file);
    }
}

QString ThemeWatcher::targetFolder() const
{
    return m_targetFolder.isEmpty() ? styleFolder() : m_targetFolder;
}
