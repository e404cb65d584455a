#include "core/widgets/widgetmessagesink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// The message boxes themselves: a box raised while another is still open
// opens beside it, not exactly on top of it.
class TestWidgetMessageSink : public QObject
{
    Q_OBJECT
private slots:
    void aSecondBoxOpensBesideTheFirst();
    void presentedBoxLeavesTheCallerGoingOn();
};

namespace {

MessageRequest request(const QString &text)
{
    MessageRequest r;
    r.title = QStringLiteral("Title");
    r.text = text;
    r.onHostWindow = false;
    return r;
}

// Runs `step` once the box with that text is the shown modal window.
void whenShown(const QString &text, const std::function<void(QMessageBox *)> &step)
{
    QTimer::singleShot(10, [text, step] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box->text() == text)
            step(box);
        else
            whenShown(text, step);
    });
}

} // namespace

void TestWidgetMessageSink::aSecondBoxOpensBesideTheFirst()
{
    WidgetMessageSink sink;
    QPoint first;
    QPoint second;
    int secondButton = -2;
    whenShown(QStringLiteral("first"), [&](QMessageBox *box) {
        first = box->frameGeometry().topLeft();
        whenShown(QStringLiteral("second"), [&](QMessageBox *inner) {
            second = inner->frameGeometry().topLeft();
            inner->button(QMessageBox::Ok)->click();
        });
        secondButton = sink.ask(request(QStringLiteral("second"))).button;
        box->button(QMessageBox::Ok)->click();
    });
    const MessageReply reply = sink.ask(request(QStringLiteral("first")));
    QCOMPARE(reply.button, 0);
    QCOMPARE(secondButton, 0);
    QCOMPARE(second - first,
             QPoint(WidgetMessageSink::StackOffset, WidgetMessageSink::StackOffset));

    // Once the first is gone, the next box takes the usual place again.
    QPoint alone;
    whenShown(QStringLiteral("first"), [&](QMessageBox *box) {
        alone = box->frameGeometry().topLeft();
        box->button(QMessageBox::Ok)->click();
    });
    sink.ask(request(QStringLiteral("first")));
    QCOMPARE(alone, first);
}

// A presented box opens and the call returns with it still open: no event
// loop of its own runs inside the caller. A box shown modally instead is
// closed by the guard below, and the checks after the call then fail.
void TestWidgetMessageSink::presentedBoxLeavesTheCallerGoingOn()
{
    WidgetMessageSink sink;
    bool closedByGuard = false;
    QTimer guard;
    guard.setInterval(200);
    QObject::connect(&guard, &QTimer::timeout, [&closedByGuard] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            closedByGuard = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    guard.start();
    MessageRequest saved = request(QStringLiteral("Data saved in: /records/RECORD_1.db"));
    saved.title = QStringLiteral("File saved");
    sink.present(saved);
    QPointer<QMessageBox> box;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *candidate = qobject_cast<QMessageBox *>(widget);
        if (candidate && candidate->isVisible() && candidate->text() == saved.text)
            box = candidate;
    }
    QVERIFY2(!closedByGuard, "the box held the caller in a modal loop");
    QVERIFY2(box, "no box is open after the call returned");
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(box->windowTitle(), saved.title);
    if (!qEnvironmentVariableIsEmpty("SPECAN_TEST_GRAB_DIR"))
        box->grab().save(qEnvironmentVariable("SPECAN_TEST_GRAB_DIR") + "/presentedbox.png");
    // Dismissed, it goes by itself.
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY2(box.isNull(), "the dismissed box was never deleted");
}

QTEST_MAIN(TestWidgetMessageSink)
#include "tst_widgetmessagesink.moc"
