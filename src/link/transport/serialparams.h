/*
 * Port name and baud rate that SerialComm applies on each connect.
 */
#pragma once

#include "link/transport/commparams.h"

#include <QString>

struct SerialParams : CommParams
{
    SerialParams() { commType = 1; }

    QString portName; // e.g. "COM1" or "/dev/ttyUSB0"
    int baudRate = 115200;
};
