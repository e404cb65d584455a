/*
 * Drives the synchronisation manager through a fake link that records each query and lets a test
 * answer it or time it out by hand. An answer or time-out goes out as a signal of the listener
 * that asked, and the task's reaction, such as the next query, an applied value or a decision
 * request, is checked right after the call with no event loop in between. Answers reach a
 * recording mode, and signal spies catch what the manager reports. One port and one mode serve all
 * tests and are emptied before each, while every test builds its own manager, whose tasks must
 * have left the port by the time the test ends.
 */
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "hub/devicequeryport.h"
#include "hub/syncprofiles.h"
#include "hub/synchronizationmanager.h"
#include "hub/synchronizationtask.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/listener.h"
#include "model/mode/modebase.h"

#include <QtTest>

// The synchronisation manager against a link the test answers and times out
// by hand, so every decision point is reached without waiting.

namespace {

// Records queries; answers and time-outs are emitted on the asking listener.
class FakePort : public DeviceQueryPort
{
public:
    void registerListener(Listener *listener) override
    {
        // Ids only count up and are not reset between tests, so a query kept from a replaced task
        // can never match the listener of its successor.
        listener->setId(++lastId);
        listeners.insert(listener->id(), listener);
    }
    void unregisterListener(Listener *listener) override { listeners.remove(listener->id()); }
    void query(const Message &message, int level) override
    {
        // A failed comparison returns from here at once, so a query with another level is reported
        // and also missing from the record.
        QCOMPARE(level, 1);
        queries << message;
    }

    // Answers the newest query with `text`; false when its listener is gone.
    bool answer(const QString &text = QString())
    {
        // A copy, not a reference: the signal below can make the task send its next query, which
        // appends to this list while the reply is still in use.
        Message reply = queries.last();
        Listener *listener = listeners.value(reply.listenerId);
        if (!listener)
            return false;
        reply.text = text;
        // The slot runs inside this emit, so when the call returns the next query is already the
        // newest one. Tests can therefore answer a whole profile with consecutive calls.
        emit listener->dataArrived(reply);
        return true;
    }
    // Answers with the given code instead of the asked one.
    void answerWithCode(quint64 code)
    {
        Message reply = queries.last();
        reply.code = code;
        emit listeners.value(reply.listenerId)->dataArrived(reply);
    }
    // Reports the newest query as unanswered, handing the request itself back to its listener. The
    // listener must still be registered, as there is no check here like the one for answers. With
    // several scopes running, only the one that asked last is reached.
    void timeOut()
    {
        const Message request = queries.last();
        emit listeners.value(request.listenerId)->timeoutOccurred(request);
    }

    qint64 lastId = 0;
    QMap<qint64, Listener *> listeners;
    QList<Message> queries;
};

// Records what the synchronisation applies.
class RecordingMode : public ModeBase
{
public:
    void restoreState(const char *) override {}
    void saveState(char *) override {}
    void restoreParams(const char *) override {}
    void applyDeviceValue(quint64 code, QString reply, quint16 channel) override
    {
        // The leading 0 takes the place of the listener id, which is not passed to a mode. The
        // base class is not called, so no model value changes and only the record can be checked.
        applied << Message{0, code, channel, reply};
    }
    QList<Message> applied;
};

// Builds a profile with one entry per code, in the given order and with duplicates kept. Text and
// channel are derived from the code so that a test can predict them: 0x1501 becomes "Q1501?" on
// channel 1, and 0x1004 becomes "Q1004?" on channel 4.
SyncProfile profileOf(std::initializer_list<quint64> codes)
{
    SyncProfile profile;
    profile.name = QStringLiteral("Test Sync");
    for (quint64 code : codes) {
        SyncCommand command;
        command.code = code;
        command.text = QStringLiteral("Q%1?").arg(code, 0, 16);
        command.channel = quint16(code & 0xf);
        profile.commands << command;
    }
    return profile;
}

} // namespace

// Qt Test runs the slots in the order declared here, with init() and cleanup() around each one and
// around each data row. A slot ending in _data supplies the rows for the test of the same name.
class TestSynchronizationManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyProfileSucceedsAtOnce_data();
    void emptyProfileSucceedsAtOnce();
    void answersAreAppliedAfterTheIdentityOnly();
    void otherCodesAreIgnoredWhileTheIdentityIsAwaited();
    void newTaskOfAScopeReplacesTheRunningOne();
    void scopesRunSideBySide();
    void timeoutAsksForADecision();
    void decisions_data();
    void decisions();
    void ignoreAllSkipsLaterTimeoutsOfThatTaskOnly();
    void answersWhileAwaitingADecisionAreIgnored();
    void timeoutPolicies_data();
    void timeoutPolicies();
    void decisionWithoutTaskOrNotWaiting();
    void qmxInstrumentAsksForTheMarkerTraceDifferently();

