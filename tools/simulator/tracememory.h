#pragma once

#include "encodedtrace.h"
#include "instrumentstate.h"
#include "sweeplevels.h"

#include <QByteArray>

#include <QString>
#include <QVector>
#include <functional>

// What the analyzer's traces show: one raw sweep per sweep period, seen
// through each trace's detector and merged by its mode (write, max hold, min
// hold, average; view and blank keep what they hold). While a sweep runs, the
// points up to the one being measured come from it and the rest from the
// sweeps before, as an analyzer's screen shows them.
class TraceMemory
{
public:
    using SweepSource = std::function<SweepLevels()>;

    TraceMemory(InstrumentState &state, SweepSource source);

    // The values of trace `number` (1-based) now.
    QVector<double> traceData(int number);
    // The same values as the "#9" block the instrument answers with. Each
    // trace's text is formatted once a sweep and served from there until
    // its values change: a client asking many times a sweep must not make
    // the instrument format every value each time.
    QByteArray traceBlock(int number);
    // Both as at `progress`, for a caller that must see one moment twice.
    QVector<double> traceData(int number, const InstrumentState::SweepProgress &progress);
    QByteArray traceBlock(int number, const InstrumentState::SweepProgress &progress);

    // The level a detector shows for a raw level: each detector has an
    // offset of its own, so traces on different detectors differ.
    static double detected(double raw, const QString &detector);

private:
    void catchUp(const InstrumentState::SweepProgress &progress);
    int traceIndex(int number) const;
    // What trace `t` shows once the sweep under way has run to its end.
    QVector<double> sweptThrough(int t);
    void restart();
    // Merges a completed sweep into what trace `t` (0-based) holds.
    void fold(int t, const SweepLevels &raw);
    // Merges points 0..last of `raw` into `values` by the trace's mode.
    static void foldInto(QVector<double> &values, const SweepLevels &raw,
                         const InstrumentState::TraceSettings &settings, int &count, int last);

    InstrumentState &state;
    SweepSource source;
    quint64 restartsSeen = ~quint64(0);
    qint64 sweepsSeen = 0;
    SweepLevels inProgress;        // the sweep being measured
    QVector<QVector<double>> held; // per trace, after the last completed sweep
    QVector<int> averaged;
    // Raised whenever `held` changes; a formatted text of an older one is stale.
    quint64 heldGeneration = 0;
    quint64 restarts = 0;
    struct Formatted
    {
        quint64 generation = ~quint64(0);
        quint64 restarts = 0;
        QString mode;
        QString detector;
        EncodedTrace held; // what the trace held after the last sweep
        // ... merged with the whole sweep under way, and as much of it as
        // text as has been asked for
        QVector<double> sweptValues;
        EncodedTrace swept;
    };
    QVector<Formatted> formatted;
};
