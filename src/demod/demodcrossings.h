#pragma once

#include <QVector>

// The falling crossings of a level in a demodulated waveform, from which
// the modulation rate follows. A crossing goes from above the level to at
// or below it; the next one counts only after the signal has risen again
// past a hysteresis of a quarter of half its peak-to-peak, so noise around
// the level is not taken for further periods and a sample resting on the
// level is not counted twice. A tenth is not enough: a record holds some
// 40 crossings, and near each of them noise of a fiftieth of the tone's
// amplitude passes a tenth often enough to add a period now and then.
struct DemodCrossings
{
    int first = -1;   // index of the first crossing
    int distance = 0; // from the first to the last crossing, in samples
    int count = 0;

    static DemodCrossings find(const QVector<double> &data, double level);
};
