#pragma once

#include "ui/widgets/buttonstep.h"
#include "ui/widgets/lineedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QVariant>

class AmptVariant;

// How the analysis panels bind their inputs to the model objects' slots,
// and how they write values back.

// An editor's commits (keypad input, Return, focus-out), its keypad steps
// and its wheel go to the three slots of one parameter. A one-argument input
// slot gets the text alone.
template <class Receiver, class InputSlot, class StepSlot, class WheelSlot>
void bindEditor(LineEdit *editor, Receiver *receiver, InputSlot input, StepSlot step,
                WheelSlot wheel)
{
    QObject::connect(editor, &LineEdit::input, receiver, input);
    QObject::connect(editor, &LineEdit::returnPressed, receiver, input);
    QObject::connect(editor, &LineEdit::step, receiver, step);
    QObject::connect(editor, &LineEdit::wheel, receiver, wheel);
}

template <class Receiver, class StepSlot>
void bindStepKeys(ButtonStep *up, ButtonStep *down, Receiver *receiver, StepSlot step)
{
    QObject::connect(up, &ButtonStep::mousePress, receiver, step);
    QObject::connect(down, &ButtonStep::mousePress, receiver, step);
}

// A two-item selector standing for a switch: item 1 is on.
template <class Receiver>
void bindSwitchSelector(QComboBox *box, Receiver *receiver, void (Receiver::*slot)(bool))
{
    QObject::connect(box, qOverload<int>(&QComboBox::activated), receiver,
                     [receiver, slot](int index) { (receiver->*slot)(index == 1); });
}

// The item index goes to the slot unchanged.
template <class Receiver, class Slot> void bindSelector(QComboBox *box, Receiver *receiver, Slot slot)
{
    QObject::connect(box, qOverload<int>(&QComboBox::activated), receiver, slot);
}

template <class Receiver, class Slot>
void bindCheck(QAbstractButton *check, Receiver *receiver, Slot slot)
{
    QObject::connect(check, &QAbstractButton::clicked, receiver, slot);
}

// An action slot without arguments: the click's checked flag is dropped.
template <class Receiver, class Slot>
void bindAction(QAbstractButton *button, Receiver *receiver, Slot slot)
{
    QObject::connect(button, &QAbstractButton::clicked, receiver, slot);
}

// The number of a value text; the unit is shown beside the editor.
QString numberPart(const QString &text);

// A level in the display unit with that key, number only: the unit is
// shown beside the editor. Watt and volt texts carry an SI prefix before the
// unit ("100.00 uW"); their number alone would read back as 100 W when the
// editor commits it again, so they keep prefix and unit.
QString levelText(const AmptVariant &level, int unit);

// Every decimal of the unit kept: 5 MHz shows as "5.000000 MHz". A value
// that is no number shows as an empty editor.
QString frequencyText(const QVariant &hz);

// The unit names of the keypad, in unit-key order.
QStringList frequencyUnitNames();
QStringList timeUnitNames();
