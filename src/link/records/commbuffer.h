#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

// Response buffer of one task. The worker appends on the link thread while the
// controller or the realtime pipeline takes chunks out on the GUI thread, so
// every access to the list holds the mutex.
class CommBuffer
{
public:
    struct Chunk
    {
        Chunk() = default;
        // Draws the next sequence stamp; stamps order chunks across all buffers.
        explicit Chunk(const QByteArray &bytes);

        QByteArray data;
        qint64 ts = 0;
    };

    CommBuffer() = default;
    CommBuffer(const CommBuffer &) = delete;
    CommBuffer &operator=(const CommBuffer &) = delete;

    void append(const Chunk &chunk);
    // Leaves `chunk` untouched and returns false when the buffer is empty.
    bool takeFirst(Chunk &chunk);
    QList<Chunk> takeAll();
    bool isEmpty() const;
    int size() const;
    QString toString() const;

    // Runs `visit` on the chunk list under the mutex and returns its result:
    // readers that look at, take and drop several chunks as one step, so the
    // worker's appends never fall between them.
    template <typename Visit>
    auto withChunks(Visit &&visit)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return visit(chunks);
    }

    // Process-wide sequence counter: returns the current value, then increments it.
    static qint64 nextStamp();

private:
    mutable std::mutex mutex;
    QList<Chunk> chunks;
};