private:
    // Members rather than locals, so both outlive the manager of each test, which holds pointers
    // to them.
    FakePort port;
    RecordingMode mode;
};

// Runs once for the whole class. The catalogue is not loaded again between tests, so a command
// text changed in one test stays changed for those that follow.
void TestSynchronizationManager::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

// Resets the state shared between tests, including the process-wide limits and model name. The
// listeners are left alone, because cleanup() has already required them to be gone.
void TestSynchronizationManager::init()
{
    port.queries.clear();
    mode.applied.clear();
    DeviceLimits::restoreDefaults();
    Setting::setModel(QStringLiteral("SA-SIM"));
}

// Runs after the test function has returned and its local manager is destroyed. A task still
// running at that point must have unregistered its listener, or the port would keep a dangling
// pointer into the next test.
void TestSynchronizationManager::cleanup()
{
    QVERIFY2(port.listeners.isEmpty(), "a task left its listener registered");
}

// Covers combinations of mode and scope that have no queries, for both ways of starting. Scope 5
// stands for a number without a list of its own.
void TestSynchronizationManager::emptyProfileSucceedsAtOnce_data()
{
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<int>("scope"); // -1: the initial synchronisation
    QTest::newRow("initial, demodulation") << 1 << -1;
    QTest::newRow("initial, fifth mode") << 4 << -1;
    QTest::newRow("runtime, modulation") << 2 << int(FrequencyScope);
    QTest::newRow("runtime, scope without list") << 0 << 5;
    QTest::newRow("runtime, EMI scope without list") << 3 << int(InitialScope);
}

void TestSynchronizationManager::emptyProfileSucceedsAtOnce()
{
    QFETCH(int, systemMode);
    QFETCH(int, scope);
    SynchronizationManager manager(&port);
    // The spies have to exist before the start, since an empty profile reports success inside the
    // start call itself.
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QSignalSpy progress(&manager, &SynchronizationManager::progress);
    if (scope < 0)
        manager.startInitialSync(systemMode);
    else
        manager.startRuntimeSync(systemMode, scope);
    QCOMPARE(succeeded.count(), 1);
    QVERIFY(port.queries.isEmpty());
    QCOMPARE(progress.count(), 0);
}

void TestSynchronizationManager::answersAreAppliedAfterTheIdentityOnly()
{
    SynchronizationManager manager(&port);
    manager.setMode(&mode);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QSignalSpy progress(&manager, &SynchronizationManager::progress);
    // The identity code appears twice on purpose, to tell a rule about the first entry from a rule
    // about the code.
    manager.startProfile(profileOf({0x1004, 0x1501, 0x1004, 0x1601}), FrequencyScope);

    QCOMPARE(port.queries.size(), 1);
    QCOMPARE(port.queries.first().text, QStringLiteral("Q1004?"));
    QVERIFY(port.answer(QStringLiteral("ACME,SA,1,1")));
    QCOMPARE(port.queries.size(), 2);
    QVERIFY(port.answer(QStringLiteral("3000")));
    QVERIFY(port.answer(QStringLiteral("ACME,SA,1,1")));
    QVERIFY(port.answer(QStringLiteral("12.5")));
    // Still four: the last answer ends the task instead of sending another query.
    QCOMPARE(port.queries.size(), 4);
    QCOMPARE(succeeded.count(), 1);

    // The second identity answer is applied like any other: only the first
    // one is the barrier.
    QCOMPARE(mode.applied.size(), 3);
    QCOMPARE(mode.applied.at(0).code, quint64(0x1501));
    QCOMPARE(mode.applied.at(0).text, QStringLiteral("3000"));
    // The channel comes from the query, not from the reply text: 0x1501 & 0xf is 1.
    QCOMPARE(mode.applied.at(0).channel, quint16(1));
    QCOMPARE(mode.applied.at(2).code, quint64(0x1601));
    // One report for each entry sent, the identity query included, so four reports go with only
    // three applied values.
    QCOMPARE(progress.count(), 4);
    QCOMPARE(progress.last(), (QList<QVariant>{4, 4}));
    QCOMPARE(manager.task(FrequencyScope)->taskState(), SynchronizationTask::Succeeded);
}

