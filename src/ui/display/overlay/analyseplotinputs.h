#pragma once

class Measure;
class PaintKey;

// What the spectrum-analysis plot draws under the overlay besides its grid:
// the window, channel-power, adjacent-channel and occupied-bandwidth bands,
// the limit lines and their counters. The plot is repainted with the
// overlay that lies on it (the overlay lets it show through), so the
// overlay's key must change whenever one of these does.
class AnalysePlotInputs
{
public:
    static void add(PaintKey &key, Measure *measure);
};
