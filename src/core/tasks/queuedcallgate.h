#pragma once

#include "core/tasks/queuedcall.h"

#include <QObject>

#include <mutex>
#include <utility>

// Queues calls from other threads to one receiver until it is closed. A
// receiver that may go while those threads still run closes its gate first:
// close() waits for a call being queued, and none is queued after it, so
// nothing is posted to a receiver that is being destroyed. Calls queued
// before the close run as usual, or are freed unrun with their receiver.
class QueuedCallGate
{
public:
    explicit QueuedCallGate(QObject *receiver) : m_receiver(receiver) {}
    QueuedCallGate(const QueuedCallGate &) = delete;
    QueuedCallGate &operator=(const QueuedCallGate &) = delete;

    // Queues `call` as queueCall does; false, and the call dropped unrun,
    // once the gate is closed.
    template <typename Call> bool post(Call &&call)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_receiver)
            return false;
        queueCall(m_receiver, std::forward<Call>(call));
        return true;
    }

    void close()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_receiver = nullptr;
    }

private:
    std::mutex m_lock;
    QObject *m_receiver;
};
