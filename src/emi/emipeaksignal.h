#pragma once

#include "core/values/amptvariant.h"
#include "core/values/timevariant.h"
#include "model/trace/markerpoint.h"

#include <QMap>
#include <QRectF>
#include <QString>
#include <QVector>

class BaseSpectrumData;
class EMIMeasDetect;
class LimitMarker;

// One entry of the EMI signal list: a peak found on an EMI trace (or a
// marker position taken over) with the trace and detector it came from,
// the limit level of every detector's line at its frequency, and the Peak,
// QPeak and Average levels the final measurement read for it, each with
// its distance to the line of its own detector: a QPeak reading judged
// against the Peak line would read 10 dB or more too favourable. Levels
// are dBm and invalid until measured. Held by value.
class EMIPeakSignal : public MarkerPoint
{
public:
    EMIPeakSignal(BaseSpectrumData *settings, QObject *parent = nullptr);
    // The position, frequency, amplitude, offset and settings of the point.
    explicit EMIPeakSignal(const MarkerPoint &point);
    EMIPeakSignal(const EMIPeakSignal &other);
    EMIPeakSignal &operator=(const EMIPeakSignal &other);
    ~EMIPeakSignal() override;

    // The EMI detector (0 Peak, 1 QPeak, 2 Average) whose level is being
    // measured; one for the whole program, read by the realtime pipeline.
    static int measuringDetector;

    static constexpr int detectorCount = 3;

    // lines: one per EMI detector (Peak, QPeak, Average). Each detector's
    // level is judged against its own line; the line of `detector` gives
    // limitLevel and hasLimit. Deltas measured before follow the new lines.
    void setLimit(const QVector<LimitMarker *> &lines);
    // The line of EMI detector d covers the signal's frequency.
    bool hasLimitFor(int d) const;
    // The level of EMI detector d's line at the signal's frequency (dBm);
    // 0 dBm without one.
    AmptVariant limitLevelFor(int d) const;
    // The level measured with EMI detector d lies above that detector's line
    // by at least what the list shows (0.01 dB).
    bool isOverLimit(int d) const;
    // Takes the record's dwell time and detector and moves the applied
    // meter frequency to the signal's.
    void startMeasure(const EMIMeasDetect &record);
    // How far the point the receiver measures the signal at reads below the
    // emission itself (dB, the RBW filter's skirt between them, the same for
    // every detector); 0 when the signal is measured at the emission.
    void setPointLoss(double db);
    double pointLoss() const { return m_pointLossDb; }
    // The receiver's reading, raised by the point loss, stored as the level
    // of measuringDetector; any other detector stores nothing. Either way
    // the level counts as done.
    void setLevel(double dbm);
    void setPeakLevel(const AmptVariant &level);
    void setQPeakLevel(const AmptVariant &level);
    void setRmsAvgLevel(const AmptVariant &level);
    bool levelDone() const { return m_levelDone; }

    const AmptVariant &peakLevel() const { return m_peakLevel; }
    const AmptVariant &qpeakLevel() const { return m_qpeakLevel; }
    const AmptVariant &rmsAvgLevel() const { return m_rmsAvgLevel; }
    const AmptVariant &peakDelta() const { return m_peakDelta; }
    const AmptVariant &qpeakDelta() const { return m_qpeakDelta; }
    const AmptVariant &rmsAvgDelta() const { return m_rmsAvgDelta; }
    const AmptVariant &limitLevel() const { return m_limitLevel; }
    const TimeVariant &measTime() const { return m_measTime; }

    // "---" until the detector was measured; the level with the reference
    // offset in the display unit; the delta as "5.00 dB" while a limit
    // covers the frequency.
    QString peakAmptText() const;
    QString qpeakAmptText() const;
    QString rmsAvgAmptText() const;
    QString peakDeltaText() const;
    QString qpeakDeltaText() const;
    QString rmsAvgDeltaText() const;

    // Relative to the rectangle's top-left corner, on the mode's axes.
    QPointF plotPoint(const QRect &plotRect) const;

    // Ordering of the signal list by sort key: 0 frequency, 1 to 3 the
    // Peak, QPeak and Average levels (an unmeasured level below every
    // measured one), 4 to 6 their deltas (a signal without a delta, never
    // measured or without a line, comes after every one with a delta in
    // either direction), 7 the dwell time.
    // An unknown key gives a function that is always false.
    using Compare = bool (*)(const EMIPeakSignal &, const EMIPeakSignal &);
    static Compare greaterFunction(int key);
    static Compare lessFunction(int key);
    static constexpr int sortKeyCount = 8;

    bool shown = false;
    int row = 0;
    // The trace's level or any measured level lies above the line of its
    // own detector.
    bool overLimit = false;
    bool marked = false;
    bool hasLimit = false;
    int traceNumber = 0;
    QMap<int, bool> measured;
    int detector = 0;

private:
    void resetMembers();
    const AmptVariant *levelOf(int d) const;
    // Every delta again from the levels and lines, and the over-limit state.
    void judge();
    QString levelText(int detectorIndex, const AmptVariant &level) const;
    QString deltaText(int detectorIndex, const AmptVariant &delta) const;

    AmptVariant m_limitLevel{0.0, AmptVariant::Dbm};
    double m_limitLevels[detectorCount] = {0.0, 0.0, 0.0};
    bool m_hasLimits[detectorCount] = {false, false, false};
    bool m_traceOverLimit = false;
    TimeVariant m_measTime{5e6, TimeVariant::Ns};
    bool m_levelDone = false;
    double m_pointLossDb = 0.0;
    AmptVariant m_peakLevel;
    AmptVariant m_qpeakLevel;
    AmptVariant m_rmsAvgLevel;
    AmptVariant m_peakDelta;
    AmptVariant m_qpeakDelta;
    AmptVariant m_rmsAvgDelta;
};
