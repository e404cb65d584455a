/*
 * Drives a PollingManager that has no link: its query sender is replaced by one that records, and
 * answers are handed in through onReceiveData(). A poll is identified by code and channel
 * together. The tests start, stop or renew polls, give or withhold answers, and then check the
 * queries sent, the pollFinish signals and the logged lines. Ticks are made by tick() instead of
 * being waited for, and most polls have an interval of 60000 ms so that no real tick falls into a
 * test.
 */
#include "hub/pollingmanager.h"
#include "link/records/linkmetatypes.h"
#include "support/logcapture.h"

#include <QtTest>

// The polling manager with its queries caught before the link: each test
// sees exactly which queries went out and answers them by hand.
namespace {

// The code and channel form the key under which the poll runs and by which its answer is found;
// the name shows up in the log lines.
PollRequest request(const QString &name, const QString &command, quint64 code, quint16 channel,
                    int intervalMs)
{
    PollRequest r;
    r.name = name;
    r.command = command;
    r.code = code;
    r.channel = channel;
    r.intervalMs = intervalMs;
    return r;
}

// Nothing set here tells which query is being answered. The manager can match an answer to a poll
// but not to one of its queries, which is why a renewal has to distrust the next answer to come.
Message answer(quint64 code, quint16 channel, const QString &text)
{
    Message m;
    m.code = code;
    m.channel = channel;
    m.text = text;
    return m;
}

} // namespace

class TestPollingManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerLinkMetaTypes(); }
    void init();
    void cleanup();

    void firstQueryGoesOutAtOnce();
    void restartWithTheSameKeyKeepsOnePoll();
    void sameCodeOnTwoChannelsRunsTwoPolls();
    void everyAnswerOfARunningPollIsPassedOn();
    void answerAfterStopIsDropped();
    void stopOfUnknownKeyDoesNothing();
    void tickWaitsForTheOutstandingAnswer();
    void unansweredQueryIsTakenAsLostAfterSomeTicks();
    void answerAskedBeforeARenewalIsDropped_data();
    void answerAskedBeforeARenewalIsDropped();

private:
    void tick(int count);

    std::unique_ptr<PollingManager> manager;
    // Filled together with levels by the query sender, so levels[i] belongs to sent[i].
    QList<Message> sent;
    QList<int> levels;
    std::unique_ptr<LogCapture> capture;
    // The manager's own lines among what was logged since the last clear.
    QStringList pollingLines() const
    {
        return capture->texts().filter(QRegularExpression(QStringLiteral("^\\[Polling\\]")));
    }
};

void TestPollingManager::init()
{
    sent.clear();
    levels.clear();
    manager.reset(new PollingManager(nullptr));
    // Stands in for the link, as the manager was built with nullptr. It must be set before a poll
    // starts, because the first query goes out inside startPolling().
    manager->setQuerySender([this](const Message &m, int level) {
        sent << m;
        levels << level;
    });
    capture = std::make_unique<LogCapture>();
}

void TestPollingManager::cleanup()
{
    // The manager goes before the capture, so whatever it logs while being destroyed still has a
    // capture to land in.
    manager.reset();
    capture.reset();
}

void TestPollingManager::firstQueryGoesOutAtOnce()
{
    // With a minute between ticks, the one query seen below can only come from the start itself.
    manager->startPolling(request("FreqRef", ":SENS:FREQ:REF?", 0x110D, 0, 60000));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].text, QStringLiteral(":SENS:FREQ:REF?"));
    QCOMPARE(sent[0].code, quint64(0x110D));
    QCOMPARE(sent[0].channel, quint16(0));
    QCOMPARE(levels[0], 1);
    QCOMPARE(pollingLines(), QStringList{"[Polling] start: FreqRef"});
}

