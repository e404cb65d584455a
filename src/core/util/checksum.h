#pragma once

#include <QByteArray>

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR) of
// the bytes; 0xFFFF for no bytes. Guards the user preset files and the
// recorder's compressed blocks: writer and reader of each use this function.
quint16 crc16(const QByteArray &data);
