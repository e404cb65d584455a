#pragma once

#include "core/values/switchvariant.h"
#include "measure/channelsweep.h"
#include "measure/obwresult.h"

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

class BaseSpectrumData;
class QPainter;
class Trace;

// The band that holds a given percent of a trace's power, cut by half of
// the rest from each end of the sweep. The hub switches it; this holds the
// percent, the trace it reads and the last result. GUI thread only.
class OccupiedBandwidth : public QObject
{
    Q_OBJECT
public:
    // data: the mode's settings groups; not owned.
    explicit OccupiedBandwidth(BaseSpectrumData *data, QObject *parent = nullptr);

    SwitchVariant state() const { return m_state; }
    bool isOn() const { return m_state.isOn(); }
    // Only stored: what follows a switch is the hub's to decide.
    void setState(const SwitchVariant &state) { m_state = state; }
    Trace *trace() const { return m_trace; }
    void setTrace(Trace *trace) { m_trace = trace; }

    double percent() const { return m_percent; }
    // Kept within [MIN_OBW_PERCENT, MAX_OBW_PERCENT].
    void setPercent(double percent);
    // A stored percent: one that is no number keeps the percent in use.
    // The panels are told either way.
    void restorePercent(double percent);
    // The default percent; the panels are told.
    void presetPercent();
    // A "%" may be typed; a text that is no number gives the least percent,
    // an empty one nothing.
    void inputPercent(QString value);
    void stepPercent(bool up);
    void wheelPercent(int count);

    const ObwResult *result() const { return &m_result; }
    // Takes a result as if measured; the result's readers follow it.
    void setResult(const ObwResult &result);
    // Measures the trace while on; a copy shorter than the sweep gives
    // nothing.
    void measure();

    // Empty in zero span.
    QRectF band(const QRect &plotRect) const;
    // Measures first, so the result follows the trace at the display's
    // repaint rate; nothing over a blank trace or in zero span.
    void paint(QPainter *painter, const QRect &plotRect);

signals:
    // The percent changed, or the panels should show it again.
    void changed();
    // A new result.
    void measured();

private:
    ChannelSweep m_sweep;
    SwitchVariant m_state{0};
    Trace *m_trace = nullptr;
    double m_percent;
    ObwResult m_result;
};
