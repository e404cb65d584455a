/*
 * Simulates a stepped scan against a clock, without a timer or thread. start cuts the range into
 * bands and measures a whole pass at once; from then on elapsed time decides how many of its
 * points count as measured. Queries of progress or levels first go through catchUp, which
 * completes passes, calls the pass handler and measures the next pass, so a scan nobody asks about
 * stands still until the next call.
 */
#include "emiscanreceiver.h"

#include <algorithm>
#include <cmath>

double EmiScanReceiver::Band::frequencyAt(int index) const
{
    if (index <= 0 || points < 2)
        return start;
    if (index >= points - 1)
        return stop;
    // A band from 150 to 160 kHz with a 4 kHz step has 4 points: 150, 154, 158 and 160 kHz.
    const double spacing = step > 0 ? step : (stop - start) / (points - 1);
    return std::min(start + index * spacing, stop);
}

EmiScanReceiver::EmiScanReceiver(int pointsPerBand, double minSpan, double timeScale)
    : pointsPerBand(std::max(2, pointsPerBand)), minSpan(minSpan),
      timeScale(timeScale > 0 ? timeScale : 1.0)
{
}

QVector<EmiScanReceiver::Band>
EmiScanReceiver::cutBands(const QVector<EmiReceiverTables::Segment> &segments, double start,
                          double stop, int pointsPerBand, double minSpan)
{
    QVector<Band> bands;
    if (segments.isEmpty())
        return bands;
    const int last = segments.size() - 1;
    int first = 0;
    while (first < last && !(segments.at(first).stop + 1.0 > start))
        ++first;
    for (int k = first; k <= last; ++k) {
        const EmiReceiverTables::Segment &segment = segments.at(k);
        const double step = segment.rbwStep > 0 ? segment.rbw / segment.rbwStep : 0.0;
        // A band spans the steps between its points: 1001 points at 9 kHz RBW and 2 steps per RBW
        // give 4.5 kHz steps and 4.5 MHz bands. One segment without a usable step voids the whole
        // scan.
        const double width = (pointsPerBand - 1.0) * step;
        if (!(width > 0.0) || !std::isfinite(width))
            return {};
        // Each segment continues where the last band ended, leaving no gap. The last segment runs
        // to the scan's stop, even past its own.
        double lo = bands.isEmpty() ? start : bands.last().stop;
        const double limit = k == last ? stop : std::min(segment.stop, stop);
        double hi = std::min(limit, lo + width);
        for (;;) {
            if (hi - lo < minSpan) {
                if (!bands.isEmpty())
                    bands.last().stop = hi;
                break;
            }
            Band band;
            band.start = lo;
            band.stop = hi;
            band.rbw = segment.rbw;
            band.dwell = segment.dwell;
            band.segment = k;
            band.step = step;
            band.points = int(std::ceil((hi - lo) / step)) + 1;
            bands.append(band);
            const double next = hi < limit ? std::min(hi + width, limit) : hi + width;
            lo = hi;
            if (next >= limit + 1.0)
                break;
            hi = next;
        }
    }
    return bands;
}

void EmiScanReceiver::setRange(double from, double to)
{
    // Takes effect at the next start, which cuts the bands.
    rangeFrom = from;
    rangeTo = to;
}

void EmiScanReceiver::preset()
{
    isRunning = false;
    bands.clear();
    total = 0;
    passes = 0;
    measured = -1;
    current.clear();
    previous.clear();
    elapsedBeforeStop = 0;
}

void EmiScanReceiver::start(const QVector<EmiReceiverTables::Segment> &segments, bool singleScan,
                            int passCount, const BandSource &bandSource)
{
    // Bands and total come first, as measurePass loops over the one and reserves by the other.
    bands = cutBands(segments, rangeFrom, rangeTo, pointsPerBand, minSpan);
    total = 0;
    passSeconds = 0;
    for (const Band &band : qAsConst(bands)) {
        total += band.points;
        passSeconds += band.points * band.dwell;
    }
    single = singleScan;
    count = std::max(1, passCount);
    source = bandSource;
    passes = 0;
    measured = -1;
    elapsedBeforeStop = 0;
    current = measurePass();
    previous = QVector<double>(total, -180.0);
    // catchUp divides by passSeconds, so a scan without duration must never count as running.
    isRunning = total > 0 && passSeconds > 0;
    clock.start();
}

void EmiScanReceiver::stop()
{
    // Settles progress before the clock is dropped; this may itself finish a single scan.
    catchUp();
    if (isRunning)
        elapsedBeforeStop += clock.elapsed() / 1000.0 * timeScale;
    isRunning = false;
}

bool EmiScanReceiver::running()
{
    catchUp();
    return isRunning;
}

int EmiScanReceiver::completedPasses()
{
    catchUp();
    return passes;
}

int EmiScanReceiver::measuredPoint()
{
    catchUp();
    return std::max(0, measured);
}

QVector<double> EmiScanReceiver::rawLevels()
{
    catchUp();
    QVector<double> levels = previous;
    for (int i = 0; i <= measured && i < current.size(); ++i)
        levels[i] = current.at(i);
    return levels;
}

int EmiScanReceiver::pointsAfter(double seconds) const
{
    // With 100 points at 10 ms and 50 at 20 ms, 1.21 s covers the first band and 10 points of the
    // second: 110.
    int done = 0;
    for (const Band &band : bands) {
        const double bandSeconds = band.points * band.dwell;
        if (seconds < bandSeconds)
            return done + int(seconds / band.dwell);
        seconds -= bandSeconds;
        done += band.points;
    }
    return done;
}

QVector<double> EmiScanReceiver::measurePass()
{
    QVector<double> levels;
    levels.reserve(total);
    for (const Band &band : qAsConst(bands)) {
        QVector<double> part = source ? source(band) : QVector<double>();
        // Forces one level per point, so that indexes stay aligned with the bands whatever the
        // source returns.
        part.resize(band.points);
        levels += part;
    }
    return levels;
}

void EmiScanReceiver::catchUp()
{
    if (!isRunning)
        return;
    const double seconds = elapsedBeforeStop + clock.elapsed() / 1000.0 * timeScale;
    const int passesNow = int(seconds / passSeconds);
    // Passes an idle client missed are measured as the last one only.
    while (passes < passesNow) {
        ++passes;
        previous = current;
        if (passEnded)
            passEnded(previous);
        // Returns before another pass is measured, so current and previous both hold the finished
        // pass and rawLevels shows it whole.
        if (single && passes >= count) {
            isRunning = false;
            measured = total - 1;
            return;
        }
        current = measurePass();
        // After 10 missed passes the counter jumps from 1 to 9, and the loop handles just the
        // tenth.
        if (passesNow - passes > 2)
            passes = passesNow - 1;
    }
    // An index, so one less than the points done; -1 means the new pass has none yet.
    measured = std::min(total - 1, pointsAfter(seconds - passesNow * passSeconds) - 1);
}
