/*
 * Runs queued downloads one at a time through a single FileDownload, whose finished signal moves
 * m_current on to the next task. m_current doubles as the running flag: -1 means idle, and start()
 * sets it to 0. A failed file is noted by name and the queue goes on.
 */
#include "hub/download/filedownloadmanager.h"

#include "core/widgets/messagesink.h"
#include "hub/download/filedownload.h"

#include <QDebug>

FileDownloadManager::FileDownloadManager(DeviceController *controller, QObject *parent)
    : QObject(parent), m_download(new FileDownload(controller, this))
{
    connect(m_download, &FileDownload::finished, this, &FileDownloadManager::onTaskFinished);
    connect(m_download, &FileDownload::progress, this, &FileDownloadManager::onProgress);
}

void FileDownloadManager::addTask(const DownloadTask &task)
{
    m_tasks.append(task);
}

void FileDownloadManager::setIdleTimeout(int ms)
{
    m_download->setIdleTimeout(ms);
}

void FileDownloadManager::start()
{
    if (m_tasks.isEmpty())
        return;
    qDebug() << "start"
             << "start download";
    m_current = 0;
    m_failed.clear();
    emit started();
    startCurrent();
}

void FileDownloadManager::startCurrent()
{
    const DownloadTask task = m_tasks.at(m_current);
    emit fileStarted(task.name);
    // A local file that cannot be opened emits finished() from inside this call, so
    // onTaskFinished() may already have started the next file or ended the queue on return.
    m_download->start(task);
}

void FileDownloadManager::clear()
{
    // abort() emits nothing, so onTaskFinished() does not advance the queue being dropped.
    if (m_download->state() == FileDownload::Downloading)
        m_download->abort();
    m_tasks.clear();
    m_current = -1;
}

void FileDownloadManager::cancel()
{
    if (!isRunning())
        return;
    // Comes before the signal: m_current is then -1, and a cancel() called from a finished() slot
    // returns at once.
    clear();
    emit finished();
}

void FileDownloadManager::onProgress(qlonglong received, qlonglong)
{
    qDebug() << "download:" << received;
    if (m_current >= 0 && m_current < m_tasks.size())
        emit progress(m_tasks.at(m_current).name, received);
}

void FileDownloadManager::onTaskFinished(bool success, QString error)
{
    if (!isRunning())
        return;
    qDebug() << "onTaskFinished"
             << "name:" << m_tasks.value(m_current).name
             << "success:" << (success ? "true" : "false") << "error:" << error;
    if (!success)
        m_failed << m_tasks.value(m_current).name;
    // With three tasks the index runs 0, 1, 2; at 3 the queue ends.
    ++m_current;
    if (m_current < m_tasks.size()) {
        startCurrent();
        return;
    }
    // Ended before anyone hears of it: a dialog that closes on finished()
    // and calls cancel() from there finds nothing left to cancel.
    m_tasks.clear();
    m_current = -1;
    emit finished();
    if (m_failed.isEmpty())
        MessageSink::information(tr("文件下载状态"), tr("下载完成"), false);
    else
        MessageSink::warning(tr("文件下载状态"),
                             tr("以下文件下载失败：") + m_failed.join(QStringLiteral(", ")), false);
}
