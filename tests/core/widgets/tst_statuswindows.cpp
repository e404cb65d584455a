#include "core/widgets/hostwindow.h"
#include "core/widgets/loadingwidget.h"
#include "core/widgets/messagesink.h"
#include "core/widgets/progressbar.h"
#include "core/widgets/showmessage.h"
#include "support/recordingmessagesink.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

QTimer *stripTimer(ShowMessage *strip)
{
    return strip->findChild<QTimer *>();
}

// Deletes every strip so that each test starts with an idle queue.
void clearStrips()
{
    qDeleteAll(ShowMessage::liveMessages());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestStatusWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void progressBarPlacesAndFollowsHost();
    void loadingWidgetCentresAndSpins();
    void loadingRingGeometry();
    void firstStripSlidesToItsRestingPlace();
    void stripsAreQueuedAndDuplicatesDropped();
    void stripFollowsHostOnlyWhileVisible();
    void clickShortensStripLife();
    void sinkRecordsAndAnswers();
    void widgetSinkBuildsTheBox();

private:
    QWidget *m_host = nullptr;
};

void TestStatusWindows::init()
{
    m_host = new QWidget;
    m_host->setGeometry(100, 100, 800, 600);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    HostWindow::set(m_host);
}

void TestStatusWindows::cleanup()
{
    clearStrips();
    HostWindow::set(nullptr);
    delete m_host;
    m_host = nullptr;
}

void TestStatusWindows::progressBarPlacesAndFollowsHost()
{
    ProgressBar dialog("配置中", true, m_host);
    QVERIFY(dialog.isModal());
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    connect(HostWindow::instance(), &HostWindow::moved, &dialog, &ProgressBar::moveOffset);

    // Hidden: a move of the main window leaves it alone.
    emit HostWindow::instance()->moved(30, 30);
    dialog.showWithRange(0, 12);
    QCOMPARE(dialog.size(), QSize(400, 50));
    // Centred, two dialog heights below the host's top edge.
    QCOMPARE(dialog.pos(), QPoint(100 + 400 - 200, 100 + 2 * 50));

    auto *bar = dialog.findChild<QProgressBar *>("progressBar");
    QVERIFY(bar);
    QCOMPARE(bar->maximum(), 12);
    dialog.setValue(5);
    QCOMPARE(bar->value(), 5);
    dialog.setText("同步中");
    QCOMPARE(dialog.findChild<QLabel *>("text")->text(), QString("同步中"));

    emit HostWindow::instance()->moved(-20, 15);
    QCOMPARE(dialog.pos(), QPoint(280, 215));
}

void TestStatusWindows::loadingWidgetCentresAndSpins()
{
    LoadingWidget ring(m_host);
    ring.resize(100, 100);
    ring.show();
    QCOMPARE(ring.pos(), QPoint(100 + 400 - 50, 100 + 300 - 50));
    QVERIFY(ring.isSpinning());
    const int before = ring.rotation();
    QTRY_VERIFY_WITH_TIMEOUT(ring.rotation() != before, 30000);
    ring.close();
    QVERIFY(!ring.isSpinning());
}

void TestStatusWindows::loadingRingGeometry()
{
    LoadingWidget ring;
    ring.resize(100, 100);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ring.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // A circle of diameter 90 in the square at (5, 5). At rotation 0 the
    // bright head sits just above the right-hand end of the horizontal
    // through the centre; just below it the faint tail ends.
    QCOMPARE(qAlpha(image.pixel(50, 50)), 0);
    QVERIFY(qAlpha(image.pixel(95, 46)) > 200);
    QCOMPARE(QColor(image.pixel(95, 46)).red(), 255);
    QVERIFY(qAlpha(image.pixel(95, 53)) < 40);
    QCOMPARE(qAlpha(image.pixel(99, 46)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 1)), 0);
    QVERIFY(qAlpha(image.pixel(50, 5)) > 0);
}

void TestStatusWindows::firstStripSlidesToItsRestingPlace()
{
    QPointer<ShowMessage> strip = new ShowMessage("保存成功");
    QVERIFY(strip->isVisible());
    QCOMPARE(stripTimer(strip)->interval(), 50);
    // Waiting for its first tick it stands where it will rest.
    const int left = 100 + 400 - 7 * 4;
    QCOMPARE(strip->pos(), QPoint(left, 100 + 68));

    // Its place after each tick, however late the ticks come: ten ticks slide
    // it down from the host's top edge, then it rests.
    QList<QPoint> ticks;
    QObject scope;
    connect(stripTimer(strip), &QTimer::timeout, &scope, [&] { ticks << strip->pos(); });
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 12, 60000);
    QCOMPARE(ticks.first().x(), left);
    QVERIFY2(ticks.first().y() < 100 + 68 / 2, qPrintable(QString::number(ticks.first().y())));
    for (int i = 1; i < 10; ++i)
        QVERIFY(ticks.at(i).y() > ticks.at(i - 1).y());
    QCOMPARE(ticks.at(9), QPoint(left, 100 + 68));
    QCOMPARE(ticks.at(11), QPoint(left, 100 + 68));
    QVERIFY(strip);
}

