#pragma once

// One offset segment of the phase noise measurement: a sweep from the
// carrier over `span` with its own RBW, evaluated from startOffset to
// stopOffset. Hz throughout; the span equals the stop offset.
struct PhaseNoiseSegment
{
    double span;
    double rbw;
    double startOffset;
    double stopOffset;
};
