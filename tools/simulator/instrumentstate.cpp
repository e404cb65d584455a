/*
 * Keeps a swept analyzer's settings within the limits it was built with and derives the dependent
 * ones from them. Frequency, bandwidth and sweep time setters store their value and then run
 * couple(), which recomputes whatever is still on auto and ends in restartSweep(). No timer drives
 * the sweep: its progress is worked out on request from the time since the last restart and
 * sweepSeconds. The constructor goes through preset(), so a new state and a preset one start from
 * the same settings.
 */
#include "instrumentstate.h"

#include <algorithm>
#include <cmath>

namespace {

// Analyzer bandwidth filters come in a 1-3-10 sequence; a typed value is
// rounded to the nearest step on a logarithmic scale.
double roundToBandwidthStep(double hz)
{
    // The logarithm below needs a positive value. The callers clamp the result, so 1 Hz ends up as
    // at least the smallest RBW.
    if (hz <= 0)
        return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(hz)));
    const double candidates[] = {decade, 3 * decade, 10 * decade};
    double best = candidates[0];
    for (double c : candidates) {
        // Distance is a ratio, not a difference: 2 kHz is a factor 2 from 1 kHz but 1.5 from 3
        // kHz, so it becomes 3 kHz. On a tie the lower step stays.
        if (std::fabs(std::log(c / hz)) < std::fabs(std::log(best / hz)))
            best = c;
    }
    return best;
}

} // namespace

InstrumentState::InstrumentState(const InstrumentLimits &limits)
    : lim(limits),
      emiScanner(limits.emiBandPoints, limits.emiMinBandSpan, limits.emiScanTimeScale)
{
    preset();
}

void InstrumentState::preset()
{
    centerHz = (lim.minFreq + lim.maxFreq) / 2;
    spanHz = lim.maxFreq - lim.minFreq;
    // Until another span is set, previousSpan() has the full span to return to.
    lastSpanHz = spanHz;
    rbwIsAuto = vbwIsAuto = sweepTimeIsAuto = true;
    rbwHz = vbwHz = 3e6;
    pointCount = std::clamp(801, lim.minPoints, lim.maxPoints);
    continuousSweep = true;
    singleArmed = false;
    refLevelDbm = 0;
    attenuationIsAuto = true;
    preampOn = false;
    systemMode = QStringLiteral("Spectrum");
    // At least one trace and one marker exist even if the limits say zero, because trace() and
    // marker() clamp to 1..size. Replacing the vectors ends the life of references handed out
    // earlier.
    traces = QVector<TraceSettings>(std::max(1, lim.traceCount));
    for (int i = 1; i < traces.size(); ++i)
        traces[i].mode = QStringLiteral("BLANk");
    markers = QVector<MarkerSettings>(std::max(1, lim.markerCount));
    genericValues.clear();
    demodTone.preset();
    // Recomputes the attenuation, which is back on auto by now: 0 dBm gives 10 dB.
    setRefLevel(refLevelDbm);
    couple();
}

void InstrumentState::setCenter(double hz)
{
    centerHz = std::clamp(hz, lim.minFreq, lim.maxFreq);
    // The span shrinks rather than the centre moving: with limits of 0 and 3 GHz, a centre of 1
    // GHz leaves at most 2 GHz. A centre on a limit gives zero span.
    spanHz = std::min({spanHz, 2 * (centerHz - lim.minFreq), 2 * (lim.maxFreq - centerHz)});
    couple();
}

void InstrumentState::setSpan(double hz)
{
    lastSpanHz = spanHz;
    spanHz = std::clamp(hz, 0.0, lim.maxFreq - lim.minFreq);
    // Here the centre gives way instead of the span. The span is already no wider than the limits,
    // so moving off one edge cannot push the range over the other.
    if (start() < lim.minFreq)
        centerHz = lim.minFreq + spanHz / 2;
    if (stop() > lim.maxFreq)
        centerHz = lim.maxFreq - spanHz / 2;
    couple();
}

