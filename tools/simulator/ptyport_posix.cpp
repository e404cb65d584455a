/*
 * Runs a pseudo-terminal pair from the Qt event loop. Incoming bytes are moved from the master
 * into received, where readData() fetches them. Outgoing bytes are queued in unsent and written as
 * far as the master takes them; the write notifier is on only while some remain. openPty() closes
 * an earlier pair first, and closePty() may be called in any state.
 */
#include "ptyport.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PtyPort::PtyPort(QObject *parent) : QIODevice(parent) {}

PtyPort::~PtyPort()
{
    closePty();
}

bool PtyPort::openPty()
{
    closePty();
    masterFd = posix_openpt(O_RDWR | O_NOCTTY);
    if (masterFd < 0 || grantpt(masterFd) != 0 || unlockpt(masterFd) != 0) {
        // The message is built before closePty(), whose calls may change errno.
        error = QStringLiteral("cannot create a pseudo-terminal: %1").arg(strerror(errno));
        closePty();
        return false;
    }
    const char *name = ptsname(masterFd);
    path = name ? QString::fromLocal8Bit(name) : QString();
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    slaveFd = path.isEmpty() ? -1 : ::open(name, O_RDWR | O_NOCTTY);
    if (slaveFd < 0) {
        error = QStringLiteral("cannot open the slave side: %1").arg(strerror(errno));
        closePty();
        return false;
    }
    termios tio;
    if (tcgetattr(slaveFd, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        // CSIZE is a mask over the character size bits and has to be cleared before CS8 is set.
        tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tcsetattr(slaveFd, TCSANOW, &tio);
    }
    // readMaster() and writePending() loop until a call moves nothing; on a blocking descriptor
    // that last call would freeze the event loop.
    fcntl(masterFd, F_SETFL, fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    readNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &PtyPort::readMaster);
    writeNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Write, this);
    // An idle line is writable nearly all the time, so an enabled notifier would fire without
    // pause.
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &PtyPort::writePending);
    QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    return true;
}

void PtyPort::closePty()
{
    // Notifiers go before the descriptors they watch are closed.
    delete readNotifier;
    readNotifier = nullptr;
    delete writeNotifier;
    writeNotifier = nullptr;
    if (masterFd >= 0)
        ::close(masterFd);
    if (slaveFd >= 0)
        ::close(slaveFd);
    masterFd = slaveFd = -1;
    received.clear();
    unsent.clear();
    if (isOpen())
        QIODevice::close();
}

qint64 PtyPort::bytesAvailable() const
{
    return received.size() + QIODevice::bytesAvailable();
}

qint64 PtyPort::readData(char *data, qint64 maxSize)
{
    const qint64 n = std::min<qint64>(maxSize, received.size());
    memcpy(data, received.constData(), size_t(n));
    received.remove(0, int(n));
    // Zero means no data for now, not the end of the stream.
    return n;
}

qint64 PtyPort::writeData(const char *data, qint64 size)
{
    if (masterFd < 0)
        return -1;
    unsent.append(data, int(size));
    writePending();
    // Reports the full size even if part is still queued, so callers must not send the rest again.
    return size;
}

void PtyPort::readMaster()
{
    char buffer[4096];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(masterFd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, int(n));
        any = true;
    }
    if (any)
        emit readyRead();
}

void PtyPort::writePending()
{
    while (!unsent.isEmpty()) {
        const ssize_t n = ::write(masterFd, unsent.constData(), size_t(unsent.size()));
        if (n <= 0)
            break;
        // A write may take only part of the queue; the remainder keeps its order.
        unsent.remove(0, int(n));
    }
    // A full line buffer (no reader on the slave side) waits for room.
    if (writeNotifier)
        writeNotifier->setEnabled(!unsent.isEmpty());
}
