#pragma once

#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"

#include <QWidget>

// The analysis plot with its trace overlay, shown in a window of its own at
// one pixel per point of an 801-point sweep, to look at what the
// measurements draw. grab() paints it once.
class LiveAnalysePlot
{
public:
    static constexpr int Width = 801;
    static constexpr int Height = 401;

    LiveAnalysePlot() : plot(new AnalysePlotWidget(&window))
    {
        plot->setOverlay(new AnalyseTraceWidget);
        plot->setGeometry(0, 0, Width, Height);
        window.resize(Width, Height);
        window.show();
    }

    QPixmap grab() { return plot->grab(); }

    QWidget window;
    AnalysePlotWidget *plot;
};
