#include "core/widgets/widgetmessagesink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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

QTEST_MAIN(TestWidgetMessageSink)
#include "tst_widgetmessagesink.moc"
