#pragma once

#include <QString>
#include <QVariant>

// A sweep of a recording: its number, and the block it lies in with its
// position there. Recordings store OneBlockSize sweeps per block.
class SweepIndexVariant : public QVariant
{
public:
    SweepIndexVariant();
    SweepIndexVariant(qlonglong block, quint16 index);
    SweepIndexVariant(qlonglong sweep);

    // A decimal integer; blockNumber and blockIndex stay as they are.
    bool fromString(const QString &text);

    qlonglong block() const;
    int index() const;
    qlonglong toLongLong() const;

    bool operator>(const SweepIndexVariant &other) const;
    bool operator<(const SweepIndexVariant &other) const;
    SweepIndexVariant operator+(const SweepIndexVariant &other) const;
    SweepIndexVariant operator-(const SweepIndexVariant &other) const;
    SweepIndexVariant operator*(const SweepIndexVariant &other) const;
    // Division by a zero sweep number gives a copy of the left operand.
    SweepIndexVariant operator/(const SweepIndexVariant &other) const;

    // Copied along with the value by the recorder; block() and index() compute afresh.
    qlonglong blockNumber = 0;
    quint16 blockIndex = 0;

    // Sweeps per block of the open recording; values below 1 count as 1.
    static qint16 OneBlockSize;

private:
    static qlonglong blockSize();
};
