#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QThread>

class QTcpServer;

// A line-oriented SCPI instrument on 127.0.0.1, served from a thread of its
// own so that a test may block in a client call while it answers. Each
// received line (without its line end) is recorded; a line found in the
// answer table is answered with the table's bytes.
class LineInstrument
{
public:
    LineInstrument();
    ~LineInstrument();

    quint16 port() const { return m_port; }
    void setAnswer(const QByteArray &command, const QByteArray &reply);
    // Sent to every new connection before anything is asked.
    void setGreeting(const QByteArray &bytes);
    QList<QByteArray> commands() const;

private:
    class Server;
    QByteArray answerFor(const QByteArray &command);
    void record(const QByteArray &command);

    mutable QMutex m_mutex;
    QHash<QByteArray, QByteArray> m_answers;
    QByteArray m_greeting;
    QList<QByteArray> m_commands;
    QThread m_thread;
    Server *m_server = nullptr;
    quint16 m_port = 0;
};
