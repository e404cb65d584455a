#pragma once

#include <functional>

class AnalyseTraceData;
class BaseSpectrumData;
class MeasureSuite;
class QObject;
class SweepPlayer;
class SweepRecorder;

// Builds the measurement suite, the sweep recorder and the sweep player of
// the analysis mode. They live in layers above the mode, so the application
// installs their makers once at start-up; a maker left empty gives the
// do-nothing base, which is what the mode's own tests run with.
class AnalyseCompanions
{
public:
    using MeasureMaker =
        std::function<MeasureSuite *(BaseSpectrumData *, AnalyseTraceData *, QObject *)>;
    using RecorderMaker =
        std::function<SweepRecorder *(BaseSpectrumData *, AnalyseTraceData *, QObject *)>;
    using PlayerMaker =
        std::function<SweepPlayer *(BaseSpectrumData *, AnalyseTraceData *, QObject *)>;

    static void install(MeasureMaker measure, RecorderMaker recorder, PlayerMaker player);

    static MeasureSuite *createMeasure(BaseSpectrumData *data, AnalyseTraceData *traces,
                                       QObject *parent);
    static SweepRecorder *createRecorder(BaseSpectrumData *data, AnalyseTraceData *traces,
                                         QObject *parent);
    static SweepPlayer *createPlayer(BaseSpectrumData *data, AnalyseTraceData *traces,
                                     QObject *parent);
};
