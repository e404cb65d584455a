#pragma once

#include "core/values/amptvariant.h"
#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QVariant>

class AnalyseTraceData;
class BaseSpectrumData;
class QPainter;
struct WindowMeasState;

// The window measurement of the spectrum-analysis mode: a rectangle on the
// trace plot, bounded by a start and a stop line (times in zero span) and by
// an upper and a lower level, and a pass/fail judgement of the selected
// trace against it once per completed sweep, with the passed
// and failed sweeps counted on the plot. It works on the PC only: nothing
// is sent. Positions given to it are plot pixels relative to the plot
// rectangle's top-left corner. Any change of a switch, a limit or the
// window restarts the counters. GUI thread only.
class WindowMeas : public SpectrumBase
{
    Q_OBJECT
public:
    // Pixels within which a pointer grabs a line or a corner.
    static constexpr double grabRadius = 15.0;

    // bundle, traces: the mode's settings groups and trace container; not owned.
    WindowMeas(BaseSpectrumData *bundle, AnalyseTraceData *traces, QObject *parent = nullptr);

    SwitchVariant winMeasState() const { return m_winMeasSwitch; }
    SwitchVariant limitLineState() const { return m_limitLineSwitch; }
    SwitchVariant freqLineState() const { return m_freqLineSwitch; }
    SwitchVariant winSweepState() const { return m_winSweepSwitch; }
    SwitchVariant verdict() const { return m_verdict; }
    AmptVariant limitUp() const { return m_upperLimit; }
    AmptVariant limitLow() const { return m_lowerLimit; }
    QVariant freqStart() const { return m_startFreq; }
    QVariant freqStop() const { return m_stopFreq; }
    int limitUpUnit() const { return m_upperUnit; }
    int limitLowUnit() const { return m_lowerUnit; }
    quint32 passCount() const { return m_passCount; }
    quint32 failCount() const { return m_failCount; }

    // Kept between the lower limit and the reference level.
    void setLimitUp(const AmptVariant &level);
    // Kept between the bottom of the display and the upper limit.
    void setLimitLow(const AmptVariant &level);
    // Kept between the start of the x axis (0 in zero span) and the stop.
    void setFreqStart(const QVariant &value);
    // Kept between the start and the end of the x axis.
    void setFreqStop(const QVariant &value);
    // Switching on places a fresh window around the present display;
    // refused while the selected trace is blanked.
    void setWinMeas(const SwitchVariant &on);
    void setWinSweep(const SwitchVariant &on);

    void preset();
    void saveState(WindowMeasState &state) const;
    void restoreState(const WindowMeasState &state);

    // Whether a window line lies within grabRadius of pos; *isFrequencyLine
    // tells a start or stop line from a level line. Remembers pos as the
    // start of a drag.
    bool lineAt(const QPointF &pos, const QRect &plotRect, bool *isFrequencyLine);
    // Moves the grabbed line or corner to the movement's end.
    void dragLine(const QLineF &movement, const QRect &plotRect);
    void dragLine(const QPointF points[2], const QRect &plotRect);

    // On (pass) when the selected trace's screen points keep inside the
    // window; off when the trace has none.
    SwitchVariant checkWindow(const QRect &plotRect);
    // Judges a newly completed sweep of the selected trace, in the pixels of
    // the last plot that drew it, and counts it. Called as sweeps arrive,
    // whether or not a plot shows them.
    void judgeSweep();
    // Draws the window and the counters of the last judgement; judges
    // nothing. The painter draws in the coordinates the plot rectangle is
    // given in.
    void paint(QPainter *painter, const QRect &plotRect);

signals:
    void showWinMeasSignal();

public slots:
    void winMeasSwitchSlot(bool value);
    void winSweepSwitchSlot(bool value);
    void limitLineSwitchSlot(bool value);
    void freqLineSwitchSlot(bool value);
    void limitUpStepSlot(bool up);
    void limitLowStepSlot(bool up);
    void limitUpWheelSlot(int count);
    void limitLowWheelSlot(int count);
    void limitUpInputSlot(QString value, signed char u);
    void limitLowInputSlot(QString value, signed char u);
    void limitUpUnitSlot(int u);
    void limitLowUnitSlot(int u);
    void freqStartStepSlot(bool up);
    void freqStopStepSlot(bool up);
    void freqStartWheelSlot(int count);
    void freqStopWheelSlot(int count);
    void freqStartInputSlot(QString value, signed char u);
    void freqStopInputSlot(QString value, signed char u);

private:
    void resetCounters();
    // Registers with the current trace, so the sweep under way is judged.
    void meetCurrentTrace();
    bool isZeroSpan() const;
    bool isLogAxis() const;
    double refLevel() const;
    double scaleDiv() const;
    double sweepTime() const;
    double axisStart() const;
    double axisStop() const;
    double span() const;
    double center() const;
    // Plot pixels of the window's values and back.
    double yOfLevel(double level, double height) const;
    double levelAtY(double y, double height) const;
    double xOfValue(double value, double width) const;
    double valueAtX(double x, double width) const;
    // A tenth (step) or a hundredth (wheel) of the x axis, at least 1 Hz.
    double freqStep(int divisor) const;
    // The text as an x value: a time in zero span (0 ns when unreadable),
    // else a frequency; false when a frequency does not read.
    bool readAxisText(const QString &text, int unit, double &value) const;
    bool selectedTraceBlank() const;

    quint32 m_passCount = 0;
    quint32 m_failCount = 0;
    QPointF m_lastPos;
    QVariant m_startFreq;
    QVariant m_stopFreq;
    AmptVariant m_lowerLimit;
    AmptVariant m_upperLimit;
    int m_lowerUnit = 0;
    int m_upperUnit = 0;
    SwitchVariant m_freqLineSwitch{0};
    SwitchVariant m_limitLineSwitch{0};
    SwitchVariant m_winSweepSwitch{0};
    SwitchVariant m_winMeasSwitch{0};
    SwitchVariant m_verdict{0};
    BaseSpectrumData *m_bundle = nullptr;
    AnalyseTraceData *m_traces = nullptr;
};
