/*
 * Checks crc16 in three ways: against fixed results, against a slow bit-by-bit reference on longer
 * data, and by flipping single bits. The reference works without a table, so a wrong table entry
 * shows up as a difference. The tests share no state and can run in any order.
 */
#include "core/util/checksum.h"

#include <QtTest>

namespace {
quint16 bitwiseCrc16(const QByteArray &data)
{
    quint16 crc = 0xFFFF;
    for (char byte : data) {
        // The cast stops a negative char from being sign-extended and flipping the high byte too.
        crc ^= quint8(byte);
        // One zero byte takes 0xFFFF through 0xDFFE and 0x6FFF to 0x40BF after eight shifts.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}
} // namespace

class TestChecksum : public QObject
{
    Q_OBJECT
private slots:
    void knownValues_data();
    void knownValues();
    void matchesBitwiseReference();
    void detectsSingleBitChanges();
};

void TestChecksum::knownValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("expected");
    QTest::newRow("standard check string") << QByteArray("123456789") << 0x4B37;
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0x40BF;
    QTest::newRow("bytes above 0x7f") << QByteArray("\xff\x80", 2) << 0xE041;
    // The length is given because the literal holds zero bytes and would otherwise end after two.
    QTest::newRow("read-holding-register frame")
        << QByteArray("\x01\x03\x00\x00\x00\x01", 6) << 0x0A84;
}

void TestChecksum::knownValues()
{
    QFETCH(QByteArray, data);
    QFETCH(int, expected);
    QCOMPARE(int(crc16(data)), expected);
}

void TestChecksum::matchesBitwiseReference()
{
    // Every table entry is reached by some byte of this data.
    QByteArray data;
    // 151 is odd, so each run of 256 steps yields every byte value once.
    for (int i = 0; i < 4096; ++i)
        data.append(char((i * 151 + i / 256) & 0xFF));
    for (int length : {1, 2, 7, 8, 9, 15, 17, 255, 256, 1000, 4095, 4096})
        QCOMPARE(crc16(data.left(length)), bitwiseCrc16(data.left(length)));
}

void TestChecksum::detectsSingleBitChanges()
{
    QByteArray block(4096, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 + 7);
    const quint16 original = crc16(block);
    // Steps of 97 try 43 positions, from 0 to 4074.
    for (int i = 0; i < block.size(); i += 97) {
        QByteArray changed = block;
        changed[i] = char(changed[i] ^ 0x10);
        QVERIFY(crc16(changed) != original);
    }
}

QTEST_GUILESS_MAIN(TestChecksum)
#include "tst_checksum.moc"
