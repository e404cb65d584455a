#pragma once

#include "measure/acprresult.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QVariant>

class BaseSpectrumData;

// One offset of the adjacent channel power measurement: a pair of bands of
// its own width, at its distance below and above the centre frequency. The
// hub owns the offsets and measures them; an offset holds what the user set
// and its last result. Its values change only while it is on, and never so
// far that a band leaves the instrument's range: a typed value that leaves
// the screen widens the span, a dragged one stops at the screen's edge.
class AcprMeasure : public QObject
{
    Q_OBJECT
public:
    // Bytes of the saved form: uint8 on, 7 bytes padding, double offset (Hz),
    // double bandwidth (Hz), little-endian.
    static constexpr int recordSize = 24;
    // Pixels within which the pointer grabs an edge of a band.
    static constexpr double edgeReach = 15.0;

    // bundle: the mode's settings groups; not owned.
    explicit AcprMeasure(BaseSpectrumData *bundle, QObject *parent = nullptr);

    // 1-based number shown in the table and the channel power log.
    int index() const { return m_index; }
    void setIndex(int index);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    // Hz.
    double offset() const { return m_offset; }
    double bandwidth() const { return m_bandwidth; }
    // Values set without the on test, for the hub's defaults.
    void resetValues(double offsetHz, double bandwidthHz);
    AcprResult result() const { return m_result; }
    void setResult(const AcprResult &result) { m_result = result; }

    // Ignored while the offset is off; limited to [0, MAXFREQ] Hz.
    void setOffset(const QVariant &hz, bool fromDrag);
    void setBandwidth(const QVariant &hz, bool fromDrag);

    // Hit tests over `frame`; both remember pos as the start of a drag.
    // side: 1 when pos lies right of the grabbed band's middle, else 0.
    bool isOnBandEdge(const QPointF &pos, const QRect &frame, quint8 *side);
    // band: 0 for the lower band, 1 for the upper one. The band's inside,
    // less the reach of its edges.
    bool isInBand(const QPointF &pos, const QRect &frame, quint8 *band);
    // points[1]: the pointer now. Moving a band moves both of them apart
    // or together; moving an edge widens or narrows both about their middles.
    void dragOffset(const QPointF points[2], const QRect &frame, quint8 band);
    void dragBandwidth(const QPointF points[2], const QRect &frame, quint8 side);

    void saveState(char *record) const;
    // The on flag first, so the values are taken only for an offset that is on.
    void loadState(const char *record);

signals:
    void changed();

public slots:
    // The centre frequency's step (wheel: a hundredth of it) moves the value.
    void offsetStepSlot(bool up);
    void offsetWheelSlot(int count);
    // A text that is no frequency changes nothing.
    void offsetInputSlot(QString value, signed char unit);
    void offsetInputSlot(QString value);
    void bandwidthStepSlot(bool up);
    void bandwidthWheelSlot(int count);
    void bandwidthInputSlot(QString value, signed char unit);
    void bandwidthInputSlot(QString value);

private:
    struct Band
    {
        double lowX;
        double highX;
    };
    // Lower band first, in pixels from the frame's left edge.
    void bandsOn(const QRect &frame, Band bands[2]) const;
    double spanHz() const;
    double centreStep() const;
    // One decimal kept, as the span's input takes it.
    void setSpan(double hz);

    BaseSpectrumData *m_bundle;
    bool m_on = false;
    int m_index = 0;
    QPointF m_dragPoint;
    AcprResult m_result;
    double m_bandwidth = 1e6;
    double m_offset = 5e6;
};
