#include "core/util/checksum.h"

#include <array>

namespace {
constexpr std::array<quint16, 256> makeCrc16Table()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? (value >> 1) ^ 0xA001u : value >> 1;
        table[i] = static_cast<quint16>(value);
    }
    return table;
}

constexpr std::array<quint16, 256> Crc16Table = makeCrc16Table();
static_assert(Crc16Table[1] == 0xC0C1 && Crc16Table[2] == 0xC181 && Crc16Table[3] == 0x0140,
              "CRC-16/MODBUS table");
} // namespace

quint16 crc16(const QByteArray &data)
{
    quint16 crc = 0xFFFF;
    for (const char byte : data)
        crc = static_cast<quint16>((crc >> 8) ^
                                   Crc16Table[(crc ^ static_cast<quint8>(byte)) & 0xFFu]);
    return crc;
}
