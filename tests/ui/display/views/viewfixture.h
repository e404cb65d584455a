#pragma once

#include "analysis/mode/analysemode.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "measure/measure.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "analysecompanionsetup.h"

#include <QVector>

#include <memory>

// An analysis mode with its real measurement suite, the reference level at
// 0 dBm and 10 dB a division, and sweeps of `points` points fed straight
// into its current trace as the realtime pipeline would.
struct ViewFixture
{
    explicit ViewFixture(int points = 101)
    {
        installAnalyseCompanions();
        installDefaultGradient();
        mode = std::make_unique<AnalyseMode>();
        mode->preset();
        mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        mode->ampt()->setScaleDiv(DecibelVariant(10.0));
        mode->frequency()->setStart(1e6);
        mode->frequency()->setStop(101e6);
        mode->sweep()->setPoints(points);
        trace()->setState(StateTraceVariant::Refresh);
        trace()->restart();
    }

    Trace *trace() const { return mode->currentTrace(); }
    Measure *measure() const { return qobject_cast<Measure *>(mode->measure()); }

    // One completed sweep at a single level.
    void sweep(double level) { sweep(QVector<double>(mode->sweep()->points(), level)); }
    void sweep(const QVector<double> &values) { trace()->dataRefresh(values, 0, true); }

    std::unique_ptr<AnalyseMode> mode;
};
