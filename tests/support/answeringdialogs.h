#pragma once

#include "core/widgets/filedialogsink.h"

// The file dialogs answered without a window while it lives: every save and
// open dialog gives `answer`, every folder dialog `folder` (empty: the user
// cancelled).
class AnsweringDialogs : public FileDialogSink
{
public:
    AnsweringDialogs() { install(this); }
    ~AnsweringDialogs() override { install(nullptr); }
    AnsweringDialogs(const AnsweringDialogs &) = delete;
    AnsweringDialogs &operator=(const AnsweringDialogs &) = delete;

    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return answer;
    }
    QString openFileName(const QString &, const QString &, const QString &) override
    {
        return answer;
    }
    QString existingDirectory(const QString &, const QString &) override { return folder; }

    QString answer;
    QString folder;
};
