#pragma once

#include <QVector>

// What the realtime pipeline reads from and hands to the EMI receiver's mode
// controller. The receiver lives in a layer above the pipeline, so it
// implements this; the pipeline finds it on the bound mode.
class EmiRealtimeSource
{
public:
    struct MeasDetector
    {
        bool on = false;
        int type = 0; // 0 Peak, 1 QPeak, 2 Avg
    };
    struct Meter
    {
        bool on = false;
        int index = 0; // 0-based
        int detector = 0;
    };

    virtual ~EmiRealtimeSource() = default;

    // The scan bands' point counts, in order.
    virtual QVector<int> bandPointCounts() const = 0;
    // Index of the band being measured.
    virtual int currentBand() const = 0;
    // 0 idle or meters, 1 scanning, 2 final measurement of the signal list.
    virtual int measureState() const = 0;
    // 2: scan, search and final measurement; 3: scan and search.
    virtual int measSequence() const = 0;
    // True while the scan under way ends by itself: after its single passes
    // (Scan Only in single scan mode) or after one pass (sequences 2 and 3).
    // The instrument then stands still while the program may still be
    // following an earlier band, so every block must be taken, even one
    // equal to the one before.
    virtual bool scanEndsByItself() const = 0;
    // The receiver's own list entry (from 0) of the selected signal: the
    // receiver may list one emission twice where its program lists it once.
    virtual int selectedSignalEntry() const = 0;
    virtual QVector<MeasDetector> measDetectors() const = 0;
    virtual QVector<Meter> meters() const = 0;
    // Gives a reading to the meter of that index.
    virtual void setMeterValue(int meterIndex, double value) = 0;
    // Gives the readings that came since the last cycle, oldest first, to
    // the meter of that index at once: the screen shows one of them at most.
    virtual void setMeterReadings(int meterIndex, const QVector<double> &readings)
    {
        for (double value : readings)
            setMeterValue(meterIndex, value);
    }
    // The meters' dwell time in ms: the instrument has a new reading once
    // per dwell. 0 when not known.
    virtual double meterDwellMs() const { return 0.0; }
    // Unit index of the mode's amplitude settings: readings come in it.
    virtual int amplitudeUnit() const = 0;
    // The detector the final measurement is measuring (0, 1, 2).
    virtual int measuringDetector() const = 0;
    // The meters measure once and every meter read has its reading: nothing
    // is wanted until they measure again. The mode says when this changes
    // with its realTimeStateChanged.
    virtual bool holdsMeterReadings() const { return false; }
};
