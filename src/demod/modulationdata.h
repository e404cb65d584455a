#pragma once

#include "core/values/timevariant.h"
#include "model/settings/basespectrumdata.h"

class DemodBw;
class DemodSweep;

// The settings of the demodulation mode as its measurements reach them: the
// IF bandwidth group, whose bandwidth in force is the waveform's sample rate,
// and the duration of one waveform. The base sweep slot stays empty: the
// mode has no general sweep, so ModeBase::sweep yields none here. Owns no
// group; they are children of the mode.
class ModulationData : public BaseSpectrumData
{
public:
    DemodBw *demodBw() const { return m_demodBw; }
    // Also the bundle's bandwidth slot, so both always name the same group.
    void setDemodBw(DemodBw *group);
    DemodSweep *demodSweep() const { return m_demodSweep; }
    void setDemodSweep(DemodSweep *group) { m_demodSweep = group; }

    // In ns; invalid (0 as a number) until the mode sets it after the first
    // IF bandwidth change.
    TimeVariant captureTime() const { return m_captureTime; }
    void setCaptureTime(const TimeVariant &time) { m_captureTime = time; }

private:
    DemodBw *m_demodBw = nullptr;
    DemodSweep *m_demodSweep = nullptr;
    TimeVariant m_captureTime;
};
