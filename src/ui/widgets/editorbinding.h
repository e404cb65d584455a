#pragma once

#include "ui/widgets/buttonstep.h"
#include "ui/widgets/lineedit.h"

#include <QObject>

// An editor's commits (keypad input, Return, focus-out), its keypad steps and
// its wheel go to the three slots of one parameter of a settings group.
template <class Group, class InputSlot, class StepSlot, class WheelSlot>
void bindEditor(LineEdit *editor, Group *group, InputSlot input, StepSlot step, WheelSlot wheel)
{
    QObject::connect(editor, &LineEdit::input, group, input);
    QObject::connect(editor, &LineEdit::returnPressed, group, input);
    QObject::connect(editor, &LineEdit::step, group, step);
    QObject::connect(editor, &LineEdit::wheel, group, wheel);
}

// The up and down keys beside an editor drive its parameter's step slot.
template <class Group, class StepSlot>
void bindStepKeys(ButtonStep *up, ButtonStep *down, Group *group, StepSlot step)
{
    QObject::connect(up, &ButtonStep::mousePress, group, step);
    QObject::connect(down, &ButtonStep::mousePress, group, step);
}
