/*
 * Drives an EMI trace with synthetic measurement blocks and checks both its bookkeeping and the
 * pixels it paints. A fixture supplies the frequency range, the scan bands and the traces; each
 * test sets the current band, hands a block to dataRefresh() and then reads counters, flags or the
 * joined data of all bands. The first group of tests covers sweep ends, averaging, restarts and
 * preset. The second paints into an image and compares curve, peaks, sweep position and signal
 * marks with positions worked out by hand. The order range, bands, trace state matters, because
 * the trace builds its band traces from the scan bands when it restarts.
 */
#include "core/device/devicelimits.h"
#include "core/plot/plotmapping.h"
#include "emi/emibandtrace.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"
#include "model/settings/realtimepauseguard.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

using Bands = QVector<EMITestSEGParam>;

// Values that rise by 1 per index, so a value read back tells which source point it came from.
QVector<double> ramp(int n, double from = 0.0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = from + i;
    return v;
}

QVector<double> filled(int n, double level)
{
    return QVector<double>(n, level);
}

int traceRgb(const EMITrace *trace)
{
    // The alpha byte is masked off so that the colour can be compared with image pixels on RGB
    // alone.
    return trace->color().rgb() & 0xffffff;
}

// Rows of the column x (relative to the plot) painted in the colour.
QList<int> rowsOf(const QImage &image, int x, QRgb rgb)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if ((image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff))
            rows << y;
    }
    return rows;
}

bool holdsColour(const QImage &image, const QRect &area, QRgb rgb)
{
    // The area is clipped to the image first, so a rectangle around a point near the edge never
    // reads outside it.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            if ((image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff))
                return true;
        }
    }
    return false;
}

