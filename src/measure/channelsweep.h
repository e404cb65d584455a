#pragma once

#include <QVariant>
#include <QVector>

class BaseSpectrumData;
class Trace;

// The sweep as the channel measurements read it: its span, and whether a
// trace can be measured and drawn over a frequency axis. Copied freely; the
// settings bundle is not owned.
class ChannelSweep
{
public:
    // A copy of a trace's points with the sweep they were taken over.
    struct Levels
    {
        QVector<double> points;
        // The sweep's point count; the copy may be shorter.
        int count = 0;
        // Hz.
        double span = 0.0;
        double rbw = 0.0;
    };

    explicit ChannelSweep(BaseSpectrumData *data) : m_data(data) {}

    // A band's width or distance, Hz, within [0, MAXFREQ]: not a number
    // and negative values become 0.
    static double limitedFrequency(const QVariant &hz);

    BaseSpectrumData *data() const { return m_data; }
    // Hz; 0 without a frequency group.
    double span() const;
    // As if typed: the span's own limits and the settings that follow it
    // apply.
    void setSpan(double hz) const;
    // The trace is there to measure and the plot has a frequency axis.
    bool shows(const Trace *trace) const;
    // The trace's points, to sum powers over: false when the trace is
    // missing, blank or empty, or the sweep has no points, span or RBW.
    bool levelsOf(Trace *trace, Levels *levels) const;

private:
    BaseSpectrumData *m_data;
};