void TestSynchronizationManager::otherCodesAreIgnoredWhileTheIdentityIsAwaited()
{
    SynchronizationManager manager(&port);
    manager.setMode(&mode);
    manager.startProfile(profileOf({0x1004, 0x1501}), FrequencyScope);
    SynchronizationTask *task = manager.task(FrequencyScope);

    // Carries the right listener id, so only the code can be the reason for refusing it. The task
    // is called directly here because its return value tells whether the answer was taken.
    Message stale{port.queries.last().listenerId, 0x1601, 0, QStringLiteral("5")};
    QVERIFY(!task->onReceiveData(stale));
    QCOMPARE(port.queries.size(), 1);
    QVERIFY(!task->isIdentitySeen());
    QVERIFY(mode.applied.isEmpty());
    // A different channel with the awaited code is taken.
    Message identity{port.queries.last().listenerId, 0x1004, 9, QStringLiteral("id")};
    QVERIFY(task->onReceiveData(identity));
    QVERIFY(task->isIdentitySeen());
    QCOMPARE(port.queries.size(), 2);
}

void TestSynchronizationManager::newTaskOfAScopeReplacesTheRunningOne()
{
    SynchronizationManager manager(&port);
    manager.setMode(&mode);
    manager.startRuntimeSync(0, FrequencyScope);
    QVERIFY(port.answer(QStringLiteral("id")));
    // Copied before the restart, while the newest query still belongs to the first task.
    const Message firstRbwQuery = port.queries.last();

    // Starting the same scope again drops the old task and its listener, and the new one begins
    // with the identity query once more. That is why another "id" answer is needed below before
    // any value is applied.
    manager.startRuntimeSync(0, FrequencyScope);
    QCOMPARE(port.listeners.size(), 1);
    // The first task's answer finds no listener any more.
    Message late = firstRbwQuery;
    QVERIFY(!port.listeners.contains(late.listenerId));

    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    QVERIFY(port.answer(QStringLiteral("id")));
    // RBW, VBW and sweep time, which the span couples.
    QVERIFY(port.answer(QStringLiteral("1000")));
    QVERIFY(port.answer(QStringLiteral("300")));
    QVERIFY(port.answer(QStringLiteral("2")));
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(mode.applied.size(), 3);
    QCOMPARE(mode.applied.first().text, QStringLiteral("1000"));
}

// Tasks are kept by scope, so a second scope does not replace the first. Each has its own listener
// and has sent just its opening query.
void TestSynchronizationManager::scopesRunSideBySide()
{
    SynchronizationManager manager(&port);
    manager.startRuntimeSync(0, FrequencyScope);
    manager.startRuntimeSync(0, AmplitudeScope);
    QCOMPARE(port.listeners.size(), 2);
    QCOMPARE(port.queries.size(), 2);
    QVERIFY(manager.task(FrequencyScope) != manager.task(AmplitudeScope));
    QCOMPARE(manager.task(AmplitudeScope)->name(), QStringLiteral("Spectrum Runtime Sync"));
}

void TestSynchronizationManager::timeoutAsksForADecision()
{
    SynchronizationManager manager(&port);
    manager.setMode(&mode);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    manager.startInitialSync(0);
    QVERIFY(port.answer(QStringLiteral("id")));
    QVERIFY(port.answer(QStringLiteral("INT")));
    // Two entries are answered by now, so this time-out hits the third.
    port.timeOut();

    QCOMPARE(asked.count(), 1);
    const QList<QVariant> args = asked.first();
    QCOMPARE(args.at(0).value<SyncScope>(), InitialScope);
    QCOMPARE(args.at(1).toString(), QStringLiteral("Spectrum Initial Sync"));
    QCOMPARE(args.at(2).value<qulonglong>(), qulonglong(0x110f));
    QCOMPARE(args.at(3).toString(), scpiCommand(0x110f));
    QCOMPARE(args.at(4).value<ushort>(), ushort(0));
    // The position counts from one: it is the third of 97 entries, not index 2.
    QCOMPARE(args.at(5).toInt(), 3);
    QCOMPARE(args.at(6).toInt(), 97);
    QCOMPARE(manager.task(InitialScope)->taskState(), SynchronizationTask::AwaitingDecision);
}