bool isRed(QRgb p)
{
    // Thresholds instead of one exact colour, so slightly blended edge pixels still count as red.
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

bool holdsRed(const QImage &image, const QRect &area)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            if (isRed(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

} // namespace

class tst_EMITrace : public QObject
{
    Q_OBJECT

private slots:
    void blocksCountFromTheFirstBand();
    void onlyTheLastBandEndsTheSweep();
    void emptyEndBlockCompletesItsBand();
    void averageSweepsAreCounted_data();
    void averageSweepsAreCounted();
    void blockForABandWithoutBandTraceIsDropped();
    void restartCarriesTheLastSweepOver_data();
    void restartCarriesTheLastSweepOver();
    void restartIsAnnouncedInsideARealtimePause();
    void presetRemovesTheBands();
    void bandAverageRunsOverTheBand();

    void bandEdgesOnTheLogarithmicAxis();
    void pointsLieOnTheSegmentsStep();
    void zeroSpanInterpolatesEachBand();
    void peaksAreGroupedPerSegment();
    void sweepPositionAndProgressMark();
    void nothingDrawnWhileTheBandsDiffer();
    void signalMarks();

private:
    // Three bands 1-10 MHz, 10-100 MHz, 100 MHz-1 GHz on a 1 MHz-1 GHz axis,
    // the first trace in Write state.
    void threeBands(EmiModeFixture &f, int points = 101);
    // One block for every band, each ending its band.
    void sweep(EmiModeFixture &f, EMITrace *trace, const QVector<QVector<double>> &perBand);
    QImage paint(EMITrace *trace);
};

void tst_EMITrace::threeBands(EmiModeFixture &f, int points)
{
    f.setRange(1e6, 1e9);
    f.freq()->setBands(
        {scanBand(1e6, 1e7, points), scanBand(1e7, 1e8, points), scanBand(1e8, 1e9, points)});
    // Set last: changing the state restarts the trace, which then creates one band trace for each
    // scan band.
    f.trace(0)->setState(StateTraceVariant::Refresh);
}

// dataRefresh() takes no band number and writes to the current band, so the band is selected
// before each block. The flag true ends that band.
void tst_EMITrace::sweep(EmiModeFixture &f, EMITrace *trace,
                         const QVector<QVector<double>> &perBand)
{
    for (int b = 0; b < perBand.size(); ++b) {
        f.freq()->setCurrentBand(b);
        trace->dataRefresh(perBand.at(b), 0, true);
    }
}

QImage tst_EMITrace::paint(EMITrace *trace)
{
    QImage image = blankPlot();
    QPainter painter(&image);
    // paint() receives a pointer to this data, so the copy needs a name and has to live through
    // the call.
    const QVector<double> data = trace->allBandData();
    trace->paint(&painter, &data, plotRect(), 0.0);
    return image;
}

void tst_EMITrace::blocksCountFromTheFirstBand()
{
    EmiModeFixture f;
    f.setRange(1e6, 1e9);
    f.freq()->setBands({scanBand(1e6, 1e7, 801), scanBand(1e7, 1e9, 801)});
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Refresh);
    QCOMPARE(trace->bands().size(), 2);
    QCOMPARE(trace->pointCount(), 1602);

    // Band 0 is skipped on purpose. Ten values at offset 0 of band 1 land at 801 to 810 of the
    // joined data, ending at -50 + 9 = -41.
    f.freq()->setCurrentBand(1);
    trace->dataRefresh(ramp(10, -50.0), 0, false);
    QCOMPARE(trace->lastWrittenIndex(), 810);
    const QVector<double> all = trace->allBandData();
    QCOMPARE(all.size(), 1602);
    QCOMPARE(all.at(801), -50.0);
    QCOMPARE(all.at(810), -41.0);
    // Points not yet written, before and after the block, hold the floor of -180.
    QCOMPARE(all.at(811), -180.0);
    QCOMPARE(all.at(0), -180.0);
}

void tst_EMITrace::onlyTheLastBandEndsTheSweep()
{
    EmiModeFixture f;
    threeBands(f);
    EMITrace *trace = f.trace(0);
    for (int b = 0; b < 2; ++b) {
        f.freq()->setCurrentBand(b);
        trace->dataRefresh(filled(101, -60.0), 0, true);
        // The end of a band is new data to show but not the end of the sweep, so no copies for a
        // later restart exist yet.
        QVERIFY(trace->hasNewData());
        QVERIFY(!trace->isSweepEnd());
        QVERIFY(trace->isRestartPending());
        QVERIFY(trace->lastSweepBands().isEmpty());
    }
    f.freq()->setCurrentBand(2);
    trace->dataRefresh(filled(50, -60.0), 0, false);
    QVERIFY(!trace->hasNewData());
    // The second block continues at offset 50 and fills the 101 points. The last index is then 3 *
    // 101 - 1 = 302.
    trace->dataRefresh(filled(51, -60.0), 50, true);
    QVERIFY(trace->isSweepEnd());
    QVERIFY(!trace->isRestartPending());
    QCOMPARE(trace->lastSweepBands().size(), 3);
    QCOMPARE(trace->lastPoints(), 303);
    QCOMPARE(trace->lastWrittenIndex(), 302);
}

// An empty block without the end flag changes nothing. With the flag it ends its band, and the
// sweep too when that is the last band, while the data stay at the floor. Band 0 receives no block
// here, so the end depends on the last band alone.
void tst_EMITrace::emptyEndBlockCompletesItsBand()
{
    EmiModeFixture f;
    f.setRange(1e6, 1e9);
    f.freq()->setBands({scanBand(1e6, 1e7, 11), scanBand(1e7, 1e9, 11)});
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Refresh);
    f.freq()->setCurrentBand(1);

    trace->dataRefresh({}, 0, false);
    QVERIFY(!trace->bands().at(1)->dataChanged());
    trace->dataRefresh({}, 11, true);
    QVERIFY(trace->bands().at(1)->isSweepEnd());
    QVERIFY(trace->isSweepEnd());
    QCOMPARE(trace->allBandData(), filled(22, -180.0));
}

// "counted" is the trace's average count, which stops at the average size of 2. "announced" is the
// number of showTrace signals, one for each complete sweep even after the count has stopped.
void tst_EMITrace::averageSweepsAreCounted_data()
{
    QTest::addColumn<int>("sweeps");
    QTest::addColumn<int>("shortBy"); // values missing from the last band of every sweep
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("announced");

    QTest::newRow("one sweep") << 1 << 0 << 1 << 1;
    QTest::newRow("never above N") << 4 << 0 << 2 << 4;
    // The last band receives 10 of its 11 points, so its end flag alone does not make the sweep
    // count or show.
    QTest::newRow("short sweeps count for nothing") << 3 << 1 << 0 << 0;
}

