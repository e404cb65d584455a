#pragma once

#include "measure/phasenoisepoint.h"
#include "model/trace/trace.h"

#include <QPointF>
#include <QVector>

#include <array>

// One curve of the phase noise measurement: besides the sweeps it takes like
// any trace, it keeps the noise density over the offset from the carrier in
// five decades, 10 Hz to 1 MHz, and draws that curve on the five-column
// decade axis of the phase noise plot instead of its sweep points. Every
// value is kept with its offset, so a segment swept finer than another
// replaces only the part of a decade it covers. GUI thread only.
class PhaseNoiseTrace : public Trace
{
    Q_OBJECT
public:
    static constexpr int DecadeCount = 5;
    // The edges of the decades, Hz: decade d runs from entry d to entry d + 1.
    static constexpr std::array<double, DecadeCount + 1> DecadeOffsets = {10.0,  100.0,  1e3,
                                                                         10e3,  100e3,  1e6};

    PhaseNoiseTrace(BaseSpectrumData *bundle, QObject *parent = nullptr);

    // The largest value stored since the last call; the next call starts
    // again from -200.
    double takeMaxLevel();
    double minLevel() const { return m_minLevel; }

    // Values in rising offset order. They replace what decade d holds from
    // the first value's offset to the last one's and leave the rest. An
    // empty list or a decade outside 0..4 changes nothing.
    void setDecade(const QVector<PhaseNoisePoint> &values, int d);
    // Rising offsets; empty for a decade outside 0..4.
    QVector<PhaseNoisePoint> decade(int d) const;
    void clearDecades();
    int decadeCount() const { return DecadeCount; }

    // 1 while a new cycle of segments starts; 0 marks a curve still filling.
    void setCycleStart(int flag) { m_cycleStart = flag; }
    int cycleStart() const { return m_cycleStart; }

    // The sweep the trace holds.
    QVector<double> points() const;

    // Blank, positive peak, colour 0 for curve 1 and 2 for curve 2, average
    // count 100.
    void preset() override;
    // Draws the decades over plotRect; the data handed in is not used.
    void paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
               double refLevel) override;
    // The decades by their generation, the cycle's mark and the colour.
    void addPaintInputs(PaintKey &key) const override;

private:
    // Pixel points of decade d inside a column of the given width, x from
    // the column's left edge and y from the plot's top, limited to the plot.
    QVector<QPointF> decadePixels(int d, double columnWidth, int height, double refLevel) const;

    int m_cycleStart = 0;
    double m_maxLevel = -200.0;
    double m_minLevel = 200.0;
    QPointF m_connector;
    std::array<QVector<PhaseNoisePoint>, DecadeCount> m_decades;
    // Raised by every change of the decades.
    quint64 m_decadesGeneration = 0;
};
