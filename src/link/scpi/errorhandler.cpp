/*
 * Answers each of the five error types with one signal, then counts the error and notes the time.
 * Misalignment and packet mismatch ask for a reset, a bad format skips at once, and empty replies
 * and timeouts resend up to a limit of their own before they skip. The two retry counters run on
 * from call to call until that limit or resetStatistics clears them.
 */
#include "link/scpi/errorhandler.h"

#include <QDebug>

ErrorHandler::ErrorHandler(QObject *parent) : QObject(parent)
{
    for (const ErrorType type :
         {DataMisalignment, EmptyData, Timeout, InvalidFormat, PacketCountMismatch})
        errorCounts.insert(type, 0);
}

void ErrorHandler::resetStatistics()
{
    for (int &count : errorCounts)
        count = 0;
    emptyDataRetries = 0;
    timeoutRetries = 0;
}

void ErrorHandler::handleSyncError(ErrorHandler::ErrorType errorType, const QString &context)
{
    Q_UNUSED(context)
    switch (errorType) {
    case DataMisalignment:
        emit resetRequested();
        qDebug() << "Handling data misalignment: Resetting and adjusting timing";
        break;
    case EmptyData:
        // Reports 1 to 3 resend; the 4th sets the counter to zero and skips, so a 5th counts as a
        // first attempt again.
        if (++emptyDataRetries <= maxEmptyDataResends) {
            emit resendLastCommand();
            qDebug() << "Retrying command after empty response (attempt" << emptyDataRetries << ")";
        } else {
            emptyDataRetries = 0;
            emit skipCurrentCommand();
            qDebug() << "Skipping group after multiple empty responses";
        }
        break;
    case Timeout:
        if (++timeoutRetries <= maxTimeoutResends) {
            emit resendLastCommand();
            qDebug() << "Resending command after timeout (attempt" << timeoutRetries << ")";
        } else {
            timeoutRetries = 0;
            emit skipCurrentCommand();
            qDebug() << "Initiating device reconnect after multiple timeouts";
        }
        break;
    case InvalidFormat:
        emit skipCurrentCommand();
        qDebug() << "Skipping group due to invalid data format";
        break;
    case PacketCountMismatch:
        emit resetRequested();
        qDebug() << "Resetting due to packet count mismatch";
        break;
    }
    // A directly connected slot has already run by now, so it still saw the old count.
    ++errorCounts[errorType];
    lastErrorTime = QDateTime::currentDateTime();
}
