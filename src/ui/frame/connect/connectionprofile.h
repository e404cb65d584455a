#pragma once

#include "link/transport/protocolconfig.h"

#include <QMetaType>
#include <QString>

// The link parameters of a profile are exactly what the device link connects
// with; the frame calls them by their role here.
using CommConfig = ProtocolConfig;

// One stored connection: the name the user knows it by and how to reach it.
// Copied whole wherever it travels (store, wizard, signal).
struct ConnectionProfile
{
    QString deviceName;
    CommConfig comm;
};

Q_DECLARE_METATYPE(ConnectionProfile)
