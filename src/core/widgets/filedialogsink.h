#pragma once

#include <QString>

// Where file dialogs go. The default shows the platform's save dialog; tests
// install one that answers with a prepared path, so nothing blocks headless.
class FileDialogSink
{
public:
    virtual ~FileDialogSink();
    // An empty path when the user cancelled.
    virtual QString saveFileName(const QString &caption, const QString &folder,
                                 const QString &filter) = 0;

    static FileDialogSink *current();
    // Not owned; nullptr restores the default dialog.
    static void install(FileDialogSink *sink);
};
