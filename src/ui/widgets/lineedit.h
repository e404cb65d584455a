#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class EditKeyboardSession;
class InputKeyBoardWidget;

// The value editor of the panels. It never interprets a value: Return and
// focus-out commit the text (returnPressed), the keypad opened by a
// double-click delivers input, step and wheel requests, and the settings
// group writes its value back through setValueText. While the user works in
// the editor, refreshes from the model are ignored so they don't overwrite
// what is being typed.
class LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);

    // Shows and remembers the model's text, unless the user is editing.
    void setValueText(const QString &text);
    // The model's last text right after a double-click, else the shown text.
    QString valueText() const;
    void setUnits(const QStringList &names);
    QStringList unitNames() const { return units; }
    void openKeyboard();

    // The keypad opened from this editor while it is open, else null.
    InputKeyBoardWidget *keyboard() const;
    EditKeyboardSession *keyboardSession() const;

    bool isEditing() const { return editing; }
    bool isValueTextMode() const { return valueTextMode; }
    QString storedText() const { return storedValueText; }

    // Set when an input event aimed at a locked editor was swallowed: the
    // focus-out that follows must not commit. Consumed by the next focus-out
    // of any editor.
    static bool skipFocusOutCommit();
    static void setSkipFocusOutCommit(bool skip);

signals:
    void step(bool up);
    void wheel(int count);
    void input(QString value, qint8 unit = 0);
    void select(int row, int column = 0);
    void returnPressed(QString text, qint8 unit = 0);

public slots:
    void wheelF(int count);
    void stepF(bool up);
    void inputSet(const QString &value, qint8 unit = 0);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onReturnPressed();

    bool valueTextMode = false;
    bool editing = false;
    bool pressed = false;
    bool moved = false;
    QPoint pressPoint;
    QString storedValueText;
    QStringList units;
    QPointer<EditKeyboardSession> session;
};
