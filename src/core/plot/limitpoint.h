#pragma once

#include <QtGlobal>

// One point of a limit line. The plot helpers read only frequency and level;
// the flags, the number and the factor belong to the limit line's owner.
struct LimitPoint
{
    quint8 flag = 0;
    quint8 state = 0;
    qint32 number = 0;      // counted from 1
    double frequency = 0.0; // Hz
    double level = 0.0;     // in the line's amplitude unit
    double factor = 1.0;
};
