#pragma once

#include <QByteArray>

// The user preset block: the settings of every mode controller as one
// fixed-size image (layout in userparamlayout.h). Each mode writes and reads
// only its own region; regions of modes not yet created travel unchanged
// from a loaded file into the next save. A CRC-16 at a fixed offset guards
// the image; it is computed with its own two bytes zero.
class UserParamBlock
{
public:
    // The contents of a new block: zero, apart from the few defaults the
    // regions' readers rely on (a limit line's unused points, the size
    // fields of stored strings, the EMI scan table).
    UserParamBlock();

    // A block of exactly the block size taken as it is, CRC unchecked; an
    // empty block for any other size.
    static UserParamBlock fromBytes(const QByteArray &bytes);
    bool isValid() const;

    char *data();
    const char *constData() const;
    const QByteArray &bytes() const { return m_bytes; }

    quint16 storedCrc() const;
    // The CRC-16/MODBUS of the image with the CRC field zero.
    quint16 computeCrc() const;
    // Sets the CRC field to computeCrc().
    void stampCrc();
    bool hasValidCrc() const;

    // Writes a limit line as a new block holds it: no points counted, every
    // one of the 100 slots {not zero span, upper, number 1, 0 Hz, 0 dBm,
    // reference 1 Hz}.
    static void writeDefaultLimitLine(char *line);

    bool operator==(const UserParamBlock &other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const UserParamBlock &other) const { return !(*this == other); }

private:
    struct Empty
    {
    };
    explicit UserParamBlock(Empty) {}

    QByteArray m_bytes;
};