// Three queries are out when the decision is made. Retry sends the third again and ignore sends
// the fourth, giving four in both cases, while a stop leaves three with the third still the
// newest. A number outside the known decisions must end the task, not leave it waiting.
void TestSynchronizationManager::decisions_data()
{
    QTest::addColumn<int>("decision");
    QTest::addColumn<int>("queriesAfter");
    QTest::addColumn<QString>("nextText");
    QTest::addColumn<int>("state");
    const QString scale = QStringLiteral(":DISPlay:WINdow:X:SCALe:SPACing?");
    const QString offset = QStringLiteral(":DISPlay:WINdow:TRACe:X:SCALe:OFFSet?");
    QTest::newRow("retry sends the same query") << 0 << 4 << scale << int(SynchronizationTask::Running);
    QTest::newRow("ignore goes on with the fourth") << 1 << 4 << offset << int(SynchronizationTask::Running);
    QTest::newRow("stop fails") << 2 << 3 << scale << int(SynchronizationTask::Failed);
    QTest::newRow("unknown stops too") << 7 << 3 << scale << int(SynchronizationTask::Failed);
}

void TestSynchronizationManager::decisions()
{
    QFETCH(int, decision);
    QFETCH(int, queriesAfter);
    QFETCH(QString, nextText);
    QFETCH(int, state);
    SynchronizationManager manager(&port);
    manager.setMode(&mode);
    QSignalSpy failed(&manager, &SynchronizationManager::syncFailed);
    QSignalSpy progress(&manager, &SynchronizationManager::progress);
    manager.startInitialSync(0);
    QVERIFY(port.answer(QStringLiteral("id")));
    QVERIFY(port.answer(QStringLiteral("INT")));
    port.timeOut();
    // Drops the reports of the first three queries, so that what is counted below comes from the
    // decision alone.
    progress.clear();

    manager.onTimeoutDecision(InitialScope, decision, false);
    QCOMPARE(port.queries.size(), queriesAfter);
    QCOMPARE(port.queries.last().text, nextText);
    QCOMPARE(int(manager.task(InitialScope)->taskState()), state);
    if (state == SynchronizationTask::Failed) {
        QCOMPARE(failed.count(), 1);
        // The failure names the query that went unanswered, which for a stop is also the last one
        // sent.
        QCOMPARE(failed.first().first().toString(), nextText);
        QCOMPARE(progress.count(), 0);
    } else {
        QCOMPARE(failed.count(), 0);
        QCOMPARE(progress.count(), 1);
        // A retry reports position 3 a second time, whereas ignoring moves on to 4.
        QCOMPARE(progress.first().first().toInt(), decision == 0 ? 3 : 4);
    }
}

// The amplitude profile has five entries. The first time-out asks, the decision sends the second
// query, and the four time-outs in the loop use up entries two to five. Ignored entries do not
// count as failures, so the task still succeeds.
void TestSynchronizationManager::ignoreAllSkipsLaterTimeoutsOfThatTaskOnly()
{
    SynchronizationManager manager(&port);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    QSignalSpy succeeded(&manager, &SynchronizationManager::syncSucceeded);
    manager.startRuntimeSync(0, AmplitudeScope);
    port.timeOut();
    QCOMPARE(asked.count(), 1);
    manager.onTimeoutDecision(AmplitudeScope, SynchronizationManager::Ignore, true);
    // Every later time-out goes on without asking, to the end of the profile.
    for (int i = 0; i < 4; ++i)
        port.timeOut();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(port.queries.size(), 5);

    // A new synchronisation asks again.
    manager.startRuntimeSync(0, AmplitudeScope);
    // The flag belongs to the task and not to the manager, so replacing the task clears it.
    QVERIFY(!manager.task(AmplitudeScope)->ignoresAll());
    port.timeOut();
    QCOMPARE(asked.count(), 2);
}

void TestSynchronizationManager::answersWhileAwaitingADecisionAreIgnored()
{
    SynchronizationManager manager(&port);
    manager.setMode(&mode);
    manager.startRuntimeSync(0, BandwidthScope);
    QVERIFY(port.answer(QStringLiteral("id")));
    port.timeOut();
    // The query itself serves as the answer: its listener and code are the awaited ones, so only
    // the waiting state can make the task refuse it.
    QVERIFY(!manager.task(BandwidthScope)->onReceiveData(port.queries.last()));
    QCOMPARE(port.queries.size(), 2);
    QVERIFY(mode.applied.isEmpty());
}