void InstrumentState::setStart(double hz)
{
    const double newStart = std::clamp(hz, lim.minFreq, lim.maxFreq);
    // A start above the present stop takes the stop along, which leaves zero span at the new
    // start. setStop() mirrors this.
    const double newStop = std::max(stop(), newStart);
    centerHz = (newStart + newStop) / 2;
    spanHz = newStop - newStart;
    couple();
}

void InstrumentState::setStop(double hz)
{
    const double newStop = std::clamp(hz, lim.minFreq, lim.maxFreq);
    const double newStart = std::min(start(), newStop);
    centerHz = (newStart + newStop) / 2;
    spanHz = newStop - newStart;
    couple();
}

void InstrumentState::fullSpan()
{
    lastSpanHz = spanHz;
    centerHz = (lim.minFreq + lim.maxFreq) / 2;
    spanHz = lim.maxFreq - lim.minFreq;
    couple();
}

void InstrumentState::zeroSpan()
{
    setSpan(0);
}

void InstrumentState::previousSpan()
{
    // The argument is passed by value before setSpan() overwrites lastSpanHz with the present
    // span, so repeated calls switch between two spans.
    setSpan(lastSpanHz);
}

void InstrumentState::setRbw(double hz)
{
    rbwIsAuto = false;
    rbwHz = std::clamp(roundToBandwidthStep(hz), lim.minRbw, lim.maxRbw);
    couple();
}

void InstrumentState::setRbwAuto(bool on)
{
    rbwIsAuto = on;
    couple();
}

void InstrumentState::setVbw(double hz)
{
    vbwIsAuto = false;
    // VBW shares the RBW limits. Clamping comes after rounding, so a limit that is no 1-3-10 step
    // can itself be the result.
    vbwHz = std::clamp(roundToBandwidthStep(hz), lim.minRbw, lim.maxRbw);
    couple();
}

void InstrumentState::setVbwAuto(bool on)
{
    vbwIsAuto = on;
    couple();
}

void InstrumentState::setSweepTime(double seconds)
{
    sweepTimeIsAuto = false;
    sweepSeconds = std::clamp(seconds, lim.minSweepTime, lim.maxSweepTime);
    couple();
}

void InstrumentState::setSweepTimeAuto(bool on)
{
    sweepTimeIsAuto = on;
    couple();
}

void InstrumentState::setPoints(int count)
{
    pointCount = std::clamp(count, lim.minPoints, lim.maxPoints);
    // Neither bandwidths nor sweep time depend on the point count, so a restart is enough and
    // couple() is not needed.
    restartSweep();
}

void InstrumentState::setContinuous(bool on)
{
    continuousSweep = on;
    // Leaving continuous mode starts one single sweep at once. The flag stays set when that sweep
    // ends; the elapsed time tells that it is over.
    singleArmed = !on;
    restartSweep();
}

void InstrumentState::initiate()
{
    singleArmed = true;
    restartSweep();
}

void InstrumentState::setRefLevel(double dbm)
{
    refLevelDbm = std::clamp(dbm, -150.0, 30.0);
    if (attenuationIsAuto)
        setAttenuationAuto(true);
}

void InstrumentState::setAttenuation(double db)
{
    attenuationIsAuto = false;
    attenuationDb = std::clamp(std::round(db), 0.0, 50.0);
}

void InstrumentState::setAttenuationAuto(bool on)
{
    attenuationIsAuto = on;
    // Keeps the mixer level below about -10 dBm at full scale, in 5 dB steps.
    if (on)
        attenuationDb = std::clamp(5 * std::ceil((refLevelDbm + 10) / 5), 0.0, 50.0);
}

InstrumentState::TraceSettings &InstrumentState::trace(int number)
{
    return traces[std::clamp(number, 1, int(traces.size())) - 1];
}

