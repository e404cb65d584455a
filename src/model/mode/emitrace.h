#pragma once

#include "model/trace/trace.h"

#include <QList>
#include <QRect>

struct EMIPeakSignal;
class QPainter;

// A trace of the EMI receiver. Only what the EMI trace container and the
// trace display need so far: the receiver's own behaviour (bands, signal
// marks) comes with the EMI mode.
class EMITrace : public Trace
{
    Q_OBJECT
public:
    using Trace::Trace;

    // The data of all bands in segment order; one band so far.
    QVector<double> allBandData() const { return m_displayData; }
    // The display holds the bands while a measurement sequence is paused.
    void setMeasurementPaused(bool paused) { m_measurementPaused = paused; }
    bool measurementPaused() const { return m_measurementPaused; }
    // Marks the signals found on this trace; none are found yet.
    void paintSignals(QPainter *painter, const QRect &plotRect,
                      const QList<EMIPeakSignal *> &signalList)
    {
        Q_UNUSED(painter)
        Q_UNUSED(plotRect)
        Q_UNUSED(signalList)
    }

private:
    bool m_measurementPaused = false;
};
