#pragma once

#include <QString>
#include <QVector>

// The levels (dBm) of one sweep. A plain sweep holds what the positive-peak
// detector read, and every other detector is drawn a fixed amount below it
// (shiftedBy). A sweep measured like hardware, with several samples per
// point, also holds what each detector made of those samples; a trace then
// takes the row of its own detector.
class SweepLevels
{
public:
    enum Detector { Positive, Negative, Sample, Rms, VoltageAverage, Normal, QuasiPeak, Count };

    SweepLevels() = default;
    // A plain sweep: the positive peak only. Not explicit, so a source that
    // makes a vector of levels makes a sweep.
    SweepLevels(QVector<double> peak) : rows{std::move(peak)} {}

    int size() const { return rows.isEmpty() ? 0 : rows.first().size(); }
    bool isEmpty() const { return size() == 0; }
    bool hasDetectors() const { return rows.size() == Count; }
    const QVector<double> &peak() const { return rows.first(); }
    // Every detector's row at once, in the order of Detector.
    void setDetectorRows(QVector<QVector<double>> all) { rows = std::move(all); }

    // The level of point i as a trace on `detector` (a keyword of
    // :DETector) shows it.
    double levelAt(int i, const QString &detector) const;
    // The same with the keyword looked up once, for a loop over the points.
    double levelAt(int i, Detector detector) const;
    QVector<double> row(const QString &detector) const;

    static Detector detectorOf(const QString &keyword);
    // How far below the peak a plain sweep shows a detector, dB.
    static double shiftOf(Detector detector);

private:
    QVector<QVector<double>> rows;
};
