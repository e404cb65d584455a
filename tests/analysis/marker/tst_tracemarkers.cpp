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
};

QTEST_MAIN(TestTraceMarkers)
#include "tst_tracemarkers.moc"
