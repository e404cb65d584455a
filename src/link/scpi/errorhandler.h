#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

// Recovery policy for errors met while settings are synchronised command by
// command in groups. It only decides and announces (reset, resend, skip the
// group); whoever owns it acts on the signals. One thread at a time.
class ErrorHandler : public QObject
{
    Q_OBJECT
public:
    enum ErrorType
    {
        DataMisalignment = 0,   // leftover reply data out of step with the commands
        EmptyData = 1,          // an empty reply
        Timeout = 2,            // no reply in time
        InvalidFormat = 3,      // a reply that cannot be parsed
        PacketCountMismatch = 4 // fewer or more reply packets than expected
    };
    Q_ENUM(ErrorType)

    explicit ErrorHandler(QObject *parent = nullptr);

    void resetStatistics();
    QMap<ErrorType, int> errorStatistics() const { return errorCounts; }
    QDateTime lastError() const { return lastErrorTime; }

public slots:
    // context names the operation that failed; the policy does not depend on it.
    void handleSyncError(ErrorHandler::ErrorType errorType, const QString &context = QString());

signals:
    void resetRequested();
    void resendLastCommand();
    void skipCurrentCommand();

private:
    static constexpr int maxEmptyDataResends = 3;
    static constexpr int maxTimeoutResends = 2;

    QMap<ErrorType, int> errorCounts;
    QDateTime lastErrorTime;
    int emptyDataRetries = 0;
    int timeoutRetries = 0;
};
