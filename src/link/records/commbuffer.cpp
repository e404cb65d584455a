#include "link/records/commbuffer.h"

#include <QStringBuilder>

#include <atomic>

namespace {
// From 1: a stamp of 0 stands for "nothing read yet" where stamps are kept
// (the count before a trace's first sweep end), so the process's first chunk
// must not draw it, or that sweep would seem to end before it began.
std::atomic<qint64> stampCounter{1};

// The data may hold a NUL; the text stops there.
QString textUpToNul(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData());
}
} // namespace

CommBuffer::Chunk::Chunk(const QByteArray &bytes) : data(bytes), ts(CommBuffer::nextStamp()) {}

qint64 CommBuffer::nextStamp()
{
    return stampCounter.fetch_add(1);
}

void CommBuffer::append(const Chunk &chunk)
{
    std::lock_guard<std::mutex> lock(mutex);
    chunks.append(chunk);
}

bool CommBuffer::takeFirst(Chunk &chunk)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (chunks.isEmpty())
        return false;
    chunk = chunks.takeFirst();
    return true;
}

QList<CommBuffer::Chunk> CommBuffer::takeAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    QList<Chunk> taken;
    taken.swap(chunks);
    return taken;
}

bool CommBuffer::isEmpty() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return chunks.isEmpty();
}

int CommBuffer::size() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return chunks.size();
}

QString CommBuffer::toString() const
{
    std::lock_guard<std::mutex> lock(mutex);
    QString text = QString::number(chunks.size()) % QLatin1String(" chunks ");
    for (int i = 0; i < chunks.size(); ++i) {
        const Chunk &chunk = chunks.at(i);
        text += QLatin1Char('[') % QString::number(i) % QLatin1String("] size=") %
                QString::number(chunk.data.size()) % QLatin1String(", ts=") %
                QString::number(chunk.ts) % QLatin1String(", data:") %
                textUpToNul(chunk.data.left(50));
    }
    return text;
}
