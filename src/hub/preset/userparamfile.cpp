/*
 * Moves a preset block to and from disk and reports each outcome as a Result that describe() turns
 * into text. Loading narrows down step by step, from file size to length field to CRC, and assigns
 * the caller's block only at the end. Saving writes the CRC as it stands in the block, so it must
 * be stamped beforehand or a later load ends in CrcMismatch.
 */
#include "hub/preset/userparamfile.h"

#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamlayout.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace L = UserParamLayout;

UserParamFile::Result UserParamFile::save(const QString &path, const UserParamBlock &block)
{
    if (path.isEmpty())
        return NoPath;
    if (!block.isValid())
        return WriteFailed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CannotOpen;
    QDataStream out(&file);
    // writeBytes() itself puts the big-endian uint32 length in front of the data: 4 + 31728 bytes
    // make the 31732 that load() expects.
    out.writeBytes(block.constData(), uint(block.bytes().size()));
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return WriteFailed;
    }
    // Data may still be buffered at this point, so a good stream status is not enough; commit()
    // also reports a failed flush or rename.
    return file.commit() ? Ok : WriteFailed;
}

UserParamFile::Result UserParamFile::load(const QString &path, UserParamBlock *block)
{
    if (path.isEmpty())
        return NoPath;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return CannotOpen;
    // Checked before reading, so a stray large file is never read whole.
    if (file.size() != L::FileSize)
        return WrongLength;
    const QByteArray content = file.readAll();
    file.close();
    // The size is tested again because the read can fall short of what size() reported, and the
    // length field may only be decoded once its four bytes are there.
    if (content.size() != L::FileSize ||
        qFromBigEndian<quint32>(content.constData()) != quint32(L::BlockSize))
        return WrongLength;

    const UserParamBlock loaded = UserParamBlock::fromBytes(content.mid(4));
    qDebug("load user state originaCRC:%d\n", int(loaded.storedCrc()));
    if (!loaded.hasValidCrc()) {
        qDebug() << "loadUserParamSlot"
                 << "file crc check faild";
        return CrcMismatch;
    }
    *block = loaded;
    return Ok;
}

QString UserParamFile::describe(Result result)
{
    switch (result) {
    case Ok:
        return QString();
    case NoPath:
        return tr("未选择预设文件");
    case CannotOpen:
        return tr("无法打开预设文件");
    case WrongLength:
        return tr("预设文件长度不正确");
    case CrcMismatch:
        return tr("预设文件校验失败");
    case WriteFailed:
        return tr("预设文件写入失败");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}
