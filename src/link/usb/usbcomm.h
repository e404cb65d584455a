#pragma once

#include "link/transport/abstractcommunication.h"
#include "link/usb/usbtmcparams.h"

#include <QByteArray>
#include <QFuture>

#include <atomic>
#include <condition_variable>
#include <mutex>

class AbstractUsbTmcCommunication;

// Transport of link kind 2: the instrument over USB, through the backend its
// driver needs. The backends only answer when polled; a read worker on the
// global thread pool polls after every query, gathers the reply into the
// receive buffer and emits readyRead() from the pool thread. Between queries
// the worker sleeps until a query or the close wakes it.
// A UsbComm serves one connection: once disconnected its worker stays ended.
class UsbComm : public AbstractCommunication
{
    Q_OBJECT
public:
    explicit UsbComm(const UsbTmcParams &params, QObject *parent = nullptr);
    ~UsbComm() override;

public:
    // How often the read worker has woken: once for each query read and
    // once for the close, never while the link is idle.
    int workerWakeups() const { return wakeups.load(); }

private slots:
    bool connectDevice() override;
    bool disconnectDevice() override;
    QString lastError() override;
    QByteArray readLine() override;
    QByteArray readAll() override;
    void write(const QByteArray &data) override;

    bool readLineUntilCRLF(QByteArray &buffer, QByteArray &outLine);
    void startReadWorkerIfNeeded();

private:
    void readWorker();
    // Sleeps until a query asks for its reply (true) or the link closes.
    bool waitForReadRequest();
    void wakeWorker(bool stop);
    QByteArray readOneReply();

    UsbTmcParams usbTmcParams;
    AbstractUsbTmcCommunication *backend = nullptr;
    QByteArray receiveBuffer;
    std::mutex bufferMutex;
    QFuture<void> readFuture;
    // What wakes the read worker, guarded by wakeMutex.
    std::mutex wakeMutex;
    std::condition_variable workerWake;
    bool stopRequested = false;
    bool readRequested = false;
    // The pool hands the read worker over, and a finished future is waited
    // for, inside Qt where thread checkers cannot see it; both are stated
    // once more on this flag.
    std::atomic<bool> workerHandOver{false};
    std::atomic<int> wakeups{0};
};
