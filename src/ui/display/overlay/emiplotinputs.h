#pragma once

class EMIMode;
class EMITrace;
class PaintKey;

// What the EMI receiver's display reads besides the mode's traces: the
// plot underneath (the axis, the standard's limit lines with their
// verdicts, the meter line) and the overlay's own marks (each trace's band
// traces, the signals of the signal table with their numbers, the limit
// lines' point numbers, the hold of a paused measurement). The plot is
// repainted with the see-through overlay, so one key covers both.
class EMIPlotInputs
{
public:
    static void add(PaintKey &key, EMIMode *mode);

private:
    static void addAxis(PaintKey &key, EMIMode *mode);
    static void addTrace(PaintKey &key, const EMITrace *trace);
    static void addLimitLines(PaintKey &key, EMIMode *mode);
    static void addSignals(PaintKey &key, EMIMode *mode);
};
