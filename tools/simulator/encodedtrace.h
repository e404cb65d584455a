#pragma once

#include <QByteArray>
#include <QVector>

// A trace's values as the instrument sends them ("-52.31,-60.02,..."),
// formatted once: a block is then made of ranges of this text, and asking
// for the same points again costs a copy, not a conversion of each value.
class EncodedTrace
{
public:
    EncodedTrace() = default;
    explicit EncodedTrace(const QVector<double> &values);

    // The values formatted so far.
    int size() const { return m_starts.size() - 1; }
    // Formats values[size()] up to values[count - 1]: the first `count`
    // values of `values` are then the text, as far as `values` reaches.
    void extendTo(const QVector<double> &values, int count);
    // The text of the values from..to-1, without the comma after the last.
    void appendRange(QByteArray &out, int from, int to) const;

private:
    // Each value followed by a comma.
    QByteArray m_text;
    // Where value i begins in the text; one more entry for the text's end.
    QVector<int> m_starts{0};
};