void tst_EMITrace::averageSweepsAreCounted()
{
    QFETCH(int, sweeps);
    QFETCH(int, shortBy);
    QFETCH(int, counted);
    QFETCH(int, announced);

    EmiModeFixture f;
    threeBands(f, 11);
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Average);
    trace->setAvgSize(2);
    // Created after the state and the average size are set, so signals from those calls are not
    // counted.
    QSignalSpy shown(trace, &BaseTrace::showTrace);
    for (int s = 0; s < sweeps; ++s)
        sweep(f, trace, {filled(11, -50.0), filled(11, -50.0), filled(11 - shortBy, -50.0)});
    QCOMPARE(int(trace->avgCount()), counted);
    QCOMPARE(shown.count(), announced);
}

void tst_EMITrace::blockForABandWithoutBandTraceIsDropped()
{
    EmiModeFixture f;
    threeBands(f, 11);
    EMITrace *trace = f.trace(0);
    f.freq()->setCurrentBand(1);
    trace->dataRefresh(filled(11, -70.0), 0, false);
    // The scan bands change without a restart, so the trace still has three band traces and index
    // 3 has none to write to.
    f.freq()->setBands({scanBand(1e6, 1e7, 11), scanBand(1e7, 1e8, 11), scanBand(1e8, 5e8, 11),
                        scanBand(5e8, 1e9, 11)});
    f.freq()->setCurrentBand(3);
    trace->dataRefresh(filled(11, -20.0), 0, true);
    // Still the end of the earlier block in band 1: 11 + 11 - 1 = 21.
    QCOMPARE(trace->lastWrittenIndex(), 21);
    QVERIFY(!trace->hasNewData());
    QVERIFY(!trace->isSweepEnd());
    QVERIFY(!trace->allBandData().contains(-20.0));
}

// Old points hold their index plus 100 for each band before theirs, so the expected lists show
// which old point each new point was filled from.
void tst_EMITrace::restartCarriesTheLastSweepOver_data()
{
    QTest::addColumn<Bands>("oldBands");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<Bands>("newBands");
    QTest::addColumn<QVector<double>>("expected");

    const Bands oneOld = {scanBand(1e6, 2e6, 11)};
    // New point i lies at 1.5 MHz + i * 0.1 MHz, on old point 5 + i. Points 0 to 4 take 5 to 9;
    // from 2 MHz on, where the old band ends, the floor stays.
    QVector<double> overlap = {5, 6, 7, 8, 9};
    overlap += filled(6, -180.0);
    QTest::newRow("overlapping") << oneOld << true << Bands{scanBand(1.5e6, 2.5e6, 11)} << overlap;
    QTest::newRow("no completed previous sweep")
        << oneOld << false << Bands{scanBand(1.5e6, 2.5e6, 11)} << filled(11, -180.0);
    QTest::newRow("disjoint") << oneOld << true << Bands{scanBand(3e6, 4e6, 11)}
                              << filled(11, -180.0);

    // The first new band ends inside the old one: the next new band takes
    // the rest of the same old band.
    QVector<double> split = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The second new band covers 2 to 3 MHz, which are points 10 to 20 of the old band, so it
    // carries the values 10 to 20.
    split += ramp(11, 10.0);
    QTest::newRow("new band ends inside an old one")
        << Bands{scanBand(1e6, 3e6, 21)} << true
        << Bands{scanBand(1e6, 2e6, 11), scanBand(2e6, 3e6, 11)} << split;

    // One new band over two old ones takes from both.
    QVector<double> joined = {0, 2, 4, 6, 8, 100, 102, 104, 106, 108};
    // Ten new points stand over twenty old ones, so every second value is taken: 0 to 8 from the
    // first band, 100 to 108 from the second.
    QTest::newRow("new band over two old ones")
        << Bands{scanBand(1e6, 2e6, 10), scanBand(2e6, 3e6, 10)} << true
        << Bands{scanBand(1e6, 3e6, 10)} << joined;
}

