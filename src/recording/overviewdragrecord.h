#pragma once

#include <QtGlobal>

// One pointer move made while a button is held on a playback strip: the
// handle it drags and the press and pointer positions, in whole pixels.
struct OverviewDragRecord
{
    qint16 kind = 0;
    double pressX = 0;
    double pressY = 0;
    double pointerX = 0;
    double pointerY = 0;
};
