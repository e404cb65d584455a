/*
 * Holds one entry of the EMI signal list: a trace point with a level per detector, the limit line
 * heights at its frequency and the verdict on them. setLimit() looks up the lines, while
 * startMeasure() picks the detector whose level takeReading() then fills in. Both paths end in
 * judge(), which refreshes the deltas and the over-limit flag from the stored levels and limits,
 * so either may change first. Levels stay in dBm internally; reference offset and display unit
 * enter only in the level text. The comparison functions at the top serve sorting by a numeric
 * key.
 */
#include "emi/emipeaksignal.h"

#include "analysis/limit/limitmarker.h"
#include "core/plot/plotmapping.h"
#include "core/plot/plotparams.h"
#include "emi/emifreq.h"
#include "emi/emimeasdetect.h"
#include "model/mode/modeplotaxis.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QString notMeasuredText = QStringLiteral("---");

// The value types copy a level as a number; a level that was never
// measured must stay unmeasured in a copy.
void copyLevel(AmptVariant &to, const AmptVariant &from)
{
    static_cast<QVariant &>(to) = static_cast<const QVariant &>(from);
}

// The list shows a level's distance to its line to 0.01 dB: a level that
// shows no distance above its line (0.00 dB) stands on it, not over it.
constexpr double shownResolutionDb = 0.01;

bool aboveLine(double levelDbm, double lineDbm)
{
    // Half the shown step is where rounding turns 0.00 into 0.01: a level 0.004 dB above its line
    // still passes, one 0.006 dB above it is over.
    return levelDbm - lineDbm >= shownResolutionDb / 2.0;
}

AmptVariant differenceOf(const AmptVariant &level, const AmptVariant &limit)
{
    AmptVariant delta;
    // Without a limit the "difference" is the level itself, so a valid delta alone doesn't prove
    // that a line exists; callers check hasLimitFor() as well.
    if (level.isValid() && limit.isValid())
        delta = AmptVariant(level.toDouble() - limit.toDouble(), AmptVariant::Dbm);
    else
        copyLevel(delta, level);
    return delta;
}

// An unmeasured level orders below every measured one, so that the sort
// of the signal list sees one consistent order.
int compareLevels(const AmptVariant &a, const AmptVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    return StringNumVariant::compareValues(a, b);
}

// A delta exists once its level was measured under a line covering the
// signal. Signals without one come after every signal with one, whichever
// way the list is sorted: between the passes and the failures they would
// read as a margin of nothing.
int compareDeltas(const EMIPeakSignal &a, const EMIPeakSignal &b, EmiDetector detector,
                  bool descending)
{
    const AmptVariant &da = a.delta(detector);
    const AmptVariant &db = b.delta(detector);
    const bool hasA = a.hasLimitFor(detector) && da.isValid();
    const bool hasB = b.hasLimitFor(detector) && db.isValid();
    if (!hasA || !hasB) {
        // If only a has a delta this is 0 - 1 = -1, which puts a first in an ascending sort. A
        // descending sort puts the greater one first, so the sign is flipped to 1 and a still
        // leads.
        const int firstIfPresent = int(hasB) - int(hasA);
        return descending ? -firstIfPresent : firstIfPresent;
    }
    return StringNumVariant::compareValues(da, db);
}

// The sort keys saved in presets: 0 the frequency, then the detectors'
// levels, their deltas, and last the dwell time.
constexpr int firstLevelKey = 1;
constexpr int firstDeltaKey = firstLevelKey + emiDetectorCount;
// With three detectors the levels take keys 1 to 3, the deltas 4 to 6 and the dwell time 7.
// Presets store these numbers, so a reordering would change what a saved key sorts by.
constexpr int dwellTimeKey = firstDeltaKey + emiDetectorCount;
static_assert(dwellTimeKey + 1 == EMIPeakSignal::sortKeyCount, "one key per column kind");

int compareByKey(int key, const EMIPeakSignal &a, const EMIPeakSignal &b, bool descending)
{
    if (key == 0)
        return a.frequency() < b.frequency() ? -1 : (a.frequency() > b.frequency() ? 1 : 0);
    if (key >= firstLevelKey && key < firstDeltaKey) {
        const EmiDetector d = emiDetectors[key - firstLevelKey];
        return compareLevels(a.level(d), b.level(d));
    }
    if (key >= firstDeltaKey && key < dwellTimeKey)
        return compareDeltas(a, b, emiDetectors[key - firstDeltaKey], descending);
    if (key == dwellTimeKey)
        return StringNumVariant::compareValues(a.measTime(), b.measTime());
    return 0;
}

template <int Key> bool greaterByKey(const EMIPeakSignal &a, const EMIPeakSignal &b)
{
    // The strict comparison makes equal entries false in both directions, as a sort predicate
    // must; `true` tells compareDeltas() which way the list runs.
    return compareByKey(Key, a, b, true) > 0;
}

