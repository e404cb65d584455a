#pragma once

// How often the device link may ask the instrument for the streams again,
// from what the instrument is doing. Asking faster than it sweeps brings the
// same points back many times; asking faster than the screen shows them
// brings nothing the user sees.
class RealtimePace
{
public:
    // A screen refreshes about 60 times a second.
    static constexpr double screenRefreshMs = 16.0;
    // Reads per sweep while sweeps are faster than the screen. The
    // instrument answers the sweep under way written over the one before,
    // so two reads of a trace less than a sweep apart see the sweep end
    // between them (the point index fell) and hold every point of the sweep
    // that ended. Two a sweep would do on an idle machine, but a read held
    // up by the scheduler then lands over a sweep from the one before and
    // that sweep is lost: on a machine loaded to twice its cores two reads a
    // sweep kept 0.7 of the sweeps, five kept them all. Five leave a read
    // most of a sweep to be late.
    static constexpr double readsPerSweep = 5.0;

    // The link's interval between rounds for a sweep time in ms: a few
    // reads a sweep (of the point count alone where readsOncePerSweep()), at
    // most one per screen refresh; 0 (no pacing) while the sweep time is not
    // known. `sweepDone`: a single sweep has ended and no new points will
    // come, so nothing is read (the link's hold).
    static int intervalMs(double sweepTimeMs, bool sweepDone);
    // Sweeps faster than the screen are read once each, as soon as the point
    // count shows one ended: the screen would show no more, and reading the
    // same sweep's blocks several times only moves and parses the bytes again.
    // The count is then asked at intervalMs() between.
    static bool readsOncePerSweep(double sweepTimeMs);
    // The EMI receiver's meter readings and scan blocks: its dwell times are
    // not known here, and a reading more often than the screen shows it is
    // one the user never sees.
    static int receiverIntervalMs();
    // The EMI meters: the instrument has a new reading once per dwell time
    // `dwellMs`, and the meter bars are drawn at most once per display
    // refresh; a reading asked for sooner than both is one nobody sees.
    static int meterIntervalMs(double dwellMs);
    // A demodulated waveform comes whole: one read per display refresh, and
    // none sooner than the instrument captures a new one (asked sooner, it
    // sends the same waveform again), nor than the pipeline's step of
    // `stepMs` takes one from the queue.
    static int waveformIntervalMs(double captureTimeMs, int stepMs);
};
