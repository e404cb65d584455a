#pragma once

#include "model/mode/modebase.h"
#include "model/realtime/demodwaveformsink.h"

// The analog demodulation mode controller, so far only as far as the hub
// needs it: the four settings groups, which the synchronisation reads back
// into, and the waveform the realtime pipeline hands over. Its axes,
// trigger, measurement and saved state come with the demodulation mode.
class DemodMode : public ModeBase, public DemodWaveformSink
{
    Q_OBJECT
public:
    explicit DemodMode(QObject *parent = nullptr);

    void preset() override;
    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;

    // Passes a demodulated waveform to the measurement; an empty one is ignored.
    void measureWaveform(const QVector<double> &waveform) override;
    int waveformsMeasured() const { return m_waveformsMeasured; }

private:
    int m_waveformsMeasured = 0;
};
