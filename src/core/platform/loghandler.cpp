#include "core/platform/loghandler.h"

#include "core/platform/startstamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringBuilder>

#include <atomic>
#include <mutex>

namespace {
QLatin1String levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QLatin1String("Debug:");
    case QtWarningMsg:
        return QLatin1String("Warning:");
    case QtCriticalMsg:
        return QLatin1String("Critical:");
    case QtFatalMsg:
        return QLatin1String("Fatal:");
    case QtInfoMsg:
        return QLatin1String("Info:");
    }
    return QLatin1String("");
}

constexpr qint64 defaultLogFileLimit = 8 * 1024 * 1024;
std::atomic<qint64> fileLimit{defaultLogFileLimit};

std::mutex &logLock()
{
    static std::mutex lock;
    return lock;
}

// A message raised while a line is being written (for example by the file
// system layer) would otherwise wait for the lock its own thread holds.
thread_local bool writingLine = false;

// The run's log file, opened at its first line and kept open: opening and
// closing it for each line cost far more than the line itself. It is
// unbuffered, so every line goes to the system as it is written and a crash
// loses none; opened for appending, so another writer (a second run of the
// same second, the crash handler's last line) still lands at the end.
// Guarded by the log lock; never destroyed, since messages may come from
// other static destructors at exit.
struct RunLog
{
    QString stamp; // the start stamp the open file belongs to
    QFile file;
    qint64 size = 0;    // bytes in the open file, counted rather than asked for
    qint64 second = -1; // the second `timeText` shows
    QString timeText;
};

RunLog &runLog()
{
    static RunLog *log = new RunLog;
    return *log;
}

bool ensureOpen(RunLog &log)
{
    const QString stamp = startStamp();
    if (log.file.isOpen() && log.stamp == stamp)
        return true;
    // A new start stamp starts a new file.
    log.file.close();
    log.stamp = stamp;
    if (!QDir().mkpath(logFolderPath()))
        return false;
    log.file.setFileName(logFilePath());
    if (!log.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    log.size = log.file.size();
    return true;
}

// The full file becomes the previous part and a new one begins; false when
// the new one cannot be opened (the line is then dropped, as for a full disk).
bool startNextPart(RunLog &log)
{
    log.file.close();
    const QString previous = previousLogFilePath();
    QFile::remove(previous);
    if (!QFile::rename(log.file.fileName(), previous))
        QFile::remove(log.file.fileName());
    return ensureOpen(log);
}

// Formatting the time is the dearest part of a line; lines come in bursts
// within one second.
const QString &timeOfDay(RunLog &log)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = now / 1000;
    if (second != log.second) {
        log.second = second;
        log.timeText = QDateTime::fromMSecsSinceEpoch(second * 1000)
                           .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return log.timeText;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool isAbsolutePath(const char *path)
{
    return isSeparator(path[0]) || (path[0] != '\0' && path[1] == ':' && isSeparator(path[2]));
}

// The source tree's folder as this file was compiled, with its trailing
// separator; empty when the compiler gave relative paths.
const QByteArray &sourceTreeRoot()
{
    static const QByteArray root = [] {
        const QByteArray self(__FILE__);
        const QByteArray inTree("src/core/platform/loghandler.cpp");
        if (!isAbsolutePath(self.constData()) || !self.endsWith(inTree))
            return QByteArray();
        return self.left(self.size() - inTree.size());
    }();
    return root;
}

// The position names a source file relative to the source tree, so that no
// line carries the folders of the machine that built the program. A file
// outside the tree (a library header) is named by its file name alone.
const char *sourcePosition(const char *file)
{
    if (!file)
        return file;
    if (!isAbsolutePath(file)) {
        // A build folder inside the tree hands the compiler "../src/...":
        // the leading steps up name no folder of the tree.
        while (file[0] == '.' && (isSeparator(file[1]) || (file[1] == '.' && isSeparator(file[2]))))
            file += file[1] == '.' ? 3 : 2;
        return file;
    }
    const QByteArray &root = sourceTreeRoot();
    if (!root.isEmpty() && qstrncmp(file, root.constData(), uint(root.size())) == 0)
        return file + root.size();
    const char *name = file;
    for (const char *c = file; *c; ++c) {
        if (isSeparator(*c))
            name = c + 1;
    }
    return name;
}

// Concatenated, never arg(): a "%1" inside the message or the position is
// text, not a placeholder. One allocation for the whole line; the context's
// names are read as UTF-8.
QString composeLine(const QString &timeText, QtMsgType type, const QMessageLogContext &context,
                    const QString &message, QLatin1String ending = QLatin1String(""))
{
    return timeText % QLatin1Char(' ') % levelWord(type) % QLatin1Char(' ') % message %
           QLatin1String(" File: ") % sourcePosition(context.file) % QLatin1String(": ") %
           QString::number(context.line) % QLatin1String(": ") % context.function % ending;
}
} // namespace

QString formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                      const QDateTime &localTime)
{
    return composeLine(localTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), type, context,
                       message);
}

QString logFolderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/log");
}

QString logFilePath()
{
    return logFolderPath() + QStringLiteral("/log") + QLatin1Char('_') + startStamp() +
           QStringLiteral(".log");
}

QString previousLogFilePath()
{
    return logFolderPath() + QStringLiteral("/log") + QLatin1Char('_') + startStamp() +
           QStringLiteral(".1.log");
}

void setLogFileLimit(qint64 bytes)
{
    fileLimit.store(bytes > 0 ? bytes : defaultLogFileLimit);
}

qint64 logFileLimit()
{
    return fileLimit.load();
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Without an application object there is no program folder to log into,
    // and asking for it would itself raise a warning.
    if (writingLine || !QCoreApplication::instance())
        return;
    std::lock_guard<std::mutex> locker(logLock());
    writingLine = true;

    RunLog &log = runLog();
    if (ensureOpen(log)) {
        // One write per line, in the locale's encoding as a text stream would
        // have written it.
        const QByteArray bytes =
            composeLine(timeOfDay(log), type, context, message, QLatin1String("\r\n"))
                .toLocal8Bit();
        const bool fits = log.size == 0 || log.size + bytes.size() <= fileLimit.load();
        // A failed write (a full disk, a removed medium) drops the line; the
        // next line opens the file again.
        if (fits || startNextPart(log)) {
            if (log.file.write(bytes) == bytes.size())
                log.size += bytes.size();
            else
                log.file.close();
        }
    }
    writingLine = false;
}
