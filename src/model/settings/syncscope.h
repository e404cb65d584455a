#pragma once

#include <QMetaType>

// The group on whose behalf a synchronised command is sent; it travels as a
// plain int. After the command the hub reads back what the instrument
// couples to it under the same scope.
enum SyncScope : int
{
    FrequencyScope = 0,
    AmplitudeScope = 1,
    BandwidthScope = 2,
    InitialScope = 6
};

Q_DECLARE_METATYPE(SyncScope)
