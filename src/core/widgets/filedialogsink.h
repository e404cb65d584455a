#pragma once

#include <QString>

// Where file dialogs go. The default shows the platform's dialogs; tests
// install one that answers with a prepared path, so nothing blocks headless.
// Every question answers an empty text when the user cancelled; a sink that
// prepares only some answers cancels the others.
class FileDialogSink
{
public:
    virtual ~FileDialogSink();
    // An empty path when the user cancelled.
    virtual QString saveFileName(const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString openFileName(const QString &caption, const QString &folder,
                                 const QString &filter);
    virtual QString existingDirectory(const QString &caption, const QString &folder);

    // The path with the filter's first suffix added when it ends in none of
    // the filter's: a dialog that adds none ("Images (*.png *.jpg)") would
    // leave a name the writer cannot place, or the loader's filter hides.
    static QString withFilterSuffix(const QString &path, const QString &filter);
    // The current sink's save name, with the filter's suffix added as above;
    // empty when the user cancelled.
    static QString saveFileNameWithSuffix(const QString &caption, const QString &folder,
                                          const QString &filter);

    static FileDialogSink *current();
    // Not owned; nullptr restores the default dialog.
    static void install(FileDialogSink *sink);
};
