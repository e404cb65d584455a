/*
 * Checks the peak scan of Trace: which points of a sweep it lists, how far along the sweep it
 * looks, and how the lists are sorted, cut and emptied. The scan tests paint a made-up sweep
 * through ScanFixture and then call updatePeakList, which gets no levels itself and relies on the
 * points the paint laid out, so the paint comes first. Results are compared as x positions, which
 * equal the sweep indices because 201 points lie on 201 pixels. foundPeaksRef gives the peaks in
 * scan order, peakPointsRef the sorted and shortened list. Device limits and mode are static
 * state, set again by init before each test row.
 */
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/ampt.h"
#include "model/trace/trace.h"
#include "tracefixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

using Values = QVector<double>;
using Columns = QVector<double>;
// index -> level in dBm on a -50 dBm floor
using Bumps = QVector<QPair<int, double>>;

// 201 points on a 201-pixel plot, one pixel a point and about one pixel a
// dB (0 dBm at the top, 10 dB a division).
const QRect tracepeakscanPlot(0, 0, 201, 101);

// The order of the members matters: trace takes the address of bundle.data, which in turn points
// to ampt, so ampt is built first and destroyed last.
struct ScanFixture
{
    // The span is fixed at 1 GHz, which makes one index 5 MHz: index 50 of a sweep from 10 MHz
    // lies at 260 MHz.
    ScanFixture(double start, double rbw) : bundle(start, start + 1e9, 201), trace(&bundle.data)
    {
        ampt.setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        ampt.setScaleDiv(DecibelVariant(10.0));
        bundle.data.ampt = &ampt;
        bundle.bandwidth.setRbw(rbw);
        trace.setIndex(1);
        trace.setState(StateTraceVariant::Refresh);
    }

    void paint(const Values &values)
    {
        // The image is neither filled nor read: painting is done for the screen points it leaves
        // in the trace.
        QImage image(tracepeakscanPlot.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        trace.paint(&painter, &values, tracepeakscanPlot, 0.0);
    }

    Ampt ampt;
    TraceBundle bundle;
    Trace trace;
};

Values floorWith(const Bumps &bumps)
{
    Values v(201, -50.0);
    for (const auto &b : bumps)
        v[b.first] = b.second;
    return v;
}

Columns xsOf(const QList<MarkerPoint> &list)
{
    Columns xs;
    for (const MarkerPoint &p : list)
        xs.append(p.x());
    return xs;
}

} // namespace

class TestTracePeakScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadScpiCatalogue(); }
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
    }

    void scanFindsPeaksThatStandOut_data()
    {
        QTest::addColumn<Bumps>("bumps");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<Columns>("expected");

        QTest::newRow("flat") << Bumps{} << true << -100.0 << Columns{};
        QTest::newRow("single-point peak 20 dB up")
            << Bumps{{100, -30}} << true << -100.0 << Columns{100};
        QTest::newRow("plateau top") << Bumps{{100, -30}, {101, -30}} << true << -100.0
                                     << Columns{};
        // The peak at -30 dBm lies 10 dB under this threshold and is dropped. The -100 dBm of the
        // other maximum rows is below the whole sweep and drops nothing.
        QTest::newRow("below the threshold") << Bumps{{100, -30}} << true << -20.0 << Columns{};
        // Index 100 stands 5 dB above index 99 and 20 dB above index 101, which is enough for a
        // peak.
        QTest::newRow("5 dB up, 15 dB down behind it")
            << Bumps{{98, -45}, {99, -45}, {100, -40}, {101, -60}, {102, -60}} << true << -100.0
            << Columns{100};
        // From 100 to 101 the level falls by only 3 dB before it climbs 18 dB to 102, so the bump
        // at 100 is passed over and 102 alone is listed.
        QTest::newRow("turns back before falling away")
            << Bumps{{100, -45}, {101, -48}, {102, -30}} << true << -100.0 << Columns{102};
        QTest::newRow("dip in minimum mode") << Bumps{{60, -75}} << false << -20.0
                                             << Columns{60};
        QTest::newRow("top at the end of the range") << Bumps{{199, -40}, {200, -30}} << true
                                                     << -100.0 << Columns{200};
    }

    void scanFindsPeaksThatStandOut()
    {
        QFETCH(Bumps, bumps);
        QFETCH(bool, maximum);
        QFETCH(double, threshold);
        QFETCH(Columns, expected);
        // The sweep starts at 10 MHz, above 2.2 RBW = 2.2 MHz, so the part skipped near 0 Hz takes
        // nothing from these rows.
        ScanFixture f(10e6, 1e6);
        f.trace.setPeakSearchMode(MinMaxVariant(maximum ? 1 : 0));
        f.trace.setPeakThreshold(DecibelVariant(threshold));
        f.paint(floorWith(bumps));
        f.trace.updatePeakList(0.0, tracepeakscanPlot, true);
        QCOMPARE(xsOf(f.trace.foundPeaksRef()), expected);
        QCOMPARE(xsOf(f.trace.peakPointsRef()), expected);
    }

    void scanStopsWhereTheSweepStands_data()
    {
        QTest::addColumn<bool>("wholeSweep");
        QTest::addColumn<Columns>("expected");

        QTest::newRow("swept part only") << false << Columns{50};
        QTest::newRow("whole sweep") << true << Columns{50, 150};
    }

    void scanStopsWhereTheSweepStands()
    {
        QFETCH(bool, wholeSweep);
        QFETCH(Columns, expected);
        ScanFixture f(10e6, 1e6);
        // Writes indices 0 to 99 and leaves the sweep unfinished. The peak at 50 is then behind
        // the sweep position and the one at 150 ahead of it, though the paint below is given both.
        f.trace.dataRefresh(Values(100, -50.0), 0, false);
        f.paint(floorWith({{50, -20}, {150, -20}}));
        QCOMPARE(f.trace.sweepPointIndex(), 99);
        f.trace.updatePeakList(0.0, tracepeakscanPlot, wholeSweep);
        QCOMPARE(xsOf(f.trace.foundPeaksRef()), expected);
    }

    // Within max(2.2 RBW, 9 kHz) of 0 Hz nothing is found: with RBW 10 MHz
    // the scan starts at 22 MHz, x 4.4.
    void peaksNearZeroHertzAreSkipped()
    {
        ScanFixture f(0.0, 10e6);
        // At 5 MHz a point, x 3 is 15 MHz and falls in the skipped part, while x 50 is 250 MHz.
        f.paint(floorWith({{3, -20}, {50, -20}}));
        f.trace.updatePeakList(0.0, tracepeakscanPlot, true);
        QCOMPARE(xsOf(f.trace.foundPeaksRef()), (Columns{50}));
    }

    void listIsSortedAndCutToTheMaximum_data()
    {
        QTest::addColumn<bool>("byFrequency");
        QTest::addColumn<Columns>("expected");

        // Peaks at x 10, 20, ..., 150, each 1 dB higher than the one before.
        QTest::newRow("by amplitude") << false
                                      << Columns{150, 140, 130, 120, 110, 100, 90, 80, 70, 60};
        // The cut to ten follows the sorting: by frequency the ten lowest positions stay, and the
        // five strongest peaks, at 110 to 150, drop out.
        QTest::newRow("by frequency") << true << Columns{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    }

    void listIsSortedAndCutToTheMaximum()
    {
        QFETCH(bool, byFrequency);
        QFETCH(Columns, expected);
        ScanFixture f(10e6, 1e6);
        f.trace.setPeakSortOrder(PeakSortVariant(byFrequency ? 1 : 0));
        Bumps bumps;
        Columns all;
        for (int i = 1; i <= 15; ++i) {
            bumps.append({10 * i, -35.0 + i});
            all.append(10 * i);
        }
        f.paint(floorWith(bumps));
        f.trace.updatePeakList(0.0, tracepeakscanPlot, true);
        QCOMPARE(xsOf(f.trace.foundPeaksRef()), all);
        QCOMPARE(xsOf(f.trace.peakPointsRef()), expected);
        // Each found peak knows its frequency and level.
        const MarkerPoint &top = f.trace.foundPeaksRef().last();
        // x 150 stands for 10 MHz + 0.75 * 1 GHz = 760 MHz, and the tolerance of 1 MHz is a fifth
        // of the spacing between points.
        QVERIFY(std::abs(top.frequency() - (10e6 + 150.0 / 200 * 1e9)) < 1e6);
        QVERIFY(std::abs(top.amplitude().toDouble() - (-20.0)) < 0.5);
    }

    void restartEmptiesTheLists()
    {
        ScanFixture f(10e6, 1e6);
        f.paint(floorWith({{100, -30}}));
        f.trace.updatePeakList(0.0, tracepeakscanPlot, true);
        QCOMPARE(f.trace.foundPeaksRef().size(), 1);
        f.trace.restart();
        QVERIFY(f.trace.foundPeaksRef().isEmpty());
        QVERIFY(f.trace.peakPointsRef().isEmpty());
    }

    void peakListSettingsAreLimited_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<double>("ndb");
        QTest::addColumn<double>("storedNdb");

        QTest::newRow("too small") << 0 << 1 << -5.0 << 0.0;
        QTest::newRow("too large") << 500 << 100 << 150.0 << 100.0;
        QTest::newRow("inside") << 7 << 7 << 12.5 << 12.5;
    }

    void peakListSettingsAreLimited()
    {
        QFETCH(int, size);
        QFETCH(int, storedSize);
        QFETCH(double, ndb);
        QFETCH(double, storedNdb);
        ScanFixture f(10e6, 1e6);
        f.trace.setPeakListSize(size);
        QCOMPARE(f.trace.peakListSize(), storedSize);
        DecibelVariant value(ndb);
        f.trace.setPeakListNdb(value);
        // The setter also writes the limited value back into its argument: after -5 is passed in,
        // the caller's own variable reads 0.
        QCOMPARE(value.toDouble(), storedNdb);
        QCOMPARE(f.trace.peakListNdb().toDouble(), storedNdb);
    }
};

QTEST_MAIN(TestTracePeakScan)
#include "tst_tracepeakscan.moc"
