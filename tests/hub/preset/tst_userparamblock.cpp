/*
 * Holds the preset image to fixed offsets and encodings. Two tests complement each other on a new
 * block: one reads chosen fields at literal offsets, the other blanks the ranges from
 * defaultFields() and requires zeros in the rest, so a new non-zero default has to be added to
 * that list. The checksum test compares the block's sum with a separate bitwise calculation. The
 * encoding and string tests work on plain byte arrays without a block, and the name tests on text
 * alone. The tests share no state, so their order does not matter.
 */
#include "hub/preset/presetbytes.h"
#include "hub/preset/storedname.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamlayout.h"

#include <QtTest>

#include <cstring>

// The preset image itself: what a new block holds, the byte order of its
// fields, its checksum, the fixed-size strings and the checks on names read
// back from a file.
namespace L = UserParamLayout;
using namespace PresetBytes;

namespace {

// CRC-16/MODBUS computed bit by bit, independently of the table-driven one.
quint16 bitwiseModbusCrc(const QByteArray &bytes)
{
    // The non-zero start makes leading zero bytes count: a single zero byte already turns 0xFFFF
    // into 0x40BF. The steps are reversible, so a run of zeros can never bring the sum to 0.
    quint16 crc = 0xFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // Bits leave at the low end, which is why the polynomial appears in its reflected form
        // 0xA001. The first step on a zero byte gives 0x7FFF ^ 0xA001 = 0xDFFE.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// A byte range in the image, with the offset counted from the start of the block.
struct Field
{
    int offset;
    int size;
};

// Every field a new block sets to something other than zero.
QVector<Field> defaultFields()
{
    // Offsets here come from the layout constants, while newBlockDefaults_data() spells them out
    // as numbers. A constant that moves by mistake therefore disagrees with the literal rows.
    QVector<Field> fields{{L::AnalyseUnusedDouble, 8}, {L::AnalyseNdbValue, 8}};
    const int measure = L::MeasureState;
    // Six limit lines share one record format: upper and lower of the measurement, the antenna
    // line, and three detector lines lying one LimitLineSize apart.
    const int lines[] = {measure + L::MeasureLimitLines + L::LimitUpperLine,
                         measure + L::MeasureLimitLines + L::LimitLowerLine,
                         L::EmiRegion + L::EmiAntennaLine,
                         L::EmiRegion + L::EmiDetectorLines,
                         L::EmiRegion + L::EmiDetectorLines + L::LimitLineSize,
                         L::EmiRegion + L::EmiDetectorLines + 2 * L::LimitLineSize};
    for (const int line : lines) {
        // Points get their defaults up to the full capacity, although the line's own point count
        // starts at 0. Only three fields of a point are non-zero; its level, for instance, stays 0
        // and must not be listed.
        for (int i = 0; i < L::LimitLineCapacity; ++i) {
            const int point = line + L::LimitLinePoints + L::LimitPointSize * i;
            fields << Field{point + L::LimitPointUpper, 1} << Field{point + L::LimitPointNumber, 4}
                   << Field{point + L::LimitPointRefFreq, 8};
        }
    }
    // For the stored strings only the four-byte size field is listed, because it holds 300 even
    // when the text is empty. The text buffer after it has to be zero.
    fields << Field{measure + L::MeasureChannelPowerFolder, 4}
           << Field{L::RecorderPart + L::RecorderFilePrefix, 4}
           << Field{L::PlayerPart + L::PlayerFolder, 4}
           << Field{L::EmiRegion + L::EmiScanStandardName, 4}
           << Field{L::EmiRegion + L::EmiScanSegmentCount, 4};
    return fields;
}

} // namespace

class TestUserParamBlock : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so the two must
    // be renamed together.
    void newBlockDefaults_data();
    void newBlockDefaults();
    void newBlockIsZeroElsewhere();
    void crcIsOverTheImageWithItsFieldZero();
    void fieldsAreLittleEndianAtTheirOffset_data();
    void fieldsAreLittleEndianAtTheirOffset();
    void storedStrings_data();
    void storedStrings();
    void storedStringWithoutZeroStopsAtItsBuffer();
    void namesReadBack_data();
    void namesReadBack();
};

