/*
 * Address and port for SocketComm; the constructor sets commType to 3.
 */
#pragma once

#include "link/transport/commparams.h"

#include <QHostAddress>

struct LanParams : CommParams
{
    LanParams() { commType = 3; }

    QHostAddress ip{QStringLiteral("0.0.0.0")};
    quint16 port = 5025; // SCPI raw socket
};
