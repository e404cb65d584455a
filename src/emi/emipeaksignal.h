#pragma once

#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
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

    // lines: one per EMI detector, in EmiDetector's order. Each detector's
    // level is judged against its own line; the line of `detector` gives
    // limitLevel and hasLimit. Deltas measured before follow the new lines.
    void setLimit(const QVector<LimitMarker *> &lines);
    // The line of detector d covers the signal's frequency.
    bool hasLimitFor(EmiDetector d) const;
    // The level of detector d's line at the signal's frequency (dBm); 0 dBm
    // without one.
    AmptVariant limitLevelFor(EmiDetector d) const;
    // The level measured with detector d lies above that detector's line by
    // at least what the list shows (0.01 dB).
    bool isOverLimit(EmiDetector d) const;
    // Takes the record's dwell time and detector, whose level the next
    // reading is, and moves the applied meter frequency to the signal's.
    void startMeasure(const EMIMeasDetect &record);
    // How far the point the receiver measures the signal at reads below the
    // emission itself (dB, the RBW filter's skirt between them, the same for
    // every detector); 0 when the signal is measured at the emission.
    void setPointLoss(double db);
    double pointLoss() const { return m_pointLossDb; }
    // The receiver's reading, raised by the point loss, stored as the level
    // of the detector startMeasure took; a record of no known detector
    // stores nothing. Either way the level counts as done.
    void takeReading(double dbm);
    void setLevel(EmiDetector d, const AmptVariant &level);
    bool levelDone() const { return m_levelDone; }

    // Invalid until measured; the delta is the level less its detector's
    // line while one covers the frequency, else the level itself.
    const AmptVariant &level(EmiDetector d) const { return m_levels[indexOf(d)]; }
    const AmptVariant &delta(EmiDetector d) const { return m_deltas[indexOf(d)]; }
    const AmptVariant &limitLevel() const { return m_limitLevel; }
    const TimeVariant &measTime() const { return m_measTime; }

    // "---" until the detector was measured; the level with the reference
    // offset in the display unit; the delta as "5.00 dB" while a limit
    // covers the frequency.
    QString levelText(EmiDetector d) const;
    QString deltaText(EmiDetector d) const;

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
    // The entry (from 0) of the instrument's own list that holds this
    // emission; -1 while the instrument's list was not read since the
    // program's list last changed its order. The instrument lists an
    // emission where two segments meet once per segment, the program once,
    // so positions of the two lists part after such an emission.
    int deviceEntry = -1;
    QMap<int, bool> measured;
    EmiDetector detector = EmiDetector::Peak;

private:
    void resetMembers();
    // Every delta again from the levels and lines, and the over-limit state.
    void judge();

    AmptVariant m_limitLevel{0.0, AmptVariant::Dbm};
    double m_limitLevels[emiDetectorCount] = {};
    bool m_hasLimits[emiDetectorCount] = {};
    bool m_traceOverLimit = false;
    TimeVariant m_measTime{5e6, TimeVariant::Ns};
    bool m_levelDone = false;
    double m_pointLossDb = 0.0;
    // The detector startMeasure took; -1 before.
    int m_measuringDetector = -1;
    AmptVariant m_levels[emiDetectorCount];
    AmptVariant m_deltas[emiDetectorCount];
};
