/*
 * Drives a marker over a small hand-made trace and checks where it lands, which command texts it
 * emits and which signals tell others of a change. A typical test builds a fixture, brings the
 * marker into a state, attaches signal spies, makes one call and compares the results. Where the
 * preparation emits signals that must not count, the spy is attached after it, so the order of
 * these lines is part of the test. The geometry is simple enough to work out expected values by
 * hand. Device limits and the user's marker colour are global state, so they are reset before each
 * test or put back after use.
 */
#include "analysis/marker/marker.h"
#include "analysis/modebundle.h"
#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "link/scpi/scpicatalogue.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// 101 pixels wide and high: D = 100, W = H = 101.
const QRect plot(0, 0, 101, 101);

// Eleven plot points 10 pixels apart, each 5 pixels lower than the last.
QVector<QPointF> slope()
{
    // Both coordinates follow from i: i = 5 gives (50, 25), i = 10 gives (100, 50). So y is half
    // of x along the whole trace, which later checks such as placed / 2 rely on.
    QVector<QPointF> points;
    for (int i = 0; i <= 10; ++i)
        points.append(QPointF(10 * i, 5 * i));
    return points;
}

// Reduces recorded signals to their command texts in the order they were emitted, so one
// comparison checks content, count and order. It reads the first argument as a Content, so it fits
// spies on signals that carry one there.
QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &call : spy)
        list << call.at(0).value<Content>().text;
    return list;
}

// A marker 1 on a linear 1 MHz .. 3 MHz axis: x 50 stands for 2 MHz.
struct MarkerFixture
{
    // The axis is set before the marker gets its plot and trace. The marker is handed the address
    // of points, not a copy made here, which lets a test change the trace afterwards.
    MarkerFixture() : points(slope()), marker(&bundle.data)
    {
        bundle.setAxis(1e6, 3e6);
        marker.setIndex(1);
        marker.setPlotRect(plot);
        marker.setTraceData(&points);
    }

    // Members are built in this order and destroyed in reverse. The marker holds pointers to the
    // bundle's data and to the points, so it has to stay last: built after both and gone before
    // them.
    ModeBundle bundle;
    QVector<QPointF> points;
    Marker marker;
};

} // namespace