InstrumentState::MarkerSettings &InstrumentState::marker(int number)
{
    return markers[std::clamp(number, 1, int(markers.size())) - 1];
}

void InstrumentState::couple()
{
    // Zero span has no width to derive a filter from, so the last RBW stays. A 50 MHz span asks
    // for 500 kHz and gets 300 kHz, the nearest step by ratio.
    if (rbwIsAuto && spanHz > 0)
        rbwHz =
            std::clamp(roundToBandwidthStep(spanHz / 100), lim.minRbw, std::min(3e6, lim.maxRbw));
    // Must follow the RBW step and precede the sweep time, which uses both bandwidths.
    if (vbwIsAuto)
        vbwHz = rbwHz;
    if (sweepTimeIsAuto) {
        // Settling time of the narrowest filter across the span, never below
        // 20 ms so a sweep is always visible as progress.
        const double narrowest = std::min(rbwHz, vbwHz);
        // A 1 MHz span with RBW and VBW at 10 kHz takes 2.5 * 1e6 / 1e8 = 25 ms at a scale of 1.
        // The floor is applied after the scale, so zero span also sweeps in 20 ms.
        sweepSeconds = std::clamp(2.5 * spanHz / (rbwHz * narrowest) * lim.sweepTimeScale, 0.02,
                                  lim.maxSweepTime);
    }
    restartSweep();
}

void InstrumentState::restartSweep()
{
    sweepClock.start();
    // The completed count begins at zero again with the clock. An old value here would keep
    // takeSweepFinished() false until the new count had passed it.
    reportedSweeps = 0;
    ++sweepRestarts;
}

qint64 InstrumentState::completedSweeps() const
{
    const double elapsed = sweepClock.nsecsElapsed() / 1e9;
    if (continuousSweep)
        return qint64(elapsed / sweepSeconds);
    return elapsed >= sweepSeconds ? 1 : 0;
}

int InstrumentState::measuredPoint() const
{
    const double elapsed = sweepClock.nsecsElapsed() / 1e9;
    if (!continuousSweep && (!singleArmed || elapsed >= sweepSeconds))
        return pointCount - 1;
    const double fraction = std::fmod(elapsed, sweepSeconds) / sweepSeconds;
    return std::clamp(int(fraction * (pointCount - 1)), 0, pointCount - 1);
}

InstrumentState::SweepProgress InstrumentState::sweepProgress() const
{
    SweepProgress progress;
    progress.restarts = sweepRestarts;
    // Read once so that the completed count and the measured point belong to the same moment; two
    // readings could fall on either side of a sweep's end.
    const double elapsed = sweepClock.nsecsElapsed() / 1e9;
    if (continuousSweep) {
        progress.completed = qint64(elapsed / sweepSeconds);
        progress.running = true;
    } else {
        progress.completed = elapsed >= sweepSeconds ? 1 : 0;
        progress.running = singleArmed && elapsed < sweepSeconds;
    }
    if (!progress.running) {
        progress.measured = pointCount - 1;
        return progress;
    }
    const double fraction = std::fmod(elapsed, sweepSeconds) / sweepSeconds;
    // Halfway through a sweep of 801 points this gives index 400.
    progress.measured = std::clamp(int(fraction * (pointCount - 1)), 0, pointCount - 1);
    return progress;
}

bool InstrumentState::takeSweepFinished()
{
    const qint64 done = completedSweeps();
    // Several sweeps finished since the last call are reported as one.
    if (done <= reportedSweeps)
        return false;
    reportedSweeps = done;
    return true;
}

void InstrumentState::setMode(const QString &name)
{
    // Compared before systemMode is overwritten, so selecting EMI again keeps a unit chosen in the
    // meantime. Leaving EMI does not change the unit back.
    if (name == QLatin1String("EMI") && systemMode != name)
        genericValues.insert(QStringLiteral(":UNIT:POWer"), QStringLiteral("DBUV"));
    systemMode = name;
}
