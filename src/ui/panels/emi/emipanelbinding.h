#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QString>
#include <QVariant>

// How the EMI panels bind their choice controls and buttons to the
// receiver's slots, and the texts they share.

// The item index goes to the slot unchanged.
template <class Receiver, class Slot> void bindChoice(QComboBox *box, Receiver *receiver, Slot slot)
{
    QObject::connect(box, qOverload<int>(&QComboBox::activated), receiver, slot);
}

template <class Receiver, class Slot>
void bindClick(QAbstractButton *button, Receiver *receiver, Slot slot)
{
    QObject::connect(button, &QAbstractButton::clicked, receiver, slot);
}

// Times in the EMI panels keep six decimals ("10.000000 ms").
constexpr int emiTimeTextDecimals = 6;

// The number of a value text; the unit stands in a label or a box beside it.
QString emiNumberPart(const QString &text);

// A frequency in Hz (a number or a FreqVariant) with every decimal of its
// unit: 5 MHz shows as "5.000000 MHz".
QString emiFrequencyText(const QVariant &hz);
