#pragma once

#include <QByteArray>
#include <QString>

// The compression of the blobs of a recording file: a 4-byte big-endian
// length of the stream, then the stream deflated at the default level.
namespace BlobCompression {

QByteArray compress(const char *stream, int size);

// The stream of a Data blob, or false with the reason in `why`. A blob that
// announces more than `maxStreamBytes` is refused before anything is
// reserved for it: a damaged length must not claim gigabytes.
bool uncompress(const QByteArray &data, quint32 maxStreamBytes, QByteArray &stream, QString &why);

} // namespace BlobCompression
