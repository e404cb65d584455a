#include "emi/emipeaksignal.h"

#include "analysis/limit/limitmarker.h"
#include "core/plot/plotmapping.h"
#include "core/plot/plotparams.h"
#include "emi/emifreq.h"
#include "emi/emimeasdetect.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/sweep.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>

int EMIPeakSignal::measuringDetector = 0;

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
    return levelDbm - lineDbm >= shownResolutionDb / 2.0;
}

AmptVariant differenceOf(const AmptVariant &level, const AmptVariant &limit)
{
    AmptVariant delta;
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
int compareDeltas(const EMIPeakSignal &a, const EMIPeakSignal &b, int detector,
                  const AmptVariant &da, const AmptVariant &db, bool descending)
{
    const bool hasA = a.hasLimitFor(detector) && da.isValid();
    const bool hasB = b.hasLimitFor(detector) && db.isValid();
    if (!hasA || !hasB) {
        const int firstIfPresent = int(hasB) - int(hasA);
        return descending ? -firstIfPresent : firstIfPresent;
    }
    return StringNumVariant::compareValues(da, db);
}

int compareByKey(int key, const EMIPeakSignal &a, const EMIPeakSignal &b, bool descending)
{
    switch (key) {
    case 0:
        return a.frequency() < b.frequency() ? -1 : (a.frequency() > b.frequency() ? 1 : 0);
    case 1:
        return compareLevels(a.peakLevel(), b.peakLevel());
    case 2:
        return compareLevels(a.qpeakLevel(), b.qpeakLevel());
    case 3:
        return compareLevels(a.rmsAvgLevel(), b.rmsAvgLevel());
    case 4:
        return compareDeltas(a, b, 0, a.peakDelta(), b.peakDelta(), descending);
    case 5:
        return compareDeltas(a, b, 1, a.qpeakDelta(), b.qpeakDelta(), descending);
    case 6:
        return compareDeltas(a, b, 2, a.rmsAvgDelta(), b.rmsAvgDelta(), descending);
    case 7:
        return StringNumVariant::compareValues(a.measTime(), b.measTime());
    default:
        return 0;
    }
}

template <int Key> bool greaterByKey(const EMIPeakSignal &a, const EMIPeakSignal &b)
{
    return compareByKey(Key, a, b, true) > 0;
}

template <int Key> bool lessByKey(const EMIPeakSignal &a, const EMIPeakSignal &b)
{
    return compareByKey(Key, a, b, false) < 0;
}

bool never(const EMIPeakSignal &, const EMIPeakSignal &)
{
    return false;
}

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
    copyLevel(m_peakLevel, other.m_peakLevel);
    copyLevel(m_qpeakLevel, other.m_qpeakLevel);
    copyLevel(m_rmsAvgLevel, other.m_rmsAvgLevel);
    copyLevel(m_peakDelta, other.m_peakDelta);
    copyLevel(m_qpeakDelta, other.m_qpeakDelta);
    copyLevel(m_rmsAvgDelta, other.m_rmsAvgDelta);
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
    measured = {{0, false}, {1, false}, {2, false}};
    detector = 0;
    m_limitLevel = AmptVariant(0.0, AmptVariant::Dbm);
    std::fill(std::begin(m_limitLevels), std::end(m_limitLevels), 0.0);
    std::fill(std::begin(m_hasLimits), std::end(m_hasLimits), false);
    m_traceOverLimit = false;
    m_measTime = TimeVariant(5e6, TimeVariant::Ns);
    m_levelDone = false;
    m_pointLossDb = 0.0;
    for (AmptVariant *level :
         {&m_peakLevel, &m_qpeakLevel, &m_rmsAvgLevel, &m_peakDelta, &m_qpeakDelta, &m_rmsAvgDelta})
        static_cast<QVariant &>(*level) = QVariant();
}

void EMIPeakSignal::setLimit(const QVector<LimitMarker *> &lines)
{
    for (int d = 0; d < detectorCount; ++d) {
        LimitMarker *line = lines.value(d);
        double level = 0.0;
        m_hasLimits[d] = line && line->valueAt(frequency(), level);
        m_limitLevels[d] = m_hasLimits[d] ? level : 0.0;
    }
    hasLimit = hasLimitFor(detector);
    m_limitLevel = limitLevelFor(detector);
    m_traceOverLimit = hasLimit && aboveLine(amplitude().toDouble(), m_limitLevel.toDouble());
    judge();
}

bool EMIPeakSignal::hasLimitFor(int d) const
{
    return d >= 0 && d < detectorCount && m_hasLimits[d];
}

AmptVariant EMIPeakSignal::limitLevelFor(int d) const
{
    return AmptVariant(hasLimitFor(d) ? m_limitLevels[d] : 0.0, AmptVariant::Dbm);
}