void TestPollingManager::restartWithTheSameKeyKeepsOnePoll()
{
    manager->startPolling(request("first", "A?", 0x1D0B, 0x8001, 800));
    // Same code and channel as the first poll, so this start replaces it with its name, command
    // and interval. The log must show the stop of the first before the start of the second.
    manager->startPolling(request("second", "B?", 0x1D0B, 0x8001, 300));
    QCOMPARE(manager->pollCount(), 1);
    QCOMPARE(manager->intervalOf(0x1D0B, 0x8001), 300);
    QCOMPARE(pollingLines(), (QStringList{"[Polling] start: first", "[Polling] stop: first",
                                          "[Polling] start: second"}));
    QSignalSpy finished(manager.get(), &PollingManager::pollFinish);
    // Both starts used this key. A single pollFinish shows that no remnant of the first poll is
    // still listening.
    manager->onReceiveData(answer(0x1D0B, 0x8001, "-20.5"));
    QCOMPARE(finished.size(), 1);
    QVERIFY(pollingLines().last().contains("second"));
    QCOMPARE(sent.last().text, QStringLiteral("B?"));
}

void TestPollingManager::sameCodeOnTwoChannelsRunsTwoPolls()
{
    manager->startPolling(request("Marker1:Y", "M1?", 0x1D0B, 0x8001, 60000));
    manager->startPolling(request("Marker2:Y", "M2?", 0x1D0B, 0x8002, 60000));
    QCOMPARE(manager->pollCount(), 2);
    // Only the channel differs between the two polls, so a stop that went by code alone would end
    // both.
    manager->stopPolling(0x1D0B, 0x8001);
    QVERIFY(!manager->isPolling(0x1D0B, 0x8001));
    QVERIFY(manager->isPolling(0x1D0B, 0x8002));

    QSignalSpy finished(manager.get(), &PollingManager::pollFinish);
    manager->onReceiveData(answer(0x1D0B, 0x8002, "-33"));
    QCOMPARE(finished.size(), 1);
    const auto content = finished[0][0].value<Content>();
    QCOMPARE(content.code, quint64(0x1D0B));
    QCOMPARE(content.channel, quint16(0x8002));
    QCOMPARE(content.text, QStringLiteral("-33"));
}

void TestPollingManager::everyAnswerOfARunningPollIsPassedOn()
{
    manager->startPolling(request("FreqRef", "R?", 0x110D, 0, 60000));
    QSignalSpy finished(manager.get(), &PollingManager::pollFinish);
    // The repeated "INT" and the empty text must come through as well: the manager neither filters
    // unchanged values nor treats an empty answer as none.
    for (const QString &text : {QStringLiteral("INT"), QStringLiteral("INT"), QString()})
        manager->onReceiveData(answer(0x110D, 0, text));
    QCOMPARE(finished.size(), 3);
    QCOMPARE(finished[2][0].value<Content>().text, QString());
}

void TestPollingManager::answerAfterStopIsDropped()
{
    manager->startPolling(request("FreqRef", "R?", 0x110D, 0, 60000));
    manager->stopAllPolling();
    QCOMPARE(manager->pollCount(), 0);
    // Drops the start and stop lines, so that any line found below was caused by the late answer.
    capture->clear();
    QSignalSpy finished(manager.get(), &PollingManager::pollFinish);
    manager->onReceiveData(answer(0x110D, 0, "EXT"));
    QCOMPARE(finished.size(), 0);
    QVERIFY(pollingLines().isEmpty());
}

void TestPollingManager::stopOfUnknownKeyDoesNothing()
{
    manager->stopPolling(0x110D, 0);
    manager->stopAllPolling();
    manager->startPolling(request("Marker1:Y", "M1?", 0x1D0B, 0x8001, 60000));
    capture->clear();
    // The code is being polled, but on another channel, which makes this key as unknown as one
    // never started.
    manager->stopPolling(0x1D0B, 0x8002);
    QVERIFY(pollingLines().isEmpty());
    QCOMPARE(manager->pollCount(), 1);
}