void TestStatusWindows::stripsAreQueuedAndDuplicatesDropped()
{
    auto *first = new ShowMessage("one");
    QCOMPARE(stripTimer(first)->interval(), 50);

    // Created before the first has ticked: starts a second later.
    auto *second = new ShowMessage("two");
    QCOMPARE(stripTimer(second)->interval(), 1000);
    QSignalSpy secondTicks(stripTimer(second), &QTimer::timeout);

    // The same text as the newest strip is dropped unseen.
    QPointer<ShowMessage> duplicate = new ShowMessage("two");
    QVERIFY(!stripTimer(duplicate)->isActive());
    QVERIFY(!duplicate->isVisible());
    QCOMPARE(ShowMessage::liveMessages(), QList<ShowMessage *>({first, second}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(duplicate.isNull());

    // The next one waits for whatever is left of the newest strip's second,
    // which has lived one tick period per tick so far.
    QTRY_VERIFY_WITH_TIMEOUT(secondTicks.count() >= 4, 60000);
    QCOMPARE(stripTimer(second)->interval(), 50);
    const int lived = 50 * secondTicks.count();
    auto *third = new ShowMessage("three");
    QCOMPARE(stripTimer(third)->interval(), qMax(50, 1000 - lived));

    // Once every strip is gone the queue is idle again.
    clearStrips();
    auto *fresh = new ShowMessage("three");
    QCOMPARE(stripTimer(fresh)->interval(), 50);
}

void TestStatusWindows::stripFollowsHostOnlyWhileVisible()
{
    auto *strip = new ShowMessage("abc");
    const QPoint start = strip->pos();
    emit HostWindow::instance()->moved(40, -10);
    QCOMPARE(strip->pos(), start + QPoint(40, -10));

    strip->hide();
    emit HostWindow::instance()->moved(40, -10);
    QCOMPARE(strip->pos(), start + QPoint(40, -10));
}

void TestStatusWindows::clickShortensStripLife()
{
    QPointer<ShowMessage> strip = new ShowMessage("click me");
    QTest::mouseClick(strip, Qt::LeftButton);
    // It never slides and closes on its 31st tick (about 1.55 s) instead of
    // its 71st.
    const QPoint resting = strip->pos();
    QList<QPoint> ticks;
    QObject scope;
    connect(stripTimer(strip), &QTimer::timeout, &scope, [&] { ticks << strip->pos(); });
    QTRY_VERIFY_WITH_TIMEOUT(strip.isNull(), 60000);
    QCOMPARE(ticks.size(), 31);
    for (const QPoint &p : qAsConst(ticks))
        QCOMPARE(p, resting);
    QVERIFY(ShowMessage::liveMessages().isEmpty());
}

void TestStatusWindows::sinkRecordsAndAnswers()
{
    RecordingMessageSink sink;
    QCOMPARE(MessageSink::current(), &sink);
    sink.queueReply(1);
    QVERIFY(!MessageSink::question("删除", "确定?"));
    MessageSink::warning("模式切换", "超时");
    QCOMPARE(sink.requests.size(), 2);
    QCOMPARE(sink.requests.at(0).icon, MessageRequest::Icon::Question);
    QCOMPARE(sink.requests.at(1).icon, MessageRequest::Icon::Warning);
    QCOMPARE(sink.requests.at(1).title, QString("模式切换"));
    QVERIFY(sink.requests.at(1).buttons.isEmpty());
}

void TestStatusWindows::widgetSinkBuildsTheBox()
{
    QVERIFY(MessageSink::current() != nullptr);
    MessageRequest request;
    request.icon = MessageRequest::Icon::Warning;
    request.title = "同步超时";
    request.text = "同步命令超时：";
    request.informativeText = "步骤：3/7，通道：0";
    request.buttons = {{"重试", MessageButton::Accept},
                       {"忽略", MessageButton::Destructive},
                       {"终止", MessageButton::Reject}};
    request.checkBoxText = "后续命令没同步到都忽略";

    QStringList seen;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), m_host);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        for (QAbstractButton *b : box->buttons())
            seen << b->text();
        box->checkBox()->setChecked(true);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "忽略")
                b->click();
    });
    const MessageReply reply = MessageSink::current()->ask(request);
    QCOMPARE(reply.button, 1);
    QVERIFY(reply.checked);
    seen.sort();
    QStringList expected{"重试", "忽略", "终止"};
    expected.sort();
    QCOMPARE(seen, expected);
}

QTEST_MAIN(TestStatusWindows)
#include "tst_statuswindows.moc"
