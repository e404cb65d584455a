/*
 * Answers line commands over TCP from a table, on a worker thread that runs the listening server
 * and its sockets. The table, the greeting and the recorded commands are shared with the test's
 * thread, so each access takes the one mutex. Constructor and destructor hand their socket work to
 * the worker and block until it is done.
 */
#include "lineinstrument.h"

#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

class LineInstrument::Server : public QTcpServer
{
public:
    explicit Server(LineInstrument *owner) : m_owner(owner)
    {
        connect(this, &QTcpServer::newConnection, this, &Server::accept);
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = nextPendingConnection()) {
            QByteArray greeting;
            {
                QMutexLocker locker(&m_owner->m_mutex);
                greeting = m_owner->m_greeting;
            }
            if (!greeting.isEmpty())
                socket->write(greeting);
            // One signal may bring several lines or part of one; an unfinished line stays buffered
            // until its end arrives.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray command = socket->readLine().trimmed();
                    // Recorded before the reply goes out, so a client that has its answer finds
                    // the command in commands().
                    m_owner->record(command);
                    const QByteArray reply = m_owner->answerFor(command);
                    if (!reply.isEmpty())
                        socket->write(reply);
                }
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    LineInstrument *m_owner;
};

LineInstrument::LineInstrument()
{
    m_thread.start();
    m_server = new Server(this);
    m_server->moveToThread(&m_thread);
    // Listening has to start on the server's own thread. Port 0 lets the system pick a free one,
    // and the blocking call has it stored before the constructor returns.
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LineInstrument::~LineInstrument()
{
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            qDeleteAll(m_server->findChildren<QTcpSocket *>());
            delete m_server;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void LineInstrument::setAnswer(const QByteArray &command, const QByteArray &reply)
{
    QMutexLocker locker(&m_mutex);
    m_answers.insert(command, reply);
}

void LineInstrument::setGreeting(const QByteArray &bytes)
{
    QMutexLocker locker(&m_mutex);
    m_greeting = bytes;
}

QList<QByteArray> LineInstrument::commands() const
{
    QMutexLocker locker(&m_mutex);
    return m_commands;
}

QByteArray LineInstrument::answerFor(const QByteArray &command)
{
    QMutexLocker locker(&m_mutex);
    return m_answers.value(command);
}

void LineInstrument::record(const QByteArray &command)
{
    QMutexLocker locker(&m_mutex);
    m_commands.append(command);
}
