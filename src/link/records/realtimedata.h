#pragma once

#include "link/records/commbuffer.h"
#include "link/records/realtimekey.h"

#include <QMetaType>
#include <QSharedPointer>

// A finished realtime run; the consumer takes the chunks out of the buffer.
struct RealTimeData
{
    RealtimeKey key;
    QSharedPointer<CommBuffer> buffer;
};

Q_DECLARE_METATYPE(RealTimeData)
