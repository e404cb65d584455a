#pragma once

#include "core/widgets/filedialogsink.h"

// The file dialogs answered without a window while it lives: every save and
// open dialog gives `answer`, every folder dialog `folder` (empty: the user
// cancelled). It keeps where the last save or open dialog was opened
// (`offered`) and how many were.
class AnsweringDialogs : public FileDialogSink
{
public:
    AnsweringDialogs() { install(this); }
    ~AnsweringDialogs() override { install(nullptr); }
    AnsweringDialogs(const AnsweringDialogs &) = delete;
    AnsweringDialogs &operator=(const AnsweringDialogs &) = delete;

    QString saveFileName(const QString &, const QString &startAt, const QString &) override
    {
        return asked(startAt);
    }
    QString openFileName(const QString &, const QString &startAt, const QString &) override
    {
        return asked(startAt);
    }
    QString existingDirectory(const QString &, const QString &) override { return folder; }

    QString answer;
    QString folder;
    QString offered;
    int fileDialogs = 0;

private:
    QString asked(const QString &startAt)
    {
        ++fileDialogs;
        offered = startAt;
        return answer;
    }
};
