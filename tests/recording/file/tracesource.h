#pragma once

#include "recording/file/recordedtrace.h"

#include <QRandomGenerator>

#include <algorithm>

// Deterministic traces for the recording tests: trace k of a seed is the
// same whatever else was made before it. Noise around -90 dBm, a carrier
// near -20 dBm and a few points above 0 dBm, where float differences of
// neighbouring traces are not exact.
inline RecordedTrace makeTrace(quint32 seed, qint64 k, int points)
{
    QRandomGenerator random(seed * 1000003u + quint32(k));
    RecordedTrace trace;
    trace.startFrequency = 1e6 + double(k);
    trace.stopFrequency = 3e9;
    trace.rbw = 3e6 / double(k % 3 + 1);
    trace.vbw = 1e6;
    trace.sweepTime = 1e7 * double(k % 5 + 1);
    trace.attenuation = double(k % 30);
    trace.timeOffset = 10 * k + (k * 7) % 3;
    trace.traceState = qint8(k % 5);
    trace.detector = qint8(k % 7);
    trace.pointCount = qint16(points);
    trace.sweepComplete = qint8(k % 2);
    trace.points.resize(points);
    for (int j = 0; j < points; ++j)
        trace.points[j] = float(-90.0 + random.bounded(10.0));
    if (points > 0) {
        trace.points[random.bounded(points)] = float(-20.0 + random.bounded(1.0));
        trace.points[random.bounded(points)] = float(0.001 + random.bounded(3.0));
        const auto range = std::minmax_element(trace.points.cbegin(), trace.points.cend());
        trace.maxLevel = *range.second;
        trace.minLevel = *range.first;
    }
    return trace;
}
