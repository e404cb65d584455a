/*
 * Tracks presses, drags and typing in a few flags and turns them into signals. A press or
 * double-click sets editing, which makes setValueText drop the model's text until Return or
 * focus-out clears the flag. A double-click also switches valueText to the stored text, and the
 * next key press switches it back to the shown one. Requests from the keypad pass through
 * inputSet, stepF and wheelF and leave as the editor's own signals.
 */
#include "ui/widgets/lineedit.h"

#include "ui/widgets/editkeyboardsession.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/splitvalueunit.h"

#include <QMouseEvent>

namespace {

bool g_skipFocusOutCommit = false;

} // namespace

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::returnPressed, this, &LineEdit::onReturnPressed,
            Qt::DirectConnection);
}

bool LineEdit::skipFocusOutCommit()
{
    return g_skipFocusOutCommit;
}

void LineEdit::setSkipFocusOutCommit(bool skip)
{
    g_skipFocusOutCommit = skip;
}

void LineEdit::setValueText(const QString &text)
{
    if (editing)
        return;
    setText(text);
    storedValueText = text;
}

QString LineEdit::valueText() const
{
    return valueTextMode ? storedValueText : text();
}

void LineEdit::setUnits(const QStringList &names)
{
    units = names;
}

InputKeyBoardWidget *LineEdit::keyboard() const
{
    return session ? session->keyboard() : nullptr;
}

EditKeyboardSession *LineEdit::keyboardSession() const
{
    return session.data();
}

void LineEdit::wheelF(int count)
{
    emit wheel(count);
}

void LineEdit::stepF(bool up)
{
    emit step(up);
}

void LineEdit::inputSet(const QString &value, qint8 unit)
{
    emit input(value, unit);
}

void LineEdit::openKeyboard()
{
    const auto split = splitValueUnit(valueText());
    session = new EditKeyboardSession(this);
    InputKeyBoardWidget *pad = session->keyboard();
    // The keypad is placed relative to the editor's bottom left corner, in screen coordinates.
    pad->showAt(split.first, split.second, mapToGlobal(QPoint(0, height())), units);
    connect(pad, &InputKeyBoardWidget::input, this, &LineEdit::inputSet);
    connect(pad, &InputKeyBoardWidget::step, this, &LineEdit::stepF);
    connect(pad, &InputKeyBoardWidget::wheel, this, &LineEdit::wheelF);
    connect(this, &QLineEdit::textChanged, pad, &InputKeyBoardWidget::updateShowValue);
}

void LineEdit::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    editing = true;
    pressPoint = event->localPos().toPoint();
    emit select(property("row").toInt(), 0);
    // Not accepted: a table holding the editor in a cell sees the press too.
    event->ignore();
}

void LineEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed && event->localPos().toPoint() != pressPoint)
        moved = true;
    QLineEdit::mouseMoveEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressed && !moved)
        selectAll();
    pressed = false;
    moved = false;
    QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    valueTextMode = true;
    // The release that ends the double-click comes after this; with pressed cleared it doesn't
    // select the text.
    pressed = false;
    editing = true;
    openKeyboard();
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    // Cleared before the base class runs: it handles Return and so reaches onReturnPressed, which
    // must read the text just typed, not the stored one.
    valueTextMode = false;
    QLineEdit::keyPressEvent(event);
}

void LineEdit::onReturnPressed()
{
    editing = false;
    emit returnPressed(valueText(), 0);
}

void LineEdit::focusOutEvent(QFocusEvent *event)
{
    editing = false;
    if (g_skipFocusOutCommit) {
        g_skipFocusOutCommit = false;
    } else {
        // Emitting the base signal runs onReturnPressed directly, so leaving the editor sends the
        // same commit as Return.
        emit QLineEdit::returnPressed();
        // A commit that swallowed an event of its own leaves nothing to skip later.
        g_skipFocusOutCommit = false;
    }
    QLineEdit::focusOutEvent(event);
}

void LineEdit::closeEvent(QCloseEvent *event)
{
    // Drops every receiver of textChanged, an open keypad included.
    disconnect(this, &QLineEdit::textChanged, nullptr, nullptr);
    QLineEdit::closeEvent(event);
}
