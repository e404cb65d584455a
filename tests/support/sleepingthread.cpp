#include "support/sleepingthread.h"

#include <QFile>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The state letter of the thread's stat line, 0 when it cannot be read. The
// command name before it may hold spaces and parentheses: the state follows
// the last closing one.
char stateLetter(qint64 id)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0 || nameEnd + 2 >= line.size())
        return 0;
    return line.at(nameEnd + 2);
}

} // namespace

namespace SleepingThread {

qint64 currentId()
{
    return qint64(::syscall(SYS_gettid));
}

bool isAsleep(qint64 id)
{
    return id > 0 && stateLetter(id) == 'S';
}

QString describe(qint64 id)
{
    const char state = id > 0 ? stateLetter(id) : 0;
    if (!state)
        return QStringLiteral("gone");
    return QStringLiteral("state %1").arg(QLatin1Char(state));
}

} // namespace SleepingThread
