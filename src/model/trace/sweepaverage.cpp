/*
 * Keeps a running point-by-point sum beside the ring, so an average never has to read more than
 * the oldest sweep. commit changes the ring and the sum together, which keeps the sum equal to the
 * total of the slots. replaceOldest only reads them, to show what the average becomes while a new
 * sweep is still arriving.
 */
#include "model/trace/sweepaverage.h"

#include <algorithm>
#include <utility>

void SweepAverage::clear()
{
    m_slots.clear();
    // clear() alone may keep the allocation; squeeze() gives it back.
    m_slots.squeeze();
    m_sum.clear();
    m_sum.squeeze();
    m_head = 0;
}

int SweepAverage::commit(QVector<double> &sweep, int heldAfter, int capacity)
{
    const int points = sweep.size();
    if (!m_slots.isEmpty() && points != m_sum.size())
        clear();
    capacity = std::max(1, capacity);
    // With capacity 4 a heldAfter of 9 becomes 4, so the fill below appends at most three zero
    // sweeps and leaves room for the new one.
    heldAfter = std::max(1, std::min(heldAfter, capacity));

    if (m_slots.size() >= capacity) {
        // Full: the new sweep takes the oldest one's place in the sum and in
        // the ring, and the oldest buffer becomes the caller's.
        QVector<double> &slot = m_slots[m_head];
        double *sum = m_sum.data();
        const double *in = sweep.constData();
        const double *old = slot.constData();
        for (int i = 0; i < points; ++i)
            sum[i] += in[i] - old[i];
        std::swap(slot, sweep);
        m_head = (m_head + 1) % m_slots.size();
        sweep.clear();
        return m_slots.size();
    }

    if (m_slots.isEmpty()) {
        m_slots.reserve(capacity);
        m_sum.fill(0.0, points);
        m_head = 0;
    }
    while (m_slots.size() < heldAfter - 1)
        m_slots.append(QVector<double>(points, 0.0));
    double *sum = m_sum.data();
    const double *in = sweep.constData();
    for (int i = 0; i < points; ++i)
        sum[i] += in[i];
    // Swapping into an empty entry hands the buffer over without copying its points.
    m_slots.append(QVector<double>());
    std::swap(m_slots.last(), sweep);
    return m_slots.size();
}

void SweepAverage::replaceOldest(const double *incoming, int first, int count, double *out) const
{
    // Needs at least one held sweep. incoming is indexed from 0, the other arrays from first: with
    // first 10 and count 3, incoming[0..2] gives out[10..12].
    const double n = m_slots.size();
    const double *sum = m_sum.constData();
    const double *old = m_slots.at(m_head).constData();
    for (int i = first, end = first + count, k = 0; i < end; ++i, ++k)
        out[i] = (sum[i] - old[i] + incoming[k]) / n;
}

qint64 SweepAverage::bytesHeld() const
{
    qint64 bytes = qint64(m_sum.capacity()) * qint64(sizeof(double));
    for (const QVector<double> &slot : m_slots)
        bytes += qint64(slot.capacity()) * qint64(sizeof(double));
    return bytes + qint64(m_slots.capacity()) * qint64(sizeof(QVector<double>));
}
