#pragma once

#include "analysis/mode/measuresuite.h"
#include "core/values/switchvariant.h"
#include "measure/obwresult.h"

#include <QPointF>
#include <QRect>

class AnalyseTraceData;
class BaseSpectrumData;
class Harmonic;
class IntermodDistortion;
class Persistence;
class PhaseNoise;
class QPainter;
class SEM;
class ThreeDData;
class Trace;
class TraceMathMeas;

// The measurement suite of the spectrum-analysis mode. So far it holds the
// measurement objects the trace display reads and the switches of the
// channel measurements; none of them measures yet. Of the preset and the
// preset-block part only the limit lines and the window measurement, which
// its base owns, are kept; the rest is left unchanged.
class Measure : public MeasureSuite
{
    Q_OBJECT
public:
    // data and traces: the mode's settings bundle and trace container; not owned.
    Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    BaseSpectrumData *modeData() const { return m_data; }
    AnalyseTraceData *traceData() const { return m_traces; }

    Persistence *persistence() const { return m_persistence; }
    Harmonic *harmonic() const { return m_harmonic; }
    PhaseNoise *phaseNoise() const { return m_phaseNoise; }
    SEM *sem() const { return m_sem; }
    IntermodDistortion *intermodDistortion() const { return m_intermod; }
    // The 3-D renderer, owned; never null.
    ThreeDData *threeDData() const { return m_threeDData; }
    // The spectrogram switch.
    SwitchVariant timeSpectrumState() const { return m_timeSpectrumState; }
    void setTimeSpectrumState(const SwitchVariant &on);

    SwitchVariant channelPowerState() const { return m_channelPowerState; }
    SwitchVariant acprState() const { return m_acprState; }
    SwitchVariant obwState() const { return m_obwState; }
    // Hz.
    double channelBw() const { return m_channelBw; }
    // Pixels within which the pointer grabs an edge of the channel band.
    static constexpr double channelEdgeReach = 15.0;
    // True while channel power is on and pos lies within reach of an edge
    // of the channel band drawn over `frame` (0 = lower edge, 1 = upper);
    // remembers pos as the start of a drag.
    bool isOnChannelBwEdge(const QPointF &pos, const QRect &frame, quint8 *side);
    // The band stays centred: the bandwidth changes by twice the frequency
    // of the pixel move since the last point, wider when the grabbed edge
    // moves outwards. Changes the model only.
    void dragChannelBw(const QPointF points[2], const QRect &frame, quint8 side);
    ObwResult obwResult() const { return m_obwResult; }
    void setObwResult(const ObwResult &result);

    // The channel band around the centre frequency; the power reading comes
    // with the measurement itself.
    void paintChannelPower(QPainter *painter, const QRect &plotRect);
    void paintAcpr(QPainter *painter, const QRect &plotRect);
    void paintObw(QPainter *painter, const QRect &plotRect);

    // The trace math switch of the suite.
    bool traceMathState() const override;
    void calculateTraceMath() override;
    int traceMathRuns() const { return m_mathRuns; }
    // Owned; never null.
    TraceMathMeas *traceMath() const { return m_traceMath; }

    // The last channel-power reading, dBm.
    double channelPower() const { return m_channelPower; }
    void setChannelPower(double dBm);
    // While channel-power readings are appended to the log, the channel's
    // settings stay as they are.
    bool isChannelPowerRecording() const { return m_channelPowerRecording; }
    void setChannelPowerRecording(bool recording);
    // The OBW power share, percent.
    double obwPrecent() const { return m_obwPrecent; }
    Trace *channelPowerTrace() const { return m_channelPowerTrace; }
    Trace *obwTrace() const { return m_obwTrace; }
    void setChannelPowerTrace(Trace *trace) override;
    void setObwTrace(Trace *trace) override;
    // Limited to [0, MAXSPAN] Hz.
    void setChannelBw(double hz);

signals:
    void showTimeSpeWidget(bool isShow);
    void showChannelSignal();
    void showChannelWidget(bool isShow);
    void showObwSignal();
    void showObwWidget(bool isShow);
    void showObwMeasValueSignal();

public slots:
    void timeSpectrumSwitchSlot(bool value);
    void threeSpectrumSwitchSlot(bool value);
    void channelPowerSwitchSlot(bool value);
    void obwSwitchSlot(bool value);
    void mathSwitchSlot(bool value);
    void toiMeasSwitchSlot(bool value);
    // Unreadable text only refreshes.
    void channelBwInputSlot(QString value, signed char unit);
    void channelBwStepSlot(bool up);
    void channelBwWheelSlot(int count);
    // 0-based; a missing, already measured or blanked trace is not taken.
    void channelPowerSelectTraceSlot(int index);
    void obwSelectTraceSlot(int index);
    // Kept within [MIN_OBW_PERCENT, MAX_OBW_PERCENT]; a "%" may be typed.
    void precentInputSlot(QString value, signed char unit);
    void precentStepSlot(bool up);
    void precentWheelSlot(int count);

private:
    // Null when the index names no trace or a blanked one.
    Trace *selectableTrace(int index) const;
    void setObwPrecent(double percent);

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    Persistence *m_persistence;
    Harmonic *m_harmonic;
    PhaseNoise *m_phaseNoise;
    SEM *m_sem;
    IntermodDistortion *m_intermod;
    ThreeDData *m_threeDData;
    SwitchVariant m_timeSpectrumState{0};
    SwitchVariant m_channelPowerState{0};
    SwitchVariant m_acprState{0};
    SwitchVariant m_obwState{0};
    double m_channelBw = 1e6;
    QPointF m_channelDragPos;
    ObwResult m_obwResult;
    int m_mathRuns = 0;
    TraceMathMeas *m_traceMath;
    double m_channelPower = 0.0;
    bool m_channelPowerRecording = false;
    double m_obwPrecent = 99.0;
    Trace *m_channelPowerTrace = nullptr;
    Trace *m_obwTrace = nullptr;
};
