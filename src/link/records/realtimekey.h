#pragma once

#include <QHashFunctions>
#include <QMetaType>

// Identifies one repeated data stream.
struct RealtimeKey
{
    quint32 type = 0;  // kind of realtime data, as the realtime pipeline numbers it
    quint16 index = 0; // e.g. a trace number
};

inline bool operator==(const RealtimeKey &a, const RealtimeKey &b)
{
    return a.type == b.type && a.index == b.index;
}

inline bool operator!=(const RealtimeKey &a, const RealtimeKey &b)
{
    return !(a == b);
}

inline bool operator<(const RealtimeKey &a, const RealtimeKey &b)
{
    return a.type != b.type ? a.type < b.type : a.index < b.index;
}

inline uint qHash(const RealtimeKey &key, uint seed = 0)
{
    return qHash((quint64(key.type) << 16) | key.index, seed);
}

Q_DECLARE_METATYPE(RealtimeKey)
