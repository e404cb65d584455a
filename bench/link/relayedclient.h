#pragma once

// The bare blocking client on a thread of its own, asked and answered through
// queued calls and nothing else: what any design that keeps the instrument
// off the caller's thread pays for its two thread hand-overs, without a
// queue, a task, a timer or a framing of its own. The floor of the link's
// round trip, where the bare client is the floor of a client without a thread.

#include "blockingclient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

class RelayedClient
{
public:
    RelayedClient() { worker.moveToThread(&thread); }
    ~RelayedClient()
    {
        if (thread.isRunning()) {
            QMetaObject::invokeMethod(&worker, [this] { client.reset(); },
                                      Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait();
        }
    }
    RelayedClient(const RelayedClient &) = delete;
    RelayedClient &operator=(const RelayedClient &) = delete;

    bool open(quint16 port)
    {
        thread.start();
        bool opened = false;
        QMetaObject::invokeMethod(
            &worker,
            [this, port, &opened] {
                client = std::make_unique<BlockingClient>();
                opened = client->open(port);
            },
            Qt::BlockingQueuedConnection);
        return opened;
    }

    // Asks `line` `count` times, the next question from the arrival of the
    // last answer as the link's requesters do; the latencies in
    // microseconds. False when an answer did not come.
    bool run(const QByteArray &line, int count, std::vector<double> *latencyUs)
    {
        QObject caller;
        QEventLoop loop;
        QElapsedTimer one;
        bool failed = false;
        int left = count;
        std::function<void()> askNext;
        askNext = [&] {
            if (left-- <= 0) {
                loop.quit();
                return;
            }
            one.start();
            QMetaObject::invokeMethod(
                &worker,
                [&] {
                    const bool answered = !client->query(line).isEmpty();
                    QMetaObject::invokeMethod(
                        &caller,
                        [&, answered] {
                            latencyUs->push_back(one.nsecsElapsed() / 1000.0);
                            if (!answered) {
                                failed = true;
                                loop.quit();
                                return;
                            }
                            askNext();
                        },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        };
        askNext();
        loop.exec();
        return !failed;
    }

private:
    QThread thread;
    QObject worker;
    std::unique_ptr<BlockingClient> client;
};
