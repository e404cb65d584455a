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
// Where the run's earlier lines go once its file has reached the size
// limit: <program folder>/log/log_<startStamp>.1.log.
QString previousLogFilePath();

// A run's log file holds at most this many bytes (8 MiB unless set; tests
// set a small one). At the limit the file becomes the previous part,
// replacing an older one, and a new file begins: a run keeps at most twice
// the limit on disk, the newest lines always among it.
void setLogFileLimit(qint64 bytes);
qint64 logFileLimit();

// The process-wide message handler (qInstallMessageHandler). Appends one line
// per message to the run's log file under a process-wide lock. The file stays
// open between lines and each line is written straight through, unbuffered,
// so nothing handed over before a crash is lost. A new start stamp switches
// to its own file; the size limit above bounds it. Writes nothing to the
// console and calls no earlier handler.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