void TestPollingManager::tickWaitsForTheOutstandingAnswer()
{
    manager->startPolling(request("Marker1:Y", "M1?", 0x1D0B, 0x8001, 60000));
    QCOMPARE(sent.size(), 1);
    // One query is still unanswered, so these ticks are skipped. Three must stay below
    // MaxSkippedTicks, or the last of them would ask again.
    tick(3);
    QCOMPARE(sent.size(), 1);
    manager->onReceiveData(answer(0x1D0B, 0x8001, "-40"));
    tick(1);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[1].text, QStringLiteral("M1?"));
}

void TestPollingManager::unansweredQueryIsTakenAsLostAfterSomeTicks()
{
    manager->startPolling(request("Marker1:Y", "M1?", 0x1D0B, 0x8001, 60000));
    // With MaxSkippedTicks as N, ticks 1 to N-1 are skipped and tick N sends the second query. The
    // count then starts afresh, so tick N+1 is skipped again and the total stays at 2.
    tick(PollingManager::MaxSkippedTicks - 1);
    QCOMPARE(sent.size(), 1);
    tick(1);
    QCOMPARE(sent.size(), 2);
    tick(1);
    QCOMPARE(sent.size(), 2);
}

// A marker moved while its level query was on its way: that answer is the
// level at the old place. It is dropped and the query asked again at once;
// the answer to that one is passed on. A renewal with nothing on its way,
// or after the query on its way was given up, drops nothing.
void TestPollingManager::answerAskedBeforeARenewalIsDropped_data()
{
    QTest::addColumn<bool>("answered"); // the first query answered before the renewal
    QTest::addColumn<int>("ticks");     // poll ticks after the renewal
    // The texts that must reach pollFinish, in order.
    QTest::addColumn<QStringList>("passed");
    // Queries sent by the time of the last answer, the one made by the start included.
    QTest::addColumn<int>("queries");
    // The start asks once; the late -105 is dropped and makes the manager ask a second time, and
    // only -20 is passed on.
    QTest::newRow("query on its way") << false << 0 << QStringList{"-20"} << 2;
    // Here -105 came before the renewal and counts. The renewal itself asks nothing; the tick
    // sends the second query.
    QTest::newRow("nothing on its way") << true << 1 << QStringList{"-105", "-20"} << 2;
    // Asked again while the first may still answer: the first answer to
    // come is not trusted either.
    QTest::newRow("query on its way taken as lost")
        << false << PollingManager::MaxSkippedTicks << QStringList{"-20"} << 3;
}

void TestPollingManager::answerAskedBeforeARenewalIsDropped()
{
    QFETCH(bool, answered);
    QFETCH(int, ticks);
    QFETCH(QStringList, passed);
    QFETCH(int, queries);
    manager->startPolling(request("Marker1:Y", "M1?", 0x1D0B, 0x8001, 60000));
    QSignalSpy finished(manager.get(), &PollingManager::pollFinish);
    if (answered)
        manager->onReceiveData(answer(0x1D0B, 0x8001, "-105"));
    manager->renewPoll(0x1D0B, 0x8001);
    tick(ticks);
    // In these rows -105 arrives only after the renewal and any ticks. In the row with a lost
    // query, the start, the last tick and this dropped answer each cause one query, 3 in all.
    if (!answered)
        manager->onReceiveData(answer(0x1D0B, 0x8001, "-105"));
    QCOMPARE(sent.size(), queries);
    manager->onReceiveData(answer(0x1D0B, 0x8001, "-20"));
    QStringList texts;
    for (const QList<QVariant> &call : finished)
        texts << call.at(0).value<Content>().text;
    QCOMPARE(texts, passed);
}

// Runs the poll timers' ticks without waiting for them.
void TestPollingManager::tick(int count)
{
    // Relies on the manager keeping its poll timers as QObject children. The list is taken once,
    // so no poll may be stopped by an answer to these ticks.
    const auto timers = manager->findChildren<QTimer *>();
    for (int i = 0; i < count; ++i) {
        for (QTimer *timer : timers)
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
}

QTEST_GUILESS_MAIN(TestPollingManager)

#include "tst_pollingmanager.moc"
