#pragma once

#include "analysis/mode/measuresuite.h"
#include "core/values/switchvariant.h"

class AnalyseTraceData;
class BaseSpectrumData;
class ThreeDData;

// The measurement suite of the spectrum-analysis mode. For now it holds no
// measurement of its own: everything reads as off and the preset and the
// preset-block part are left unchanged.
class Measure : public MeasureSuite
{
    Q_OBJECT
public:
    // data and traces: the mode's settings bundle and trace container; not owned.
    Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    BaseSpectrumData *modeData() const { return m_data; }
    AnalyseTraceData *traceData() const { return m_traces; }

    // The 3-D renderer, owned; never null.
    ThreeDData *threeDData() const { return m_threeDData; }
    // The spectrogram switch.
    SwitchVariant timeSpectrumState() const { return m_timeSpectrumState; }
    void setTimeSpectrumState(const SwitchVariant &on);

signals:
    void showTimeSpeWidget(bool isShow);

public slots:
    void timeSpectrumSwitchSlot(bool value);
    void threeSpectrumSwitchSlot(bool value);

private:
    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    ThreeDData *m_threeDData;
    SwitchVariant m_timeSpectrumState{0};
};
