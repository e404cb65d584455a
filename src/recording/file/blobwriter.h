#pragma once

#include <QtEndian>
#include <QtGlobal>

#include <cstring>

// Writes the byte layout of a QDataStream in its default settings (big-endian
// integers, every floating-point value as an 8-byte double) straight into a
// buffer the caller has sized. A block of 200 traces holds two million
// values; going through QDataStream and its QBuffer per value would cost as
// much as compressing them.
class BlobWriter
{
public:
    explicit BlobWriter(char *buffer) : m_pos(buffer) {}

    void putInt8(qint8 value) { *m_pos++ = char(value); }
    void putInt16(qint16 value) { put(qToBigEndian(quint16(value))); }
    void putInt32(qint32 value) { put(qToBigEndian(quint32(value))); }
    void putInt64(qint64 value) { put(qToBigEndian(quint64(value))); }
    void putDouble(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        put(qToBigEndian(bits));
    }

    char *position() const { return m_pos; }

private:
    template <typename T>
    void put(T bigEndian)
    {
        std::memcpy(m_pos, &bigEndian, sizeof bigEndian);
        m_pos += sizeof bigEndian;
    }

    char *m_pos;
};
