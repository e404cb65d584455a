/*
 * Breaks each input down into 64-bit words appended to the key. The compound overloads chain the
 * simpler ones, so the order of the calls is part of the key.
 */
#include "core/plot/paintkey.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstring>

PaintKey &PaintKey::add(double value)
{
    // By its bits: -0.0 against 0.0 or one NaN against another may cost a
    // paint too many, never one too few.
    quint64 bits = 0;
    static_assert(sizeof(bits) == sizeof(value), "a double fills one word");
    std::memcpy(&bits, &value, sizeof(bits));
    return add(bits);
}

PaintKey &PaintKey::add(const QPointF &point)
{
    return add(point.x()).add(point.y());
}

PaintKey &PaintKey::add(const QRect &rect)
{
    return add(rect.x()).add(rect.y()).add(rect.width()).add(rect.height());
}

PaintKey &PaintKey::add(const QColor &colour)
{
    // rgba64 keeps 16 bits per channel, so colours that differ only below 8-bit precision still
    // differ.
    return add(quint64(colour.rgba64()));
}

PaintKey &PaintKey::add(const QString &text)
{
    // The length goes first, so "ab" then "c" cannot match "a" then "bc".
    add(text.size());
    return addBytes(text.constData(), text.size() * int(sizeof(QChar)));
}

PaintKey &PaintKey::addBytes(const void *bytes, int size)
{
    const auto *from = static_cast<const unsigned char *>(bytes);
    for (int at = 0; at < size; at += int(sizeof(quint64))) {
        // Starts at zero because the last piece may be short: three characters fill six bytes of
        // the word.
        quint64 word = 0;
        std::memcpy(&word, from + at, std::min<size_t>(sizeof(word), size_t(size - at)));
        add(word);
    }
    return *this;
}
