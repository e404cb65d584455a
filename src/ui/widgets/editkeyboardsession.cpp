/*
 * Mirrors a line edit's text into a keypad's display: each textChanged is split into value and
 * unit and passed to showValue. Closing the keypad destroys it, and its destroyed signal then
 * schedules the session's own deletion.
 */
#include "ui/widgets/editkeyboardsession.h"

#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/splitvalueunit.h"

#include <QLineEdit>

EditKeyboardSession::EditKeyboardSession(QObject *target, QObject *parent)
    : QObject(parent), target(qobject_cast<QLineEdit *>(target)),
      keyboardWidget(new InputKeyBoardWidget(nullptr))
{
    keyboardWidget->setAttribute(Qt::WA_DeleteOnClose);
    connect(keyboardWidget.data(), &QObject::destroyed, this,
            &EditKeyboardSession::onKeyboardClosed);
    // The cast gives null for a target that is no QLineEdit; the keypad still exists then, but no
    // text reaches it.
    if (this->target)
        connect(this->target.data(), &QLineEdit::textChanged, this,
                &EditKeyboardSession::onTextChanged);
}

EditKeyboardSession::~EditKeyboardSession() = default;

InputKeyBoardWidget *EditKeyboardSession::keyboard() const
{
    return keyboardWidget.data();
}

void EditKeyboardSession::onTextChanged(const QString &text)
{
    if (!keyboardWidget)
        return;
    const auto split = splitValueUnit(text);
    keyboardWidget->showValue(split.first, split.second);
}

void EditKeyboardSession::onKeyboardClosed(QObject *obj)
{
    Q_UNUSED(obj)
    deleteLater();
}
