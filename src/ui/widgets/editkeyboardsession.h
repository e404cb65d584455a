#pragma once

#include <QObject>
#include <QPointer>

class InputKeyBoardWidget;
class QLineEdit;

// Binds one keypad to the value editor that opened it: the editor's text
// changes reach the keypad's display. The keypad deletes itself when it
// closes, and the binding follows it.
class EditKeyboardSession : public QObject
{
    Q_OBJECT
public:
    explicit EditKeyboardSession(QObject *target, QObject *parent = nullptr);
    ~EditKeyboardSession() override;

    // The keypad while it exists, else null.
    InputKeyBoardWidget *keyboard() const;

public slots:
    void onTextChanged(const QString &text);
    void onKeyboardClosed(QObject *obj);

private:
    QPointer<QLineEdit> target;
    QPointer<InputKeyBoardWidget> keyboardWidget;
};
