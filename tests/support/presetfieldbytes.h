#pragma once

#include "hub/preset/presetbytes.h"

#include <QByteArray>
#include <QtGlobal>

// One field of a user preset as the preset block stores it, for the tests
// that write a hostile value over a field and watch the region refused.
inline QByteArray presetDoubleBytes(double value)
{
    QByteArray bytes(8, '\0');
    PresetBytes::putDouble(bytes.data(), 0, value);
    return bytes;
}

inline QByteArray presetI32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    PresetBytes::putI32(bytes.data(), 0, value);
    return bytes;
}

inline QByteArray presetI16Bytes(qint16 value)
{
    QByteArray bytes(2, '\0');
    PresetBytes::putI16(bytes.data(), 0, value);
    return bytes;
}

inline QByteArray presetI64Bytes(qint64 value)
{
    QByteArray bytes(8, '\0');
    PresetBytes::putI64(bytes.data(), 0, value);
    return bytes;
}
