#pragma once

#include <QVector>
#include <QtGlobal>

// One detector's sweeps merged while a decimated recording waits to write
// them: the merge by maximum or by running average, and the countdown of a
// recording by sweep count.
struct PendingTrace
{
    int traceNumber = 0; // 1-based number of the trace it was started from
    qint8 state = 0;
    qint8 detector = 0;
    int averageCount = 0; // sweeps already in the running average
    qint64 countdown = 0; // sweeps still to merge before a write
    QVector<double> points;

    enum Merge
    {
        MaxHold = 0,
        Average = 1,
    };

    // Folds one sweep in; a sweep of another length first resizes the
    // points (new ones 0). Any other merge leaves the points as they are.
    void merge(const QVector<double> &sweep, int how);
    // Counts one sweep down; true when this sweep makes the trace due.
    bool countDown();
};
