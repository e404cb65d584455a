#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// One line of the run's log file, without its line end:
// "<yyyy-MM-dd hh:mm:ss> <level word> <message> File: <file>: <line>: <function>".
QString formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                      const QDateTime &localTime);

// <program folder>/log and <program folder>/log/log_<startStamp>.log.
QString logFolderPath();
QString logFilePath();

// The process-wide message handler (qInstallMessageHandler). Appends one line
// per message to the run's log file under a process-wide lock. The file stays
// open between lines and each line is written straight through, unbuffered,
// so nothing handed over before a crash is lost. A new start stamp switches
// to its own file. Writes nothing to the console and calls no earlier handler.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
