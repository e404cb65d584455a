#pragma once

#include <QVector>
#include <QtGlobal>

class QColor;
class QPointF;
class QRect;
class QString;

// What a drawing reads, written down as plain words in the order it reads
// them: two keys that compare equal promise the same picture. A view keeps
// the key of its last paint and paints again only when the new key differs,
// which costs a few hundred words compared instead of a second drawing.
// Values are kept whole (a double by its bits), so that no two different
// inputs can give the same key.
class PaintKey
{
public:
    void clear() { m_words.clear(); }
    int size() const { return m_words.size(); }

    PaintKey &add(quint64 word)
    {
        m_words.append(word);
        return *this;
    }
    PaintKey &add(qint64 value) { return add(quint64(value)); }
    PaintKey &add(int value) { return add(quint64(qint64(value))); }
    PaintKey &add(unsigned value) { return add(quint64(value)); }
    PaintKey &add(bool value) { return add(quint64(value ? 1 : 0)); }
    PaintKey &add(double value);
    PaintKey &add(const void *identity) { return add(quint64(quintptr(identity))); }
    PaintKey &add(const QPointF &point);
    PaintKey &add(const QRect &rect);
    PaintKey &add(const QColor &colour);
    // A text by its length and its characters.
    PaintKey &add(const QString &text);

    bool operator==(const PaintKey &other) const { return m_words == other.m_words; }
    bool operator!=(const PaintKey &other) const { return !(*this == other); }
    void swap(PaintKey &other) { m_words.swap(other.m_words); }

private:
    // Bytes as they lie, for a text's characters. Never a struct: the
    // padding between its fields holds whatever the memory held, so equal
    // records could give different keys; a record is keyed field by field.
    PaintKey &addBytes(const void *bytes, int size);

    QVector<quint64> m_words;
};
