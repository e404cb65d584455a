#pragma once

#include "ui/widgets/editorbinding.h"
#include "ui/widgets/paneltexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QVariant>

class AmptVariant;

// How the analysis panels bind their inputs to the model objects' slots,
// and how they write values back.

// A two-item selector standing for a switch: item 1 is on.
template <class Receiver>
void bindSwitchSelector(QComboBox *box, Receiver *receiver, void (Receiver::*slot)(bool))
{
    QObject::connect(box, qOverload<int>(&QComboBox::activated), receiver,
                     [receiver, slot](int index) { (receiver->*slot)(index == 1); });
}

// The item index goes to the slot unchanged.
template <class Receiver, class Slot>
void bindSelector(QComboBox *box, Receiver *receiver, Slot slot)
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

// A level in the display unit with that key, number only: the unit is
// shown beside the editor. Watt and volt texts carry an SI prefix before the
// unit ("100.00 uW"); their number alone would read back as 100 W when the
// editor commits it again, so they keep prefix and unit.
QString levelText(const AmptVariant &level, int unit);

// A position on the plot's x axis: in zero span a time in ns, with six
// decimals whatever the unit ("1.500000 ms"), else a frequency in Hz as
// frequencyText writes it.
QString positionText(double x, bool zeroSpan);
