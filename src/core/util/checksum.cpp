#include "core/util/checksum.h"

#include <array>

namespace {
using Crc16Tables = std::array<std::array<quint16, 256>, 8>;

// tables[0] is the byte-wise table of CRC-16/MODBUS; tables[k][b] is the
// CRC of byte b followed by k zero bytes, so that eight bytes are folded in
// with eight independent look-ups instead of eight dependent ones.
constexpr Crc16Tables makeCrc16Tables()
{
    Crc16Tables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? (value >> 1) ^ 0xA001u : value >> 1;
        tables[0][i] = static_cast<quint16>(value);
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (unsigned i = 0; i < 256; ++i) {
            const quint16 previous = tables[k - 1][i];
            tables[k][i] = static_cast<quint16>((previous >> 8) ^ tables[0][previous & 0xFFu]);
        }
    return tables;
}

constexpr Crc16Tables Crc16 = makeCrc16Tables();
static_assert(Crc16[0][1] == 0xC0C1 && Crc16[0][2] == 0xC181 && Crc16[0][3] == 0x0140,
              "CRC-16/MODBUS table");
} // namespace

quint16 crc16(const QByteArray &data)
{
    // A recorded trace block is checked on every read, and its blob runs to
    // hundreds of kilobytes: eight bytes per step keep the check small beside
    // the decompression.
    unsigned crc = 0xFFFF;
    const auto *byte = reinterpret_cast<const quint8 *>(data.constData());
    const auto *end = byte + data.size();
    for (; end - byte >= 8; byte += 8) {
        crc ^= unsigned(byte[0]) | (unsigned(byte[1]) << 8);
        crc = Crc16[7][crc & 0xFFu] ^ Crc16[6][crc >> 8] ^ Crc16[5][byte[2]] ^ Crc16[4][byte[3]] ^
              Crc16[3][byte[4]] ^ Crc16[2][byte[5]] ^ Crc16[1][byte[6]] ^ Crc16[0][byte[7]];
    }
    for (; byte != end; ++byte)
        crc = (crc >> 8) ^ Crc16[0][(crc ^ *byte) & 0xFFu];
    return static_cast<quint16>(crc);
}
