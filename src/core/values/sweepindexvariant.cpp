/*
 * Treats a sweep number and a block with a position in it as two forms of one value. The QVariant
 * stores the sweep number; block() and index() derive the position from it with the current
 * OneBlockSize. The fields blockNumber and blockIndex are set at construction and do not follow
 * later changes of the value or of OneBlockSize.
 */
#include "core/values/sweepindexvariant.h"

qint16 SweepIndexVariant::OneBlockSize = 1;

qlonglong SweepIndexVariant::blockSize()
{
    // A corrupt recording header must not turn into a division by zero.
    return OneBlockSize < 1 ? 1 : OneBlockSize;
}

SweepIndexVariant::SweepIndexVariant() : QVariant() {}

// With 100 sweeps per block, block 3 and index 20 give sweep 320. The index is not checked against
// the block size: block 1 with index 150 gives sweep 250, which block() reports as block 2.
SweepIndexVariant::SweepIndexVariant(qlonglong block, quint16 index)
    : QVariant(block * blockSize() + index), blockNumber(block), blockIndex(index)
{
}

SweepIndexVariant::SweepIndexVariant(qlonglong sweep)
    : QVariant(sweep), blockNumber(sweep / blockSize()),
      blockIndex(static_cast<quint16>(sweep % blockSize()))
{
}

bool SweepIndexVariant::fromString(const QString &text)
{
    bool ok = false;
    const qlonglong sweep = text.toLongLong(&ok, 10);
    if (!ok)
        return false;
    setValue(sweep);
    return true;
}

qlonglong SweepIndexVariant::toLongLong() const
{
    bool ok = false;
    const qlonglong sweep = QVariant::toLongLong(&ok);
    return ok ? sweep : 0;
}

qlonglong SweepIndexVariant::block() const
{
    return toLongLong() / blockSize();
}

int SweepIndexVariant::index() const
{
    // The remainder takes the sign of the sweep: at 100 sweeps per block, -1 gives index -1 in
    // block 0.
    return static_cast<int>(toLongLong() % blockSize());
}

bool SweepIndexVariant::operator>(const SweepIndexVariant &other) const
{
    return toLongLong() > other.toLongLong();
}

bool SweepIndexVariant::operator<(const SweepIndexVariant &other) const
{
    return toLongLong() < other.toLongLong();
}

static SweepIndexVariant fromNumber(qlonglong sweep)
{
    // Only the value is set; blockNumber and blockIndex of the result stay 0.
    SweepIndexVariant result;
    result.setValue(sweep);
    return result;
}

SweepIndexVariant SweepIndexVariant::operator+(const SweepIndexVariant &other) const
{
    return isValid() && other.isValid() ? fromNumber(toLongLong() + other.toLongLong()) : *this;
}

SweepIndexVariant SweepIndexVariant::operator-(const SweepIndexVariant &other) const
{
    return isValid() && other.isValid() ? fromNumber(toLongLong() - other.toLongLong()) : *this;
}

SweepIndexVariant SweepIndexVariant::operator*(const SweepIndexVariant &other) const
{
    return isValid() && other.isValid() ? fromNumber(toLongLong() * other.toLongLong()) : *this;
}

SweepIndexVariant SweepIndexVariant::operator/(const SweepIndexVariant &other) const
{
    if (!isValid() || !other.isValid() || other.toLongLong() == 0)
        return *this;
    return fromNumber(toLongLong() / other.toLongLong());
}
