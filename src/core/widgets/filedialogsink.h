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

    static FileDialogSink *current();
    // Not owned; nullptr restores the default dialog.
    static void install(FileDialogSink *sink);
};
