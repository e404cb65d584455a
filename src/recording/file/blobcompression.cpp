/*
 * Packs a stream into a length-prefixed deflated blob and unpacks it again, either into a new
 * QByteArray through Qt or into a reused buffer through zlib directly. Both ways check the
 * announced length before any memory is taken for it.
 */
#include "recording/file/blobcompression.h"

#include <QtEndian>

#include <zlib.h>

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
    // The size test comes first, so the four length bytes are read only when they are there.
    if (data.size() < 4 || qFromBigEndian<quint32>(data.constData()) > maxStreamBytes) {
        why = QStringLiteral("its Data announces an impossible length");
        return false;
    }
    stream = qUncompress(data);
    // An empty result counts as failure, so a blob announcing length 0 is refused here as well.
    if (stream.isEmpty()) {
        why = QStringLiteral("its Data does not decompress");
        return false;
    }
    return true;
}

bool uncompressInto(const QByteArray &data, quint32 maxStreamBytes, std::vector<char> &buffer,
                    quint32 &length, QString &why)
{
    if (data.isEmpty()) {
        why = QStringLiteral("its Data is empty");
        return false;
    }
    if (data.size() < 4 || qFromBigEndian<quint32>(data.constData()) > maxStreamBytes) {
        why = QStringLiteral("its Data announces an impossible length");
        return false;
    }
    const quint32 announced = qFromBigEndian<quint32>(data.constData());
    // Grows to the largest stream seen and stays: no page is given back and
    // faulted in again for the next block.
    if (buffer.size() < announced)
        buffer.resize(announced);
    // Goes in as the room allowed and comes back as the bytes produced. Passing the announced
    // length, not the buffer's larger size, makes a longer stream fail.
    uLongf inflated = announced;
    const int result =
        ::uncompress(reinterpret_cast<Bytef *>(buffer.data()), &inflated,
                     reinterpret_cast<const Bytef *>(data.constData()) + 4, uLong(data.size() - 4));
    // A shorter stream still gives Z_OK: announcing 1000 bytes and inflating to 900 is caught by
    // the comparison. On failure `length` is untouched, but the buffer may be overwritten.
    if (result != Z_OK || inflated != announced || announced == 0) {
        why = QStringLiteral("its Data does not decompress");
        return false;
    }
    length = announced;
    return true;
}

} // namespace BlobCompression
