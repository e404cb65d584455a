#include "analysis/marker/marker.h"
#include "analysis/modebundle.h"
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <random>

namespace {

// 101 x 101 pixels over 10 .. 30 MHz, 0 dBm at the top, 10 dB a division.
const QRect markerreadoutPlot(0, 0, 101, 101);

// y = |x - 50| + base: a peak at x 50 falling one pixel per pixel.
QVector<QPointF> vee(double base, bool rightSideFlat = false)
{
    QVector<QPointF> points;
    for (int x = 0; x <= 100; ++x) {
        const double fall = x > 50 && rightSideFlat ? 0.0 : std::abs(x - 50);
        points.append(QPointF(x, base + fall));
    }
    return points;
}

struct ReadoutFixture
{
    ReadoutFixture() : points(vee(20)), marker(&bundle.data)
    {
        bundle.setAxis(10e6, 30e6);
        bundle.bandwidth.setRbw(1e6);
        marker.setIndex(1);
        marker.setPlotRect(markerreadoutPlot);
        marker.setTraceData(&points);
    }

    void placeAt(MarkerPoint *p, double frequency, double dbm)
    {
        p->setFrequency(frequency);
        p->setAmplitude(AmptVariant(dbm, AmptVariant::Dbm));
    }

    QImage paint()
    {
        QImage image(markerreadoutPlot.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        marker.paint(&painter, 0.0);
        return image;
    }

    ModeBundle bundle;
    QVector<QPointF> points;
    Marker marker;
};

bool isBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        }
    }
    return true;
}

// How a detector presents noise of mean power meanMw (mW) in a point; each
// point's samples are independent draws of the complex envelope (one
// sample per 1 / RBW), 16 of them a point.
enum NoisePresentation
{
    // The sample detector: one draw of the exponentially distributed power.
    SampleDraw,
    // The sample detector behind a log display's video filter 3 dB down at
    // a tenth of the RBW: one pole smoothing the level in dB, running on
    // from sample to sample over the sweep.
    LogVideoSample,
    // The sample detector's sweeps averaged in dB over ten sweeps.
    LogAveragedSample,
    // The RMS detector: the mean power of 16 samples.
    RmsOfSixteen,
    // The voltage average detector: the square of the mean envelope of 16.
    VoltageAverageOfSixteen,
    // The positive peak detector: the largest of 16.
    PeakOfSixteen
};

QVector<double> noisePoints(NoisePresentation kind, int count, double meanMw, std::mt19937 &random)
{
    constexpr int samplesPerPoint = 16;
    std::exponential_distribution<double> draw(1.0);
    const auto dbm = [meanMw](double relativePower) {
        return 10.0 * std::log10(meanMw * relativePower);
    };
    QVector<double> levels(count);
    if (kind == LogAveragedSample) {
        constexpr int sweeps = 10;
        for (int sweep = 0; sweep < sweeps; ++sweep) {
            for (double &level : levels)
                level += dbm(draw(random)) / sweeps;
        }
        return levels;
    }
    const double videoPole = 1.0 - std::exp(-2.0 * M_PI / 10.0);
    double video = dbm(1.0);
    for (double &level : levels) {
        double sum = 0.0;
        double envelopeSum = 0.0;
        double largest = 0.0;
        for (int k = 0; k < samplesPerPoint; ++k) {
            const double power = draw(random);
            video += videoPole * (dbm(power) - video);
            if (k == 0)
                level = kind == LogVideoSample ? video : dbm(power);
            sum += power;
            envelopeSum += std::sqrt(power);
            largest = std::max(largest, power);
        }
        if (kind == RmsOfSixteen)
            level = dbm(sum / samplesPerPoint);
        else if (kind == VoltageAverageOfSixteen)
            level = dbm(std::pow(envelopeSum / samplesPerPoint, 2));
        else if (kind == PeakOfSixteen)
            level = dbm(largest);
    }
    return levels;
}

} // namespace