template <int Key> bool lessByKey(const EMIPeakSignal &a, const EMIPeakSignal &b)
{
    return compareByKey(Key, a, b, false) < 0;
}

// Stands in for a key out of range: every pair counts as equal, which is still a valid sort order.
bool never(const EMIPeakSignal &, const EMIPeakSignal &)
{
    return false;
}

// The position in the table is the sort key. Too few entries would still compile and leave null
// pointers at the end, so both tables must grow together with sortKeyCount.
constexpr EMIPeakSignal::Compare greaterFunctions[EMIPeakSignal::sortKeyCount] = {
    greaterByKey<0>, greaterByKey<1>, greaterByKey<2>, greaterByKey<3>,
    greaterByKey<4>, greaterByKey<5>, greaterByKey<6>, greaterByKey<7>};
constexpr EMIPeakSignal::Compare lessFunctions[EMIPeakSignal::sortKeyCount] = {
    lessByKey<0>, lessByKey<1>, lessByKey<2>, lessByKey<3>,
    lessByKey<4>, lessByKey<5>, lessByKey<6>, lessByKey<7>};

} // namespace

EMIPeakSignal::EMIPeakSignal(BaseSpectrumData *settings, QObject *parent)
    : MarkerPoint(settings, parent)
{
    resetMembers();
}

EMIPeakSignal::EMIPeakSignal(const MarkerPoint &point) : MarkerPoint(point)
{
    resetMembers();
}

// Needs no resetMembers(), because the assignment overwrites the same members that it would set.
EMIPeakSignal::EMIPeakSignal(const EMIPeakSignal &other) : MarkerPoint(other)
{
    *this = other;
}

EMIPeakSignal::~EMIPeakSignal() = default;

EMIPeakSignal &EMIPeakSignal::operator=(const EMIPeakSignal &other)
{
    if (this == &other)
        return *this;
    MarkerPoint::operator=(other);
    shown = other.shown;
    row = other.row;
    overLimit = other.overLimit;
    marked = other.marked;
    hasLimit = other.hasLimit;
    traceNumber = other.traceNumber;
    measured = other.measured;
    detector = other.detector;
    m_limitLevel = other.m_limitLevel;
    std::copy(std::begin(other.m_limitLevels), std::end(other.m_limitLevels), m_limitLevels);
    std::copy(std::begin(other.m_hasLimits), std::end(other.m_hasLimits), m_hasLimits);
    m_traceOverLimit = other.m_traceOverLimit;
    m_measTime = other.m_measTime;
    m_levelDone = other.m_levelDone;
    m_pointLossDb = other.m_pointLossDb;
    m_measuringDetector = other.m_measuringDetector;
    // Levels and deltas go through copyLevel() one by one, so that an unmeasured detector doesn't
    // arrive in the copy as a number.
    for (int d = 0; d < emiDetectorCount; ++d) {
        copyLevel(m_levels[d], other.m_levels[d]);
        copyLevel(m_deltas[d], other.m_deltas[d]);
    }
    return *this;
}

void EMIPeakSignal::resetMembers()
{
    shown = false;
    row = 0;
    overLimit = false;
    marked = false;
    hasLimit = false;
    traceNumber = 0;
    measured.clear();
    for (EmiDetector d : emiDetectors)
        measured.insert(indexOf(d), false);
    detector = EmiDetector::Peak;
    m_limitLevel = AmptVariant(0.0, AmptVariant::Dbm);
    std::fill(std::begin(m_limitLevels), std::end(m_limitLevels), 0.0);
    std::fill(std::begin(m_hasLimits), std::end(m_hasLimits), false);
    m_traceOverLimit = false;
    // 5e6 ns, a dwell time of 5 ms until startMeasure() brings the record's own.
    m_measTime = TimeVariant(5e6, TimeVariant::Ns);
    m_levelDone = false;
    m_pointLossDb = 0.0;
    // -1 means no detector is being measured; takeReading() then stores no level.
    m_measuringDetector = -1;
    for (int d = 0; d < emiDetectorCount; ++d) {
        // Assigning through the QVariant base leaves the level invalid, the state that stands for
        // "unmeasured" in sorting and judging.
        static_cast<QVariant &>(m_levels[d]) = QVariant();
        static_cast<QVariant &>(m_deltas[d]) = QVariant();
    }
}

void EMIPeakSignal::setLimit(const QVector<LimitMarker *> &lines)
{
    for (int d = 0; d < emiDetectorCount; ++d) {
        // The list is indexed by detector; value() yields null past its end, so a short list
        // simply leaves the remaining detectors without a limit.
        LimitMarker *line = lines.value(d);
        double level = 0.0;
        m_hasLimits[d] = line && line->valueAt(frequency(), level);
        m_limitLevels[d] = m_hasLimits[d] ? level : 0.0;
    }
    // `detector` must be set before this call: it picks the line that the point's own trace
    // amplitude is judged against. The arrays filled above have to be complete here too.
    hasLimit = hasLimitFor(detector);
    m_limitLevel = limitLevelFor(detector);
    m_traceOverLimit = hasLimit && aboveLine(amplitude().toDouble(), m_limitLevel.toDouble());
    judge();
}

