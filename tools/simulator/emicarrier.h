#pragma once

#include <QVector>

// The equipment under test in EMI mode: one emission in every scan band of
// the example project (9 kHz to 1 GHz). Each is intermittent, so the
// quasi-peak and average detectors read it lower than the peak detector.
// All lie below their limit lines but the impulsive one at 174 MHz, whose
// peak stands above the Peak line while its quasi-peak and average stay
// below theirs. Tests read the list to know what a scan must find.
struct EmiCarrier
{
    double frequency; // Hz
    double dbuv;      // as the peak detector reads it at the carrier
    double quasiPeakDrop = 8.0;
    double averageDrop = 15.0;

    static const QVector<EmiCarrier> &equipment();
};
