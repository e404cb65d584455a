#pragma once

#include <QtEndian>
#include <QtGlobal>

#include <cstring>

// Reads what BlobWriter (or a QDataStream in its default settings) wrote,
// never past the end of its bytes: a read that does not fit fails the reader
// and gives 0, the way QDataStream's ReadPastEnd status does, so a damaged
// blob ends in a failed decode and not in a read outside the buffer.
class BlobReader
{
public:
    BlobReader(const char *data, qsizetype size) : m_pos(data), m_end(data + size) {}

    bool ok() const { return m_ok; }
    qsizetype remaining() const { return m_end - m_pos; }

    qint8 int8() { return m_ok && take(1) ? qint8(m_pos[-1]) : 0; }
    qint16 int16() { return qint16(get<quint16>()); }
    qint32 int32() { return qint32(get<quint32>()); }
    qint64 int64() { return qint64(get<quint64>()); }
    double real()
    {
        const quint64 bits = get<quint64>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // `n` doubles narrowed to floats; all of them or none.
    bool realsAsFloats(float *out, qsizetype n)
    {
        if (n < 0 || !m_ok || n > remaining() / 8) {
            m_ok = false;
            return false;
        }
        for (qsizetype i = 0; i < n; ++i) {
            quint64 bits;
            std::memcpy(&bits, m_pos + 8 * i, sizeof bits);
            bits = qFromBigEndian(bits);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            out[i] = float(value);
        }
        m_pos += 8 * n;
        return true;
    }

    // The next `size` bytes as a reader of their own, or a failed reader.
    BlobReader sub(qsizetype size)
    {
        if (size < 0 || !take(size))
            return BlobReader(nullptr, 0, false);
        return BlobReader(m_pos - size, size);
    }

private:
    BlobReader(const char *data, qsizetype size, bool ok) : BlobReader(data, size) { m_ok = ok; }

    bool take(qsizetype size)
    {
        if (!m_ok || size > remaining()) {
            m_ok = false;
            return false;
        }
        m_pos += size;
        return true;
    }

    template <typename T>
    T get()
    {
        if (!take(sizeof(T)))
            return 0;
        T bigEndian;
        std::memcpy(&bigEndian, m_pos - sizeof(T), sizeof(T));
        return qFromBigEndian(bigEndian);
    }

    const char *m_pos;
    const char *m_end;
    bool m_ok = true;
};
