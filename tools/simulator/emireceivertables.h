#pragma once

#include <QString>
#include <QVector>

// The EMI receiver's own tables: the scan table of up to 100 segments (the
// first three, the CISPR bands A, B and C/D, in use from the start; a
// segment enters use when a value is written to it) and the signal list
// with the settings of its final measurement.
class EmiReceiverTables
{
public:
    static constexpr int segmentCapacity = 100;
    static constexpr int detectorCount = 3;

    struct Segment
    {
        double start = 9e3;
        double stop = 150e3;
        double rbw = 200;
        double rbwStep = 1;
        double dwell = 5e-3;     // s
        double threshold = -100; // dBm
        double offset = 6;       // dB
        double peakNumber = 10;
        bool used = false;
    };
    struct Signal
    {
        double frequency = 0;
        int trace = 1;
        double level = -180; // dBm, the Peak level
        // dBm, the QPeak and Average levels; the Peak level when not given.
        double qpeakLevel = -180;
        double averageLevel = -180;
        // dB above the limit line of each detector, Peak, QPeak, Average.
        double limitDistance[detectorCount] = {0, 0, 0};
        bool marked = false;

        // What the sort key orders by: the level of detector 1 to 3
        // ("DetecRes<n>") or its distance to the limit ("DiffRes<n>").
        double sortValue(const QString &key) const;
    };

    EmiReceiverTables();
    void preset();

    // The receiver's bandwidths, as the "EMI" array of config/rbw.ini, and
    // the nearest of them (a tie takes the wider one).
    static const QVector<double> &bandwidths();
    static double nearestBandwidth(double hz);

    // n from 1; nullptr outside 1 ... segmentCapacity.
    Segment *segment(int n);
    int segmentsInUse() const;

    QVector<Signal> &signalList() { return entries; }
    // n from 1; nullptr outside the list.
    Signal *signal(int n);
    void removeSignal(int n);
    void removeMarked();
    // By the sort key and order in force; keys without a value to order by
    // keep the order.
    void sortSignals();

    bool detectorOn[detectorCount] = {true, true, true};
    double detectorDwell[detectorCount] = {5e-3, 5e-3, 5e-3}; // s
    QString measuredSignals = QStringLiteral("CurrentSignal");
    QString sortKey = QStringLiteral("Frequency");
    QString sortOrder = QStringLiteral("DESC");

private:
    QVector<Segment> segments;
    QVector<Signal> entries;
};
