#pragma once

#include <QVector>

// A whole sweep of one trace, kept where its blocks are parsed until the GUI
// thread takes it. The sweep ended between two point counts read for the
// trace: `after` and `by` are their stamps, so that the sweeps of different
// traces can be told apart by the instant their end fell in.
struct FinishedSweep
{
    QVector<double> points;
    qint64 after = 0; // stamp of the count read before the end
    qint64 by = 0;    // stamp of the count that showed it
};