void tst_EMITrace::restartCarriesTheLastSweepOver()
{
    QFETCH(Bands, oldBands);
    QFETCH(bool, completed);
    QFETCH(Bands, newBands);
    QFETCH(QVector<double>, expected);

    EmiModeFixture f;
    f.setRange(1e6, 1e9);
    f.freq()->setBands(oldBands);
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Refresh);
    for (int b = 0; b < oldBands.size(); ++b) {
        f.freq()->setCurrentBand(b);
        const bool last = b == oldBands.size() - 1;
        // Only the last band can lack its end flag. Without it the sweep never completes and the
        // restart has nothing to carry over.
        trace->dataRefresh(ramp(oldBands.at(b).pointCount, 100.0 * b), 0, completed || !last);
    }
    f.freq()->setBands(newBands);
    // The trace adopts the new bands here, so the joined data have the new point count only after
    // this call.
    trace->restart();
    QCOMPARE(trace->allBandData(), expected);
    // The copies stay those of the last complete sweep until the next one.
    QCOMPARE(trace->lastSweepBands().size(), completed ? oldBands.size() : 0);
}

void tst_EMITrace::restartIsAnnouncedInsideARealtimePause()
{
    EmiModeFixture f;
    threeBands(f, 11);
    EMITrace *trace = f.trace(0);
    // Starts at -1 so that a signal that never arrives is told apart from one emitted without a
    // pause.
    int pausesSeen = -1;
    // The count has to be read inside the slot, as the pause is over again once restart() has
    // returned.
    connect(trace, &EMITrace::resetChanged, this,
            [&pausesSeen] { pausesSeen = RealtimePauseGuard::pauseCount(); });
    trace->restart();
    QCOMPARE(pausesSeen, 1);
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QVERIFY(trace->isRestartPending());
    QCOMPARE(trace->rbw(), 9e3);
}

void tst_EMITrace::presetRemovesTheBands()
{
    EmiModeFixture f;
    threeBands(f, 11);
    // Uses the second trace, because its colour index of 1 shows that the preset keeps the colour.
    // threeBands() only set the state of the first trace, so this one sets its own.
    EMITrace *trace = f.trace(1);
    trace->setState(StateTraceVariant::MaxHold);
    sweep(f, trace, {filled(11, -1), filled(11, -2), filled(11, -3)});
    QCOMPARE(trace->lastSweepBands().size(), 3);
    trace->preset();
    QVERIFY(trace->bands().isEmpty());
    QVERIFY(trace->lastSweepBands().isEmpty());
    QVERIFY(trace->allBandData().isEmpty());
    QCOMPARE(trace->colorIndex(), 1);
    // The next restart builds them again, without the old sweep.
    trace->setState(StateTraceVariant::Refresh);
    QCOMPARE(trace->bands().size(), 3);
    QCOMPARE(trace->allBandData(), filled(33, -180.0));
}

void tst_EMITrace::bandAverageRunsOverTheBand()
{
    EmiModeFixture f;
    f.setRange(1e6, 1e9);
    f.freq()->setBands({scanBand(1e6, 1e7, 11), scanBand(1e7, 1e9, 11)});
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Average);
    trace->setAvgSize(4);
    sweep(f, trace, {filled(11, -40.0), filled(11, -40.0)});
    sweep(f, trace, {filled(11, -60.0), filled(11, -60.0)});
    // Each band averages its own sweeps, the band being its sweep.
    QCOMPARE(int(trace->bands().at(0)->avgCount()), 2);
    // The mean is taken over the dB values: (-40 - 60) / 2 = -50. Averaging the powers would give
    // about -43.
    QCOMPARE(trace->allBandData(), filled(22, -50.0));
}

