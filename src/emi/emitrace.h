#pragma once

#include "emi/signalnumberplacement.h"
#include "model/trace/trace.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QVector>

class EMIBandTrace;
class EMIFreq;
class EMIPeakSignal;
class QPainter;

// One detector trace of the EMI receiver. A sweep of the receiver is a list
// of scan bands, each with its own range, RBW and point count; the trace
// keeps one band trace per scan band, routes each block of the realtime
// pipeline to the band being scanned, ends the multi-band sweep with the
// last band, keeps a copy of the bands of the last complete sweep so that
// their data survive a change of the band list, and paints all bands as one
// curve on the logarithmic frequency axis with a peak list per segment, the
// sweep position, its markers and the marks of the found signals.
// GUI thread only.
class EMITrace : public Trace
{
    Q_OBJECT
public:
    EMITrace(BaseSpectrumData *settings, QObject *parent = nullptr);
    ~EMITrace() override;

    void setAvgBypass(bool bypass) override;
    // The trace preset; the bands are gone until the next restart.
    void preset() override;
    // Rebuilds the bands from the scan bands and carries the last complete
    // sweep over where the old and the new bands overlap; -180 dBm
    // elsewhere. Realtime acquisition pauses meanwhile.
    void restart() override;
    // data: allBandData(). Nothing while the scan bands and the band
    // traces differ in number.
    void paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
               double refLevel) override;

    // The display data of every band, in band order.
    QVector<double> allBandData() const;
    // The frequency (Hz) of the highest measured point over every band, the
    // receiver's own point, not a pixel of the plot. False without one.
    bool highestPoint(double &frequency) const;
    // Each band takes the scan band of its index again; nothing is rebuilt.
    void refreshBandSegments();
    // The peak lists of every band and the trace's merged peak list on the
    // plot rectangle, as a paint computes them but without painting; the
    // peaks are rebuilt whatever changed. False, with nothing computed, for
    // a blank trace or while the bands differ from the scan bands.
    bool searchPeaks(const QRect &plotRect, double refLevel);
    // While on, the bands rebuild their peak lists on every paint.
    void setPeakRefresh(bool on) { m_peakRefresh = on; }
    bool peakRefresh() const { return m_peakRefresh; }
    // A cross and the table row number (from 1) on every signal of this
    // trace that the signal table shows; red for a signal above its limit.
    // `numberBoxes`, one per entry of the list, are where the numbers go
    // (placeSignalNumbers over every trace's signals).
    void paintSignalMarks(QPainter *painter, const QRect &plotRect,
                          const QList<EMIPeakSignal> &signalList,
                          const QVector<QRectF> &numberBoxes);
    // The boxes of the numbers of every shown signal of the list, in plot
    // coordinates, none covering another; `aboveByTrace` holds, for trace
    // number n (from 1) at n - 1, whether it is searched for maxima (its
    // numbers above the marks). An entry not shown gets an empty box.
    // `placedFirst` (the limit lines' point numbers) are placed before the
    // signals' in the same plot, their boxes going to `firstBoxes`.
    static QVector<QRectF>
    placeSignalNumbers(const QList<EMIPeakSignal> &signalList, const QRect &plotRect,
                       const QVector<bool> &aboveByTrace, const QFont &font,
                       const QVector<SignalNumberPlacement::Number> &placedFirst = {},
                       QVector<QRectF> *firstBoxes = nullptr,
                       const QVector<QRectF> &taken = {});
    // The painter's font at the size the signal numbers are written in.
    static QFont signalNumberFont(QFont font);

    const QVector<EMIBandTrace *> &bands() const { return m_bands; }
    const QVector<EMIBandTrace *> &lastSweepBands() const { return m_lastSweepBands; }

    // The display holds the bands while a measurement sequence is paused.
    void setMeasurementPaused(bool paused) { m_measurementPaused = paused; }
    bool measurementPaused() const { return m_measurementPaused; }

signals:
    void resetChanged();

public slots:
    // A block of the band being scanned; startIndex counts from that
    // band's start, end completes the band. A block for a band without a
    // band trace is dropped.
    void dataRefresh(QVector<double> d, int startIndex, bool end) override;

private:
    EMIFreq *emiFreq() const;
    void rebuildBands();
    void carryOverLastSweep();
    void deleteLastSweepBands();
    void computeBands(const QVector<double> &data, const QRect &plotRect, double refLevel,
                      bool refreshPeaks);
    void appendSegmentPeaks(QList<MarkerPoint> &group, int maxNumber);

    bool m_peakRefresh = false;
    bool m_measurementPaused = false;
    QVector<EMIBandTrace *> m_bands;
    QVector<EMIBandTrace *> m_lastSweepBands;
};
