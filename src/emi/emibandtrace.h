#pragma once

#include "emi/emitestsegparam.h"
#include "model/trace/trace.h"

#include <memory>

// The data of one scan band of an EMI trace, on the band's own point grid,
// merged by the trace mode as any trace merges its sweep. It takes its
// range, RBW, point count and peak-search settings from its scan band, and
// keeps its plot points until its data, its band or the plot rectangle
// change. Its sweep is the band: the end of the band completes it.
class EMIBandTrace : public Trace
{
    Q_OBJECT
public:
    EMIBandTrace(BaseSpectrumData *settings, QObject *parent = nullptr);
    // A data holder: the Trace part and a copy of the band; no parent.
    EMIBandTrace(const EMIBandTrace &other);
    ~EMIBandTrace() override;

    // Takes the band's range, RBW, point count, peak list size, peak
    // excursion and peak threshold.
    void setSegment(const EMITestSEGParam &segment);
    const EMITestSEGParam &segment() const { return *m_segment; }

    // Sized to the band's points, every one at -180 dBm; earlier data are
    // not carried over (the EMI trace does that).
    void restart() override;

    // The band's plot points from its n values on the whole EMI axis of
    // plotRect; recomputed only when something changed. False, and nothing
    // kept, with fewer than 2 values. Returns whether the peak list was
    // rebuilt (with new points, or on every call with refreshPeaks).
    bool computePoints(const double *values, int n, const QRect &plotRect, double refLevel,
                       bool refreshPeaks);
    bool dataChanged() const { return m_dataChanged; }

public slots:
    void dataRefresh(QVector<double> d, int startIndex, bool end) override;

protected:
    double bundleStart() const override;
    double bundleSpan() const override;
    int bundlePoints() const override;

private:
    bool mapPoints(const double *values, int n, const QRect &plotRect, double refLevel);

    bool m_dataChanged = false;
    std::unique_ptr<EMITestSEGParam> m_segment;
};