// Each test builds its own marker, so no marker state carries over from one to the next. Functions
// ending in _data supply the rows for the test of the same name, which then runs once per row.
class TestMarker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadScpiCatalogue(); }

    // Runs before every test function and data row. The limits are static, so they are restored
    // first and then narrowed to 0 Hz .. 3.2 GHz, the range the delta input test counts on.
    // Content has to be a registered type before a QSignalSpy can record it; registering it again
    // does no harm.
    void init()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        qRegisterMetaType<Content>();
    }

    void switchingOnSendsModeThenXAndPlacesAtTheMiddle()
    {
        MarkerFixture f;
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        QSignalSpy changed(&f.marker, &Marker::stateChanged);
        // The marker starts switched off, so this call also has to choose a place: the middle of
        // the plot, x 50, where the trace has y 25 and the axis 2 MHz.
        f.marker.stateSwitchSlot(Marker::NORMal);
        QCOMPARE(texts(sent),
                 QStringList({":CALCulate:MARK1:MODE NORMal", ":CALCulate:MARK1:X 2000000"}));
        QCOMPARE(f.marker.point()->pos(), QPointF(50, 25));
        QCOMPARE(changed.count(), 1);
        // The new state is the signal's second argument, hence index 1.
        QCOMPARE(changed.at(0).at(1).value<Marker::StateType>(), Marker::NORMal);
    }

    void peakListStateSendsZero()
    {
        MarkerFixture f;
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.stateSwitchSlot(Marker::PeakList);
        // value(0) gives an empty string when nothing was sent, so the comparison fails cleanly
        // instead of reading past the end of the list. Later commands are left unchecked.
        QCOMPARE(texts(sent).value(0), QStringLiteral(":CALCulate:MARK1:MODE 0"));
    }

    void switchingOffEndsContinuousPeak()
    {
        MarkerFixture f;
        f.marker.setPeakSearch(SwitchVariant(1));
        // Attached after the search was switched on, so the one signal counted below comes from
        // switching the marker off.
        QSignalSpy peak(&f.marker, &Marker::peakSearchChanged);
        f.marker.setState(Marker::OFF);
        QCOMPARE(peak.count(), 1);
        QVERIFY(!f.marker.peakSearchState().isOn());
    }

    void deltaTwiceMovesTheReferenceAgain()
    {
        MarkerFixture f;
        f.marker.setState(Marker::DELTa);
        QCOMPARE(f.marker.referencePoint()->pos(), QPointF(50, 25));
        f.marker.placeAtX(80);
        // Asking for delta while already in delta is not ignored: the reference jumps to where the
        // marker stands now. At x 80 the trace has y 40, which reads as -40 dBm.
        f.marker.setState(Marker::DELTa);
        QCOMPARE(f.marker.referencePoint()->pos(), QPointF(80, 40));
        QCOMPARE(f.marker.referencePoint()->amplitudeValue(), -40.0);
    }

    void offAndBackReturnsToTheMiddle()
    {
        MarkerFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.placeAtX(90);
        f.marker.setState(Marker::OFF);
        // Switching off leaves the point where it was, at x 90. It is the next switching on that
        // moves it to the middle.
        QCOMPARE(f.marker.point()->x(), 90.0);
        f.marker.setState(Marker::NORMal);
        QCOMPARE(f.marker.point()->x(), 50.0);
    }

    void placeAtX_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("placed");
        QTest::newRow("left of the first point") << -7.0 << 0.0;
        QTest::newRow("nearer the right point") << 56.0 << 60.0;
        QTest::newRow("nearer the left point") << 54.0 << 50.0;
        // 55 is 5 pixels from both 50 and 60. The row fixes the choice, which a change from < to
        // <= in a nearest-point search could turn round.
        QTest::newRow("a tie goes left") << 55.0 << 50.0;
        QTest::newRow("beyond the last point") << 140.0 << 100.0;
    }

    void placeAtX()
    {
        QFETCH(double, x);
        QFETCH(double, placed);
        MarkerFixture f;
        f.marker.placeAtX(x);
        QCOMPARE(f.marker.point()->x(), placed);
        QCOMPARE(f.marker.point()->y(), placed / 2);
        // The position settles on a trace point and the frequency follows that point, not the x
        // asked for: 56 is placed at 60, so y is 30 and the frequency 1 MHz + 2 MHz * 0.6 = 2.2
        // MHz.
        QCOMPARE(f.marker.point()->frequency(), 1e6 + 2e6 * placed / 100);
    }

    void snapToTrace_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("on a point") << 30.0 << 15.0;
        // Interpolated between (30, 15) and (40, 20): 15 + 5 * 3 / 10 = 16.5.
        QTest::newRow("between points") << 33.0 << 16.5;
        QTest::newRow("left of the first point") << -5.0 << 0.0;
        // The two ends differ. Left of the trace the first point's y is taken, while on the right
        // the last slope runs on: 50 + 4 * 0.5 = 52.
        QTest::newRow("beyond the last point continues the last segment") << 104.0 << 52.0;
    }

    void snapToTrace()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        MarkerFixture f;
        // The point starts at y 99, far below the trace, so a call that left y alone could not
        // pass.
        MarkerPoint p(&f.bundle.data, QPointF(x, 99));
        f.marker.snapToTrace(&p);
        QCOMPARE(p.y(), y);
    }

    void stepPoints_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("x");
        QTest::newRow("one right") << 1 << 51.0;
        QTest::newRow("five left") << -5 << 45.0;
        // The speed-up depends on the size of n, not its sign: 5 still moves 5 pixels, 6 moves 12
        // and 8 moves 32, so 50 becomes 82. Eleven would move 88, to 138, and is stopped at 100.
        QTest::newRow("six move twice as far") << 6 << 62.0;
        QTest::newRow("seven left twice as far") << -7 << 36.0;
        QTest::newRow("eight move four times as far") << 8 << 82.0;
        QTest::newRow("eleven move eight times, stopped by the last point") << 11 << 100.0;
    }

    void stepPoints()
    {
        QFETCH(int, n);
        QFETCH(double, x);
        MarkerFixture f;
        // Points one pixel apart, so the acceleration shows in whole pixels.
        f.points.clear();
        // The marker keeps the address of this vector, so refilling it in place is enough and
        // setTraceData need not be called again.
        for (int i = 0; i <= 100; ++i)
            f.points.append(QPointF(i, 0));
        f.marker.placeAtX(50);
        f.marker.stepPoints(short(n));
        QCOMPARE(f.marker.point()->x(), x);
    }

    void freqSlotIsGated_data()
    {
        QTest::addColumn<bool>("zeroSpan");
        QTest::addColumn<int>("state");
        QTest::newRow("zero span") << true << int(Marker::NORMal);
        QTest::newRow("marker off") << false << int(Marker::OFF);
        QTest::newRow("peak-list marker") << false << int(Marker::PeakList);
    }

    void freqSlotIsGated()
    {
        QFETCH(bool, zeroSpan);
        QFETCH(int, state);
        MarkerFixture f;
        if (zeroSpan)
            f.bundle.setZeroSpan(1e6);
        // The state is set before the spy is attached, because switching on sends commands of its
        // own. The count of 0 then speaks for the two slots alone.
        f.marker.setState(state);
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.freqSlot(1.5e6);
        f.marker.freqDeltaSlot(1e5);
        QCOMPARE(sent.count(), 0);
    }

    void deltaInputStaysWithinTheInstrument_data()
    {
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("frequency");
        // The reference stands at 2 MHz, so -5 GHz leads below zero and is first limited to 0 Hz.
        // That is still left of the axis, so the marker ends at its start, 1 MHz. Upwards it goes
        // the same way by 3.2 GHz to 3 MHz.
        QTest::newRow("below 0 Hz asks for 0 Hz, the axis keeps the start") << -5e9 << 1e6;
        QTest::newRow("beyond MAXFREQ, the axis keeps the stop") << 5e9 << 3e6;
        QTest::newRow("inside") << 2e5 << 2.2e6;
    }

    void deltaInputStaysWithinTheInstrument()
    {
        QFETCH(double, delta);
        QFETCH(double, frequency);
        MarkerFixture f;
        f.marker.setState(Marker::DELTa);
        f.marker.setDeltaFreqInput(delta);
        QCOMPARE(f.marker.point()->frequency(), frequency);
    }

    void peakNdbIsLimited_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        // The stored value is held to 0 .. 100 dB. Input outside that range is moved to the nearer
        // limit, not refused.
        QTest::newRow("150 dB") << 150.0 << 100.0;
        QTest::newRow("-5 dB") << -5.0 << 0.0;
        QTest::newRow("20 dB") << 20.0 << 20.0;
    }

    void peakNdbIsLimited()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        MarkerFixture f;
        f.marker.peakNdbSlot(value);
        QCOMPARE(f.marker.peakNdb().toDouble(), stored);
    }

    void continuousPeakSwitchesAnOffMarkerOn()
    {
        MarkerFixture f;
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.peakSearchSwitchSlot(true);
        QCOMPARE(f.marker.state(), int(Marker::NORMal));
        // The marker's state changes to normal, but no MODE command goes out with it: the peak
        // search command is the whole traffic.
        QCOMPARE(texts(sent), QStringList({":CALCulate:MARK1:CPEak:STATe ON"}));
    }

    void deltaCommandsSendReferenceThenDelta()
    {
        MarkerFixture f;
        f.marker.setState(Marker::DELTa);
        f.marker.placeAtX(70);
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.sendMarkerDeltaToDevice();
        // The reference goes out first as a normal marker at 2 MHz, then the marker as a distance
        // from it: x 70 is 2.4 MHz, so the delta is 400 kHz. Swapping the pairs would change what
        // the last X refers to.
        QCOMPARE(texts(sent),
                 QStringList({":CALCulate:MARK1:MODE NORMal", ":CALCulate:MARK1:X 2000000.0",
                              ":CALCulate:MARK1:MODE DELTa", ":CALCulate:MARK1:X 400000.0"}));
    }

    // A span that leaves the reference out keeps its frequency: the delta
    // still reads from it and To Span Delta sets the span the user saw.
    void deltaReferenceKeepsItsFrequencyWhenTheSpanChanges()
    {
        ModeBundle bundle;
        // One pixel is 20 MHz here, so 100 MHz lies at x 5 and 1.2 GHz at x 60, both on trace
        // points.
        bundle.setAxis(0.0, 2e9);
        QVector<QPointF> points;
        for (int i = 0; i <= 100; ++i)
            points.append(QPointF(i, 50));
        Marker marker(&bundle.data);
        marker.setIndex(1);
        marker.setPlotRect(plot);
        marker.setTraceData(&points);
        marker.setState(Marker::NORMal);
        marker.setFreq(100e6);
        marker.setState(Marker::DELTa);
        marker.setFreq(1.2e9);
        QCOMPARE(marker.deltaValue().frequency(), 1.1e9);

        // The new span starts at 550 MHz, so the reference at 100 MHz has no place on the plot any
        // more. Recomputing it from a clamped position would turn it into 550 MHz and the delta
        // into 650 MHz.
        bundle.setAxis(550e6, 1.65e9);
        marker.updatePosition();
        QCOMPARE(marker.referencePoint()->frequency(), 100e6);
        QCOMPARE(marker.deltaValue().frequency(), 1.1e9);

        // Dragging the marker point leaves the reference where it is.
        marker.dragPoint(QPointF(50, 50), plot);
        QCOMPARE(marker.referencePoint()->frequency(), 100e6);
        // x 50 is the middle of the new axis: 550 MHz + 1.1 GHz / 2 = 1.1 GHz.
        QCOMPARE(marker.point()->frequency(), 1.1e9);
    }

    void reportedAmplitudeIsACorrection()
    {
        MarkerFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.setAmplitude(-30.0);
        // -30 dBm lies 30 of 100 dB down, and the placing uses the full height of 101 pixels: 0.3
        // * 101 = 30.3.
        QCOMPARE(f.marker.point()->y(), 30.3);
        QVERIFY(!f.marker.point()->hasOffset());
        // The correction is taken against the level where the marker
        // stands on the trace, the one its next paint reads.
        f.marker.setReportedAmplitude(-28.5);
        const double raw = f.marker.point()->amplitudeValue();
        // The offset is the reported level less the trace's own, so the two add up to the reported
        // one. With a raw level of -25 dBm the offset would be -3.5 dB.
        QCOMPARE(f.marker.point()->offset(), -28.5 - raw);
        QCOMPARE(f.marker.point()->amplitude().toDouble(), -28.5);
        QImage image(plot.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        // Painting is done for its effect on the marker, not for the picture: raw level and
        // correction must both come through it unchanged. The image's pixels are not looked at.
        f.marker.paint(&painter, 0.0);
        QCOMPARE(f.marker.point()->amplitudeValue(), raw);
        QCOMPARE(f.marker.point()->amplitude().toDouble(), -28.5);
    }

    // A held sweep's marker is polled on and on with the same answer: an
    // answer that changes nothing shown tells nobody; one that does, or one
    // after an unreadable answer, tells the readout, and no panel or plot,
    // which show nothing of the level.
    void sameReportedLevelTellsNobody_data()
    {
        // The text merely selects how the marker is prepared and is not parsed as a level. "-28.5"
        // takes neither branch in the test and so keeps the reading that is set for every row.
        QTest::addColumn<QString>("before");
        QTest::addColumn<double>("reading");
        QTest::addColumn<int>("told");
        QTest::newRow("the same reading") << "-28.5" << -28.5 << 0;
        QTest::newRow("another reading") << "-28.5" << -28.4 << 1;
        QTest::newRow("after an unreadable one") << "unreadable" << -28.5 << 1;
        QTest::newRow("the first reading") << "" << -28.5 << 1;
    }

    void sameReportedLevelTellsNobody()
    {
        QFETCH(QString, before);
        QFETCH(double, reading);
        QFETCH(int, told);
        MarkerFixture f;
        f.marker.setState(Marker::NORMal);
        f.marker.setReportedAmplitude(-28.5);
        if (before == QLatin1String("unreadable"))
            f.marker.setLevelUnreadable();
        else if (before.isEmpty())
            f.marker.clearReportedAmplitude();
        // The preparation above reports a level too, so both spies have to come after it.
        QSignalSpy shown(&f.marker, &Marker::showMarker);
        QSignalSpy measured(&f.marker, &Marker::showMarkerMeasValue);
        f.marker.setReportedAmplitude(reading);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(measured.count(), told);
        QCOMPARE(f.marker.point()->amplitude().toDouble(), reading);
        QVERIFY(!f.marker.levelUnreadable());
    }

    void restoreOfAnOffRecordChangesNothing()
    {
        MarkerFixture f;
        f.marker.setPeakNdb(DecibelVariant(33.0));
        f.marker.setUpdate(false);
        MarkerState record;
        record.state = Marker::OFF;
        // These values differ from the 33 dB and the false set above, so a record applied by
        // mistake would show.
        record.peakNdb = 5;
        record.update = 1;
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.restoreState(record);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(f.marker.peakNdb().toDouble(), 33.0);
        QVERIFY(!f.marker.isUpdate());
    }

    void restoreOfADeltaRecordSendsInOrder()
    {
        MarkerFixture f;
        MarkerState record;
        record.state = Marker::DELTa;
        record.referenceFreq = 1.5e6;
        record.freq = 2.5e6;
        record.peakNdb = 12;
        record.continuousPeak = 0;
        record.update = 0;
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.restoreState(record);
        // The 2000000 comes from switching on at the middle, before the reference's 1.5 MHz is
        // set. Entering delta puts the reference on the marker, hence X 0, and the last X is the
        // distance 2.5 - 1.5 = 1 MHz. Setting the frequencies in another order would leave the
        // reference in the wrong place.
        QCOMPARE(texts(sent),
                 QStringList({":CALCulate:MARK1:CPEak:STATe OFF", ":CALCulate:MARK1:MODE NORMal",
                              ":CALCulate:MARK1:X 2000000", ":CALCulate:MARK1:X 1500000",
                              ":CALCulate:MARK1:MODE DELTa", ":CALCulate:MARK1:X 0",
                              ":CALCulate:MARK1:X 1000000"}));
        QCOMPARE(f.marker.state(), int(Marker::DELTa));
        // 1.5 MHz is x 25, between two trace points, yet it comes back exactly: a restored
        // frequency is not rounded to the nearest point.
        QCOMPARE(f.marker.referencePoint()->frequency(), 1.5e6);
        QCOMPARE(f.marker.point()->frequency(), 2.5e6);
        QCOMPARE(f.marker.peakNdb().toDouble(), 12.0);
        QVERIFY(!f.marker.isUpdate());

        MarkerState saved;
        f.marker.saveState(saved);
        QCOMPARE(saved.state, qint32(Marker::DELTa));
        QCOMPARE(saved.referenceFreq, 1.5e6);
        // Saved as an absolute frequency, not as the 1 MHz delta that was sent, so it can be
        // restored as it stands.
        QCOMPARE(saved.freq, 2.5e6);
        QCOMPARE(saved.peakNdb, 12.0);
        QCOMPARE(saved.update, quint8(0));
    }

    // The frequency group's inputs take the displayed frequency (with the
    // offset): the marker's own frequency has to arrive as it is.
    void markerToWithAFrequencyOffset_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("centre") << "center";
        QTest::newRow("start") << "start";
        QTest::newRow("stop") << "stop";
    }

    void markerToWithAFrequencyOffset()
    {
        QFETCH(QString, operation);
        MarkerFixture f;
        f.bundle.setAxis(1e9, 2e9);
        f.bundle.frequency.setOffset(1e6);
        f.marker.setState(Marker::NORMal);
        f.marker.point()->setFrequency(1234567890.0);
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        // The new centre, start or stop is sent by the frequency group through its own signal, so
        // it needs a second spy. The marker itself sends just its X.
        QSignalSpy synced(&f.bundle.frequency, &SpectrumBase::sendSync);
        if (operation == "center")
            f.marker.toCenter();
        else if (operation == "start")
            f.marker.toStart();
        else
            f.marker.toStop();
        const double value = operation == "center"  ? f.bundle.frequency.center().toDouble()
                             : operation == "start" ? f.bundle.frequency.start().toDouble()
                                                    : f.bundle.frequency.stop().toDouble();
        // An offset added or taken off once too often would show here as a difference of 1 MHz.
        // QCOMPARE allows doubles about one part in 10^12, so even 1 Hz would be noticed.
        QCOMPARE(value, 1234567890.0);
        QCOMPARE(texts(sent), QStringList({":CALCulate:MARK1:X 1234567890.0"}));
        QVERIFY(!synced.isEmpty());
    }

    void markerToStepWorksInZeroSpanAndDelta()
    {
        MarkerFixture f;
        f.marker.setState(Marker::DELTa);
        f.marker.point()->setFrequency(2.5e5);
        f.bundle.setZeroSpan(1e6);
        const double center = f.bundle.frequency.center().toDouble();
        QSignalSpy sent(&f.marker, &SpectrumBase::send);
        f.marker.toStep();
        // The step is the marker's own 250 kHz, not its distance from the reference at 2 MHz. The
        // marker sends the command itself, and the centre frequency stays as it was.
        QCOMPARE(texts(sent), QStringList({":SENSe:FREQuency:CENTer:STEP 250000.0"}));
        QCOMPARE(f.bundle.frequency.center().toDouble(), center);
    }

    void markerToRefLevelIncludesTheOffset()
    {
        MarkerFixture f;
        f.bundle.ampt.setRefOffset(DecibelVariant(5.0));
        f.marker.setState(Marker::NORMal);
        f.marker.placeAtX(40); // y 20: -20 dBm on a 0 dBm / 10 dB axis
        f.marker.toRefLevel();
        // With the 5 dB offset in force, the reference level is still expected to read the -20 dBm
        // found at y 20.
        QCOMPARE(f.bundle.ampt.refLevel().toDouble(), -20.0);
    }

    void markerToCenterDeltaKeepsEveryDigit()
    {
        MarkerFixture f;
        f.bundle.setAxis(1e9, 2e9);
        f.bundle.frequency.setOffset(1e6);
        f.marker.setState(Marker::DELTa);
        f.marker.referencePoint()->setFrequency(1e9);
        f.marker.point()->setFrequency(1234567891.0);
        f.marker.toCenterDelta();
        // 1234567891 - 1000000000 = 234567891. The last digit would be lost if the difference went
        // through a text with too few digits, and the 1 MHz offset must not enter it either.
        QCOMPARE(f.bundle.frequency.center().toDouble(), 234567891.0);
    }

    // The symbol and its number must stand out on either style's plot: the
    // style sheet's marker colour is what a light plot needs.
    void symbolStandsOutOnThePlot_data()
    {
        QTest::addColumn<QColor>("plotColour");
        QTest::addColumn<QColor>("markerColour");
        QTest::newRow("dark style") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("light style") << QColor(Qt::white) << QColor(Qt::black);
    }

    void symbolStandsOutOnThePlot()
    {
        QFETCH(QColor, plotColour);
        QFETCH(QColor, markerColour);
        // The colour is global, so it is put back before the check: a failing QVERIFY2 returns at
        // once and would otherwise leave the test's colour to those that follow.
        const QColor kept = userMarkerColor;
        userMarkerColor = markerColour;
        MarkerFixture f;
        f.marker.setState(Marker::NORMal);
        QImage image(plot.size(), QImage::Format_RGB32);
        image.fill(plotColour);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&image);
            f.marker.paint(&painter, 0);
        }
        userMarkerColor = kept;
        int contrasting = 0;
        // A pixel counts when its grey value is more than half the full range away from the
        // plot's, so faint edge pixels add nothing. A white symbol on white, or black on black,
        // gives 0.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAbs(qGray(image.pixel(x, y)) - qGray(plotColour.rgb())) > 128)
                    ++contrasting;
        // The diamond alone covers a few dozen pixels.
        QVERIFY2(contrasting > 30, qPrintable(QStringLiteral("only %1 pixels stand out from the plot")
                                                  .arg(contrasting)));
    }
};

// Painting the marker's number needs a running GUI application, which this macro sets up because
// QtGui is included. The moc file has to follow, since the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TestMarker)
#include "tst_marker.moc"