bool EMIPeakSignal::hasLimitFor(EmiDetector d) const
{
    return m_hasLimits[indexOf(d)];
}

AmptVariant EMIPeakSignal::limitLevelFor(EmiDetector d) const
{
    // 0 dBm is also a possible line height, so only hasLimitFor() tells a missing line from a real
    // one.
    return AmptVariant(hasLimitFor(d) ? m_limitLevels[indexOf(d)] : 0.0, AmptVariant::Dbm);
}

bool EMIPeakSignal::isOverLimit(EmiDetector d) const
{
    const AmptVariant &measuredLevel = level(d);
    return measuredLevel.isValid() && hasLimitFor(d) &&
           aboveLine(measuredLevel.toDouble(), m_limitLevels[indexOf(d)]);
}

void EMIPeakSignal::judge()
{
    // Starts from the trace's verdict, so a point whose trace amplitude is over its line stays
    // over the limit even when each measured level passes.
    bool over = m_traceOverLimit;
    for (EmiDetector d : emiDetectors) {
        const AmptVariant &measuredLevel = level(d);
        AmptVariant &shownDelta = m_deltas[indexOf(d)];
        if (measuredLevel.isValid() && hasLimitFor(d))
            copyLevel(shownDelta, differenceOf(measuredLevel, limitLevelFor(d)));
        else
            copyLevel(shownDelta, measuredLevel);
        over = over || isOverLimit(d);
    }
    overLimit = over;
}

void EMIPeakSignal::startMeasure(const EMIMeasDetect &record)
{
    m_measTime = record.dwellTime;
    m_levelDone = false;
    // Remembered as an index, because takeReading() receives only a number and must know whose
    // level it is.
    m_measuringDetector = record.type;
    BaseSpectrumData *settings = modeData();
    if (auto *freq = qobject_cast<EMIFreq *>(settings ? settings->frequency : nullptr))
        freq->setAppliedMeterFreq(frequency(), record.dwellTime.toDouble());
}

void EMIPeakSignal::setPointLoss(double db)
{
    // Zero, negative, infinite and NaN losses all become 0, so a correction can only raise a
    // reading and never spoil it.
    m_pointLossDb = std::isfinite(db) && db > 0.0 ? db : 0.0;
}

void EMIPeakSignal::takeReading(double dbm)
{
    // A loss of 2.5 dB turns a reading of -50 dBm into a stored level of -47.5 dBm; limits and
    // deltas then work on the corrected value.
    if (m_measuringDetector >= 0 && m_measuringDetector < emiDetectorCount)
        setLevel(EmiDetector(m_measuringDetector), AmptVariant(dbm + m_pointLossDb, AmptVariant::Dbm));
    // Set even when no level was stored, so the flag says that a reading came in, not that a level
    // is valid.
    m_levelDone = true;
}

void EMIPeakSignal::setLevel(EmiDetector d, const AmptVariant &level)
{
    // The `measured` flag is left as it is; levelText() and deltaText() show dashes until it is
    // set for this detector.
    copyLevel(m_levels[indexOf(d)], level);
    judge();
}

QString EMIPeakSignal::levelText(EmiDetector d) const
{
    if (!measured.value(indexOf(d), false))
        return notMeasuredText;
    const BaseSpectrumData *settings = modeData();
    const Ampt *ampt = settings ? settings->ampt : nullptr;
    // Added for display only; the delta compares the stored level with the line and doesn't
    // contain this offset.
    const double offset = ampt ? ampt->refOffset().toDouble() : 0.0;
    const int unit = ampt ? ampt->unitIndex() : int(AmptVariant::Dbm);
    return AmptVariant(level(d).toDouble() + offset, AmptVariant::Dbm).toString(unit);
}

QString EMIPeakSignal::deltaText(EmiDetector d) const
{
    const AmptVariant &shownDelta = delta(d);
    if (!measured.value(indexOf(d), false) || !hasLimitFor(d) || !shownDelta.isValid())
        return notMeasuredText;
    // The value is held as dBm, but the difference of two dBm levels is a ratio, so the number is
    // taken without its unit and "dB" is appended.
    return shownDelta.valueText(AmptVariant::Dbm, false) + QStringLiteral("dB");
}

QPointF EMIPeakSignal::plotPoint(const QRect &plotRect) const
{
    return valueToPoint(frequency(), amplitudeValue(), plotAxis(modeData()), plotRect, false);
}

EMIPeakSignal::Compare EMIPeakSignal::greaterFunction(int key)
{
    return key >= 0 && key < sortKeyCount ? greaterFunctions[key] : never;
}

EMIPeakSignal::Compare EMIPeakSignal::lessFunction(int key)
{
    return key >= 0 && key < sortKeyCount ? lessFunctions[key] : never;
}
