/*
 * Checks the box put to the user when a sync command times out, and how the reply becomes an
 * answer, without opening a window. A RecordingMessageSink becomes the current sink once it is
 * constructed, so it has to exist before SyncTimeoutPrompt::ask is called. One test reads the
 * recorded request back; the other queues a reply and compares the answer.
 */
#include "core/widgets/synctimeoutprompt.h"
#include "support/recordingmessagesink.h"

#include <QtTest>

class TestSyncTimeoutPrompt : public QObject
{
    Q_OBJECT
private slots:
    void boxContent();
    void decision_data();
    void decision();
};

void TestSyncTimeoutPrompt::boxContent()
{
    RecordingMessageSink sink;
    // The numbers are channel, step and step total, while the text shows the step first: 3, 7, 42
    // must read 7/42, channel 3.
    SyncTimeoutPrompt::ask(QStringLiteral("Spectrum Initial Sync"),
                           QStringLiteral(":SENSe:BANDwidth:RESolution?"), 3, 7, 42);

    QCOMPARE(sink.requests.size(), 1);
    const MessageRequest &box = sink.requests.first();
    QCOMPARE(box.icon, MessageRequest::Icon::Warning);
    QVERIFY(box.onHostWindow);
    QCOMPARE(box.title, QStringLiteral("同步超时"));
    QCOMPARE(box.text, QStringLiteral("同步命令超时：\nSpectrum Initial Sync\n"
                                      ":SENSe:BANDwidth:RESolution?"));
    QCOMPARE(box.informativeText, QStringLiteral("步骤：7/42，通道：3"));
    QCOMPARE(box.checkBoxText, QStringLiteral("后续命令没同步到都忽略"));
    QCOMPARE(box.buttons.size(), 3);
    QCOMPARE(box.buttons.at(0).text, QStringLiteral("重试"));
    QCOMPARE(box.buttons.at(0).role, MessageButton::Accept);
    QCOMPARE(box.buttons.at(1).text, QStringLiteral("忽略"));
    QCOMPARE(box.buttons.at(1).role, MessageButton::Destructive);
    QCOMPARE(box.buttons.at(2).text, QStringLiteral("终止"));
    QCOMPARE(box.buttons.at(2).role, MessageButton::Reject);
}

void TestSyncTimeoutPrompt::decision_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("decision");
    QTest::newRow("retry") << 0 << false << 0;
    QTest::newRow("ignore, ignore all later ones") << 1 << true << 1;
    QTest::newRow("stop") << 2 << false << 2;
    // A reply of -1 stands for no button at all and has to count as stop.
    QTest::newRow("closed by the window's control") << -1 << false << 2;
    QTest::newRow("closed with the check box set") << -1 << true << 2;
}

void TestSyncTimeoutPrompt::decision()
{
    QFETCH(int, button);
    QFETCH(bool, checked);
    RecordingMessageSink sink;
    sink.queueReply(button, checked);

    const SyncTimeoutPrompt::Answer answer =
        SyncTimeoutPrompt::ask(QStringLiteral("EMI Initial Sync"), QStringLiteral(":X?"), 0, 1, 2);
    QTEST(answer.decision, "decision");
    // The check box is passed on whatever the button: closed with it set, the answer is decision 2
    // with ignoreAll true.
    QCOMPARE(answer.ignoreAll, checked);
}

QTEST_MAIN(TestSyncTimeoutPrompt)
#include "tst_synctimeoutprompt.moc"
