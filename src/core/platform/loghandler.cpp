#include "core/platform/loghandler.h"

#include "core/platform/startstamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <mutex>

namespace {
QString levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    case QtInfoMsg:
        return QStringLiteral("Info:");
    }
    return QString();
}

std::mutex &logLock()
{
    static std::mutex lock;
    return lock;
}

// A message raised while a line is being written (for example by the file
// system layer) would otherwise wait for the lock its own thread holds.
thread_local bool writingLine = false;
} // namespace

QString formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                      const QDateTime &localTime)
{
    // Multi-argument arg() fills all slots in one pass, so a "%1" inside the
    // message or the position is never taken for a placeholder.
    const QString position =
        QStringLiteral("File: %1: %2: %3")
            .arg(QString::fromUtf8(context.file), QString::number(context.line),
                 QString::fromUtf8(context.function));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(localTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), levelWord(type), message,
             position);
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

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Without an application object there is no program folder to log into,
    // and asking for it would itself raise a warning.
    if (writingLine || !QCoreApplication::instance())
        return;
    std::lock_guard<std::mutex> locker(logLock());
    writingLine = true;

    const QString line = formatLogLine(type, context, message, QDateTime::currentDateTime());
    const QString folder = logFolderPath();
    if (QDir().mkpath(folder)) {
        QFile file(logFilePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QTextStream stream(&file);
            stream << line << "\r\n";
            stream.flush();
            file.close();
        }
    }
    writingLine = false;
}
