#pragma once

#include "hub/download/downloadtask.h"
#include "link/records/message.h"
#include "link/worker/listener.h"

#include <QFile>
#include <QObject>
#include <QTimer>

class DeviceController;

// Fetches one file from the instrument with a batch request and writes what
// comes back, byte for byte, into a local file. The instrument sends no end
// marker: a file ends when no data have come for the idle time. It answers
// nothing at all for a file that holds nothing; a request the link gives up
// on is therefore followed by a question the instrument must answer, and
// only an answer to it makes the file an empty one. Without one the file
// fails.
class FileDownload : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Idle,
        Downloading,
        Done
    };
    static constexpr int DefaultIdleMs = 5000;
    static constexpr qlonglong ProgressTotal = 1000000;

    // controller: not owned; outlives the download.
    explicit FileDownload(DeviceController *controller, QObject *parent = nullptr);
    ~FileDownload() override;

    // Begins one file; a running one is dropped without a signal.
    void start(const DownloadTask &task);
    // Ends the current file without a signal; what was written stays.
    void abort();
    State state() const { return m_state; }
    qint64 bytesReceived() const { return m_received; }
    void setIdleTimeout(int ms);

signals:
    // After each piece of data; total is a fixed scale, not a file size.
    void progress(qlonglong received, qlonglong total);
    // One file has ended; error is "Succeed" on success.
    void finished(bool success, QString error);

public slots:
    void onReceiveData(Message message);
    void onTimeout();
    void onNoAnswer(Message message);

private:
    void endFile();
    void finishFile();
    void failNoAnswer();

    DeviceController *m_controller;
    Listener m_listener;
    State m_state = Idle;
    DownloadTask m_task;
    QTimer m_idleTimer;
    QFile m_file;
    qint64 m_received = 0;
    // Data came for this file (an empty block counts).
    bool m_answered = false;
    // Asked whether the instrument is there after the file got no answer.
    bool m_checkingAlive = false;
};
