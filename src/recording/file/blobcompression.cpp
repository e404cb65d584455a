#include "recording/file/blobcompression.h"

#include <QtEndian>

namespace BlobCompression {

QByteArray compress(const char *stream, int size)
{
    return qCompress(reinterpret_cast<const uchar *>(stream), size, -1);
}

bool uncompress(const QByteArray &data, quint32 maxStreamBytes, QByteArray &stream, QString &why)
{
    if (data.isEmpty()) {
        why = QStringLiteral("its Data is empty");
        return false;
    }
    if (data.size() < 4 || qFromBigEndian<quint32>(data.constData()) > maxStreamBytes) {
        why = QStringLiteral("its Data announces an impossible length");
        return false;
    }
    stream = qUncompress(data);
    if (stream.isEmpty()) {
        why = QStringLiteral("its Data does not decompress");
        return false;
    }
    return true;
}

} // namespace BlobCompression