void TestUserParamBlock::newBlockDefaults_data()
{
    // The type column selects the reader in newBlockDefaults(). A double can carry the expected
    // value of each type used here without loss.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("expected");

    QTest::newRow("unused double") << 8 << "double" << 1.0;
    QTest::newRow("N dB value") << 16 << "double" << 3.0;
    // Measurement part at 712, its limit lines at +464, upper line +24, lower +3232.
    QTest::newRow("upper line count") << 712 + 464 + 24 << "int32" << 0.0;
    QTest::newRow("upper line point 0 upper") << 712 + 464 + 24 + 8 + 1 << "byte" << 1.0;
    QTest::newRow("upper line point 0 number") << 712 + 464 + 24 + 8 + 4 << "int32" << 1.0;
    // The last point guards the end of the array: this line starts at 1200, so point 99 starts at
    // 1200 + 8 + 3168 = 4376 and its number lies at 4380.
    QTest::newRow("upper line point 99 number")
        << 712 + 464 + 24 + 8 + 32 * 99 + 4 << "int32" << 1.0;
    // This double fills bytes 4400 to 4407, and the lower line begins right behind it at 712 + 464
    // + 3232 = 4408. A wrong point size or count would make the two overlap or drift apart.
    QTest::newRow("upper line point 99 refFreq")
        << 712 + 464 + 24 + 8 + 32 * 99 + 24 << "double" << 1.0;
    QTest::newRow("lower line point 5 refFreq")
        << 712 + 464 + 3232 + 8 + 32 * 5 + 24 << "double" << 1.0;
    QTest::newRow("lower line point 5 level")
        << 712 + 464 + 3232 + 8 + 32 * 5 + 16 << "double" << 0.0;
    QTest::newRow("channel-power folder size") << 712 + 40 << "int32" << 300.0;
    QTest::newRow("record prefix size") << 8200 + 44 << "int32" << 300.0;
    QTest::newRow("playback folder size") << 8552 + 12 << "int32" << 300.0;
    // EMI region at 9272: antenna line at +632, detector lines at +3848.
    QTest::newRow("antenna line point 0 upper") << 9272 + 632 + 8 + 1 << "byte" << 1.0;
    // Works out to 22736. Its eight bytes end at 22744, exactly where the standard name begins
    // (9272 + 13472).
    QTest::newRow("detector line 2 point 99 refFreq")
        << 9272 + 3848 + 2 * 3208 + 8 + 32 * 99 + 24 << "double" << 1.0;
    QTest::newRow("standard name size") << 9272 + 13472 << "int32" << 300.0;
    QTest::newRow("selected segment") << 9272 + 13776 << "int32" << 0.0;
    QTest::newRow("segment records") << 9272 + 13780 << "int32" << 100.0;
    // A new block is not stamped, so code that saves one has to call stampCrc() first for
    // hasValidCrc() to hold.
    QTest::newRow("crc field before stamping") << 31720 << "uint16" << 0.0;
}

void TestUserParamBlock::newBlockDefaults()
{
    QFETCH(int, offset);
    QFETCH(QString, type);
    QFETCH(double, expected);
    const UserParamBlock block;
    QCOMPARE(block.bytes().size(), 31728);
    const char *data = block.constData();
    double value = -12345;
    if (type == "double")
        value = doubleAt(data, offset);
    else if (type == "int32")
        value = i32(data, offset);
    else if (type == "uint16")
        value = u16(data, offset);
    else
        value = u8(data, offset);
    // QCOMPARE is tolerant for doubles, but the tolerance scales with the smaller value, so a row
    // expecting 0.0 accepts nothing except zero.
    QCOMPARE(value, expected);
}

void TestUserParamBlock::newBlockIsZeroElsewhere()
{
    const UserParamBlock block;
    // Calling data() on this copy detaches it, so blanking the fields leaves the block itself as
    // it was.
    QByteArray masked = block.bytes();
    for (const Field &field : defaultFields())
        std::memset(masked.data() + field.offset, 0, size_t(field.size));
    // Searching for the offset rather than a yes or no makes a failure useful: the number reported
    // is the first unexpected byte. With none found, the distance equals the image size.
    const int firstNonZero =
        int(std::find_if(masked.cbegin(), masked.cend(), [](char c) { return c != 0; }) -
            masked.cbegin());
    QCOMPARE(firstNonZero, masked.size());
}