// 28.95 MHz .. 30 MHz at 9 kHz: 116 whole steps and 6 kHz to the band's
// end, its last point. Each reading is drawn where the receiver took it.
void tst_EMITrace::pointsLieOnTheSegmentsStep()
{
    EmiModeFixture f;
    f.setRange(28.95e6, 30e6);
    f.freq()->setBands({scanBand(28.95e6, 30e6, 118)});
    f.trace(0)->setState(StateTraceVariant::Refresh);
    EMITrace *trace = f.trace(0);
    sweep(f, trace, {filled(118, -50.0)});
    paint(trace);

    const QVector<QPointF> &points = *trace->bands().at(0)->dataPointsRef();
    QCOMPARE(points.size(), 118);
    const double w = plotRect().right() - plotRect().left();
    // Expected position on the logarithmic axis, from the frequency at which the reading was
    // taken.
    const auto x = [w](double hz) {
        return (std::log10(hz) - std::log10(28.95e6)) / (std::log10(30e6) - std::log10(28.95e6)) *
               w;
    };
    // Spreading 118 points evenly would put point 61 at about 547.4 kHz above the start instead of
    // 61 * 9 = 549 kHz. Point 116 is the last on a whole step.
    for (int i : {1, 61, 116})
        QVERIFY2(std::abs(points.at(i).x() - x(28.95e6 + i * 9e3)) < 1e-6,
                 qPrintable(QStringLiteral("point %1 at x %2, taken at x %3")
                                .arg(i)
                                .arg(points.at(i).x())
                                .arg(x(28.95e6 + i * 9e3))));
    // Another whole step would reach 1053 kHz, past the 1050 kHz of the band, so the last point
    // sits on the right edge.
    QVERIFY(std::abs(points.at(117).x() - w) < 1e-6);
}

void tst_EMITrace::bandEdgesOnTheLogarithmicAxis()
{
    EmiModeFixture f;
    threeBands(f);
    EMITrace *trace = f.trace(0);
    sweep(f, trace, {filled(101, -20.0), filled(101, -50.0), filled(101, -80.0)});
    const QImage image = paint(trace);

    // One decade of three is 200 of the 600 pixels.
    EMIBandTrace *first = trace->bands().at(0);
    EMIBandTrace *second = trace->bands().at(1);
    QCOMPARE(first->screenPointsRef()->first().x(), 0.0);
    QVERIFY(std::abs(first->screenPointsRef()->last().x() - 200.0) < 1e-6);
    QVERIFY(std::abs(second->screenPointsRef()->first().x() - 200.0) < 1e-6);
    QVERIFY(std::abs(trace->screenPointsRef()->last().x() - 600.0) < 1e-6);

    const QRgb rgb = traceRgb(trace);
    // The plot shows 3 pixels per dB downwards from 0 dBm, so -20, -50 and -80 dBm lie in rows 60,
    // 150 and 240. The columns are the middles of the three bands.
    QCOMPARE(rowsOf(image, 100, rgb), QList<int>({60}));
    QCOMPARE(rowsOf(image, 300, rgb), QList<int>({150}));
    QCOMPARE(rowsOf(image, 500, rgb), QList<int>({240}));
    // The curve joins the bands at their common edge.
    QVERIFY(holdsColour(image, QRect(200, 60, 1, 91), rgb));
}

void tst_EMITrace::zeroSpanInterpolatesEachBand()
{
    EmiModeFixture f;
    // Lowered before the range is set, as the range is only 0.5 Hz wide. The check below confirms
    // that it counts as zero span.
    DeviceLimits::MINFFTSPAN = 0;
    f.setRange(1e6, 1e6 + 0.5);
    QVERIFY(f.freq()->isZeroSpan());
    f.freq()->setBands({scanBand(1e6, 1e6 + 0.25, 5), scanBand(1e6 + 0.25, 1e6 + 0.5, 5)});
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Refresh);
    sweep(f, trace, {ramp(5, -60.0), ramp(5, -30.0)});
    paint(trace);

    // Each band spreads its 5 values over the 300 columns its range covers,
    // on a straight line between them.
    for (int b = 0; b < 2; ++b) {
        const QVector<QPointF> &points = *trace->bands().at(b)->screenPointsRef();
        // Five values turned into at least 290 points show that the band was interpolated, not
        // just drawn from its own points.
        QVERIFY2(points.size() >= 290, qPrintable(QString::number(points.size())));
        QVERIFY(std::abs(points.first().x() - 300.0 * b) < 1e-6);
        QVERIFY(std::abs(points.last().x() - 300.0 * (b + 1)) < 1e-6);
        const int middle = indexAtX(300.0 * b + 150.0, points, 0);
        // The middle of -60 to -56 is -58, at y 174, and that of -30 to -26 is -28, at y 84. The
        // tolerance of 1.5 pixels is half a dB.
        const double level = b == 0 ? -58.0 : -28.0;
        QVERIFY2(std::abs(points.at(middle).y() + 3.0 * level) < 1.5,
                 qPrintable(QString::number(points.at(middle).y())));
    }
}

