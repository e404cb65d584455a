#pragma once

#include <QString>
#include <QtGlobal>

// One file of a download queue.
struct DownloadTask
{
    QString name;      // local file name, shown and logged
    QString command;   // complete request text
    quint64 code = 0;  // catalogue code of the request
    QString localPath; // the local file that receives the data
};
