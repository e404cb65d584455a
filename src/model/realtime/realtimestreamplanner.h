#pragma once

#include "link/records/realtimerequirement.h"
#include "model/realtime/emirealtimesource.h"

#include <QVector>

// Which repeated queries a mode needs: each action registers a stream with its
// command or withdraws it. The listener id is left for the caller to fill.
class RealtimeStreamPlanner
{
public:
    struct Action
    {
        bool withdraw = false;
        RealtimeRequirement requirement; // type and index only for a withdrawal
    };
    struct TraceState
    {
        int number = 0; // 1-based
        int state = 0;  // StateTraceVariant::StateType
        int detector = 0;
    };

    // Each trace with its own data needs its point count, then its block,
    // both asked for in one message (":TRAC1:POINts?;:TRAC1:DATA?"), whose
    // answer gives them in that order. A trace that shares the
    // detector of a write-state trace is fed from that trace and streams
    // nothing; neither do blank and view traces. `streamedTraces` counts the
    // traces that stream.
    static QVector<Action> forTraces(const QVector<TraceState> &traces, int *streamedTraces);
    // One stream per detector among the meters that are on; a later meter
    // with a detector already streamed shares that reading.
    static QVector<Action> forMeters(const QVector<EmiRealtimeSource::Meter> &meters);
    // The reading of each measurement detector that is on, of the
    // receiver's list entry `signalEntry` (from 0).
    static QVector<Action> forSignalList(int signalEntry,
                                         const QVector<EmiRealtimeSource::MeasDetector> &detectors);
    static QVector<Action> forWaveform();
    // The query whose fall tells the link that a sweep of `trace` ended.
    static QString sweepEndGate(int trace);
};
