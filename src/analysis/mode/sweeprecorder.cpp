/*
 * Constructs a recorder that merely passes its parent to SpectrumBase.
 */
#include "analysis/mode/sweeprecorder.h"

SweepRecorder::SweepRecorder(QObject *parent) : SpectrumBase(parent) {}