void TestUserParamBlock::crcIsOverTheImageWithItsFieldZero()
{
    // A block of zero bytes with the CRC of that image stored loads.
    UserParamBlock zeros = UserParamBlock::fromBytes(QByteArray(31728, '\0'));
    // isValid() does not depend on the checksum: this image passes it while hasValidCrc() fails.
    // The stored 0 cannot match, because the sum of an all-zero image is not 0.
    QVERIFY(zeros.isValid());
    QVERIFY(!zeros.hasValidCrc());
    zeros.stampCrc();
    // The field is zero in the image being summed, so the expected value is the plain CRC of all
    // 31728 bytes, the field's own two included.
    QCOMPARE(zeros.storedCrc(), bitwiseModbusCrc(QByteArray(31728, '\0')));
    // The low byte of the sum comes first in the file.
    QCOMPARE(quint8(zeros.constData()[31720]), quint8(zeros.storedCrc() & 0xFF));
    QVERIFY(zeros.hasValidCrc());

    // Whatever the field holds does not enter its own sum.
    UserParamBlock block;
    const quint16 sum = block.computeCrc();
    // Any value that differs from the sum would do; it is written past stampCrc() to leave the
    // field deliberately wrong.
    putU16(block.data(), L::CrcOffset, 0xBEEF);
    QCOMPARE(block.computeCrc(), sum);
    QVERIFY(!block.hasValidCrc());
    block.stampCrc();
    QVERIFY(block.hasValidCrc());

    // One changed byte anywhere else is noticed; the spare bytes count too.
    for (const int offset : {0, 4096, 9272, 31719, 31722, 31727}) {
        // Each round starts from the stamped block and flips one bit, a change a CRC is certain to
        // detect. The offsets include both neighbours of the field, 31719 and 31722, and the last
        // byte, 31727.
        UserParamBlock changed = block;
        changed.data()[offset] ^= 0x01;
        QVERIFY2(!changed.hasValidCrc(), qPrintable(QString::number(offset)));
    }
    // One byte short of the full size is enough to be refused.
    QVERIFY(!UserParamBlock::fromBytes(QByteArray(31727, '\0')).isValid());
}

void TestUserParamBlock::fieldsAreLittleEndianAtTheirOffset_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("int32 -2") << "int32" << -2.0 << QByteArray::fromHex("feffffff");
    QTest::newRow("int32 100") << "int32" << 100.0 << QByteArray::fromHex("64000000");
    QTest::newRow("uint16 0x7bf0") << "uint16" << double(0x7BF0) << QByteArray::fromHex("f07b");
    QTest::newRow("int16 -100") << "int16" << -100.0 << QByteArray::fromHex("9cff");
    // 3,000,000 is 0x2DC6C0, so the bytes run c0 c6 2d and five zeros fill the eight-byte field.
    QTest::newRow("int64 3 MHz") << "int64" << 3e6 << QByteArray::fromHex("c0c62d0000000000");
    QTest::newRow("double 1.0") << "double" << 1.0 << QByteArray::fromHex("000000000000f03f");
    QTest::newRow("double 1 GHz") << "double" << 1e9 << QByteArray::fromHex("0000000065cdcd41");
    QTest::newRow("double -0.5") << "double" << -0.5 << QByteArray::fromHex("000000000000e0bf");
}

void TestUserParamBlock::fieldsAreLittleEndianAtTheirOffset()
{
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);
    // An odd offset: fields are read wherever the layout puts them.
    constexpr int offset = 13;
    // The filler is non-zero so that a stray write of zeros next to the field would show. The
    // widest field covers bytes 13 to 20, which leaves byte 21 as its neighbour inside the array.
    QByteArray image(32, '\x55');
    char *data = image.data();
    double back = 0;
    if (type == "int32") {
        putI32(data, offset, qint32(value));
        back = i32(data, offset);
    } else if (type == "uint16") {
        putU16(data, offset, quint16(value));
        back = u16(data, offset);
    } else if (type == "int16") {
        putI16(data, offset, qint16(value));
        back = i16(data, offset);
    } else if (type == "int64") {
        putI64(data, offset, qint64(value));
        back = double(i64(data, offset));
    } else {
        putDouble(data, offset, value);
        back = doubleAt(data, offset);
    }
    QCOMPARE(image.mid(offset, bytes.size()), bytes);
    QCOMPARE(back, value);
    // Neighbours untouched.
    QCOMPARE(image.at(offset - 1), '\x55');
    QCOMPARE(image.at(offset + bytes.size()), '\x55');
}

void TestUserParamBlock::storedStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("folder") << QStringLiteral("D:/data/channel power") << true;
    QTest::newRow("chinese") << QStringLiteral("测量记录") << true;
    // The longest text that fits: 299 bytes and the closing zero fill the 300-byte buffer. The
    // limit counts UTF-8 bytes, not characters.
    QTest::newRow("299 bytes") << QString(299, QLatin1Char('a')) << true;
    QTest::newRow("300 bytes") << QString(300, QLatin1Char('a')) << false;
    // 100 characters of three UTF-8 bytes each: 300 bytes, no room for the zero.
    QTest::newRow("300 bytes of chinese") << QString(100, QChar(0x6D4B)) << false;
}

