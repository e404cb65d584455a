#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// The suite runs off-screen; a test that needs the desktop's window system
// (its fonts, a real window, the screen's pixels) runs on an X display
// instead: an Xvfb of its own for as long as it lives. A display shared with
// the tests running beside it, or with a user's desktop, is no use: their
// windows open over ours, and a grab of our window reads whatever is on top.
// Only where Xvfb cannot start does the test take the display there is.
// Make it before the application object (a member of the test class) and
// keep it until the last one is gone.
#ifdef Q_OS_UNIX
// An Xvfb of our own for as long as the test runs.
class VirtualDisplay
{
public:
    ~VirtualDisplay() { stop(); }

    // Empty on success, else why the display could not start. `screen` is
    // Xvfb's WIDTHxHEIGHTxDEPTH.
    QString start(const QByteArray &screen = QByteArrayLiteral("1600x1000x24"))
    {
        int fds[2];
        if (pipe(fds) != 0)
            return QStringLiteral("no pipe for Xvfb's display number");
        m_pid = fork();
        if (m_pid < 0)
            return QStringLiteral("cannot fork for Xvfb");
        if (m_pid == 0) {
            close(fds[0]);
            const QByteArray fd = QByteArray::number(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                   "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        pollfd waiting{fds[0], POLLIN, 0};
        // Xvfb writes its display number once it accepts clients.
        while (!number.endsWith('\n') && poll(&waiting, 1, 60000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1)
                break;
            number.append(c);
        }
        close(fds[0]);
        if (!number.endsWith('\n')) {
            stop();
            return QStringLiteral("Xvfb did not start (is the package xvfb installed?)");
        }
        qputenv("DISPLAY", ":" + number.trimmed());
        return QString();
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

// A local display whose socket is there; a remote one is taken on trust.
inline bool displayUsable()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    if (!display.startsWith(':'))
        return true;
    const QByteArray number = display.mid(1).split('.').first();
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + QString::fromLatin1(number));
}
#endif

class DesktopDisplay
{
public:
    // A screen of Xvfb's WIDTHxHEIGHTxDEPTH where the test makes its own.
    explicit DesktopDisplay(const QByteArray &screen = QByteArrayLiteral("1600x1000x24"))
    {
#ifdef Q_OS_UNIX
        const QString reason = m_virtual.start(screen);
        if (!reason.isEmpty() && !displayUsable())
            m_unusable = QStringLiteral("No X display and ") + reason;
#else
        Q_UNUSED(screen)
        m_unusable = QStringLiteral("Runs on an X display only");
#endif
        if (m_unusable.isEmpty())
            qputenv("QT_QPA_PLATFORM", "xcb");
    }

    // Empty when the test runs on an X display, else why it cannot.
    QString unusableReason() const
    {
        return m_unusable;
    }

private:
#ifdef Q_OS_UNIX
    VirtualDisplay m_virtual;
#endif
    QString m_unusable;
};
