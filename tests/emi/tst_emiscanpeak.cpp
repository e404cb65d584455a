#include "emi/emifixture.h"
#include "emi/emiscanpeak.h"
#include "emi/emitestsegparam.h"

#include <QtTest>

#include <cmath>

// An emission located and read from the points of a scan around it. The
// points are what a stepped receiver reads: a CW carrier through a Gaussian
// RBW filter (RBW its 3 dB width) at each point's own frequency, over a
// noise floor 60 dB and more below. The expected frequency and level are
// the carrier's own.
class TestEmiScanPeak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void emissionBetweenThePoints_data();
    void emissionBetweenThePoints();
    void emissionWhereTwoSegmentsMeet_data();
    void emissionWhereTwoSegmentsMeet();
    void noPeakNoEmission_data();
    void noPeakNoEmission();

private:
    std::unique_ptr<EmiDeviceLimits> limits;
};

namespace {

constexpr double scanPeakFloorDbm = -120.0;

struct ScanPeakCarrier
{
    double frequency;
    double dbm;
};

// A band from lo to hi stepped by rbw / factor, its end a point of its own.
EMITestSEGParam scanPeakBand(double lo, double hi, double rbw, double factor = 1.0)
{
    EMITestSEGParam b = makeSegment(lo, hi, rbw, factor);
    b.pointCount = int(std::ceil((hi - lo) / (rbw / factor) - 1e-9)) + 1;
    return b;
}

// What the receiver reads at f through a Gaussian filter of 3 dB width rbw:
// the carrier's power falls off as exp(-4 ln 2 (offset / rbw)^2).
double scanPeakReading(double f, double rbw, const QVector<ScanPeakCarrier> &carriers)
{
    double mw = std::pow(10.0, scanPeakFloorDbm / 10.0);
    for (const ScanPeakCarrier &c : carriers) {
        const double x = (f - c.frequency) / rbw;
        mw += std::pow(10.0, c.dbm / 10.0) * std::exp(-4.0 * std::log(2.0) * x * x);
    }
    return 10.0 * std::log10(mw);
}

QVector<double> scanPeakData(const QVector<EMITestSEGParam> &bands,
                             const QVector<ScanPeakCarrier> &carriers)
{
    QVector<double> data;
    for (const EMITestSEGParam &b : bands) {
        const double lo = b.start.toDouble();
        const double hi = b.stop.toDouble();
        const double step = b.rbw.toDouble() / b.rbwStep;
        for (int i = 0; i < b.pointCount; ++i) {
            const double f = i == b.pointCount - 1 ? hi : lo + i * step;
            data << scanPeakReading(f, b.rbw.toDouble(), carriers);
        }
    }
    return data;
}

} // namespace

void TestEmiScanPeak::initTestCase()
{
    limits = std::make_unique<EmiDeviceLimits>();
}

void TestEmiScanPeak::cleanupTestCase()
{
    limits.reset();
}

void TestEmiScanPeak::emissionBetweenThePoints_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("bands");
    QTest::addColumn<double>("carrierHz");
    QTest::addColumn<double>("listedHz"); // the point the receiver lists it at
    QTest::addColumn<double>("listedLossDb");

    // Step = RBW = 120 kHz.
    const QVector<EMITestSEGParam> wide = {scanPeakBand(318e6, 414e6, 120e3)};
    QTest::newRow("on a point") << wide << 402e6 << 402e6 << 0.0;
    // 60 kHz from either point: half the filter's 3 dB width.
    QTest::newRow("halfway between two points, step = RBW") << wide << 402.06e6 << 402e6 << 3.0103;
    QTest::newRow("listed one point beside its highest")
        << wide << 402.02e6 << 402.12e6 << 12.0412 * std::pow(100.0 / 120.0, 2);
    QTest::newRow("a quarter step off, step = RBW / 4")
        << QVector<EMITestSEGParam>{scanPeakBand(30e6, 54e6, 120e3, 4.0)} << 40.0275e6 << 40.02e6
        << 12.0412 * std::pow(7.5 / 120.0, 2);
    // 28.95 MHz + 116 x 9 kHz = 29.994 MHz, then 6 kHz to the band's end.
    QTest::newRow("in the band's shorter last step")
        << QVector<EMITestSEGParam>{scanPeakBand(28.95e6, 30e6, 9e3)} << 29.9965e6 << 29.994e6
        << 12.0412 * std::pow(2.5 / 9.0, 2);
    QTest::newRow("across the boundary of two bands of one segment")
        << QVector<EMITestSEGParam>{scanPeakBand(21.75e6, 28.95e6, 9e3),
                                    scanPeakBand(28.95e6, 30e6, 9e3)}
        << 28.9536e6 << 28.95e6 << 12.0412 * std::pow(3.6 / 9.0, 2);
}

