#pragma once

#include <QString>
#include <QtGlobal>

// Field access inside the user preset block. Every value sits little-endian
// in its natural width at a fixed offset, whatever the host's byte order or
// the compiler's struct padding, because "*.user" files travel between
// machines and program versions. A switch is one byte, 1 on and 0 off.
namespace PresetBytes {

void putU8(char *block, int offset, quint8 value);
void putSwitch(char *block, int offset, bool on);
void putU16(char *block, int offset, quint16 value);
void putI16(char *block, int offset, qint16 value);
void putI32(char *block, int offset, qint32 value);
void putI64(char *block, int offset, qint64 value);
void putDouble(char *block, int offset, double value);

quint8 u8(const char *block, int offset);
// Any non-zero byte reads as on: older writers were not strict about 1.
bool switchAt(const char *block, int offset);
quint16 u16(const char *block, int offset);
qint16 i16(const char *block, int offset);
qint32 i32(const char *block, int offset);
qint64 i64(const char *block, int offset);
double doubleAt(const char *block, int offset);

// A stored string: an int32 size field (always 300) followed by a 300-byte
// buffer holding the text's UTF-8 bytes and a terminating zero.
constexpr int StoredStringCapacity = 300;
constexpr int StoredStringSize = 4 + StoredStringCapacity;

// Stores the text when its UTF-8 form and the zero byte fit into the buffer
// (the rest of the buffer is zeroed); otherwise leaves the buffer as it was
// and returns false. The size field is written either way.
bool putStoredString(char *block, int offset, const QString &text);
// The buffer up to its first zero byte, or all 300 bytes when it holds none;
// never beyond the buffer, whatever the size field says.
QString storedString(const char *block, int offset);

} // namespace PresetBytes
