#pragma once

#include <QObject>
#include <QPointer>

class InputKeyBoardWidget;
class QAbstractButton;

// Binds one keypad to the value button of a display frame or panel that
// opened it. After each request of the keypad has reached the settings group
// (connectKeyboard is called after those connections), the keypad's display
// shows the button's new text. Deleted after its keypad.
class ButtonKeyboardSession : public QObject
{
    Q_OBJECT
public:
    // A new binding without a parent, with its keypad built but not shown.
    static ButtonKeyboardSession *create(QAbstractButton *button);

    explicit ButtonKeyboardSession(QAbstractButton *button, QObject *parent = nullptr);
    ~ButtonKeyboardSession() override;

    InputKeyBoardWidget *keyboard() const;
    void connectKeyboard();

public slots:
    void onInput(const QString &value, signed char unit);
    void onWheel(int count);
    void onStep(bool up);
    void onKeyboardClosed(QObject *obj);

private:
    void refreshKeyboard();

    QPointer<QAbstractButton> button;
    QPointer<InputKeyBoardWidget> keyboardWidget;
};