void TestEmiScanPeak::emissionBetweenThePoints()
{
    QFETCH(QVector<EMITestSEGParam>, bands);
    QFETCH(double, carrierHz);
    QFETCH(double, listedHz);
    QFETCH(double, listedLossDb);
    const double carrierDbm = -61.0; // 46 dBuV
    const QVector<double> data = scanPeakData(bands, {{carrierHz, carrierDbm}});

    EMIScanPeak peak;
    QVERIFY(peak.fit(bands, data, listedHz));
    // A tenth of a dB is what a test house reads; the floor 60 dB below
    // moves the fit by far less.
    QVERIFY2(std::fabs(peak.level() - carrierDbm) < 0.01,
             qPrintable(QString::number(peak.level())));
    const double rbw = bands.first().rbw.toDouble();
    QVERIFY2(std::fabs(peak.frequency() - carrierHz) < rbw * 1e-3,
             qPrintable(QString::number(peak.frequency(), 'f', 1)));
    QVERIFY2(std::fabs(peak.lossAtNear() - listedLossDb) < 0.01,
             qPrintable(QString::number(peak.lossAtNear())));
    QVERIFY(peak.lossAtTop() <= peak.lossAtNear() + 1e-9);
    QVERIFY(peak.lossAtTop() <= 3.02);
}

// Two segments that meet at 30 MHz both measure 30 MHz, the 9 kHz one as
// its last point and the 120 kHz one as its first. An emission there is the
// highest point at the end of both, whichever of them it is looked for in.
void TestEmiScanPeak::emissionWhereTwoSegmentsMeet_data()
{
    QTest::addColumn<double>("carrierHz");
    QTest::addColumn<double>("listedHz");

    QTest::newRow("on the boundary, listed there") << 30e6 << 30e6;
    QTest::newRow("on the boundary, listed at the 120 kHz point after it") << 30e6 << 30.12e6;
    QTest::newRow("on the boundary, listed at the 9 kHz point before it") << 30e6 << 29.991e6;
    // The 9 kHz filter reads it 0.15 dB down, the 120 kHz one 0.001 dB.
    QTest::newRow("1 kHz above the boundary") << 30.001e6 << 30e6;
}

void TestEmiScanPeak::emissionWhereTwoSegmentsMeet()
{
    QFETCH(double, carrierHz);
    QFETCH(double, listedHz);
    const QVector<EMITestSEGParam> bands = {scanPeakBand(28.95e6, 30e6, 9e3),
                                            scanPeakBand(30e6, 126e6, 120e3)};
    const double carrierDbm = -57.0; // 50 dBuV
    const QVector<double> data = scanPeakData(bands, {{carrierHz, carrierDbm}});

    EMIScanPeak peak;
    QVERIFY(peak.fit(bands, data, listedHz, 2));
    // Neither segment has a point beyond the boundary: the emission is
    // placed on it, which the 9 kHz filter's half width bounds.
    QVERIFY2(std::fabs(peak.frequency() - carrierHz) <= 4.5e3,
             qPrintable(QString::number(peak.frequency(), 'f', 1)));
    QVERIFY2(std::fabs(peak.level() - carrierDbm) < 0.01,
             qPrintable(QString::number(peak.level())));
    QVERIFY2(std::fabs(peak.lossAtTop()) < 0.2, qPrintable(QString::number(peak.lossAtTop())));
}

void TestEmiScanPeak::noPeakNoEmission_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("bands");
    QTest::addColumn<double>("carrierHz");
    QTest::addColumn<double>("listedHz");

    const QVector<EMITestSEGParam> wide = {scanPeakBand(318e6, 414e6, 120e3)};
    QTest::newRow("the flat floor alone") << wide << 0.0 << 402e6;
    QTest::newRow("a frequency outside the bands") << wide << 402e6 << 200e6;
    QTest::newRow("a peak on the scan's first point") << wide << 317.99e6 << 318e6;
    // 30 kHz above the boundary: the 120 kHz filter reads it at 30 MHz, the
    // 9 kHz one does not, so it is no emission at the boundary, and the
    // 120 kHz points below 30 MHz, which would place it, are none.
    QTest::newRow("a peak on the first point of a segment, off its boundary")
        << QVector<EMITestSEGParam>{scanPeakBand(28.95e6, 30e6, 9e3),
                                    scanPeakBand(30e6, 126e6, 120e3)}
        << 30.03e6 << 30e6;
    // A scan that skips 21 .. 25 MHz: the 25 MHz point is no neighbour.
    QTest::newRow("a peak on the last point before a gap")
        << QVector<EMITestSEGParam>{scanPeakBand(20e6, 21e6, 9e3), scanPeakBand(25e6, 26e6, 9e3)}
        << 21.0002e6 << 21e6;
    QTest::newRow("a slope, its top more than two points away") << wide << 402.6e6 << 402e6;
}

void TestEmiScanPeak::noPeakNoEmission()
{
    QFETCH(QVector<EMITestSEGParam>, bands);
    QFETCH(double, carrierHz);
    QFETCH(double, listedHz);
    const QVector<ScanPeakCarrier> carriers =
        carrierHz > 0 ? QVector<ScanPeakCarrier>{{carrierHz, -61.0}} : QVector<ScanPeakCarrier>{};
    const QVector<double> data = scanPeakData(bands, carriers);
    EMIScanPeak peak;
    QVERIFY(!peak.fit(bands, data, listedHz));
}

QTEST_APPLESS_MAIN(TestEmiScanPeak)
#include "tst_emiscanpeak.moc"