class TestMarkerReadout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadScpiCatalogue(); }
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        qRegisterMetaType<Content>();
    }

    void offMarkerShowsAndDrawsNothing()
    {
        ReadoutFixture f;
        f.marker.setFctn(0);
        QVERIFY(f.marker.readoutText().isEmpty());
        QVERIFY(f.marker.fctnText().isEmpty());
        QVERIFY(f.marker.valueTexts().isEmpty());
        QSignalSpy measured(&f.marker, &Marker::showMarkerMeasValue);
        QVERIFY(isBlack(f.paint()));
        QCOMPARE(measured.count(), 0);
    }

    void normalReadoutPieces()
    {
        ReadoutFixture f;
        f.marker.setState(Marker::NORMal);
        f.placeAt(f.marker.point(), 20e6, -10.0);
        f.bundle.ampt.setRefOffset(DecibelVariant(5.0));
        f.bundle.frequency.setOffset(1e6);
        QCOMPARE(f.marker.readoutText(), QStringLiteral("频标1 21.00000000 MHz   -5.00 dBm"));
        QCOMPARE(f.marker.readoutText().split(' ').size(), 7);
        QCOMPARE(f.marker.valueTexts(), (QStringList{"21.000000 MHz", ""}));
    }

    // A difference of frequencies carries no offset; the reference point,
    // an absolute frequency, does.
    void deltaReadoutLeavesTheOffsetOutOfTheDifference()
    {
        ReadoutFixture f;
        f.marker.setState(Marker::DELTa);
        f.placeAt(f.marker.referencePoint(), 20e6, -30.0);
        f.placeAt(f.marker.point(), 20.01e6, -10.0);
        f.bundle.frequency.setOffset(1e6);
        const QString text = f.marker.readoutText();
        QVERIFY2(text.startsWith(QStringLiteral("频标1△ 10.00000 kHz   20.00 dB \nRef ")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("Ref 21.00000000 MHz   -30.00 dBm")),
                 qPrintable(text));
        QCOMPARE(f.marker.valueTexts().first(), QStringLiteral("10.000 kHz"));
        QCOMPARE(f.marker.referenceReadoutText(),
                 QStringLiteral("频标1R 21.000000 MHz   -30.00 dBm"));
        f.marker.setState(Marker::NORMal);
        QVERIFY(f.marker.referenceReadoutText().isEmpty());
    }

    void noiseMarkerReadsTheDensityOfANoiseFloor_data()
    {
        QTest::addColumn<int>("presentation");
        QTest::addColumn<int>("detector");
        QTest::addColumn<int>("traceState");
        QTest::addColumn<bool>("measured");
        QTest::newRow("sample detector, one draw a point")
            << int(SampleDraw) << int(DetectVariant::Sample) << int(StateTraceVariant::Refresh)
            << true;
        QTest::newRow("sample detector behind a log video filter of a tenth of the RBW")
            << int(LogVideoSample) << int(DetectVariant::Sample) << int(StateTraceVariant::Refresh)
            << true;
        QTest::newRow("sample detector, ten sweeps averaged in dB")
            << int(LogAveragedSample) << int(DetectVariant::Sample)
            << int(StateTraceVariant::Average) << true;
        QTest::newRow("RMS detector") << int(RmsOfSixteen) << int(DetectVariant::RmsAverage)
                                      << int(StateTraceVariant::Refresh) << true;
        QTest::newRow("voltage average detector")
            << int(VoltageAverageOfSixteen) << int(DetectVariant::VoltageAverage)
            << int(StateTraceVariant::Refresh) << true;
        QTest::newRow("positive peak detector")
            << int(PeakOfSixteen) << int(DetectVariant::PositivePeak)
            << int(StateTraceVariant::Refresh) << false;
        QTest::newRow("normal detector") << int(PeakOfSixteen) << int(DetectVariant::Normal)
                                         << int(StateTraceVariant::Refresh) << false;
        QTest::newRow("RMS detector in max hold")
            << int(RmsOfSixteen) << int(DetectVariant::RmsAverage)
            << int(StateTraceVariant::MaxHold) << false;
        QTest::newRow("sample detector in min hold")
            << int(SampleDraw) << int(DetectVariant::Sample) << int(StateTraceVariant::MinHold)
            << false;
    }

    // A noise floor of -150 dBm/Hz seen through a 3 MHz RBW, each point
    // drawn as the detector shows noise (noisePoints), sent in two decimals.
    // Where the points tell the density, the noise marker reads it within
    // 0.5 dB and ten sweeps read within 1 dB of each other: it averages the
    // 2001 points within a tenth of the 10001 each side, so even one draw a
    // point (5.6 dB spread) reads within 0.12 dB (one standard deviation).
    // Where they do not, it shows no number.
    void noiseMarkerReadsTheDensityOfANoiseFloor()
    {
        QFETCH(int, presentation);
        QFETCH(int, detector);
        QFETCH(int, traceState);
        QFETCH(bool, measured);
        ModeBundle bundle;
        bundle.setAxis(1e9, 1.1e9);
        const double rbw = 3e6;
        bundle.bandwidth.setRbw(rbw);
        const int count = 10001;
        const QRect plot(0, 0, count, 401);
        const double density = -150.0;
        const double meanMw = std::pow(10.0, (density + 10.0 * std::log10(rbw)) / 10.0);
        std::mt19937 random(11);
        QVector<QPointF> points(count);
        Marker marker(&bundle.data);
        marker.setIndex(1);
        marker.setPlotRect(plot);
        marker.setTraceData(&points);
        marker.setTraceDetection(detector, traceState);
        marker.setState(Marker::NORMal);
        marker.setFctn(2);
        double lowest = 1e9;
        double highest = -1e9;
        for (int sweep = 0; sweep < 10; ++sweep) {
            const QVector<double> levels =
                noisePoints(NoisePresentation(presentation), count, meanMw, random);
            for (int i = 0; i < count; ++i) {
                const double level = std::round(100.0 * levels.at(i)) / 100.0;
                // 0 dBm at the top, 100 dB over 400 pixels.
                points[i] = QPointF(i, -level * 4.0);
            }
            marker.point()->setPos(points.at(count / 2));
            const std::optional<double> noise = marker.calcNoise();
            const QString value = marker.valueTexts().value(1);
            if (!measured) {
                QVERIFY2(!noise, qPrintable(QString("reads %1 dBm/Hz").arg(noise.value_or(0.0))));
                QCOMPARE(value, QStringLiteral("-- dBm/Hz"));
                QVERIFY2(marker.fctnText().endsWith(QStringLiteral("噪声  -- dBm/Hz")),
                         qPrintable(marker.fctnText()));
                return;
            }
            QVERIFY2(noise && std::fabs(*noise - density) < 0.5,
                     qPrintable(QString("sweep %1 reads %2 dBm/Hz")
                                    .arg(sweep)
                                    .arg(noise ? QString::number(*noise) : value)));
            QCOMPARE(value, QString::number(*noise, 'f', 2) + QStringLiteral(" dBm/Hz"));
            lowest = std::min(lowest, *noise);
            highest = std::max(highest, *noise);
        }
        QVERIFY2(highest - lowest < 1.0,
                 qPrintable(QString("ten sweeps spread over %1 dB").arg(highest - lowest)));
    }

    void symbolAtAnEdgeStaysInsideThePlot_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("left edge") << 0.0;
        QTest::newRow("right edge") << 100.0;
    }

    // A marker at either end of the sweep is drawn whole within the plot.
    void symbolAtAnEdgeStaysInsideThePlot()
    {
        QFETCH(double, x);
        ReadoutFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.setUpdate(false);
        f.marker.point()->setPos(QPointF(x, 60));
        // The plot at (20, 20) of a larger picture, as the overlay draws it.
        QImage image(141, 141, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(20, 20);
        f.marker.paint(&painter, 0.0);
        painter.end();
        int inside = 0;
        for (int px = 0; px < image.width(); ++px) {
            for (int py = 0; py < image.height(); ++py) {
                if (qGray(image.pixel(px, py)) < 128)
                    continue;
                QVERIFY2(px >= 20 && px <= 120,
                         qPrintable(QString("marker drawn at %1,%2, outside the plot").arg(px).arg(py)));
                ++inside;
            }
        }
        QVERIFY2(inside > 0, "no marker drawn");
    }

    void noiseIsNormalisedToOneHertz_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("refOffset");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("unit");

        // Per hertz of the RBW filter's noise bandwidth, not of the RBW.
        const double perHz = 10.0 * std::log10(DeviceLimits::noiseBandwidth(1e6));
        QTest::newRow("normal at -50 dBm, RBW 1 MHz")
            << int(Marker::NORMal) << 0.0 << -50.0 - perHz << "dBm/Hz";
        QTest::newRow("reference level offset counts")
            << int(Marker::NORMal) << 5.0 << -45.0 - perHz << "dBm/Hz";
        QTest::newRow("delta of 20 dB") << int(Marker::DELTa) << 5.0 << 20.0 - perHz << "dB/Hz";
    }

    void noiseIsNormalisedToOneHertz()
    {
        QFETCH(int, state);
        QFETCH(double, refOffset);
        QFETCH(double, expected);
        QFETCH(QString, unit);
        ReadoutFixture f;
        // A flat trace at -50 dBm: 0 dBm at the top, 100 dB over 100 pixels.
        for (QPointF &p : f.points)
            p.setY(50.0);
        f.marker.setState(state);
        f.bundle.ampt.setRefOffset(DecibelVariant(refOffset));
        f.placeAt(f.marker.referencePoint(), 20e6, -70.0);
        f.placeAt(f.marker.point(), 20e6, -50.0);
        f.marker.point()->setX(50.0);
        f.marker.setFctn(2);
        // A flat trace reads the same through any detector that measures.
        f.marker.setTraceDetection(DetectVariant::RmsAverage, StateTraceVariant::Refresh);
        const std::optional<double> noise = f.marker.calcNoise();
        QVERIFY(noise);
        QVERIFY2(std::fabs(*noise - expected) < 1e-9, qPrintable(QString::number(*noise, 'f', 12)));
        const QString value = QString::number(expected, 'f', 2) + ' ' + unit;
        QCOMPARE(f.marker.valueTexts().at(1), value);
        QVERIFY2(f.marker.fctnText().endsWith(QStringLiteral("噪声  ") + value),
                 qPrintable(f.marker.fctnText()));
    }

    // Each side lies N dB below the marker, interpolated between the
    // first point beyond it and its inner neighbour.
    void ndbFindsBothSides()
    {
        ReadoutFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.point()->setPos(QPointF(50, 20));
        f.marker.setFctnNdb(3.0);
        QVERIFY(f.marker.calcNdb());
        const double px = 3.0 * 101 / 100; // 3 dB in pixels
        QCOMPARE(f.marker.ndbLeft()->x(), 47 - (px - 3));
        QCOMPARE(f.marker.ndbRight()->x(), 53 + (px - 3));
        QCOMPARE(f.marker.ndbLeft()->y(), 20 + px);
        QCOMPARE(f.marker.ndbResult().toDouble(), (6 + 2 * (px - 3)) / 101 * 20e6);
    }

    void ndbInZeroSpanIsZero()
    {
        ReadoutFixture f;
        f.bundle.setZeroSpan(1e6);
        f.marker.setState(Marker::NORMal);
        f.marker.point()->setPos(QPointF(50, 20));
        QVERIFY(f.marker.calcNdb());
        QCOMPARE(f.marker.ndbResult(), QVariant(0));
    }

    void ndbWithoutASideIsInvalid()
    {
        ReadoutFixture f;
        f.points = vee(20, true);
        f.marker.setState(Marker::NORMal);
        f.marker.point()->setPos(QPointF(50, 20));
        f.marker.setNdbResult(123.0);
        f.marker.setNdbOn(true);
        f.marker.setFctn(1);
        QVERIFY(!f.marker.calcNdb());
        f.paint();
        QVERIFY(!f.marker.ndbResult().isValid());
        QVERIFY2(f.marker.fctnText().startsWith(QStringLiteral("N(3.00)dB    ")),
                 qPrintable(f.marker.fctnText()));
    }

    void ndbArrowsArePaintedGreen()
    {
        ReadoutFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.point()->setPos(QPointF(50, 20));
        f.marker.setNdbOn(true);
        const QImage image = f.paint();
        // The shafts of the arrows, 7 pixels outside the N dB points.
        QCOMPARE(image.pixelColor(40, 23), QColor(Qt::green));
        QCOMPARE(image.pixelColor(60, 23), QColor(Qt::green));
    }

    // The diamond stands on the trace; near the top it moves down 12 pixels.
    void markerSymbolIsDrawnOnTheTrace_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<int>("inside");
        QTest::addColumn<QPoint>("outside");

        QTest::newRow("in the plot") << 60.0 << 60 - 16 << QPoint(50, 80);
        QTest::newRow("near the top") << 10.0 << 10 - 16 + 12 << QPoint(80, 30);
    }

    void markerSymbolIsDrawnOnTheTrace()
    {
        QFETCH(double, base);
        QFETCH(int, inside);
        QFETCH(QPoint, outside);
        ReadoutFixture f;
        f.points = vee(base);
        f.marker.setState(Marker::NORMal);
        f.marker.setPreviousPlotRect(markerreadoutPlot);
        f.marker.point()->setPos(QPointF(50, 0));
        QSignalSpy measured(&f.marker, &Marker::showMarkerMeasValue);
        const QImage image = f.paint();
        QCOMPARE(f.marker.point()->y(), base); // snapped onto the trace
        QCOMPARE(image.pixelColor(50, inside), QColor(Qt::white));
        QCOMPARE(image.pixelColor(outside), QColor(Qt::black));
        QCOMPARE(measured.count(), 1);
        QCOMPARE(f.marker.point()->amplitude().toDouble(), -base * 100 / 100);
    }

    // The share of the axis from pixel 0 to the last pixel, where a trace's
    // first and last points lie: 25.5 of 50 is 51 of 100.
    void resizeKeepsTheShareOfTheWidth()
    {
        ReadoutFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.setUpdate(false);
        f.marker.setPreviousPlotRect(QRect(0, 0, 51, 101));
        f.marker.point()->setPos(QPointF(25.5, 33));
        f.paint();
        QCOMPARE(f.marker.point()->x(), 51.0);
        QCOMPARE(f.marker.point()->y(), 33.0);
        QCOMPARE(f.marker.previousPlotRect(), markerreadoutPlot);
    }

    void peakListWithoutPeaksDrawsNothing()
    {
        ReadoutFixture f;
        f.points = QVector<QPointF>(101, QPointF(0, 50));
        for (int i = 0; i < f.points.size(); ++i)
            f.points[i].setX(i);
        f.marker.setState(Marker::PeakList);
        f.marker.setNdbOn(true);
        QSignalSpy measured(&f.marker, &Marker::showMarkerMeasValue);
        QVERIFY(isBlack(f.paint()));
        QCOMPARE(measured.count(), 0);
        QVERIFY(f.marker.peakList().isEmpty());
    }

    void peakLabelsStayInsideThePlot()
    {
        ReadoutFixture f;
        f.points = vee(2); // the peak top at y 2
        f.marker.setState(Marker::PeakList);
        const QImage image = f.paint();
        QCOMPARE(f.marker.peakList().size(), 1);
        // The label "1" has its baseline at y 16, not at 2 - 6.
        bool drawnBelowTheTop = false;
        for (int y = 5; y <= 16; ++y) {
            for (int x = 44; x < 58; ++x)
                drawnBelowTheTop |= image.pixelColor(x, y) != QColor(Qt::black);
        }
        QVERIFY(drawnBelowTheTop);
    }
};

QTEST_MAIN(TestMarkerReadout)
#include "tst_markerreadout.moc"
