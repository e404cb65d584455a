#pragma once

#include <QVector>

// The sweeps a moving average is taken over: a ring of the last N complete
// sweeps and their point-by-point sum. Committing a sweep costs one pass over
// its points whatever N is: the sum drops the oldest sweep and takes the new
// one, and the oldest buffer is handed back to the caller as its next
// collection buffer, so no sweep is ever copied or moved value by value.
// Memory grows by one sweep per committed sweep until N are held; nothing is
// allocated for a trace that never averages.
class SweepAverage
{
public:
    // Number of sweeps held.
    int size() const { return m_slots.size(); }
    // Points per held sweep (0 while empty).
    int pointCount() const { return m_sum.size(); }
    bool isEmpty() const { return m_slots.isEmpty(); }

    // Frees every buffer.
    void clear();

    // Stores `sweep` as the newest of at most `capacity` sweeps. When the ring
    // is full the oldest sweep leaves it; when it holds fewer than
    // `heldAfter` - 1 sweeps, sweeps of zeros fill the gap first, so that the
    // newest is entry heldAfter - 1. A sweep of another point count than the
    // held ones starts the history afresh with it. `sweep` receives a buffer
    // of the ring's (emptied, capacity kept) or an empty vector. Returns the
    // number of sweeps held afterwards.
    int commit(QVector<double> &sweep, int heldAfter, int capacity);

    // Moving-average values for points [first, first + count) with the
    // values `incoming` of a sweep that is to replace the oldest held one:
    // (sum - oldest + incoming) / size. Writes into out[first ...]. The range
    // must lie within pointCount().
    void replaceOldest(const double *incoming, int first, int count, double *out) const;

    // The oldest held sweep (undefined while empty).
    const QVector<double> &oldest() const { return m_slots.at(m_head); }

    // Bytes held by the ring and the sum (not counting the caller's buffer).
    qint64 bytesHeld() const;

private:
    QVector<QVector<double>> m_slots;
    QVector<double> m_sum;
    int m_head = 0; // index of the oldest sweep once the ring is full
};
