#pragma once

#include "core/values/switchvariant.h"
#include "measure/acprresult.h"
#include "measure/channelpowerlog.h"
#include "measure/channelsweep.h"

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <array>

class AcprMeasure;
class BaseSpectrumData;
class QPainter;
class Trace;

// The power in the bands beside the main channel: up to three offsets, each
// a pair of bands at its distance below and above the centre frequency. The
// hub switches it and hands it the channel's trace and width; this holds
// the offsets, which one the editors act on, and the last results. GUI
// thread only.
class AdjacentChannelPower : public QObject
{
    Q_OBJECT
public:
    // The saved state has room for this many offsets.
    static constexpr int maxOffsets = 3;
    // Hz.
    static constexpr double defaultOffset = 5e6;
    static constexpr double defaultBandwidth = 1e6;

    // data: the mode's settings groups; not owned.
    explicit AdjacentChannelPower(BaseSpectrumData *data, QObject *parent = nullptr);

    SwitchVariant state() const { return m_state; }
    bool isOn() const { return m_state.isOn(); }
    // Only stored: what follows a switch is the hub's to decide.
    void setState(const SwitchVariant &state) { m_state = state; }

    QVector<AcprMeasure *> offsets() const { return m_offsets; }
    // Hz: the span that shows every band, on or off.
    double requiredSpan() const;
    bool anyOffsetOn() const;
    // Widens the span to requiredSpan() unless it is wider already.
    void fitSpan() const;
    // Every offset off at its default distance and width.
    void resetOffsets();
    // 0-based offset; not a number before a pass has measured it.
    AcprResult result(int offset) const;

    // Both bands of every offset that is on, from the trace that channel
    // power reads, whose band of channelBw Hz must fit the sweep. A band
    // that leaves the sweep or holds no power reads as not measured. False
    // when no pass was made.
    bool measure(Trace *trace, double channelBw);

    // The lower then the upper band of every offset that is on, in list
    // order; none in zero span.
    QVector<QRectF> bands(const QRect &plotRect) const;
    void paintBands(QPainter *painter, const QRect &plotRect) const;

    // The offsets that are on, as the log's header names them.
    QVector<ChannelPowerLog::Offset> logOffsets() const;
    // The powers of the offsets that are on, for a log row; false while a
    // measured band still holds the sweep before's power: the row waits for
    // its pass. An unmeasured band leaves its cells empty.
    bool logBands(QVector<ChannelPowerLog::BandPowers> *bands) const;

    int selected() const { return m_selected; }
    // An index out of the list selects the first.
    void select(int index);
    // Switches the selected offset on or off; false when there is none.
    bool switchSelected(bool on);
    // The selected offset's editors; the panels are told after each.
    void stepOffset(bool up);
    void wheelOffset(int count);
    void inputOffset(const QString &value, signed char unit);
    void stepBandwidth(bool up);
    void wheelBandwidth(int count);
    void inputBandwidth(const QString &value, signed char unit);

signals:
    // An offset's values changed.
    void changed();
    // A pass gave new results.
    void measured();
    // Every offset went back to its defaults.
    void offsetsReset();

private:
    AcprMeasure *selectedOffset() const;
    template <typename Edit> void editSelected(Edit &&edit);

    ChannelSweep m_sweep;
    SwitchVariant m_state{0};
    QVector<AcprMeasure *> m_offsets;
    std::array<AcprResult, maxOffsets> m_results;
    int m_selected = 0;
};
