/*
 * Opens a pseudo-terminal and works its master end, so that a test can play the device on a serial
 * line while other code opens the slave. A negative master descriptor means closed, and reading
 * and writing check for it first. The descriptor is non-blocking, so waiting is left to poll. On
 * Windows opening fails with a message and the other calls do nothing.
 */
#include "support/pseudoterminal.h"

#include <QElapsedTimer>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif

PseudoTerminal::~PseudoTerminal()
{
    close();
}

#ifdef Q_OS_WIN

bool PseudoTerminal::open()
{
    error = QStringLiteral("pseudo-terminals are not available on this platform");
    return false;
}

void PseudoTerminal::close() {}

bool PseudoTerminal::isOpen() const
{
    return false;
}

bool PseudoTerminal::write(const QByteArray &)
{
    return false;
}

QByteArray PseudoTerminal::read(int, int)
{
    return {};
}

QByteArray PseudoTerminal::readAvailable()
{
    return {};
}

QString PseudoTerminal::lineSettings() const
{
    return {};
}

#else

bool PseudoTerminal::open()
{
    close();
    masterFd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (masterFd < 0 || ::grantpt(masterFd) != 0 || ::unlockpt(masterFd) != 0) {
        // The text is taken before close(), which may overwrite errno.
        error = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    const char *name = ::ptsname(masterFd);
    if (!name) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    slave = QString::fromLocal8Bit(name);
    // Raw on the master side too, so bytes pass without echo or line editing
    // before the code under test configures the slave.
    termios tio;
    if (::tcgetattr(masterFd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(masterFd, TCSANOW, &tio);
    }
    ::fcntl(masterFd, F_SETFL, ::fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    return true;
}

void PseudoTerminal::close()
{
    if (masterFd >= 0)
        ::close(masterFd);
    masterFd = -1;
}

bool PseudoTerminal::isOpen() const
{
    return masterFd >= 0;
}

bool PseudoTerminal::write(const QByteArray &data)
{
    // A call may take only part of the data: after 10 of 25 bytes, the next one offers the
    // remaining 15.
    qint64 done = 0;
    while (masterFd >= 0 && done < data.size()) {
        const ssize_t n = ::write(masterFd, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            // The terminal has no room: wait up to 100 ms for some, then try again.
            pollfd p{masterFd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else if (n < 0 && errno != EINTR) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    return masterFd >= 0;
}

// Returns once `count` bytes have come or the time is up, with whatever it has. The count is no
// upper limit: asked for 4 with 10 waiting, it returns all 10, since readAvailable() takes
// everything.
QByteArray PseudoTerminal::read(int count, int timeoutMs)
{
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (masterFd >= 0 && received.size() < count) {
        // Worked out anew each round, so the limit covers the whole read: 30 ms into 100 leaves
        // 70.
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            break;
        pollfd p{masterFd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) > 0)
            received += readAvailable();
    }
    return received;
}

QByteArray PseudoTerminal::readAvailable()
{
    QByteArray received;
    char chunk[4096];
    // Ends when nothing is waiting, which relies on the non-blocking mode set in open(); a read
    // interrupted by a signal is repeated.
    for (;;) {
        const ssize_t n = masterFd >= 0 ? ::read(masterFd, chunk, sizeof chunk) : -1;
        if (n > 0)
            received.append(chunk, int(n));
        else if (!(n < 0 && errno == EINTR))
            break;
    }
    return received;
}

QString PseudoTerminal::lineSettings() const
{
    // On a pty master these calls read the slave's settings.
    termios tio;
    if (masterFd < 0 || ::tcgetattr(masterFd, &tio) != 0)
        return {};
    const struct
    {
        speed_t code;
        int baud;
    } speeds[] = {{B9600, 9600},   {B19200, 19200},   {B38400, 38400},
                  {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    // Stays 0 for a speed outside the table.
    int baud = 0;
    for (const auto &speed : speeds)
        if (::cfgetospeed(&tio) == speed.code)
            baud = speed.baud;
    const tcflag_t size = tio.c_cflag & CSIZE;
    const int dataBits = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
    const char parity = !(tio.c_cflag & PARENB) ? 'N' : (tio.c_cflag & PARODD) ? 'O' : 'E';
    const int stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    const bool hardwareFlow = tio.c_cflag & CRTSCTS;
    const bool softwareFlow = tio.c_iflag & (IXON | IXOFF);
    // For example "115200 8N1 no-flow"; hardware flow control is named ahead of software when both
    // are set.
    return QStringLiteral("%1 %2%3%4 %5")
        .arg(baud)
        .arg(dataBits)
        .arg(QLatin1Char(parity))
        .arg(stopBits)
        .arg(hardwareFlow   ? QStringLiteral("rts-cts")
             : softwareFlow ? QStringLiteral("xon-xoff")
                            : QStringLiteral("no-flow"));
}

#endif
