#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// A development aid: while a developer edits the theme files of the source
// tree, their changes are copied into the program's style folder and the
// current style is applied again. It acts only when the development theme
// folder exists, never removes a style sheet, and replaces a sheet only with
// the complete content of a readable, non-empty theme file (atomically), so
// an installed program's style sheets are never lost.
class ThemeWatcher : public QObject
{
    Q_OBJECT
public:
    // `themeBase` holds "dark/dark-style.qss" and "light/light-style.qss";
    // `targetFolder` empty means the style folder the style sheets are read from.
    explicit ThemeWatcher(const QString &themeBase, const QString &targetFolder = QString(),
                          QObject *parent = nullptr);

    bool isActive() const { return m_watcher != nullptr; }

public slots:
    void onThemeFileChanged(const QString &path);

private:
    void watchThemeFiles();
    QString targetFolder() const;

    QFileSystemWatcher *m_watcher = nullptr;
    QString m_darkSource;
    QString m_lightSource;
    QString m_targetFolder;
};
