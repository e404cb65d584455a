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
    // How long the instrument takes to capture one waveform, in ns; 0 while
    // not known. Asking again sooner brings the same waveform back.
    virtual double captureTimeNs() const { return 0; }
    // A result is held (a single trigger that fired): no waveform is wanted
    // until the trigger is armed again. The mode says when this changes
    // with its realTimeStateChanged.
    virtual bool holdsResult() const { return false; }
};
