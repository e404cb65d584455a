/*
 * Asks for file and folder names through one replaceable sink, by default Qt's static dialogs
 * without a parent. saveFileNameWithSuffix passes the current sink's answer through
 * withFilterSuffix, so an installed sink's paths are completed just as the dialog's are. The base
 * class answers the open and folder questions with an empty text.
 */
#include "core/widgets/filedialogsink.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace {

class WidgetFileDialogSink : public FileDialogSink
{
public:
    QString saveFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(nullptr, caption, folder, filter);
    }
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
    }
    QString existingDirectory(const QString &caption, const QString &folder) override
    {
        return QFileDialog::getExistingDirectory(nullptr, caption, folder);
    }
};

FileDialogSink *installedDialogSink = nullptr;

} // namespace

FileDialogSink::~FileDialogSink() = default;

QString FileDialogSink::withFilterSuffix(const QString &path, const QString &filter)
{
    // Captures the dot and the letters or digits after a star; a "*.*" filter yields no suffix,
    // and the path then stays as it is.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z0-9]+)"));
    // Without this test a cancelled dialog's empty path would become a bare ".png".
    if (path.isEmpty())
        return path;
    QStringList suffixes;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(filter); it.hasNext();)
        suffixes << it.next().captured(1);
    if (suffixes.isEmpty())
        return path;
    for (const QString &suffix : qAsConst(suffixes)) {
        // With "Images (*.png *.jpg)", "a.JPG" is kept, while "a" becomes "a.png" and "a.bmp"
        // becomes "a.bmp.png".
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path;
    }
    return path + suffixes.first();
}

QString FileDialogSink::saveFileNameWithSuffix(const QString &caption, const QString &folder,
                                               const QString &filter)
{
    return withFilterSuffix(current()->saveFileName(caption, folder, filter), filter);
}

QString FileDialogSink::openFileName(const QString &, const QString &, const QString &)
{
    return QString();
}

QString FileDialogSink::existingDirectory(const QString &, const QString &)
{
    return QString();
}

FileDialogSink *FileDialogSink::current()
{
    static WidgetFileDialogSink dialogs;
    return installedDialogSink ? installedDialogSink : &dialogs;
}

void FileDialogSink::install(FileDialogSink *sink)
{
    installedDialogSink = sink;
}
