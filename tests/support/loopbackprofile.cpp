/*
 * Builds a connection profile from defaults, setting only link type, address and port.
 */
#include "support/loopbackprofile.h"

#include <QHostAddress>

ProtocolConfig loopback(quint16 port)
{
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = port;
    return config;
}
