/*
 * Keeps one set of three makers in a function-local static and answers each create call with the
 * installed maker's object or, failing that, a plain base object. The makers are looked up at the
 * moment of the call, so install() has to run before the mode that needs them is built; objects
 * already made are not changed by a later install().
 */
#include "analysis/mode/analysecompanions.h"

#include "analysis/mode/measuresuite.h"
#include "analysis/mode/sweepplayer.h"
#include "analysis/mode/sweeprecorder.h"

namespace {

struct Makers
{
    AnalyseCompanions::MeasureMaker measure;
    AnalyseCompanions::RecorderMaker recorder;
    AnalyseCompanions::PlayerMaker player;
};

// Written once at start-up on the GUI thread, before any mode exists.
Makers &makers()
{
    static Makers instance;
    return instance;
}

} // namespace

void AnalyseCompanions::install(MeasureMaker measure, RecorderMaker recorder, PlayerMaker player)
{
    // All three are replaced together, so an empty argument also clears a maker installed earlier.
    makers() = Makers{std::move(measure), std::move(recorder), std::move(player)};
}

MeasureSuite *AnalyseCompanions::createMeasure(BaseSpectrumData *data, AnalyseTraceData *traces,
                                               QObject *parent)
{
    if (makers().measure)
        return makers().measure(data, traces, parent);
    return new MeasureSuite(data, traces, parent);
}

SweepRecorder *AnalyseCompanions::createRecorder(BaseSpectrumData *data, AnalyseTraceData *traces,
                                                 QObject *parent)
{
    if (makers().recorder)
        return makers().recorder(data, traces, parent);
    return new SweepRecorder(parent);
}

SweepPlayer *AnalyseCompanions::createPlayer(BaseSpectrumData *data, AnalyseTraceData *traces,
                                             QObject *parent)
{
    if (makers().player)
        return makers().player(data, traces, parent);
    return new SweepPlayer(parent);
}
