/*
 * Keeps a keypad's display in step with the text of the button it edits. The three keypad slots
 * ignore their arguments and reread the button through refreshKeyboard, so the display shows what
 * the button now holds rather than what was asked for. Closing the keypad destroys it, and its
 * destroyed signal makes the session delete itself.
 */
#include "ui/widgets/buttonkeyboardsession.h"

#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/splitvalueunit.h"

#include <QAbstractButton>

ButtonKeyboardSession *ButtonKeyboardSession::create(QAbstractButton *button)
{
    return new ButtonKeyboardSession(button);
}

ButtonKeyboardSession::ButtonKeyboardSession(QAbstractButton *button, QObject *parent)
    : QObject(parent), button(button), keyboardWidget(new InputKeyBoardWidget(nullptr))
{
    keyboardWidget->setAttribute(Qt::WA_DeleteOnClose);
    connect(keyboardWidget.data(), &QObject::destroyed, this,
            &ButtonKeyboardSession::onKeyboardClosed);
}

ButtonKeyboardSession::~ButtonKeyboardSession() = default;

InputKeyBoardWidget *ButtonKeyboardSession::keyboard() const
{
    return keyboardWidget.data();
}

void ButtonKeyboardSession::connectKeyboard()
{
    if (!keyboardWidget)
        return;
    // Direct connections run in the order they were made, so slots that change the button's text
    // must be connected first; otherwise refreshKeyboard would read the old text.
    connect(keyboardWidget.data(), &InputKeyBoardWidget::input, this,
            &ButtonKeyboardSession::onInput);
    connect(keyboardWidget.data(), &InputKeyBoardWidget::wheel, this,
            &ButtonKeyboardSession::onWheel);
    connect(keyboardWidget.data(), &InputKeyBoardWidget::step, this,
            &ButtonKeyboardSession::onStep);
}

void ButtonKeyboardSession::onInput(const QString &value, signed char unit)
{
    Q_UNUSED(value)
    Q_UNUSED(unit)
    refreshKeyboard();
}

void ButtonKeyboardSession::onWheel(int count)
{
    Q_UNUSED(count)
    refreshKeyboard();
}

void ButtonKeyboardSession::onStep(bool up)
{
    Q_UNUSED(up)
    refreshKeyboard();
}

void ButtonKeyboardSession::refreshKeyboard()
{
    // Both pointers are guarded, so a button destroyed while its keypad is open ends up here as
    // null.
    if (!keyboardWidget || !button)
        return;
    const auto split = splitValueUnit(button->text());
    keyboardWidget->showValue(split.first, split.second);
}

void ButtonKeyboardSession::onKeyboardClosed(QObject *obj)
{
    Q_UNUSED(obj)
    deleteLater();
}
