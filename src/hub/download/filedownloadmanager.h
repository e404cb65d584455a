#pragma once

#include "hub/download/downloadtask.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class DeviceController;
class FileDownload;

// Fetches a queue of files one after another. A dialog follows it through
// its signals: show on started(), show progress(), close on finished(); when
// the user closes the dialog it calls cancel(). finished() comes once per
// queue, whether it ran to its end or was cancelled, and a cancel() that
// arrives after the end (the dialog closing because of finished()) is
// ignored. A file that fails does not stop the queue; the box at the end
// names the files that failed instead of reporting the download complete.
class FileDownloadManager : public QObject
{
    Q_OBJECT
public:
    // controller: not owned; outlives the manager.
    explicit FileDownloadManager(DeviceController *controller, QObject *parent = nullptr);

    void addTask(const DownloadTask &task);
    // Starts the queue; an empty queue shows and emits nothing.
    void start();
    // Aborts the running file and forgets the queue, without any signal.
    void clear();
    bool isRunning() const { return m_current >= 0; }
    QVector<DownloadTask> tasks() const { return m_tasks; }
    FileDownload *download() const { return m_download; }
    // How long a file may stay silent before it counts as complete.
    void setIdleTimeout(int ms);

signals:
    void started();
    // A file of the queue is asked for; nothing of it has arrived yet.
    void fileStarted(QString name);
    // name: the file being fetched; received: its bytes so far.
    void progress(QString name, qlonglong received);
    void finished();

public slots:
    // The dialog was closed while the queue ran.
    void cancel();
    void onTaskFinished(bool success, QString error);

private slots:
    void onProgress(qlonglong received, qlonglong total);

private:
    void startCurrent();

    QVector<DownloadTask> m_tasks;
    QStringList m_failed; // names of the files of this queue that failed
    int m_current = -1;
    FileDownload *m_download;
};
