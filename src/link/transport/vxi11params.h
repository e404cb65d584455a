/*
 * Defaults that Vxi11Comm holds unchanged; the constructor sets commType to 4.
 */
#pragma once

#include "link/transport/commparams.h"

#include <QString>

struct Vxi11Params : CommParams
{
    Vxi11Params() { commType = 4; }

    QString ip = QStringLiteral("0.0.0.0");
    QString deviceName = QStringLiteral("inst0");
    int port = 0;
};
