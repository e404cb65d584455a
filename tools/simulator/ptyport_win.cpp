/*
 * Implements the port for platforms without pseudo-terminals: openPty() always fails with a
 * readable error, reads and writes return -1, and closing does nothing.
 */
#include "ptyport.h"

PtyPort::PtyPort(QObject *parent) : QIODevice(parent) {}

PtyPort::~PtyPort() = default;

bool PtyPort::openPty()
{
    error = QStringLiteral("pseudo-terminals are not available on this platform");
    return false;
}

void PtyPort::closePty() {}

qint64 PtyPort::bytesAvailable() const
{
    return QIODevice::bytesAvailable();
}

qint64 PtyPort::readData(char *, qint64)
{
    return -1;
}

qint64 PtyPort::writeData(const char *, qint64)
{
    return -1;
}

void PtyPort::readMaster() {}

void PtyPort::writePending() {}
