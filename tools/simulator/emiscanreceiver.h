#pragma once

#include "emireceivertables.h"

#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include <functional>

// The EMI receiver's scan: the segments of the scan table in use, cut into
// bands of one sweep each as the application cuts them, scanned one after
// the other at each segment's dwell time per point. The scan runs from
// "STARer ON" and stands still at "STARer OFF"; a single scan ends after
// its count of passes, a continuous one starts over. Its clock can run
// faster than real time for tests.
class EmiScanReceiver
{
public:
    struct Band
    {
        double start = 0; // Hz
        double stop = 0;  // Hz
        double rbw = 0;   // Hz
        double dwell = 0; // s per point
        double step = 0;  // Hz, the segment's
        int points = 0;
        int segment = 0; // 0-based

        // The receiver steps by the segment's step from the band's start;
        // the band's end, when no whole number of steps reaches it, is
        // measured as a point of its own.
        double frequencyAt(int index) const;
    };
    // Levels of a band's points through an RBW (dBm, the raw detector).
    using BandSource = std::function<QVector<double>(const Band &)>;

    // pointsPerBand: SWEEP_POINTS of the device description; minSpan:
    // MINFFTSPAN; timeScale: scan time per real time (1 real time, 10 ten
    // times faster).
    EmiScanReceiver(int pointsPerBand, double minSpan, double timeScale);

    // Cuts start .. stop into bands over the segments in use.
    static QVector<Band> cutBands(const QVector<EmiReceiverTables::Segment> &segments, double start,
                                  double stop, int pointsPerBand, double minSpan);

    void setRange(double start, double stop);
    double rangeStart() const { return rangeFrom; }
    double rangeStop() const { return rangeTo; }

    // Starts (from the beginning, with fresh bands) or stops where it is.
    void start(const QVector<EmiReceiverTables::Segment> &segments, bool single, int count,
               const BandSource &source);
    void stop();
    bool running();
    // Whether a scan has been started since the last preset: the traces then
    // show the scan.
    bool hasScan() const { return !bands.isEmpty(); }
    const QVector<Band> &bandList() const { return bands; }
    int totalPoints() const { return total; }
    // Passes completed since the start.
    int completedPasses();
    // The last point measured in the pass under way, over all bands; the
    // counter stands still while stopped.
    int measuredPoint();
    // Raw levels of the whole scan: the pass under way up to the measured
    // point, the pass before beyond it.
    QVector<double> rawLevels();
    // Called when a pass completes, with the raw levels of that pass.
    void setPassEnded(std::function<void(const QVector<double> &)> handler)
    {
        passEnded = std::move(handler);
    }
    void preset();

private:
    // Brings the scan up to the clock: passes completed, point measured.
    void catchUp();
    // Points measured within a pass after `seconds` of scan time.
    int pointsAfter(double seconds) const;
    QVector<double> measurePass();

    int pointsPerBand;
    double minSpan;
    double timeScale;
    double rangeFrom = 9e3;
    double rangeTo = 1e9;
    QVector<Band> bands;
    int total = 0;
    double passSeconds = 0;
    bool single = false;
    int count = 1;
    bool isRunning = false;
    QElapsedTimer clock;
    double elapsedBeforeStop = 0; // s of scan time before the last start or stop
    int passes = 0;
    int measured = -1;
    BandSource source;
    QVector<double> current;  // the pass under way
    QVector<double> previous; // the pass before
    std::function<void(const QVector<double> &)> passEnded;
};