void tst_EMITrace::peaksAreGroupedPerSegment()
{
    EmiModeFixture f;
    f.setRange(1e6, 1e9);
    // Segment 1 is cut into two bands and keeps 2 peaks; segment 2 keeps 1.
    f.freq()->setBands({scanBand(1e6, 1e7, 101, 1, 2), scanBand(1e7, 1e8, 101, 1, 2),
                        scanBand(1e8, 1e9, 101, 2, 1)});
    EMITrace *trace = f.trace(0);
    trace->setState(StateTraceVariant::Refresh);
    // Single points raised above a flat floor of -90, keyed by their index in the band, so each
    // entry makes exactly one peak.
    auto withPeaks = [](const QMap<int, double> &peaks) {
        QVector<double> v = filled(101, -90.0);
        for (auto it = peaks.cbegin(); it != peaks.cend(); ++it)
            v[it.key()] = it.value();
        return v;
    };
    sweep(f, trace,
          {withPeaks({{20, -20.0}, {50, -30.0}, {80, -40.0}}),
           withPeaks({{30, -25.0}, {70, -35.0}}), withPeaks({{30, -10.0}, {70, -15.0}})});
    paint(trace);

    QList<double> levels;
    for (const MarkerPoint &p : trace->peakPointsRef())
        levels << std::round(p.amplitudeValue());
    // The limit applies to the segment across its bands: of -20, -30, -40, -25 and -35 the two
    // highest remain, one from each band. Segment 2 follows with its own best, although -10 is the
    // highest of all.
    QCOMPARE(levels, QList<double>({-20.0, -25.0, -10.0}));
    // Every band found all of its own peaks, cut only to its segment's number.
    QCOMPARE(trace->foundPeaksRef().size(), 7);
}

void tst_EMITrace::sweepPositionAndProgressMark()
{
    EmiModeFixture f;
    threeBands(f);
    EMITrace *trace = f.trace(0);
    f.freq()->setCurrentBand(0);
    trace->dataRefresh(filled(101, -50.0), 0, true);
    f.freq()->setCurrentBand(1);
    // 51 values end at point 50 of 0 to 100. The points are evenly spaced in frequency, which
    // gives 10 + 0.5 * 90 = 55 MHz, at x of about 348.
    trace->dataRefresh(filled(51, -50.0), 0, false);
    QImage image = paint(trace);

    // Band 1 (10 to 100 MHz) is written to its middle point, 55 MHz.
    const QPointF dot = trace->screenPointsRef()->at(trace->sweepPointIndex());
    const double x = 200.0 * (std::log10(55e6) - 6.0);
    QVERIFY2(std::abs(dot.x() - x) < 1e-6, qPrintable(QString::number(dot.x())));
    QVERIFY(std::abs(dot.y() - 150.0) < 1e-6);
    QVERIFY(holdsRed(image, QRect(int(dot.x()) - 1, int(dot.y()) - 1, 3, 3)));
    // The progress mark occupies the upper right corner of the 600-pixel plot. The sweep position
    // dot is red as well, so the two are checked in separate areas.
    const QRect mark(600 - 19, 0, 19, 24);
    QVERIFY(holdsRed(image, mark));

    // The remaining 50 points, at offset 51, complete the band. Band 2 then ends the first sweep,
    // which removes the mark.
    trace->dataRefresh(filled(50, -50.0), 51, true);
    f.freq()->setCurrentBand(2);
    trace->dataRefresh(filled(101, -50.0), 0, true);
    image = paint(trace);
    QVERIFY(!holdsRed(image, mark));
    // The next sweep in progress shows no mark: only a restart brings it back.
    f.freq()->setCurrentBand(0);
    trace->dataRefresh(filled(10, -50.0), 0, false);
    QVERIFY(!holdsRed(paint(trace), mark));
    trace->restart();
    QVERIFY(holdsRed(paint(trace), mark));
}

