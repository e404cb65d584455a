#include "core/widgets/widgetmessagesink.h"

#include "core/widgets/hostwindow.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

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
    if (request.buttons.isEmpty())
        buttons.append(box.addButton(QMessageBox::Ok));
    for (const MessageButton &button : request.buttons)
        buttons.append(addButton(box, button));

    QCheckBox *checkBox = nullptr;
    if (!request.checkBoxText.isEmpty()) {
        checkBox = new QCheckBox(request.checkBoxText);
        box.setCheckBox(checkBox);
    }

    box.exec();

    MessageReply reply;
    reply.button = buttons.indexOf(box.clickedButton());
    reply.checked = checkBox && checkBox->isChecked();
    return reply;
}
