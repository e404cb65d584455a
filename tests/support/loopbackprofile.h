#pragma once

#include "link/transport/protocolconfig.h"

// A network link to the simulated instrument on this machine.
ProtocolConfig loopback(quint16 port);
