/*
 * Decides whether a file prefix or folder name is acceptable. Both public checks rest on
 * isSaneName(), which judges a single path component; a folder that does not exist yet is split
 * and passes only if each of its parts does.
 */
#include "hub/preset/storedname.h"

#include <QFileInfo>
#include <QStringList>

namespace StoredName {

namespace {

constexpr int MaxNameLength = 200;

bool isSaneName(const QString &name)
{
    if (name.isEmpty() || name.size() > MaxNameLength || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return false;
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            return false;
    }
    // Windows drops trailing dots and blanks, so "log." and "log" would be
    // the same file.
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

} // namespace

bool isSaneFilePrefix(const QString &prefix)
{
    return isSaneName(prefix);
}

bool isUsableFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // A leading separator is refused here because the split below skips empty parts and would turn
    // "\logs" into the harmless looking part "logs".
    if (!info.isRelative() || folder.startsWith(QLatin1Char('/')) ||
        folder.startsWith(QLatin1Char('\\')))
        return false;
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both separators count on every platform: "logs\..\x" becomes "logs", ".." and "x" and fails
    // at the second part, while "C:logs" stays one part and fails on its colon.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString &part : parts) {
        if (!isSaneName(part))
            return false;
    }
    return true;
}

} // namespace StoredName
