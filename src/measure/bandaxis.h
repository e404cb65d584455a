#pragma once

class BaseSpectrumData;

// Where frequencies fall across the plot for the mouse editing of the
// channel bands, in pixels from the plot's left edge. On a logarithmic axis
// the frequencies go by their log10 (0 below 1e-10); in zero span they are
// spread over the sweep time instead, as the plot's time axis is.
class BandAxis
{
public:
    // width: the plot's width in pixels.
    BandAxis(const BaseSpectrumData *data, int width);

    double x(double hz) const;
    // What a pointer move of dx pixels stands for: Hz, linear even on a
    // logarithmic axis; in zero span the sweep-time unit.
    double moved(double dx) const;

private:
    bool m_zeroSpan = false;
    bool m_log = false;
    double m_start = 0.0;
    double m_span = 0.0;
    double m_linearSpan = 0.0;
    double m_sweepTime = 0.0;
    double m_width = 0.0;
};
