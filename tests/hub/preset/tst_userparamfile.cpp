/*
 * Checks how a parameter block is kept on disk: a four-byte length, high byte first, then the
 * block, which carries its own CRC. The tests work in temporary folders, and several compare raw
 * file bytes, so an error that save and load share would still show. They go from a good round
 * trip, through damaged files that load must refuse without touching the caller's block, to saves
 * that fail and must leave the folder as it was.
 */
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamfile.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#endif

// "*.user" files: the framing of the block, the files that are refused and
// why, and a save that cannot complete.
namespace {

// The CRC is stamped last because it has to match the values put in before it. Whoever changes the
// data afterwards must stamp again, as failedWriteKeepsTheOldFile() does.
UserParamBlock sampleBlock()
{
    UserParamBlock block;
    PresetBytes::putDouble(block.data(), 24, 1.5e9);
    PresetBytes::putI32(block.data(), 9272 + 4, 7);
    block.data()[31727] = 0; // spare stays zero
    block.stampCrc();
    return block;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare the
// result with known content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as a failure too, since the number of bytes written is compared with the
// number asked for.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestUserParamFile : public QObject
{
    Q_OBJECT
private slots:
    void saveWritesLengthThenBlock();
    void refusedFiles_data();
    void refusedFiles();
    void blockOfZerosWithItsCrcLoads();
    void saveIntoMissingFolderFails();
    void failedWriteKeepsTheOldFile();
};

void TestUserParamFile::saveWritesLengthThenBlock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.user");
    const UserParamBlock block = sampleBlock();
    QCOMPARE(UserParamFile::save(path, block), UserParamFile::Ok);
    const QByteArray file = readAll(path);
    // 4 bytes of length plus 31728 bytes of block.
    QCOMPARE(file.size(), 31732);
    // 0x7bf0 is 31728: the field counts the block alone, not itself.
    QCOMPARE(file.left(4), QByteArray::fromHex("00007bf0"));
    QCOMPARE(file.mid(4), block.bytes());
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.user"});

    // Filled with another pattern first, so equality below can only come from what load() stored.
    UserParamBlock loaded = UserParamBlock::fromBytes(QByteArray(31728, '\x7f'));
    QCOMPARE(UserParamFile::load(path, &loaded), UserParamFile::Ok);
    QCOMPARE(loaded, block);
}

void TestUserParamFile::refusedFiles_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("result");

    QTest::newRow("one byte short") << "short" << int(UserParamFile::WrongLength);
    QTest::newRow("one byte long") << "long" << int(UserParamFile::WrongLength);
    QTest::newRow("length field 31727") << "length31727" << int(UserParamFile::WrongLength);
    // Read high byte first, f07b0000 is a number far above 31728.
    QTest::newRow("length field little-endian") << "lengthLE" << int(UserParamFile::WrongLength);
    QTest::newRow("empty file") << "empty" << int(UserParamFile::WrongLength);
    QTest::newRow("missing file") << "missing" << int(UserParamFile::CannotOpen);
    QTest::newRow("a folder") << "folder" << int(UserParamFile::CannotOpen);
    QTest::newRow("no path") << "nopath" << int(UserParamFile::NoPath);
    // The number after "flip:" is an offset in the block, not in the file. The last row flips the
    // final byte of the block, so the spare byte is held to the CRC as well.
    QTest::newRow("flipped first byte") << "flip:0" << int(UserParamFile::CrcMismatch);
    QTest::newRow("flipped EMI byte") << "flip:20000" << int(UserParamFile::CrcMismatch);
    QTest::newRow("flipped crc byte") << "flip:31721" << int(UserParamFile::CrcMismatch);
    QTest::newRow("flipped spare byte") << "flip:31727" << int(UserParamFile::CrcMismatch);
}

