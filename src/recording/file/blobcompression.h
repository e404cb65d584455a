#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The compression of the blobs of a recording file: a 4-byte big-endian
// length of the stream, then the stream deflated at the default level.
namespace BlobCompression {

QByteArray compress(const char *stream, int size);

// The stream of a Data blob, or false with the reason in `why`. A blob that
// announces more than `maxStreamBytes` is refused before anything is
// reserved for it: a damaged length must not claim gigabytes.
bool uncompress(const QByteArray &data, quint32 maxStreamBytes, QByteArray &stream, QString &why);

// The same into the first `length` bytes of `buffer`, which only grows and
// so keeps its memory from call to call: a block of 10,001-point traces
// inflates to 16 MB, and fresh pages for each block cost more than all the
// decoding after the inflation. Fails unless the stream inflates to exactly
// the length its blob announces.
bool uncompressInto(const QByteArray &data, quint32 maxStreamBytes, std::vector<char> &buffer,
                    quint32 &length, QString &why);

} // namespace BlobCompression
