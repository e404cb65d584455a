/*
 * Drives an ErrorHandler with sequences of errors and checks which recovery signal it answers
 * with, what it logs and what it counts. The handler keeps retry counters per error type, which
 * decide between resending and skipping, and also statistics and the time of the last error. The
 * tests separate the two: a skip restarts the retry count but not the statistics, while
 * resetStatistics() clears both and keeps the time.
 */
#include "link/scpi/errorhandler.h"

#include <QSignalSpy>
#include <QtTest>

class TestErrorHandler : public QObject
{
    Q_OBJECT
private slots:
    void policy_data();
    void policy();
    void emptyDataDebugLines();
    void statistics();
};

void TestErrorHandler::policy_data()
{
    // Errors in order; per error the signal expected: R reset, S resend, K skip, - none.
    QTest::addColumn<QList<int>>("errors");
    QTest::addColumn<QString>("expected");
    // Held as int so that a row can also carry 7, which is none of the five named types.
    const int misaligned = ErrorHandler::DataMisalignment;
    const int empty = ErrorHandler::EmptyData;
    const int timeout = ErrorHandler::Timeout;
    const int invalid = ErrorHandler::InvalidFormat;
    const int packets = ErrorHandler::PacketCountMismatch;
    // An empty reply is resent three times and the fourth in a row is skipped; a timeout is resent
    // only twice.
    QTest::newRow("four empty replies") << QList<int>{empty, empty, empty, empty} << "SSSK";
    QTest::newRow("fifth empty starts again")
        << QList<int>{empty, empty, empty, empty, empty} << "SSSKS";
    QTest::newRow("three timeouts") << QList<int>{timeout, timeout, timeout} << "SSK";
    // Traced: empty 1 S, timeout 1 S, empty 2 S, invalid K, empty 3 S, empty 4 K.
    QTest::newRow("other types do not reset counters")
        << QList<int>{empty, timeout, empty, invalid, empty, empty} << "SSSKSK";
    QTest::newRow("misalignment and packets reset") << QList<int>{misaligned, packets} << "RR";
    QTest::newRow("unknown type only counted") << QList<int>{7} << "-";
}

void TestErrorHandler::policy()
{
    QFETCH(QList<int>, errors);
    QFETCH(QString, expected);
    ErrorHandler handler;
    QString seen;
    connect(&handler, &ErrorHandler::resetRequested, [&seen] { seen += 'R'; });
    connect(&handler, &ErrorHandler::resendLastCommand, [&seen] { seen += 'S'; });
    connect(&handler, &ErrorHandler::skipCurrentCommand, [&seen] { seen += 'K'; });
    for (const int error : errors) {
        // The slots run inside handleSyncError(), so an unchanged length means that no signal
        // came. Two signals for one error would add two letters and fail the comparison.
        const int before = seen.size();
        handler.handleSyncError(static_cast<ErrorHandler::ErrorType>(error));
        if (seen.size() == before)
            seen += '-';
    }
    QCOMPARE(seen, expected);
    QMap<int, int> counted;
    for (const int error : errors)
        ++counted[error];
    const auto counts = handler.errorStatistics();
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        QCOMPARE(counts.value(static_cast<ErrorHandler::ErrorType>(it.key())), it.value());
}

void TestErrorHandler::emptyDataDebugLines()
{
    ErrorHandler handler;
    // An expected message must be announced before the call that logs it, and the test fails if it
    // never comes. The blank before the bracket is the one qDebug() puts between streamed items.
    QTest::ignoreMessage(QtDebugMsg, "Retrying command after empty response (attempt 1 )");
    handler.handleSyncError(ErrorHandler::EmptyData, QStringLiteral("sync"));
    QTest::ignoreMessage(QtDebugMsg, "Resending command after timeout (attempt 1 )");
    handler.handleSyncError(ErrorHandler::Timeout);
    // A timeout in between does not reset the empty-reply count.
    QTest::ignoreMessage(QtDebugMsg, "Retrying command after empty response (attempt 2 )");
    handler.handleSyncError(ErrorHandler::EmptyData);
    QTest::ignoreMessage(QtDebugMsg, "Resending command after timeout (attempt 2 )");
    handler.handleSyncError(ErrorHandler::Timeout);
    QTest::ignoreMessage(QtDebugMsg, "Initiating device reconnect after multiple timeouts");
    handler.handleSyncError(ErrorHandler::Timeout);
    QTest::ignoreMessage(QtDebugMsg, "Skipping group due to invalid data format");
    handler.handleSyncError(ErrorHandler::InvalidFormat);
}

void TestErrorHandler::statistics()
{
    ErrorHandler handler;
    QCOMPARE(handler.errorStatistics().size(), 5);
    QVERIFY(handler.lastError().isNull());
    QSignalSpy resend(&handler, &ErrorHandler::resendLastCommand);
    handler.handleSyncError(ErrorHandler::Timeout);
    handler.handleSyncError(ErrorHandler::Timeout);
    const QDateTime stamp = handler.lastError();
    QVERIFY(stamp.isValid());
    handler.resetStatistics();
    QCOMPARE(handler.errorStatistics().value(ErrorHandler::Timeout), 0);
    QCOMPARE(handler.lastError(), stamp);
    // The reset also cleared the retry count. Without that, this third timeout would skip and the
    // spy would stop at 2 resends.
    QTest::ignoreMessage(QtDebugMsg, "Resending command after timeout (attempt 1 )");
    handler.handleSyncError(ErrorHandler::Timeout);
    QCOMPARE(resend.count(), 3);
    handler.handleSyncError(static_cast<ErrorHandler::ErrorType>(7));
    QCOMPARE(handler.errorStatistics().value(static_cast<ErrorHandler::ErrorType>(7)), 1);
}

QTEST_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
