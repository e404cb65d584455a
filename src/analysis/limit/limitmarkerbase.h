#pragma once

#include "core/plot/limitlevel.h"
#include "core/plot/limitpoint.h"
#include "model/mode/antennaline.h"
#include "model/settings/spectrumbase.h"

#include <QMap>
#include <QVariant>
#include <QVector>

struct LimitLineState;

// An editable line of (frequency, level) points, kept in the order the user
// made them, with the selected row the edits act on, a frequency and an
// amplitude shift applied when the line is drawn, and a cache of levels
// interpolated at frequencies asked before (the antenna correction asks the
// same frequencies sweep after sweep). Every change of a point drops the
// cache and emits cleared().
//
// The fields of a LimitPoint serve a line like this: `flag` is 1 when the
// point was made in zero span (then `frequency` is a time in ns), `state` is
// 1 when it belongs to an upper line, `number` is its 1-based row, rewritten
// by every paint and save, and `factor` is the frequency the point stands
// for (the centre frequency at which a zero-span point was made).
// GUI thread only.
class LimitMarkerBase : public SpectrumBase, public AntennaLine
{
    Q_OBJECT
public:
    static constexpr int maxPoints = 100;

    explicit LimitMarkerBase(QObject *parent = nullptr);

    // 0 for a plain line, 1 for a drawn limit line.
    virtual int lineKind() const { return 0; }
    // False on an empty line.
    virtual bool setSelectedFreq(double frequency);
    // Points gone, row 0.
    virtual void clear();
    // Replaces the points; no count check.
    virtual void setPoints(const QVector<LimitPoint> &list);

    // A new point as the line makes it before tagging: a frequency-domain
    // point of an upper line.
    static LimitPoint makePoint(double frequency, double level);

    int pointCount() const { return m_points.size(); }
    bool isEmpty() const { return m_points.isEmpty(); }
    const QVector<LimitPoint> &points() const { return m_points; }
    // The points as the last paint sorted them by frequency.
    const QVector<LimitPoint> &sortedPoints() const { return m_sortedPoints; }
    int selectedRow() const { return m_selectedRow; }
    // Out of range: nothing.
    void selectRow(int row);
    // 0 when no point is selected.
    double selectedPointFreq() const;
    double selectedPointAmpt() const;

    // Refused with a short message once the line holds maxPoints points.
    bool appendPoint(const LimitPoint &p);
    // Before the selected row, which then holds p; no count check. An
    // empty line takes p as its first point.
    void insertPoint(const LimitPoint &p);
    void removeSelectedPoint();
    void clearPoints();
    // False on an empty line.
    bool setSelectedAmpt(double level);
    // Out of range: false.
    bool replacePoint(int row, const LimitPoint &p);

    void invalidateCache() override;
    // The line's level at f (dBm), 0.0 outside the line.
    double lineValue(double frequency);
    // Interpolated level of the raw points, along the slope the line is
    // shown with; false outside the line.
    bool valueAt(double frequency, double &value) const;
    // A plain line runs straight in frequency.
    virtual LimitSlope slope() const { return LimitSlope::LinearFrequency; }
    int cachedValueCount() const { return m_valueCache.size(); }

    QVariant frequencyShift() const { return m_freqShift; }
    void setFrequencyShift(const QVariant &shift) { m_freqShift = shift; }
    double amplitudeShift() const { return m_amptShift; }
    void setAmplitudeShift(double db) { m_amptShift = db; }

    void saveState(LimitLineState &state) const;
    void restoreState(const LimitLineState &state);

    // Selected row, shifts, points, sorted points and cache.
    void copyFrom(const LimitMarkerBase &other);

signals:
    void clickRow(int row);
    void cleared();

protected:
    void dropCache();
    void sortPoints();
    void renumber();

    int m_selectedRow = 0;
    QVariant m_freqShift;
    QVector<LimitPoint> m_points;
    QVector<LimitPoint> m_sortedPoints;
    double m_amptShift = 0.0; // dB
    QMap<double, double> m_valueCache;
    LimitSlope m_cachedSlope = LimitSlope::LinearFrequency;
};
