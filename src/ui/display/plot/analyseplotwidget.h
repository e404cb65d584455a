#pragma once

#include "ui/display/plot/plotwidget.h"

#include <QPixmap>
#include <QTimer>

class AnalyseMode;
class Measure;

// The plot of the spectrum-analysis display: graticule on a linear or
// logarithmic frequency axis, the persistence image, and in the analysis
// system mode the overlays of the measurements that are on. While visible
// it hands the persistence renderer each new sweep of its target trace.
class AnalysePlotWidget : public PlotWidget
{
    Q_OBJECT
public:
    explicit AnalysePlotWidget(QWidget *parent = nullptr);

    QPixmap persistenceImage() const { return persistencePixmap; }
    bool isFeedingPersistence() const { return sweepTimer.isActive(); }
    // The persistence image or a measurement overlay is on, or was at the
    // last paint.
    bool drawsSweepResults() const override;

public slots:
    void sweepHandle();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Runs the sweep poll while the plot is shown and persistence is on.
    void followPersistence();
    // Styled background and graticule of the analysis mode's frequency
    // axis, from the plot's backdrop pixmap; zero span is linear.
    void paintAnalyseGrid(QPainter &painter, bool forceLinear);
    void paintPersistence(QPainter &painter);
    void paintMeasurements(QPainter &painter);

    bool resized = false;
    bool pressed = false;
    QTimer sweepTimer;
    QPixmap persistencePixmap;
    AnalyseMode *analyseMode;
    Measure *measure;

private:
    void sendImageSize();
    bool drawsResultsNow() const;

    bool drewResults = false;
};
