/*
 * Reads and edits the segments of the current test standard by index. Getters and setters share
 * one lookup, which gives null for an index the list does not have. A setter then checks its
 * number, brings it into range, writes it straight into the list and announces the row, so
 * listeners already find the new value. The standard and its segment list are set separately and
 * only borrowed.
 */
#include "emi/emiteststandardprovider.h"

#include "core/device/devicelimits.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/nearestlistvalue.h"
#include "emi/rbwstepfactor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Leaves `number` untouched on failure. Infinity and NaN are refused here because std::clamp in
// the setters would hand a NaN through as it is.
bool finiteNumber(const QVariant &value, double &number)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    number = v;
    return true;
}

// The RBW request as the bandwidth table's key type: a negative value asks
// for the smallest bandwidth, one beyond the type for the largest.
quint64 rbwRequest(double hz)
{
    if (hz < 0.0)
        return 0;
    // As a double this constant rounds up to 2^64, so whatever passes the test fits the cast
    // below, which drops the fraction: 9000.7 gives 9000.
    if (hz >= 18446744073709551615.0)
        return std::numeric_limits<quint64>::max();
    return quint64(hz);
}

} // namespace

EMITestStandardProvider::EMITestStandardProvider(QObject *parent) : QObject(parent) {}

void EMITestStandardProvider::clearStandards()
{
    // Both pointers go first, since clearing the registry deletes the registered standards and
    // would leave them dangling.
    m_standard = nullptr;
    m_segments = nullptr;
    EMITestStandard::clearRegistry();
}

void EMITestStandardProvider::setCurrentSection(int index)
{
    m_currentSection = index;
    emit updateRow(index);
    emit showSignal();
}

// The pointer leads into the list itself, so a setter's write is the edit. It holds only as long
// as the list is not changed or deleted.
EMITestSEGParam *EMITestStandardProvider::segmentAt(int index) const
{
    if (!m_segments || index < 0 || index >= m_segments->segments().size())
        return nullptr;
    return &m_segments->segments()[index];
}

// Call it after the value is stored. It also fires when an edit was clamped back to the value
// already there.
void EMITestStandardProvider::announce(int index)
{
    emit segValueChanged(index);
    emit updateRow(index);
    emit showSignal();
}

// Returns a reference into the list or to a member default; the fallback has to be a member
// because a temporary would be gone on return.
const FreqVariant &EMITestStandardProvider::sectionStart(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->start : m_defaultFreq;
}

const FreqVariant &EMITestStandardProvider::sectionStop(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->stop : m_defaultFreq;
}

const FreqVariant &EMITestStandardProvider::sectionRbw(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->rbw : m_defaultFreq;
}

double EMITestStandardProvider::sectionRbwStep(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->rbwStep : 0.0;
}

const TimeVariant &EMITestStandardProvider::sectionDwellTime(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->dwellTime : m_defaultTime;
}

const AmptVariant &EMITestStandardProvider::peakThreshold(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->peakThreshold : m_defaultAmpt;
}

// By value, unlike its neighbours, because the fallback is built on the spot.
DecibelVariant EMITestStandardProvider::peakOffset(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->peakOffset : DecibelVariant(0.0);
}

int EMITestStandardProvider::peakNumber(int index) const
{
    const EMITestSEGParam *seg = segmentAt(index);
    return seg ? seg->peakMaxNumber : 0;
}

void EMITestStandardProvider::setSectionStart(int index, const QVariant &value)
{
    EMITestSEGParam *seg = segmentAt(index);
    double v = 0.0;
    if (!seg || !finiteNumber(value, v))
        return;
    using namespace DeviceLimits;
    // The highest start stays one MINFFTSPAN below MAXFREQ, so that a stop within the limits can
    // still leave the smallest span.
    const double highest = MAXFREQ - MINFFTSPAN;
    seg->start = FreqVariant(v > highest ? highest : std::max(MINFREQ, v), FreqVariant::Hz);
    announce(index);
}

void EMITestStandardProvider::setSectionStop(int index, const QVariant &value)
{
    EMITestSEGParam *seg = segmentAt(index);
    double v = 0.0;
    if (!seg || !finiteNumber(value, v))
        return;
    using namespace DeviceLimits;
    seg->stop =
        FreqVariant(v > MAXFREQ ? MAXFREQ : std::max(MINFREQ + MINFFTSPAN, v), FreqVariant::Hz);
    announce(index);
}

void EMITestStandardProvider::setSectionRbw(int index, const QVariant &value)
{
    EMITestSEGParam *seg = segmentAt(index);
    double v = 0.0;
    if (!seg || !finiteNumber(value, v))
        return;
    quint64 rbw = rbwRequest(v);
    // Without a bandwidth table there is nothing to snap to, and an RBW of
    // the request as it came (0 among others) could not be scanned.
    if (nearestListValue(DeviceLimits::emiBwTable.keys(), rbw) < 0)
        return;
    // By now `rbw` holds the table's bandwidth, not the request.
    seg->rbw = FreqVariant(double(rbw), FreqVariant::Hz);
    announce(index);
}

void EMITestStandardProvider::setSectionRbwStep(int index, double value)
{
    EMITestSEGParam *seg = segmentAt(index);
    if (!seg || !std::isfinite(value))
        return;
    const double step = rbwStepFactor(value, DeviceLimits::EMI_RBWSTEP_GREA);
    // The point step is RBW / step: a step of 0 or below has no scan.
    if (!(step > 0.0))
        return;
    seg->rbwStep = step;
    announce(index);
}

void EMITestStandardProvider::setSectionDwellTime(int index, const QVariant &value)
{
    EMITestSEGParam *seg = segmentAt(index);
    double v = 0.0;
    if (!seg || !value.isValid() || !finiteNumber(value, v))
        return;
    // A request of 2e5 ns is stored as 1e6 (1 ms), one of 5e9 ns as 1e9 (1 s).
    seg->dwellTime = TimeVariant(std::clamp(v, 1e6, 1e9), TimeVariant::Ns);
    announce(index);
}

void EMITestStandardProvider::setPeakThreshold(int index, const AmptVariant &value)
{
    EMITestSEGParam *seg = segmentAt(index);
    double v = 0.0;
    if (!seg || !finiteNumber(value, v))
        return;
    seg->peakThreshold = AmptVariant(std::clamp(v, -180.0, 100.0), AmptVariant::Dbm);
    announce(index);
}

void EMITestStandardProvider::setPeakOffset(int index, const DecibelVariant &value)
{
    EMITestSEGParam *seg = segmentAt(index);
    double v = 0.0;
    if (!seg || !finiteNumber(value, v))
        return;
    // The inner max keeps the upper bound from falling below 0; std::clamp is undefined when its
    // bounds are reversed.
    seg->peakOffset =
        DecibelVariant(std::clamp(v, 0.0, std::max(0.0, DeviceLimits::MAX_REFOFFSET)));
    announce(index);
}

void EMITestStandardProvider::setPeakNumber(int index, int value)
{
    EMITestSEGParam *seg = segmentAt(index);
    if (!seg)
        return;
    seg->peakMaxNumber = value <= 0 ? 1 : std::min(value, 20);
    announce(index);
}
