/*
 * Builds, copies and checksums the fixed-size preset image. A block is either exactly BlockSize
 * bytes long or, when made from input of another size, empty and invalid; the CRC methods test for
 * this before they touch the CRC field. Writers change the image through data(), which leaves the
 * stored CRC stale, so stampCrc() has to come after the last change.
 */
#include "hub/preset/userparamblock.h"

#include "core/util/checksum.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamlayout.h"

namespace L = UserParamLayout;
using namespace PresetBytes;

UserParamBlock::UserParamBlock() : m_bytes(L::BlockSize, '\0')
{
    char *block = data();
    putDouble(block, L::AnalyseRegion + L::AnalyseUnusedDouble, 1.0);
    putDouble(block, L::AnalyseRegion + L::AnalyseNdbValue, 3.0);

    const int measure = L::AnalyseRegion + L::MeasureState;
    writeDefaultLimitLine(block + measure + L::MeasureLimitLines + L::LimitUpperLine);
    writeDefaultLimitLine(block + measure + L::MeasureLimitLines + L::LimitLowerLine);
    writeDefaultLimitLine(block + L::EmiRegion + L::EmiAntennaLine);
    for (int i = 0; i < L::EmiDetectorLineCount; ++i)
        writeDefaultLimitLine(block + L::EmiRegion + L::EmiDetectorLines + L::LimitLineSize * i);

    // Only the size fields need writing: the buffers behind them are already zero, so these
    // strings read back as empty.
    putI32(block, measure + L::MeasureChannelPowerFolder, StoredStringCapacity);
    putI32(block, L::AnalyseRegion + L::RecorderPart + L::RecorderFilePrefix, StoredStringCapacity);
    putI32(block, L::AnalyseRegion + L::PlayerPart + L::PlayerFolder, StoredStringCapacity);
    putI32(block, L::EmiRegion + L::EmiScanStandardName, StoredStringCapacity);
    putI32(block, L::EmiRegion + L::EmiScanSelectedSegment, 0);
    // The count is the table's full capacity, although the bytes of all 100 segment records are
    // still zero.
    putI32(block, L::EmiRegion + L::EmiScanSegmentCount, L::EmiScanSegmentCapacity);
}

UserParamBlock UserParamBlock::fromBytes(const QByteArray &bytes)
{
    // The tag picks the constructor that leaves m_bytes empty, so input of a wrong size yields an
    // invalid block and not one filled with defaults.
    UserParamBlock block{Empty()};
    if (bytes.size() == L::BlockSize)
        block.m_bytes = bytes;
    return block;
}

bool UserParamBlock::isValid() const
{
    return m_bytes.size() == L::BlockSize;
}

char *UserParamBlock::data()
{
    return m_bytes.data();
}

const char *UserParamBlock::constData() const
{
    return m_bytes.constData();
}

quint16 UserParamBlock::storedCrc() const
{
    return isValid() ? u16(constData(), L::CrcOffset) : 0;
}

quint16 UserParamBlock::computeCrc() const
{
    // A copy, so that zeroing the CRC field below leaves the block's own stored value in place;
    // the byte array detaches when data() is called on it.
    QByteArray image = m_bytes;
    if (isValid())
        putU16(image.data(), L::CrcOffset, 0);
    return crc16(image);
}

void UserParamBlock::stampCrc()
{
    if (!isValid())
        return;
    // The old field value does not enter the sum, so stamping an unchanged block again gives the
    // same CRC.
    putU16(data(), L::CrcOffset, computeCrc());
}

bool UserParamBlock::hasValidCrc() const
{
    return isValid() && storedCrc() == computeCrc();
}

void UserParamBlock::writeDefaultLimitLine(char *line)
{
    putI32(line, 0, 0);
    putI32(line, 4, 0);
    for (int i = 0; i < L::LimitLineCapacity; ++i) {
        // Slot i starts at 8 + 32 * i; the last one, i = 99, starts at 3176 and ends at 3208,
        // exactly LimitLineSize. The caller must provide that many bytes.
        char *point = line + L::LimitLinePoints + L::LimitPointSize * i;
        putU8(point, L::LimitPointZeroSpan, 0);
        putU8(point, L::LimitPointUpper, 1);
        putI32(point, L::LimitPointNumber, 1);
        putDouble(point, L::LimitPointFreq, 0.0);
        putDouble(point, L::LimitPointLevel, 0.0);
        putDouble(point, L::LimitPointRefFreq, 1.0);
    }
}