void tst_EMITrace::nothingDrawnWhileTheBandsDiffer()
{
    EmiModeFixture f;
    threeBands(f);
    EMITrace *trace = f.trace(0);
    sweep(f, trace, {filled(101, -20.0), filled(101, -50.0), filled(101, -80.0)});
    // The trace still has three band traces for what are now two scan bands. Until the restart
    // rebuilds them it must paint nothing, or old data would appear at wrong frequencies.
    f.freq()->setBands({scanBand(1e6, 1e7, 101), scanBand(1e7, 1e9, 101)});
    QCOMPARE(paint(trace), blankPlot());
    trace->restart();
    QVERIFY(paint(trace) != blankPlot());
}

void tst_EMITrace::signalMarks()
{
    EmiModeFixture f;
    threeBands(f);
    EMITrace *trace = f.trace(0);
    const QRgb rgb = traceRgb(trace);
    auto signalAt = [&f](double frequency, double level, int row, bool over) {
        EMIPeakSignal s(f.bundle());
        s.setFrequency(frequency);
        s.setAmplitude(AmptVariant(level, AmptVariant::Dbm));
        // Trace numbers count from 1, so this is the trace at index 0 that paints below.
        s.traceNumber = 1;
        s.shown = true;
        s.row = row;
        s.overLimit = over;
        return s;
    };
    // x 300 at -50 dBm (y 150), above its limit; x 100 within the plot; one
    // above the top and one below the bottom; one of trace 2; one not shown.
    QList<EMIPeakSignal> list = {signalAt(std::sqrt(1e6 * 1e9), -50.0, 0, true),
                                   signalAt(1e7, -30.0, 1, false),
                                   signalAt(1e8, 10.0, 2, false),
                                   signalAt(3e8, -120.0, 3, false),
                                   signalAt(2e8, -60.0, 4, false),
                                   signalAt(5e6, -60.0, 5, false)};
    // Both signals lie inside the plot and differ from the drawn ones only in these fields, so
    // nothing else can keep them out of the image.
    list[4].traceNumber = 2;
    list[5].shown = false;

    QImage image = blankPlot();
    {
        // The inner block ends the painter before any pixel of the image is read.
        QPainter painter(&image);
        trace->paintSignalMarks(&painter, plotRect(), list,
                                f.mode->signalNumberBoxes(
                                    list, plotRect(), EMITrace::signalNumberFont(painter.font())));
    }
    // The red cross of the signal over its limit.
    for (int d : {-4, -2, 2, 4})
        QVERIFY(isRed(image.pixel(300 + d, 150 + d)) || isRed(image.pixel(300 + d, 150 + d + 1)));
    // The other crosses in the trace's colour.
    QVERIFY(holdsColour(image, QRect(195, 85, 11, 11), rgb));
    // The labels stay 16 pixels below the top and 15 above the bottom.
    QVERIFY(holdsColour(image, QRect(394, 0, 20, 18), rgb));
    // The signal at 100 MHz and 10 dBm would lie at y -30, so only its label is visible, held at
    // the top edge. The rows just below must be free of it.
    QVERIFY(!holdsColour(image, QRect(394, 19, 20, 10), rgb));
    // 300 MHz gives x of about 495, and -120 dBm would be y 360, below the plot. The label is held
    // above the bottom edge instead.
    QVERIFY(holdsColour(image, QRect(488, 270, 25, 17), rgb));
    QVERIFY(!holdsColour(image, QRect(488, 288, 25, 13), rgb));
    // Nothing for other traces or for rows the table does not show.
    QVERIFY(!holdsColour(image, QRect(452, 172, 17, 17), rgb));
    QVERIFY(!holdsColour(image, QRect(132, 172, 17, 17), rgb));
}

// Painting with fonts needs a GUI application object, so the GUI-less main of the provider test
// would not do here.
QTEST_MAIN(tst_EMITrace)
#include "tst_emitrace.moc"
