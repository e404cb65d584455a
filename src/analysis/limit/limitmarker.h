#pragma once

#include "analysis/limit/limitmarkerbase.h"
#include "core/plot/plotparams.h"
#include "core/values/switchvariant.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QVector>

class BaseSpectrumData;
class PaintKey;
class QPainter;

// A limit line drawn over the trace plot: its colour, its role as upper or
// lower line, the verdict of its last pass/fail test, and the pixels of its
// last paint, on which the test and the hit test run. It reads the mode's
// frequency, amplitude and sweep settings to tag points with the domain
// they were made in and to convert between values and pixels. Pixels are
// relative to the plot rectangle's top-left corner. GUI thread only.
class LimitMarker : public LimitMarkerBase
{
    Q_OBJECT
public:
    // bundle: the mode's settings groups; not owned.
    LimitMarker(BaseSpectrumData *bundle, QObject *parent = nullptr);
    // No parent and no settings; takes the other's points, role, colour,
    // hit points and verdict.
    LimitMarker(const LimitMarker &other);

    int lineKind() const override { return 1; }
    bool setSelectedFreq(double frequency) override;
    void clear() override;
    // Points made in the other domain (zero span or not) are carried into
    // the present one; every point takes the line's role.
    void setPoints(const QVector<LimitPoint> &list) override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Also marks every point; no signal.
    void setUpper(bool upper);
    SwitchVariant &upperSwitch() { return m_upper; }
    bool isUpper() const { return m_upper.isOn(); }
    void setPassed(bool passed) { m_passed = passed; }
    bool passed() const { return m_passed; }

    // The polyline of the last paint, left to right.
    const QVector<QPointF> &screenPoints() const { return m_drawnPoints; }
    // The sorted points' pixels of the last paint made while sweeping
    // continuously.
    const QVector<QPointF> &hitPoints() const { return m_hitPoints; }
    QRect plotRect() const { return m_plotRect; }
    // The sorted points' pixels of the last paint, in plot coordinates.
    const QVector<QPointF> &pointPixels() const { return m_pointPixels; }
    // Off: the paint writes no point numbers, for a display that places
    // them among its other numbers at pointPixels().
    void setPointNumbersShown(bool shown) { m_pointNumbersShown = shown; }
    bool pointNumbersShown() const { return m_pointNumbersShown; }

    // Zero-span flag, reference frequency and role as the settings are now.
    void refreshPointTags(LimitPoint &p) const;
    // Carries points into the present domain: into zero span a point goes
    // to the start or the end of the time axis, whichever side of the
    // centre its frequency lies; out of it a point returns to the frequency
    // it stands for. Points of the present domain are left alone.
    void convertToPresentDomain(QVector<LimitPoint> &list) const;

    // The painter draws in the coordinates the plot rectangle is given in.
    void paint(QPainter *painter, const QRect &plotRect);
    // What paint() reads of the line itself; the axis is the mode's.
    void addPaintInputs(PaintKey &key) const;

    void copyFrom(const LimitMarker &other);

    // The settings snapshot that maps values to pixels.
    PlotParams plotParams() const;
    bool isZeroSpan() const;
    // Straight in the logarithm of frequency on a logarithmic frequency
    // axis, where the line is drawn straight between its points.
    LimitSlope slope() const override;

private:
    QVector<QPointF> m_hitPoints;
    bool m_passed = false;
    QColor m_color = Qt::red;
    QVector<QPointF> m_drawnPoints;
    QVector<QPointF> m_pointPixels;
    bool m_pointNumbersShown = true;
    QRect m_plotRect;
    SwitchVariant m_upper{1};
    BaseSpectrumData *m_bundle = nullptr;
};
