#pragma once

#include "analysis/modebundle.h"
#include "model/mode/analysetracedata.h"
#include "model/trace/trace.h"

#include <QPointF>
#include <QVector>

// One trace of a mode, selected in its container, whose sweeps are "painted"
// by handing it the plot points a paint would have left: the measurements
// that judge the trace as drawn read exactly these.
struct SweepFixture
{
    SweepFixture()
    {
        trace.setState(StateTraceVariant::Refresh);
        traces.setTraces({&trace});
        traces.selectTrace(0);
    }

    // A completed sweep that has been painted on plotRect as `points`.
    void paintSweep(const QVector<QPointF> &points, const QRect &plotRect)
    {
        trace.dataRefresh(QVector<double>(4, -50.0), 0, true);
        trace.setScreenPoints(points, plotRect);
        trace.armSearch(true);
    }

    // A completed sweep flat at level dBm over all the trace's points, that
    // no plot has drawn; false when the trace holds no points to sweep.
    bool sweepAt(double level)
    {
        const int points = trace.dataRef()->size();
        if (points < 2)
            return false;
        trace.dataRefresh(QVector<double>(points, level), 0, true);
        return true;
    }

    // A flat trace at pixel row y over the columns 0 .. width - 1.
    static QVector<QPointF> flat(double y, int width)
    {
        QVector<QPointF> points;
        for (int x = 0; x < width; ++x)
            points.append(QPointF(x, y));
        return points;
    }

    ModeBundle bundle;
    Trace trace{&bundle.data};
    AnalyseTraceData traces;
};
