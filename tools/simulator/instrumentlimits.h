#pragma once

#include <QString>
#include <QVector>

// What the simulated analyzer can do; the configuration probe reads the
// frequency and RBW maxima back by setting values beyond them.
struct InstrumentLimits
{
    double minFreq = 0.0;
    double maxFreq = 7.5e9;
    double minRbw = 1.0;
    double maxRbw = 10e6;
    int minPoints = 101;
    int maxPoints = 10001;
    double minSweepTime = 1e-3; // s
    double maxSweepTime = 1000.0;
    // The automatic sweep time is multiplied by this: below 1 the simulated
    // sweeps run faster than the filters would allow, so tests that need
    // many narrow-RBW sweeps take seconds.
    double sweepTimeScale = 1.0;
    int traceCount = 5;
    int markerCount = 8;
    // The EMI scan's RBW step factors, as EMI_RBWSTEP_GREA of config/device.ini
    // lists them: a segment's points lie RBW / factor apart.
    QVector<double> emiRbwStepFactors = {1.0, 2.0, 4.0};
    // Values of one demodulated waveform, as DEMOD_SWEEP_POINT of device.ini.
    int demodPoints = 2048;
    // The EMI scan's bands: points a band (SWEEP_POINTS of device.ini) and
    // the narrowest band (MINFFTSPAN).
    int emiBandPoints = 801;
    double emiMinBandSpan = 100.0;
    // Scan time per real time of the EMI scan: above 1 it runs faster.
    double emiScanTimeScale = 1.0;
    // Where the EMI receiver keeps its projects; empty: the program
    // folder's "EMI".
    QString emiProjectFolder;
};

// The analyzer the program's own limit tables describe (config/device.ini and
// config/rbw.ini): 9 kHz to 3.2 GHz, RBW 1 Hz to 3 MHz in 1-3-10 steps,
// 101 to 10001 points, sweep time 10 ms to 1000 s, 5 traces, 8 markers. The
// simulator answers as this one unless told otherwise, so the configuration
// probe finds what the tables say.
inline InstrumentLimits shippedAnalyzerLimits()
{
    InstrumentLimits limits;
    limits.minFreq = 9e3;
    limits.maxFreq = 3.2e9;
    limits.maxRbw = 3e6;
    limits.minSweepTime = 10e-3;
    return limits;
}
