/*
 * Serves line-based identity and mode commands on a loopback port from the thread's own event
 * loop. Each line read from a socket goes through answer(), which records it and picks the reply;
 * the mutex guards the record and the mode, which callers read from other threads.
 */
#include "scriptedinstrument.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

ScriptedInstrument::ScriptedInstrument(const QString &identity, const QString &mode)
    : m_identity(identity), m_mode(mode)
{
}

ScriptedInstrument::~ScriptedInstrument()
{
    stop();
}

quint16 ScriptedInstrument::startListening()
{
    start();
    QElapsedTimer clock;
    clock.start();
    // Polls until run() publishes a port or reports failure; after five seconds without either,
    // the result is 0.
    while (m_port == 0 && !m_listenFailed && clock.elapsed() < 5000)
        QThread::msleep(5);
    return m_port;
}

void ScriptedInstrument::stop()
{
    if (!isRunning())
        return;
    quit();
    wait();
}

QStringList ScriptedInstrument::receivedLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

int ScriptedInstrument::count(const QString &line) const
{
    return receivedLines().count(line);
}

QString ScriptedInstrument::mode() const
{
    QMutexLocker lock(&m_mutex);
    return m_mode;
}

QString ScriptedInstrument::answer(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    m_lines.append(line);
    // The line is already recorded, but a silent instrument also leaves its mode unchanged.
    if (m_silent)
        return QString();
    if (line == QLatin1String("*IDN?"))
        return m_identity;
    if (line == QLatin1String(":SYSTem:MODE?"))
        return m_mode;
    if (line.startsWith(QLatin1String(":SYSTem:MODE ")))
        m_mode = line.mid(13);
    return QString();
}

void ScriptedInstrument::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_listenFailed = true;
        return;
    }
    connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // An incomplete line stays buffered until its newline arrives.
                while (socket->canReadLine()) {
                    const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                    const QString reply = answer(line);
                    if (!reply.isEmpty())
                        socket->write(reply.toUtf8() + "\n");
                }
            });
        }
    });
    m_port = server.serverPort();
    exec();
}