void TestUserParamBlock::storedStrings()
{
    QFETCH(QString, text);
    QFETCH(bool, stored);
    QByteArray image(8 + StoredStringSize + 8, '\0');
    constexpr int offset = 8;
    // Storing a longer text first shows two things: a shorter or empty text must end properly over
    // the old bytes, and a refused one must leave the old text readable.
    QVERIFY(putStoredString(image.data(), offset, QStringLiteral("previous/folder")));
    QCOMPARE(putStoredString(image.data(), offset, text), stored);
    // The size field holds the buffer's capacity, not the text's length, so it reads 300 after a
    // successful and a refused write alike.
    QCOMPARE(i32(image.constData(), offset), 300);
    QCOMPARE(storedString(image.constData(), offset),
             stored ? text : QStringLiteral("previous/folder"));
    // Nothing is written past the buffer.
    QCOMPARE(image.mid(offset + StoredStringSize), QByteArray(8, '\0'));
}

void TestUserParamBlock::storedStringWithoutZeroStopsAtItsBuffer()
{
    // No zero byte follows the size field, so only the fixed limit can end the text. An x in the
    // result would mean the reader ran into the 16 bytes after the buffer, and trusting the size
    // field would take it far beyond the 320-byte array.
    QByteArray image(4 + 300 + 16, 'x');
    putI32(image.data(), 0, 100000); // a size field that lies
    std::memset(image.data() + 4, 'a', 300);
    const QString text = storedString(image.constData(), 0);
    QCOMPARE(text.size(), 300);
    QCOMPARE(text, QString(300, QLatin1Char('a')));
}

void TestUserParamBlock::namesReadBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");

    QTest::newRow("record prefix") << "prefix"
                                   << "RECORD_" << true;
    QTest::newRow("chinese prefix") << "prefix"
                                    << "记录_" << true;
    QTest::newRow("empty prefix") << "prefix"
                                  << "" << false;
    QTest::newRow("prefix climbing") << "prefix"
                                     << "../RECORD_" << false;
    QTest::newRow("prefix with folder") << "prefix"
                                        << "a/b" << false;
    QTest::newRow("prefix with backslash") << "prefix"
                                           << "a\\b" << false;
    QTest::newRow("prefix with drive") << "prefix"
                                       << "C:x" << false;
    QTest::newRow("prefix with wildcard") << "prefix"
                                          << "rec*" << false;
    QTest::newRow("prefix with control") << "prefix"
                                         << "rec\nord" << false;
    // Has no separator, so unlike "../RECORD_" it is refused for its dots alone.
    QTest::newRow("prefix dots") << "prefix"
                                 << ".." << false;
    QTest::newRow("prefix trailing dot") << "prefix"
                                         << "rec." << false;
    // Fixes only that 201 characters are too many; no row tests the exact limit.
    QTest::newRow("prefix too long") << "prefix" << QString(201, QLatin1Char('r')) << false;
    QTest::newRow("relative folder") << "folder"
                                     << "records/2026" << true;
    QTest::newRow("relative folder backslashes") << "folder"
                                                 << "records\\2026" << true;
    // An absolute folder is accepted when it exists, so this row depends on the system's temporary
    // folder being there. The "/no/such/folder/here" row is the counterpart.
    QTest::newRow("existing folder") << "folder" << QDir::tempPath() << true;
    QTest::newRow("empty folder") << "folder"
                                  << "" << false;
    // One step down and two up ends above the starting folder, although the path does not begin
    // with "..".
    QTest::newRow("climbing folder") << "folder"
                                     << "records/../../etc" << false;
    QTest::newRow("missing absolute folder") << "folder"
                                             << "/no/such/folder/here" << false;
    QTest::newRow("windows absolute") << "folder"
                                      << "C:\\Windows\\System32" << false;
    QTest::newRow("unc path") << "folder"
                              << "\\\\server\\share" << false;
}

void TestUserParamBlock::namesReadBack()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, usable);
    if (kind == "prefix")
        QCOMPARE(StoredName::isSaneFilePrefix(name), usable);
    else
        QCOMPARE(StoredName::isUsableFolder(name), usable);
}

// Nothing here needs a window, so the test runs on a QCoreApplication and works without a display.
// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestUserParamBlock)
#include "tst_userparamblock.moc"
