/*
 * Reads and writes single fields of a raw byte block at offsets the caller gives. Integers pass
 * through one pair of templates that convert between host order and little-endian, doubles travel
 * through the same pair as their 64-bit pattern, and a string is an int32 size field followed by a
 * fixed buffer. Nothing here knows the block's length or checks an offset, so the caller must make
 * sure that the whole field lies inside the block.
 */
#include "hub/preset/presetbytes.h"

#include <QtEndian>

#include <cstring>

namespace PresetBytes {

namespace {

template <typename T> void putLittle(char *block, int offset, T value)
{
    // The target is passed as untyped memory, so the offset need not be a multiple of the value's
    // size. A quint16 of 0x1234 leaves as the bytes 34 12.
    qToLittleEndian<T>(value, block + offset);
}

template <typename T> T little(const char *block, int offset)
{
    return qFromLittleEndian<T>(block + offset);
}

} // namespace

void putU8(char *block, int offset, quint8 value)
{
    block[offset] = char(value);
}

void putSwitch(char *block, int offset, bool on)
{
    putU8(block, offset, on ? 1 : 0);
}

void putU16(char *block, int offset, quint16 value)
{
    putLittle(block, offset, value);
}

void putI16(char *block, int offset, qint16 value)
{
    putLittle(block, offset, value);
}

void putI32(char *block, int offset, qint32 value)
{
    putLittle(block, offset, value);
}

void putI64(char *block, int offset, qint64 value)
{
    putLittle(block, offset, value);
}

// IEEE 754 doubles share the byte order of 64-bit integers on every platform
// the program runs on, so the bit pattern travels as one.
void putDouble(char *block, int offset, double value)
{
    quint64 bits;
    // Copying the bytes keeps the exact pattern; a plain assignment would convert the number and
    // lose its fraction.
    std::memcpy(&bits, &value, sizeof bits);
    putLittle(block, offset, bits);
}

quint8 u8(const char *block, int offset)
{
    return quint8(block[offset]);
}

bool switchAt(const char *block, int offset)
{
    return u8(block, offset) != 0;
}

quint16 u16(const char *block, int offset)
{
    return little<quint16>(block, offset);
}

qint16 i16(const char *block, int offset)
{
    return little<qint16>(block, offset);
}

qint32 i32(const char *block, int offset)
{
    return little<qint32>(block, offset);
}

qint64 i64(const char *block, int offset)
{
    return little<qint64>(block, offset);
}

double doubleAt(const char *block, int offset)
{
    const quint64 bits = little<quint64>(block, offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool putStoredString(char *block, int offset, const QString &text)
{
    putI32(block, offset, StoredStringCapacity);
    const QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters, and 299 is the most that fits beside the zero:
    // 99 characters of three bytes each (297) are stored, 100 of them (300) are refused.
    if (bytes.size() + 1 > StoredStringCapacity)
        return false;
    char *buffer = block + offset + 4;
    // Clearing the whole buffer supplies the terminating zero and wipes the tail of a longer
    // earlier text, so equal texts always give equal bytes.
    std::memset(buffer, 0, StoredStringCapacity);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString storedString(const char *block, int offset)
{
    const char *buffer = block + offset + 4;
    const void *zero = std::memchr(buffer, 0, StoredStringCapacity);
    const int length = zero ? int(static_cast<const char *>(zero) - buffer) : StoredStringCapacity;
    return QString::fromUtf8(buffer, length);
}

} // namespace PresetBytes
