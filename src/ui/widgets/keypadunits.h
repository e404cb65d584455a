#pragma once

#include <QStringList>

// The unit keys the keypad offers for an editor, in key order.
class KeypadUnits
{
public:
    // "Hz", "kHz", "MHz", "GHz".
    static QStringList frequency();
    // "ns", "us", "ms", "s".
    static QStringList time();
};
