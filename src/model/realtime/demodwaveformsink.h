#pragma once

#include <QVector>

// The demodulation mode controller as the realtime pipeline sees it: it takes
// one demodulated waveform at a time. Implemented in the layer above.
class DemodWaveformSink
{
public:
    virtual ~DemodWaveformSink() = default;
    // Nothing happens for an empty waveform.
    virtual void measureWaveform(const QVector<double> &waveform) = 0;
};
