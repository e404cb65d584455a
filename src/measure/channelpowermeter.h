#pragma once

#include "core/values/switchvariant.h"
#include "measure/channelsweep.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <limits>

class BaseSpectrumData;
class QPainter;
class Trace;

// The power in a band of its own width about the centre frequency, summed
// from the points of one trace. The hub switches it and decides when it
// measures; this holds the band, the trace it reads and the last result.
// GUI thread only.
class ChannelPowerMeter : public QObject
{
    Q_OBJECT
public:
    // Pixels within which the pointer grabs an edge of the band.
    static constexpr double edgeReach = 15.0;
    // Hz.
    static constexpr double defaultBandwidth = 1e6;

    // data: the mode's settings groups; not owned.
    explicit ChannelPowerMeter(BaseSpectrumData *data, QObject *parent = nullptr);

    SwitchVariant state() const { return m_state; }
    bool isOn() const { return m_state.isOn(); }
    // Only stored: what follows a switch is the hub's to decide.
    void setState(const SwitchVariant &state) { m_state = state; }
    Trace *trace() const { return m_trace; }
    void setTrace(Trace *trace) { m_trace = trace; }

    // Hz.
    double bandwidth() const { return m_bandwidth; }
    // Limited to [0, MAXFREQ]. A band that does not fit the span widens the
    // span to three times the band; a drag stops at the span instead.
    void setBandwidth(const QVariant &hz, bool fromDrag);
    // The default band, without telling anyone.
    void presetBandwidth() { m_bandwidth = defaultBandwidth; }
    // The 1-2-5 steps, a wheel notch of the value's resolution, or a typed
    // frequency; unreadable text only tells the panels again.
    void stepBandwidth(bool up);
    void wheelBandwidth(int count);
    void inputBandwidth(const QString &value, signed char unit);

    // dBm; not a number before the first result.
    double power() const { return m_power; }
    // The last result differs from the one before; one that could not be
    // compared (not a number) is new.
    bool isNewPower() const { return !(m_power == m_previousPower); }
    // Measures the trace while on; false when nothing new came of it (off,
    // no trace, a blank one, or a band wider than the sweep).
    bool measure();

    // The trace can be measured and drawn.
    bool isShown() const { return m_sweep.shows(m_trace); }
    // Empty in zero span.
    QRectF band(const QRect &plotRect) const;
    void paintBand(QPainter *painter, const QRect &plotRect) const;

    // True while on and pos lies within reach of an edge of the band drawn
    // over `frame`; side 1 when pos lies right of the band's middle, else
    // 0. Remembers pos as the start of a drag.
    bool grabEdge(const QPointF &pos, const QRect &frame, quint8 *side);
    // points[1]: the pointer now. The band stays centred and changes by
    // twice the frequency of the move since the last point.
    void drag(const QPointF points[2], const QRect &frame, quint8 side);

signals:
    // A new result.
    void measured();
    // The band changed, or the panels should show it again.
    void changed();

private:
    ChannelSweep m_sweep;
    SwitchVariant m_state{0};
    Trace *m_trace = nullptr;
    double m_bandwidth = defaultBandwidth;
    double m_power = std::numeric_limits<double>::quiet_NaN();
    double m_previousPower = std::numeric_limits<double>::quiet_NaN();
    QPointF m_dragPoint;
};
