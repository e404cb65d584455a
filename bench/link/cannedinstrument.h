/*
 * Stands in for an instrument on the local host, so a client can be timed against replies that
 * cost almost nothing to make. One thread listens and hands each accepted socket descriptor to a
 * new session thread, which splits the incoming bytes into lines and answers the queries. All
 * threads poll one stop flag between short waits, and stopping joins the listener before the
 * sessions.
 */
#pragma once

// An instrument that does no work of its own, so a benchmark against it
// measures the client: "*IDN?" gets the identity, a trace data query a block
// made once, any other query "0", and every other line is taken silently.
// Blocking sockets on plain threads, one per connection.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CannedInstrument
{
public:
    explicit CannedInstrument(const QByteArray &identity) : identityLine(identity + '\n') {}
    ~CannedInstrument() { stop(); }
    CannedInstrument(const CannedInstrument &) = delete;
    CannedInstrument &operator=(const CannedInstrument &) = delete;

    // A "#9" block of `points` comma-separated levels and its line feed.
    static QByteArray traceBlock(int points)
    {
        QByteArray values;
        // Levels run from -80.00 down to -104.00, so each takes at most seven characters plus a
        // comma.
        values.reserve(points * 8);
        for (int i = 0; i < points; ++i) {
            if (i)
                values += ',';
            values += QByteArray::number(-80.0 - (i % 97) * 0.25, 'f', 2);
        }
        // The nine digits count the value bytes alone, without the line feed: three points give
        // "-80.00,-80.25,-80.50", 20 bytes, so the block starts "#9000000020".
        return "#9" + QByteArray::number(values.size()).rightJustified(9, '0') + values + '\n';
    }

    // Set before the first connection.
    void setTracePoints(int points) { block = traceBlock(points); }

    bool start()
    {
        std::promise<quint16> bound;
        std::future<quint16> boundPort = bound.get_future();
        acceptor = std::thread([this, &bound] { acceptLoop(bound); });
        // Blocks until the listener thread has bound or failed; 0 means it could not listen.
        listeningPort = boundPort.get();
        return listeningPort != 0;
    }

    quint16 port() const { return listeningPort; }

    void stop()
    {
        // The flag is never cleared, so an instance serves for one start only. A second call finds
        // nothing left to join.
        stopping = true;
        if (acceptor.joinable())
            acceptor.join();
        // With the acceptor joined, no further session can be added while these are joined.
        std::lock_guard<std::mutex> lock(sessionsMutex);
        for (std::thread &session : sessions)
            session.join();
        sessions.clear();
    }

private:
    class Server : public QTcpServer
    {
    public:
        std::vector<qintptr> accepted;

    protected:
        // Keeps the bare descriptor instead of building a socket here, because a QTcpSocket
        // belongs to the thread that creates it.
        void incomingConnection(qintptr descriptor) override { accepted.push_back(descriptor); }
    };

    void acceptLoop(std::promise<quint16> &bound)
    {
        Server server;
        if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0)) {
            bound.set_value(0);
            return;
        }
        bound.set_value(server.serverPort());
        while (!stopping) {
            // The wait is bounded so that a stop is noticed within about 50 ms even when no client
            // connects.
            server.waitForNewConnection(50);
            for (qintptr descriptor : server.accepted) {
                std::lock_guard<std::mutex> lock(sessionsMutex);
                sessions.emplace_back([this, descriptor] { serve(descriptor); });
            }
            server.accepted.clear();
        }
    }

    void serve(qintptr descriptor)
    {
        QTcpSocket socket;
        if (!socket.setSocketDescriptor(descriptor))
            return;
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const QByteArray zero("0\n");
        // Holds an unfinished line until the rest of it arrives in a later read.
        QByteArray pending;
        while (!stopping && socket.state() == QAbstractSocket::ConnectedState) {
            if (!socket.waitForReadyRead(50))
                continue;
            pending += socket.readAll();
            int lf;
            while ((lf = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(lf).trimmed();
                pending.remove(0, lf + 1);
                if (!line.endsWith('?'))
                    continue;
                if (line == "*IDN?")
                    socket.write(identityLine);
                else if (line.toUpper().contains("DATA"))
                    socket.write(block);
                else
                    socket.write(zero);
            }
            // No event loop runs on this thread, so the replies must be pushed out here; a wait
            // that fails ends the attempt.
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
            }
        }
    }

    const QByteArray identityLine;
    QByteArray block = traceBlock(1001);
    std::atomic<bool> stopping{false};
    std::atomic<quint16> listeningPort{0};
    std::thread acceptor;
    std::mutex sessionsMutex;
    std::vector<std::thread> sessions;
};
