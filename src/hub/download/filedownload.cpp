#include "hub/download/filedownload.h"

#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/worker/devicecontroller.h"

#include <QDebug>

namespace {
// The instrument sends a log file at the pace of its flash; the slowest
// timing level leaves it the most room.
constexpr int BatchLevel = 2;
// The question that tells an empty file from an instrument that is gone.
constexpr int AliveLevel = 1;
constexpr quint64 AliveCode = 0x3FFF;
} // namespace

FileDownload::FileDownload(DeviceController *controller, QObject *parent)
    : QObject(parent), m_controller(controller)
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(DefaultIdleMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &FileDownload::onTimeout);
    connect(&m_listener, &Listener::dataArrived, this, &FileDownload::onReceiveData);
    connect(&m_listener, &Listener::timeoutOccurred, this, &FileDownload::onNoAnswer);
    if (m_controller)
        m_controller->registerListener(&m_listener);
}

FileDownload::~FileDownload()
{
    if (m_controller)
        m_controller->unregisterListener(&m_listener);
}

void FileDownload::setIdleTimeout(int ms)
{
    m_idleTimer.setInterval(ms);
}

void FileDownload::start(const DownloadTask &task)
{
    m_idleTimer.stop();
    if (m_file.isOpen())
        m_file.close();
    m_task = task;
    m_received = 0;
    m_answered = false;
    m_checkingAlive = false;
    m_state = Downloading;
    m_file.setFileName(m_task.localPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        emit finished(false, QStringLiteral("Cannot open file"));
        return;
    }
    if (m_controller)
        m_controller->submitBatch({m_listener.id(), m_task.code, 0, m_task.command, {}},
                                  BatchLevel);
}

void FileDownload::onReceiveData(Message message)
{
    if (m_state != Downloading || !m_file.isOpen())
        return;
    if (message.code == AliveCode) {
        // The instrument answers: the file it did not answer for is empty.
        if (m_checkingAlive && !m_answered)
            finishFile();
        return;
    }
    m_answered = true;
    // The raw bytes: a log may hold any byte, zero included.
    const QByteArray bytes = message.data.isEmpty() ? message.text.toUtf8() : message.data;
    if (!bytes.isEmpty() && m_file.write(bytes) != bytes.size()) {
        qWarning() << "download:" << m_task.name << "write failed:" << m_file.errorString();
        endFile();
        emit finished(false, QStringLiteral("Cannot write file"));
        return;
    }
    m_received += bytes.size();
    m_idleTimer.start();
    emit progress(m_received, ProgressTotal);
}

// The instrument answers nothing for a file that holds nothing, and nothing
// either when it is gone: a question it must answer tells the two apart.
void FileDownload::onNoAnswer(Message message)
{
    if (m_state != Downloading || !m_file.isOpen())
        return;
    qDebug() << "download:" << m_task.name << "no answer";
    if (m_checkingAlive || message.code == AliveCode) {
        failNoAnswer();
        return;
    }
    if (m_answered) {
        m_idleTimer.start();
        return;
    }
    m_checkingAlive = true;
    // Also the limit of the wait when the link itself goes.
    m_idleTimer.start();
    if (m_controller)
        m_controller->query({m_listener.id(), AliveCode, 0, scpiCommand(ScpiCode::OpcQuery), {}},
                            AliveLevel);
}

void FileDownload::onTimeout()
{
    if (m_state != Downloading)
        return;
    if (m_checkingAlive && !m_answered) {
        failNoAnswer();
        return;
    }
    finishFile();
}

void FileDownload::finishFile()
{
    const bool complete = !m_file.isOpen() || m_file.flush();
    endFile();
    if (complete)
        emit finished(true, QStringLiteral("Succeed"));
    else
        emit finished(false, QStringLiteral("Cannot write file"));
}

void FileDownload::failNoAnswer()
{
    qWarning() << "download:" << m_task.name << "the instrument does not answer";
    endFile();
    emit finished(false, QStringLiteral("No answer"));
}

void FileDownload::abort()
{
    endFile();
}

void FileDownload::endFile()
{
    m_idleTimer.stop();
    m_state = Done;
    if (m_file.isOpen())
        m_file.close();
    m_received = 0;
}
