#include "analysis/marker/marker.h"
#include "analysis/modebundle.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "model/trace/trace.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

using Values = QVector<double>;

const QRect tracemarkersPlot(0, 0, 201, 101);

// A trace of 201 points on 10 MHz .. 1.01 GHz with its own markers, and one
// placed marker.
struct TraceMarkerFixture
{
    TraceMarkerFixture() : trace(&bundle.data), placed(&bundle.data)
    {
        bundle.setAxis(10e6, 1010e6);
        bundle.sweep.setPoints(201);
        bundle.bandwidth.setRbw(1e6);
        trace.setIndex(1);
        trace.setOwnColor(Qt::yellow);
        trace.setState(StateTraceVariant::Refresh);
        placed.setIndex(1);
    }

    Marker *peakMarker() { return dynamic_cast<Marker *>(trace.peakMarker()); }
    Marker *intermodMarker() { return dynamic_cast<Marker *>(trace.intermodMarker()); }

    QImage paint(const Values &values, const QRect &plot = tracemarkersPlot)
    {
        QImage image(plot.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        trace.paint(&painter, &values, plot, 0.0);
        return image;
    }

    // The trace painted as the display shows it now, as the plot does
    // after every block.
    void paintDisplay() { paint(*trace.dataRef()); }

    // A new axis, and the trace onto it before any sweep on it came.
    void retune(double start, double stop)
    {
        bundle.setAxis(start, stop);
        trace.restart();
    }

    ModeBundle bundle;
    Trace trace;
    Marker placed;
};

// Three peaks of -20, -30 and -40 dBm on a -60 dBm floor. The list compares
// a peak with the turning points beside it, and a flat floor has none: the
// floor dips by 1 dB between the peaks.
Values threePeaks()
{
    Values v(201, -60.0);
    v[70] = -61;
    v[130] = -61;
    v[40] = -30;
    v[100] = -20;
    v[160] = -40;
    return v;
}

// The noise marker's density in two decimals, "none" without one.
QString noiseReading(Marker &marker)
{
    const std::optional<double> noise = marker.calcNoise();
    return noise ? QString::number(*noise, 'f', 2) : QStringLiteral("none");
}

} // namespace

class TestTraceMarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        loadScpiCatalogue();
        Marker::installTraceMarkerFactory();
    }
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
        qRegisterMetaType<Content>();
    }

    void traceOwnsItsListMarkers()
    {
        TraceMarkerFixture f;
        QVERIFY(f.peakMarker());
        QVERIFY(f.intermodMarker());
        QVERIFY(f.peakMarker() != f.intermodMarker());
        QCOMPARE(f.peakMarker()->parent(), &f.trace);
    }

    void peakListIsPaintedAndReported()
    {
        TraceMarkerFixture f;
        QSignalSpy shown(&f.trace, &Trace::showPeakList);
        QSignalSpy widget(&f.trace, &Trace::showWidget);
        f.trace.setPeakListEnabled(SwitchVariant(1));
        QCOMPARE(f.peakMarker()->state(), int(Marker::PeakList));
        QCOMPARE(f.peakMarker()->color(), QColor(Qt::yellow));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(widget.count(), 1);
        QSignalSpy changed(&f.trace, &Trace::peakDataChanged);
        f.paint(threePeaks());
        QCOMPARE(changed.count(), 1);
        const QList<MarkerPoint> peaks = f.trace.peakList();
        QCOMPARE(peaks.size(), 3);
        QCOMPARE(peaks.at(0).x(), 100.0);
        QCOMPARE(peaks.at(1).x(), 40.0);
        QCOMPARE(peaks.at(2).x(), 160.0);
        f.trace.setPeakListSize(2);
        f.paint(threePeaks());
        QCOMPARE(f.trace.peakList().size(), 2);
    }

    // The intermodulation marker has peak list of its own.
    void intermodulationOffLeavesThePeakList()
    {
        TraceMarkerFixture f;
        f.trace.setPeakListEnabled(SwitchVariant(1));
        f.trace.setIntermodPeaksEnabled(SwitchVariant(1));
        QCOMPARE(f.intermodMarker()->state(), int(Marker::PeakList));
        QCOMPARE(f.intermodMarker()->peakListSize(), 4);
        QVERIFY(!f.intermodMarker()->peakMarksShown());
        f.paint(threePeaks());
        QCOMPARE(f.intermodMarker()->peakList().size(), 3);
        f.trace.setIntermodPeaksEnabled(SwitchVariant(0));
        QCOMPARE(f.intermodMarker()->state(), int(Marker::OFF));
        QCOMPARE(f.peakMarker()->state(), int(Marker::PeakList));
        QCOMPARE(f.trace.peakList().size(), 3);
    }

    void paramsGoThroughThePeakListMarker()
    {
        TraceMarkerFixture f;
        TraceParams params;
        params.state = StateTraceVariant::Refresh;
        params.peakListOn = 1;
        params.peakExcursion = 7.5;
        params.peakSortByFreq = 1;
        params.peakSearchMax = 0;
        params.peakListSize = 4;
        f.trace.applyParams(params);
        QCOMPARE(f.peakMarker()->peakNdb().toDouble(), 7.5);
        QVERIFY(f.peakMarker()->peakSortOrder().isOn());
        QVERIFY(!f.peakMarker()->peakSearchMode().isMax());
        QCOMPARE(f.peakMarker()->peakListSize(), 4);
        const TraceParams back = f.trace.getParams();
        QCOMPARE(back.peakListOn, quint8(1));
        QCOMPARE(back.peakExcursion, 7.5);
        QCOMPARE(back.peakSortByFreq, quint8(1));
        QCOMPARE(back.peakSearchMax, quint8(0));
        QCOMPARE(back.peakListSize, 4);

        f.trace.resetPeakList();
        QCOMPARE(f.peakMarker()->state(), int(Marker::OFF));
        QCOMPARE(f.trace.peakListSize(), 10);
        QCOMPARE(f.trace.peakListNdb().toDouble(), 0.0);
    }

    void placedAndMeasurementMarkersArePaintedWithTheTrace()
    {
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.placed.setState(Marker::NORMal);
        Marker measured(&f.bundle.data);
        measured.setIndex(2);
        f.trace.setMeasureMarkers({&measured});
        measured.setState(Marker::NORMal);
        measured.point()->setPos(QPointF(40, 0));
        f.placed.point()->setPos(QPointF(100, 0));
        QSignalSpy placedDone(&f.placed, &Marker::showMarkerMeasValue);
        QSignalSpy measuredDone(&measured, &Marker::showMarkerMeasValue);
        const QImage image = f.paint(threePeaks());
        QCOMPARE(placedDone.count(), 1);
        QCOMPARE(measuredDone.count(), 1);
        QCOMPARE(f.placed.plotRect(), tracemarkersPlot);
        // Both stand on the trace: the peaks at -20 (y 20) and -30 dBm (y 30).
        QCOMPARE(f.placed.point()->y(), 20.0);
        QCOMPARE(measured.point()->y(), 30.0);
        QCOMPARE(image.pixelColor(100, 20 - 16 + 12), QColor(Qt::white));
        QCOMPARE(image.pixelColor(40, 30 - 16), QColor(Qt::white));
        QCOMPARE(f.placed.point()->amplitude().toDouble(), -20.0 * 100 / 100);
    }

    void markerOnAPointKeepsItsLevelInAPlotOfAnotherSize_data()
    {
        QTest::addColumn<QRect>("other");
        // Narrower than the points, wider (the trace filled in between
        // points), and a size whose scale is no simple ratio.
        QTest::newRow("187 x 90") << QRect(0, 0, 187, 90);
        QTest::newRow("401 x 201") << QRect(0, 0, 401, 201);
        QTest::newRow("150 x 347") << QRect(0, 0, 150, 347);
    }

    // The same trace painted in plots of two sizes (two views, or a window
    // resized): the marker on the -20 dBm peak, between points 20 dB and
    // more below it, reads the peak in both, and the level the instrument
    // reported for it stays the level shown.
    void markerOnAPointKeepsItsLevelInAPlotOfAnotherSize()
    {
        QFETCH(QRect, other);
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.placed.setState(Marker::NORMal);
        f.placed.point()->setPos(QPointF(100, 0));
        f.paint(threePeaks());
        QCOMPARE(f.placed.point()->amplitudeValue(), -20.0);
        for (const QRect &plot : {other, tracemarkersPlot, other}) {
            f.paint(threePeaks(), plot);
            const double raw = f.placed.point()->amplitudeValue();
            QVERIFY2(std::fabs(raw + 20.0) < 0.01,
                     qPrintable(QStringLiteral("%1 dBm read on the -20 dBm point in a %2 x %3 plot")
                                    .arg(raw)
                                    .arg(plot.width())
                                    .arg(plot.height())));
        }
        f.placed.setReportedAmplitude(-19.5);
        for (const QRect &plot : {tracemarkersPlot, other}) {
            f.paint(threePeaks(), plot);
            const double shown = f.placed.point()->amplitude().toDouble();
            QVERIFY2(std::fabs(shown + 19.5) < 0.01,
                     qPrintable(QStringLiteral("%1 dBm shown for -19.5 dBm reported, %2 x %3 plot")
                                    .arg(shown)
                                    .arg(plot.width())
                                    .arg(plot.height())));
        }
    }

    // The noise marker reads what the trace's points are: it follows the
    // detector and state of the trace it is placed on, from the trace it
    // was added to on. A flat -60 dBm floor at 1 MHz RBW reads -60 dBm per
    // 1.0645 MHz of noise bandwidth, -120.27 dBm/Hz, through the RMS
    // detector; a peak detector or a hold trace gives no density.
    void noiseMarkerFollowsItsTracesDetectorAndState()
    {
        TraceMarkerFixture f;
        f.trace.setDetector(DetectVariant::RmsAverage);
        f.trace.addMarker(&f.placed);
        f.placed.setState(Marker::NORMal);
        f.placed.setFctn(2);
        f.placed.point()->setPos(QPointF(100, 60));
        f.paint(Values(201, -60.0));
        const QString floorDensity =
            QString::number(-60.0 - 10.0 * std::log10(DeviceLimits::noiseBandwidth(1e6)), 'f', 2);
        QCOMPARE(noiseReading(f.placed), floorDensity);
        f.trace.setDetector(DetectVariant::PositivePeak);
        QCOMPARE(noiseReading(f.placed), QStringLiteral("none"));
        f.trace.setDetector(DetectVariant::RmsAverage);
        QCOMPARE(noiseReading(f.placed), floorDensity);
        f.trace.setState(StateTraceVariant::MaxHold);
        f.paint(Values(201, -60.0));
        QCOMPARE(noiseReading(f.placed), QStringLiteral("none"));
        f.trace.setState(StateTraceVariant::Refresh);
        f.paint(Values(201, -60.0));
        QCOMPARE(noiseReading(f.placed), floorDensity);
    }

    // A peak search moves the marker between two paints; the instrument's
    // reading that comes next is of the new place and is shown as it is,
    // not against the level of the place the marker left.
    void reportedLevelAfterAMoveIsTheNewPlaces()
    {
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.placed.setState(Marker::NORMal);
        f.placed.point()->setPos(QPointF(100, 0));
        f.paint(threePeaks());
        QCOMPARE(f.placed.point()->amplitudeValue(), -20.0);
        // Onto the -30 dBm peak, as a search puts it: on the trace's point.
        f.placed.point()->setPos(QPointF(40, 30));
        f.placed.setReportedAmplitude(-29.8);
        QCOMPARE(f.placed.point()->amplitude().toDouble(), -29.8);
        f.paint(threePeaks());
        const double shown = f.placed.point()->amplitude().toDouble();
        QVERIFY2(std::fabs(shown + 29.8) < 1e-9,
                 qPrintable(QStringLiteral("%1 dBm shown for -29.8 dBm reported").arg(shown)));
    }
    void deltaAfterARetuneTakesItsReferenceFromTheNewSweep_data()
    {
        QTest::addColumn<bool>("fromNormal");
        QTest::addColumn<double>("referenceHz");
        // Switched on in the middle of the plot (660 MHz on the new axis),
        // or from a normal marker that stood on the -20 dBm peak at 510 MHz.
        QTest::newRow("off to delta") << false << 660e6;
        QTest::newRow("normal to delta") << true << 510e6;
    }

    // The axis moves by 150 MHz and the delta is switched on before a sweep
    // on the new axis has ended: the plot points are still the old sweep's,
    // -20 dBm where the marker stands, and the new sweep holds -50 dBm
    // there. The reference reads the first sweep taken on the new axis, at
    // its own frequency, and keeps that level afterwards: a reference is a
    // fixed level, not a second marker.
    void deltaAfterARetuneTakesItsReferenceFromTheNewSweep()
    {
        QFETCH(bool, fromNormal);
        QFETCH(double, referenceHz);
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.trace.dataRefresh(threePeaks(), 0, true);
        f.paintDisplay();
        if (fromNormal) {
            f.placed.setState(Marker::NORMal);
            f.paintDisplay();
            QCOMPARE(f.placed.point()->amplitudeValue(), -20.0);
        }

        f.retune(160e6, 1160e6);
        f.placed.setState(Marker::DELTa);
        QVERIFY(f.placed.referencePending());
        // The sweep under way at the retune ends first, still read (in part)
        // before the instrument moved: its levels are the old axis's.
        f.trace.dataRefresh(threePeaks(), 0, true);
        f.paintDisplay();
        QVERIFY2(f.placed.referencePending(), "the sweep under way at the retune was taken");
        const Values newSweep(201, -50.0);
        f.trace.dataRefresh(newSweep.mid(0, 100), 0, false);
        f.paintDisplay();
        QVERIFY2(f.placed.referencePending(), "a sweep half done is no sweep on the new axis");
        QSignalSpy shown(&f.placed, &Marker::showMarker);
        f.trace.dataRefresh(newSweep.mid(100), 100, true);
        f.paintDisplay();
        QCOMPARE(f.placed.referencePoint()->frequency(), referenceHz);
        QCOMPARE(f.placed.referencePoint()->amplitude().toDouble(), -50.0);
        QVERIFY(!f.placed.referencePending());
        QVERIFY2(!shown.isEmpty(), "the panels were not told of the new reference level");

        f.trace.dataRefresh(Values(201, -55.0), 0, true);
        f.paintDisplay();
        QCOMPARE(f.placed.referencePoint()->amplitude().toDouble(), -50.0);
        QCOMPARE(f.placed.deltaValue().amplitude().toDouble(), -5.0);
    }

    // Switched on once the trace holds a sweep of the current axis (the
    // second since the axis was set: the first was under way then), the
    // reference is the marker's level at once and nothing waits.
    void deltaOnACurrentSweepTakesTheMarkersLevel()
    {
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.trace.dataRefresh(threePeaks(), 0, true);
        f.trace.dataRefresh(threePeaks(), 0, true);
        f.paintDisplay();
        f.placed.setState(Marker::DELTa);
        QVERIFY(!f.placed.referencePending());
        QCOMPARE(f.placed.referencePoint()->amplitude().toDouble(), -20.0);
        f.trace.dataRefresh(Values(201, -50.0), 0, true);
        f.paintDisplay();
        QCOMPARE(f.placed.referencePoint()->amplitude().toDouble(), -20.0);
    }

    // A reference the user drags while the new sweep is still coming is
    // put at the level they chose, which the sweep does not overwrite.
    void referenceDraggedBeforeTheNewSweepKeepsItsLevel()
    {
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.trace.dataRefresh(threePeaks(), 0, true);
        f.paintDisplay();
        f.retune(160e6, 1160e6);
        f.placed.setState(Marker::DELTa);
        f.placed.dragReferencePoint(QPointF(60, 70), tracemarkersPlot);
        f.trace.dataRefresh(Values(201, -50.0), 0, true);
        f.paintDisplay();
        QCOMPARE(f.placed.referencePoint()->amplitude().toDouble(), -70.0);
        QVERIFY(!f.placed.referencePending());
    }

    // A second retune leaves the waiting reference (660 MHz) off the axis:
    // the sweep then covers none of it, and the level at the plot's edge is
    // not its level. It waits for a sweep over its frequency.
    void pendingReferenceOffTheAxisWaitsForASweepOverIt()
    {
        TraceMarkerFixture f;
        f.trace.addMarker(&f.placed);
        f.trace.dataRefresh(threePeaks(), 0, true);
        f.paintDisplay();
        f.retune(160e6, 1160e6);
        f.placed.setState(Marker::DELTa);
        QCOMPARE(f.placed.referencePoint()->frequency(), 660e6);

        f.retune(700e6, 1700e6);
        Values edge(201, -50.0);
        edge[0] = -10.0;
        f.trace.dataRefresh(edge, 0, true);
        f.paintDisplay();
        const double offAxis = f.placed.referencePoint()->amplitude().toDouble();
        QVERIFY2(std::fabs(offAxis + 10.0) > 1.0,
                 qPrintable(QStringLiteral("the reference took the edge's %1 dBm").arg(offAxis)));
        QCOMPARE(f.placed.referencePoint()->frequency(), 660e6);
        QVERIFY(f.placed.referencePending());

        f.retune(160e6, 1160e6);
        f.trace.dataRefresh(Values(201, -45.0), 0, true);
        f.trace.dataRefresh(Values(201, -45.0), 0, true);
        f.paintDisplay();
        QCOMPARE(f.placed.referencePoint()->amplitude().toDouble(), -45.0);
        QVERIFY(!f.placed.referencePending());
    }
};

QTEST_MAIN(TestTraceMarkers)
#include "tst_tracemarkers.moc"