void TestUserParamFile::refusedFiles()
{
    QFETCH(QString, damage);
    QFETCH(int, result);
    QTemporaryDir dir;
    QString path = dir.filePath("damaged.user");
    QCOMPARE(int(UserParamFile::save(path, sampleBlock())), int(UserParamFile::Ok));
    QByteArray file = readAll(path);
    // "missing", "folder" and "nopath" match no branch here: their file stays intact and only the
    // path changes further down.
    if (damage == "short")
        file.chop(1);
    else if (damage == "long")
        file.append('\0');
    else if (damage == "length31727")
        file.replace(0, 4, QByteArray::fromHex("00007bef"));
    else if (damage == "lengthLE")
        file.replace(0, 4, QByteArray::fromHex("f07b0000"));
    else if (damage == "empty")
        file.clear();
    else if (damage.startsWith("flip:"))
        file[4 + damage.mid(5).toInt()] = char(file[4 + damage.mid(5).toInt()] ^ 0x10);
    QVERIFY(writeAll(path, file));
    if (damage == "missing")
        path = dir.filePath("nothing.user");
    else if (damage == "folder")
        path = dir.path();
    else if (damage == "nopath")
        path.clear();

    // A recognisable pattern, so that a load which refuses the file after copying part of it would
    // be noticed.
    const UserParamBlock before = UserParamBlock::fromBytes(QByteArray(31728, '\x11'));
    UserParamBlock block = before;
    QCOMPARE(int(UserParamFile::load(path, &block)), result);
    QCOMPARE(block, before);
    QVERIFY(!UserParamFile::describe(UserParamFile::Result(result)).isEmpty());
}

void TestUserParamFile::blockOfZerosWithItsCrcLoads()
{
    UserParamBlock zeros = UserParamBlock::fromBytes(QByteArray(31728, '\0'));
    zeros.stampCrc();
    QTemporaryDir dir;
    const QString path = dir.filePath("zeros.user");
    // Written by hand instead of through save(), so load() is tested on its own.
    QVERIFY(writeAll(path, QByteArray::fromHex("00007bf0") + zeros.bytes()));
    UserParamBlock loaded;
    QCOMPARE(UserParamFile::load(path, &loaded), UserParamFile::Ok);
    QCOMPARE(loaded, zeros);
}

void TestUserParamFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/a.user");
    QCOMPARE(UserParamFile::save(path, sampleBlock()), UserParamFile::CannotOpen);
    QVERIFY(!QFile::exists(path));
}

// A disk that fills up half-way: the file size limit of the process makes
// every write past it fail, as a full disk does.
void TestUserParamFile::failedWriteKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.user");
    const UserParamBlock old = sampleBlock();
    QCOMPARE(int(UserParamFile::save(path, old)), int(UserParamFile::Ok));
    const QByteArray before = readAll(path);

    // Must differ from the old block, or an overwritten file would look the same as a kept one.
    UserParamBlock newer = old;
    PresetBytes::putDouble(newer.data(), 24, 2.5e9);
    newer.stampCrc();

    rlimit original{};
    QVERIFY2(getrlimit(RLIMIT_FSIZE, &original) == 0, std::strerror(errno));
    // By default SIGXFSZ ends the process; ignored, the write returns an error that save() can
    // report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Only the soft limit drops, so the process may raise it again afterwards. 4096 bytes is well
    // short of the 31732 that a whole file needs.
    small.rlim_cur = 4096;
    QVERIFY2(setrlimit(RLIMIT_FSIZE, &small) == 0, std::strerror(errno));
    const UserParamFile::Result result = UserParamFile::save(path, newer);
    // Limit and handler go back before the comparisons, because a failing QCOMPARE returns from
    // the function at once.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(result, UserParamFile::WriteFailed);
    QCOMPARE(readAll(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.user"});
#else
    QSKIP("needs a per-process file size limit");
#endif
}

QTEST_GUILESS_MAIN(TestUserParamFile)
#include "tst_userparamfile.moc"
