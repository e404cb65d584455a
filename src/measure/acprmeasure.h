#pragma once

#include <QObject>
#include <QVariant>

class BaseSpectrumData;

// One offset of the adjacent channel power measurement: a pair of bands of
// its own width, at its distance below and above the centre frequency. The
// hub owns the offsets and measures them; an offset holds what the user set.
// Its values change only while it is on.
class AcprMeasure : public QObject
{
    Q_OBJECT
public:
    // Bytes of the saved form: uint8 on, 7 bytes padding, double offset (Hz),
    // double bandwidth (Hz), little-endian.
    static constexpr int recordSize = 24;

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

    // Ignored while the offset is off; limited to [0, MAXFREQ] Hz.
    void setOffset(const QVariant &hz, bool fromDrag);
    void setBandwidth(const QVariant &hz, bool fromDrag);

    void saveState(char *record) const;
    // The on flag first, so the values are taken only for an offset that is on.
    void loadState(const char *record);

signals:
    void changed();

private:
    BaseSpectrumData *m_bundle;
    bool m_on = false;
    int m_index = 0;
    double m_bandwidth = 1e6;
    double m_offset = 5e6;
};