void TestSynchronizationManager::timeoutPolicies_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("queriesAfter");
    QTest::addColumn<int>("state");
    // Skipping sends the second query although the identity was never answered; the other row ends
    // after the single query.
    QTest::newRow("skip") << int(SyncCommand::Skip) << 2 << int(SynchronizationTask::Running);
    QTest::newRow("other fails") << 0 << 1 << int(SynchronizationTask::Failed);
}

void TestSynchronizationManager::timeoutPolicies()
{
    QFETCH(int, policy);
    QFETCH(int, queriesAfter);
    QFETCH(int, state);
    SynchronizationManager manager(&port);
    QSignalSpy asked(&manager, &SynchronizationManager::timeoutDecisionRequired);
    QSignalSpy failed(&manager, &SynchronizationManager::syncFailed);
    SyncProfile profile = profileOf({0x1004, 0x1501});
    // The policy is set on the entry that is sent first, so one time-out is enough to reach it. In
    // neither row may the user be asked.
    profile.commands[0].timeoutPolicy = policy;
    manager.startProfile(profile, FrequencyScope);
    port.timeOut();
    QCOMPARE(asked.count(), 0);
    QCOMPARE(port.queries.size(), queriesAfter);
    QCOMPARE(int(manager.task(FrequencyScope)->taskState()), state);
    QCOMPARE(failed.count(), state == SynchronizationTask::Failed ? 1 : 0);
}

void TestSynchronizationManager::decisionWithoutTaskOrNotWaiting()
{
    SynchronizationManager manager(&port);
    // Without a task for the scope the decision has no effect, and the flag passed with it is not
    // kept for a later task.
    manager.onTimeoutDecision(FrequencyScope, SynchronizationManager::Retry, true);
    QVERIFY(port.queries.isEmpty());

    manager.startRuntimeSync(0, FrequencyScope);
    // The task is running and its query is still open, so a retry must not send that query twice.
    manager.onTimeoutDecision(FrequencyScope, SynchronizationManager::Retry, false);
    QCOMPARE(port.queries.size(), 1);
    QVERIFY(!manager.task(FrequencyScope)->ignoresAll());
    // Not waiting: only the flag is taken.
    manager.onTimeoutDecision(FrequencyScope, SynchronizationManager::Stop, true);
    QCOMPARE(port.queries.size(), 1);
    QVERIFY(manager.task(FrequencyScope)->ignoresAll());
    QCOMPARE(manager.task(FrequencyScope)->taskState(), SynchronizationTask::Running);
}

void TestSynchronizationManager::qmxInstrumentAsksForTheMarkerTraceDifferently()
{
    SynchronizationManager manager(&port);
    // The model must begin with the upper-case prefix.
    Setting::setModel(QStringLiteral("qmx100"));
    // The start is needed before the check, as the texts are looked up only once a synchronisation
    // has begun under the new model name.
    manager.startInitialSync(0);
    QCOMPARE(scpiCommand(0x1d04), QStringLiteral(":CALCulate:MARKer:TRACe?"));

    Setting::setModel(QStringLiteral("QMX100"));
    // Replaces the task started above, as both use the initial scope.
    manager.startInitialSync(0);
    QCOMPARE(scpiCommand(0x1d03), QStringLiteral(":CALCulate:MARKer:TOTRACe"));
    QCOMPARE(scpiCommand(0x1d04), QStringLiteral(":CALCulate:MARKer:TOTRACe?"));
    // Every later profile, of any model, asks in that form.
    Setting::setModel(QStringLiteral("SA-SIM"));
    // Built directly, without a manager, to show that the changed text is in the catalogue itself.
    // The profile puts the channel into the text, so channel 3 asks ":CALCulate:MARK3:TOTRACe?".
    const SyncProfile profile = spectrumInitialSyncProfile();
    int markerTraceQueries = 0;
    for (const SyncCommand &c : profile.commands) {
        if (c.code == 0x1d04) {
            ++markerTraceQueries;
            QCOMPARE(c.text, QStringLiteral(":CALCulate:MARK%1:TOTRACe?").arg(c.channel));
        }
    }
    QCOMPARE(markerTraceQueries, 8);
}

// A core application without a GUI is enough here. The moc output is included below because the
// test class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSynchronizationManager)
#include "tst_synchronizationmanager.moc"
