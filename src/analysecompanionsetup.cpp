/*
 * Hands the analysis mode three makers, each building one concrete companion from the spectrum
 * data, traces and parent it is called with. The mode's side deals only in the base types
 * MeasureSuite, SweepRecorder and SweepPlayer.
 */
#include "analysecompanionsetup.h"

#include "analysis/mode/analysecompanions.h"
#include "measure/measure.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"

void installAnalyseCompanions()
{
    AnalyseCompanions::install(
        [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> MeasureSuite * {
            return new Measure(data, traces, parent);
        },
        [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> SweepRecorder * {
            return new SweepRecord(data, traces, parent);
        },
        [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> SweepPlayer * {
            return new SweepPlayback(data, traces, parent);
        });
}