const AmptVariant *EMIPeakSignal::levelOf(int d) const
{
    switch (d) {
    case 0:
        return &m_peakLevel;
    case 1:
        return &m_qpeakLevel;
    case 2:
        return &m_rmsAvgLevel;
    default:
        return nullptr;
    }
}

bool EMIPeakSignal::isOverLimit(int d) const
{
    const AmptVariant *level = levelOf(d);
    return level && level->isValid() && hasLimitFor(d) &&
           aboveLine(level->toDouble(), m_limitLevels[d]);
}

void EMIPeakSignal::judge()
{
    AmptVariant *deltas[detectorCount] = {&m_peakDelta, &m_qpeakDelta, &m_rmsAvgDelta};
    bool over = m_traceOverLimit;
    for (int d = 0; d < detectorCount; ++d) {
        const AmptVariant &level = *levelOf(d);
        if (level.isValid() && hasLimitFor(d))
            copyLevel(*deltas[d], differenceOf(level, limitLevelFor(d)));
        else
            copyLevel(*deltas[d], level);
        over = over || isOverLimit(d);
    }
    overLimit = over;
}

void EMIPeakSignal::startMeasure(const EMIMeasDetect &record)
{
    m_measTime = record.dwellTime;
    m_levelDone = false;
    measuringDetector = record.type;
    BaseSpectrumData *settings = modeData();
    if (auto *freq = qobject_cast<EMIFreq *>(settings ? settings->frequency : nullptr))
        freq->setAppliedMeterFreq(frequency(), record.dwellTime.toDouble());
}

void EMIPeakSignal::setPointLoss(double db)
{
    m_pointLossDb = std::isfinite(db) && db > 0.0 ? db : 0.0;
}

void EMIPeakSignal::setLevel(double dbm)
{
    const AmptVariant level(dbm + m_pointLossDb, AmptVariant::Dbm);
    switch (measuringDetector) {
    case 0:
        setPeakLevel(level);
        break;
    case 1:
        setQPeakLevel(level);
        break;
    case 2:
        setRmsAvgLevel(level);
        break;
    default:
        break;
    }
    m_levelDone = true;
}

void EMIPeakSignal::setPeakLevel(const AmptVariant &level)
{
    copyLevel(m_peakLevel, level);
    judge();
}

void EMIPeakSignal::setQPeakLevel(const AmptVariant &level)
{
    copyLevel(m_qpeakLevel, level);
    judge();
}

void EMIPeakSignal::setRmsAvgLevel(const AmptVariant &level)
{
    copyLevel(m_rmsAvgLevel, level);
    judge();
}

QString EMIPeakSignal::levelText(int detectorIndex, const AmptVariant &level) const
{
    if (!measured.value(detectorIndex, false))
        return notMeasuredText;
    const BaseSpectrumData *settings = modeData();
    const Ampt *ampt = settings ? settings->ampt : nullptr;
    const double offset = ampt ? ampt->refOffset().toDouble() : 0.0;
    const int unit = ampt ? ampt->unitIndex() : int(AmptVariant::Dbm);
    return AmptVariant(level.toDouble() + offset, AmptVariant::Dbm).toString(unit);
}

QString EMIPeakSignal::deltaText(int detectorIndex, const AmptVariant &delta) const
{
    if (!measured.value(detectorIndex, false) || !hasLimitFor(detectorIndex) || !delta.isValid())
        return notMeasuredText;
    return delta.valueText(AmptVariant::Dbm, false) + QStringLiteral("dB");
}

QString EMIPeakSignal::peakAmptText() const
{
    return levelText(0, m_peakLevel);
}

QString EMIPeakSignal::qpeakAmptText() const
{
    return levelText(1, m_qpeakLevel);
}

QString EMIPeakSignal::rmsAvgAmptText() const
{
    return levelText(2, m_rmsAvgLevel);
}

QString EMIPeakSignal::peakDeltaText() const
{
    return deltaText(0, m_peakDelta);
}

QString EMIPeakSignal::qpeakDeltaText() const
{
    return deltaText(1, m_qpeakDelta);
}

QString EMIPeakSignal::rmsAvgDeltaText() const
{
    return deltaText(2, m_rmsAvgDelta);
}

QPointF EMIPeakSignal::plotPoint(const QRect &plotRect) const
{
    PlotParams params;
    const BaseSpectrumData *settings = modeData();
    if (settings && settings->ampt)
        settings->ampt->getParams(params.ampt);
    if (settings && settings->frequency)
        settings->frequency->getParams(params.freq);
    if (settings && settings->sweep)
        params.sweep = settings->sweep->getParams();
    return valueToPoint(frequency(), amplitudeValue(), params, plotRect, false);
}

EMIPeakSignal::Compare EMIPeakSignal::greaterFunction(int key)
{
    return key >= 0 && key < sortKeyCount ? greaterFunctions[key] : never;
}

EMIPeakSignal::Compare EMIPeakSignal::lessFunction(int key)
{
    return key >= 0 && key < sortKeyCount ? lessFunctions[key] : never;
}
