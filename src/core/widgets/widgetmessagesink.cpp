/*
 * Turns a message request into a QMessageBox. ask blocks in the box's own event loop and maps the
 * clicked button back to its place in the request, while present leaves a box open and returns at
 * once. Both place the box before adding it to one shared list, from which the next box finds the
 * newest visible one.
 */
#include "core/widgets/widgetmessagesink.h"

#include "core/widgets/hostwindow.h"
#include "core/widgets/showmessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QMessageBox::Icon boxIcon(MessageRequest::Icon icon)
{
    switch (icon) {
    case MessageRequest::Icon::Warning:
        return QMessageBox::Warning;
    case MessageRequest::Icon::Critical:
        return QMessageBox::Critical;
    case MessageRequest::Icon::Question:
        return QMessageBox::Question;
    case MessageRequest::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

QAbstractButton *addButton(QMessageBox &box, const MessageButton &button)
{
    // A button without text becomes a standard one labelled by Qt. Accept and Destructive both
    // give Ok here, so only a text keeps them apart.
    if (button.text.isEmpty()) {
        switch (button.role) {
        case MessageButton::Reject:
            return box.addButton(QMessageBox::Cancel);
        case MessageButton::Yes:
            return box.addButton(QMessageBox::Yes);
        case MessageButton::No:
            return box.addButton(QMessageBox::No);
        case MessageButton::Accept:
        case MessageButton::Destructive:
            return box.addButton(QMessageBox::Ok);
        }
    }
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    switch (button.role) {
    case MessageButton::Reject:
        role = QMessageBox::RejectRole;
        break;
    case MessageButton::Destructive:
        role = QMessageBox::DestructiveRole;
        break;
    case MessageButton::Yes:
        role = QMessageBox::YesRole;
        break;
    case MessageButton::No:
        role = QMessageBox::NoRole;
        break;
    case MessageButton::Accept:
        break;
    }
    return box.addButton(button.text, role);
}

// The boxes open now, oldest first: a box asked for while another is still
// open (a second message raised from inside the first one's event loop)
// would otherwise be centred on exactly the same spot and hide it.
QList<QPointer<QMessageBox>> &openBoxes()
{
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

// Below and to the right of the newest open box, kept on its screen.
void placeBesideOpenBox(QMessageBox &box)
{
    QList<QPointer<QMessageBox>> &boxes = openBoxes();
    // Boxes from present delete themselves on close and leave null pointers behind; they go first
    // because the loop dereferences each entry.
    boxes.removeAll(nullptr);
    QMessageBox *previous = nullptr;
    for (const QPointer<QMessageBox> &open : qAsConst(boxes))
        if (open->isVisible())
            previous = open;
    if (!previous)
        return;
    // The box has not been shown yet, and the limits below need its laid-out width and height.
    box.adjustSize();
    QPoint corner = previous->frameGeometry().topLeft() +
                    QPoint(WidgetMessageSink::StackOffset, WidgetMessageSink::StackOffset);
    if (const QScreen *screen = previous->screen()) {
        const QRect area = screen->availableGeometry();
        // On a screen spanning x 0 to 1919, a box 400 wide starts at 1519 at most. Left and top
        // are applied last, so a box larger than the screen keeps its upper left corner visible.
        corner.setX(std::min(corner.x(), area.right() - box.width()));
        corner.setY(std::min(corner.y(), area.bottom() - box.height()));
        corner = QPoint(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
    }
    box.move(corner);
}

} // namespace

MessageReply WidgetMessageSink::ask(const MessageRequest &request)
{
    QMessageBox box(request.onHostWindow ? HostWindow::widget() : nullptr);
    box.setIcon(boxIcon(request.icon));
    box.setWindowTitle(request.title);
    box.setText(request.text);
    if (!request.informativeText.isEmpty())
        box.setInformativeText(request.informativeText);

    QList<QAbstractButton *> buttons;
    // Added here because the Ok that QMessageBox supplies by itself would be missing from the
    // list, giving -1 instead of 0.
    if (request.buttons.isEmpty())
        buttons.append(box.addButton(QMessageBox::Ok));
    for (const MessageButton &button : request.buttons)
        buttons.append(addButton(box, button));

    QCheckBox *checkBox = nullptr;
    if (!request.checkBoxText.isEmpty()) {
        checkBox = new QCheckBox(request.checkBoxText);
        box.setCheckBox(checkBox);
    }

    placeBesideOpenBox(box);
    openBoxes().append(&box);
    box.exec();
    // Removed by address, not as the last entry: present may have added a box while exec ran.
    openBoxes().removeAll(&box);

    MessageReply reply;
    // The index follows the request's order, not the platform's order on screen. Closing the
    // timeout prompt counts as its single Reject button, index 2, hence Stop.
    reply.button = buttons.indexOf(box.clickedButton());
    reply.checked = checkBox && checkBox->isChecked();
    return reply;
}

void WidgetMessageSink::present(const MessageRequest &request)
{
    // The cast gives null for a plain QCoreApplication too; creating a widget without a
    // QApplication aborts the program.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *box = new QMessageBox(boxIcon(request.icon), request.title, request.text,
                                QMessageBox::Ok,
                                request.onHostWindow ? HostWindow::widget() : nullptr);
    if (!request.informativeText.isEmpty())
        box->setInformativeText(request.informativeText);
    // show returns at once, so the box lives on the heap and frees itself when closed; its list
    // entry then turns null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    placeBesideOpenBox(*box);
    openBoxes().append(box);
    box->show();
}

void WidgetMessageSink::notify(const QString &text)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        new ShowMessage(text);
}
