/*
 * Feeds sweeps into BaseTrace and Trace objects built on a TraceBundle, changes their axis or
 * state, and reads back the display values, signals, commands and marker calls. A trace keeps its
 * last complete sweep together with the axis it lies on, and restart() maps that sweep onto the
 * axis the frequency group holds now. Ramp values make a mapped point show which old point it came
 * from. Each bundle is declared before its trace, because the trace reads the bundle's groups
 * through pointers. The handler for realtime pauses is global and is cleared after each test.
 */
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/realtimepauseguard.h"
#include "model/trace/placedmarker.h"
#include "model/trace/trace.h"
#include "tracefixture.h"

#include <QSignalSpy>
#include <QtTest>

// The trace model: states and their restarts, re-mapping the last sweep onto
// a new axis, the per-consumer sweep flags, averaging count, commands and
// placed markers.
class BaseTraceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void remapsTheLastSweep_data();
    void remapsTheLastSweep();
    void restartsOntoTheAxisTheFrequencyGroupSets_data();
    void restartsOntoTheAxisTheFrequencyGroupSets();
    void restartWithoutLastSweepFillsNoData();
    void viewFreezesAndKeepsTheDisplayForTheNextAxis();
    void setStateRestarts_data();
    void setStateRestarts();
    void newSweepIsTakenOncePerConsumer();
    void newSweepForPaintedConsumersWaitsForThePaint();
    void averagingCountIsLimited_data();
    void averagingCountIsLimited();
    void commandsCarryTheTraceNumber();
    void addingAMarkerTwiceRefreshesIt();
    void peakExcursionIsLimited_data();
    void peakExcursionIsLimited();
    void paramsRoundTrip();
};

namespace {

using Values = QVector<double>;
// display index -> old index; -1 the first old value, -2 the last
using IndexPairs = QVector<QPair<int, int>>;

// Stores the last value it was handed or counts the calls, so a test sees exactly what the trace
// pushed to it. The excursion starts at -1, which the trace's lower limit of 0 can never produce,
// so an untouched marker is recognisable.
class FakeMarker : public PlacedMarker
{
public:
    int markerNumber() const override { return number; }
    bool isOff() const override { return off; }
    void updatePosition() override { ++positionUpdates; }
    void setPeakNdb(double db) override { excursion = db; }
    void setTraceIndex(int traceNumber) override { trace = traceNumber; }
    void setTraceData(const QVector<QPointF> *points) override { data = points; }
    void clearPeakLists() override { ++peakListClears; }

    int number = 1;
    bool off = false;
    int positionUpdates = 0;
    double excursion = -1;
    int trace = 0;
    // Held only to compare the address; the points belong to the trace.
    const QVector<QPointF> *data = nullptr;
    int peakListClears = 0;
};

// Counts starts and ends apart, as they differ when pauses nest: an inner pause adds a start but
// no end of its own.
class CountingPause : public RealtimePauseHandler
{
public:
    void pauseRealtime() override { ++pauses; }
    void pausesEnded() override { ++ends; }
    int pauses = 0;
    int ends = 0;
};

// Each value equals its index, so a value on the display names the point it was taken from.
Values ramp(int n)
{
    Values v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    return v;
}

QStringList sentTexts(const QSignalSpy &spy)
{
    QStringList texts;
    // The spy keeps each signal's arguments as QVariants; the first one holds the Content whose
    // text is the command.
    for (const QList<QVariant> &call : spy)
        texts << call.at(0).value<Content>().text;
    return texts;
}

} // namespace

void BaseTraceTest::initTestCase()
{
    loadScpiCatalogue();
}

void BaseTraceTest::cleanup()
{
    // The handler is a CountingPause on a test's stack, so the global pointer must not outlive the
    // test.
    RealtimePauseGuard::setHandler(nullptr);
    DeviceLimits::restoreDefaults();
}

void BaseTraceTest::remapsTheLastSweep_data()
{
    QTest::addColumn<double>("oldStart");
    QTest::addColumn<double>("oldStop");
    QTest::addColumn<double>("newStart");
    QTest::addColumn<double>("newStop");
    QTest::addColumn<IndexPairs>("expected");

    // The old points lie 1e9/600 Hz apart, about 1.67 MHz. So 100 MHz is old point 60, 150 MHz is
    // point 90 and 200 MHz is point 120.
    QTest::newRow("zoom into 100-200 MHz")
        << 0.0 << 1e9 << 1e8 << 2e8 << IndexPairs{{0, 60}, {300, 90}, {600, 120}};
    // New point 0 is at 100 MHz, below the old start, and point 300 falls exactly on that start at
    // 200 MHz; both take the first old value.
    QTest::newRow("new axis starts below the old one")
        << 2e8 << 3e8 << 1e8 << 3e8 << IndexPairs{{0, -1}, {300, -1}, {301, 1}, {600, 599}};
    // New points are 1/3 MHz apart: point 300 is at 100 MHz, the old stop, and point 301 is the
    // first one beyond it.
    QTest::newRow("new axis ends above the old one")
        << 0.0 << 1e8 << 0.0 << 2e8 << IndexPairs{{0, 0}, {300, 600}, {301, -2}, {600, -2}};
}

// A zoom into a tenth of the span, and a new axis beyond either end of the
// old one: 601 points on each axis. A new point takes the old point at its
// frequency, one beyond the old axis's start or stop its first (-1) or last
// (-2) point.
void BaseTraceTest::remapsTheLastSweep()
{
    QFETCH(double, oldStart);
    QFETCH(double, oldStop);
    QFETCH(double, newStart);
    QFETCH(double, newStop);
    QFETCH(IndexPairs, expected);

    TraceBundle bundle(oldStart, oldStop, 601);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    Values old = ramp(601);
    // The two ends get values the ramp does not contain, so filling from an edge cannot be
    // mistaken for a mapped point.
    old[0] = -11;
    old[600] = -22;
    // The sweep is delivered whole: it begins at point 0, and the last argument marks it as
    // complete.
    trace.dataRefresh(old, 0, true);

    bundle.setAxis(newStart, newStop);
    // Nothing connects the bundle's groups to the trace here, so the new axis takes effect only
    // with this call.
    trace.restart();
    const Values &shown = *trace.dataRef();
    QCOMPARE(shown.size(), 601);
    for (const auto &pair : expected) {
        const double want = pair.second == -1 ? -11 : pair.second == -2 ? -22 : old[pair.second];
        QVERIFY2(shown[pair.first] == want,
                 qPrintable(QStringLiteral("point %1: %2").arg(pair.first).arg(shown[pair.first])));
    }
    QCOMPARE(trace.startFrequency(), newStart);
    QCOMPARE(trace.stopFrequency(), newStop);
}

void BaseTraceTest::restartsOntoTheAxisTheFrequencyGroupSets_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("center");
    QTest::addColumn<QString>("span");
    QTest::addColumn<double>("newStart");
    QTest::addColumn<double>("newStop");
    QTest::addColumn<IndexPairs>("expected");

    QTest::newRow("zoom into 100-200 MHz")
        << 0.0 << "150 MHz"
        << "100 MHz" << 1e8 << 2e8 << IndexPairs{{0, 60}, {300, 90}, {600, 120}};
    // The typed centre is the displayed one; the data lie on the instrument's
    // own axis, 1 GHz lower.
    QTest::newRow("typed with a 1 GHz offset")
        << 1e9 << "1150 MHz"
        << "100 MHz" << 1e8 << 2e8 << IndexPairs{{0, 60}, {300, 90}, {600, 120}};
    // The group keeps the centre and narrows the span to stay above 0 Hz.
    QTest::newRow("centre near the lower edge")
        << 0.0 << "100 MHz"
        << "400 MHz" << 0.0 << 2e8 << IndexPairs{{0, 0}, {300, 60}, {600, 120}};
}

// The axis comes from the frequency group as the input controls change it;
// its change notification restarts the trace, as a mode connects them.
void BaseTraceTest::restartsOntoTheAxisTheFrequencyGroupSets()
{
    QFETCH(double, offset);
    QFETCH(QString, center);
    QFETCH(QString, span);
    QFETCH(double, newStart);
    QFETCH(double, newStop);
    QFETCH(IndexPairs, expected);

    TraceBundle bundle(0, 1e9, 601);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    const Values old = ramp(601);
    trace.dataRefresh(old, 0, true);

    // Set before the connection is made, so the offset itself restarts nothing.
    QVERIFY(bundle.frequency.setOffset(offset));
    // With the trace as context object, the connection ends when the trace is destroyed, which
    // happens before the bundle goes.
    connect(&bundle.frequency, &Frequency::freqChanged, &trace, [&trace] { trace.restart(); });
    // The span changes first, about the old centre of 500 MHz: 400 MHz gives 300-700 MHz, and the
    // centre of 100 MHz then narrows it to 0-200 MHz. The expected points still come from the
    // original sweep, so a restart in between must not replace the kept sweep with its own mapped
    // display.
    bundle.frequency.spanInputSlot(span);
    bundle.frequency.centerInputSlot(center);

    QCOMPARE(trace.startFrequency(), newStart);
    QCOMPARE(trace.stopFrequency(), newStop);
    const Values &shown = *trace.dataRef();
    QCOMPARE(shown.size(), 601);
    for (const auto &pair : expected)
        QVERIFY2(shown[pair.first] == old[pair.second],
                 qPrintable(QStringLiteral("point %1: %2").arg(pair.first).arg(shown[pair.first])));
}

void BaseTraceTest::restartWithoutLastSweepFillsNoData()
{
    TraceBundle bundle(0, 1e9, 401);
    Trace trace(&bundle.data);
    FakeMarker marker;
    trace.addMarker(&marker);
    // Until the first restart the buffer has the size of the largest sweep, not of the current
    // one.
    QCOMPARE(trace.dataRef()->size(), int(DeviceLimits::MAX_SWEEP_POINTS));

    // The qualified name bypasses virtual dispatch and runs the base class's restart() on a Trace.
    // With no sweep to map, it fills the 401 current points with -180 and leaves the marker alone.
    static_cast<BaseTrace &>(trace).BaseTrace::restart();
    QCOMPARE(*trace.dataRef(), Values(401, -180.0));
    QCOMPARE(trace.pointCount(), 401);
    QCOMPARE(marker.positionUpdates, 0);
    QCOMPARE(marker.peakListClears, 0);
}

void BaseTraceTest::viewFreezesAndKeepsTheDisplayForTheNextAxis()
{
    TraceBundle bundle(0, 1e9, 11);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    trace.dataRefresh(ramp(11), 0, true);

    bundle.setAxis(0, 2e9);
    // No restart has followed the new axis, so the display still holds the values swept over 0-1
    // GHz. View keeps them as the last sweep and records the current span of 2 GHz with them.
    trace.setState(StateTraceVariant::View);
    QCOMPARE(trace.lastSweepData(), ramp(11));
    QCOMPARE(trace.lastSpan(), 2e9);

    // In View an arriving sweep does not reach the display.
    trace.dataRefresh(Values(11, 99), 0, true);
    QCOMPARE(*trace.dataRef(), ramp(11));

    // The frozen values, taken as lying on 0-2 GHz, re-mapped onto 0-1 GHz.
    bundle.setAxis(0, 1e9);
    trace.restart();
    // The last of 11 points is at 1 GHz. On the frozen 0-2 GHz axis the points lie 200 MHz apart,
    // so that is point 5.
    QCOMPARE(trace.dataRef()->at(10), 5.0);
}

void BaseTraceTest::setStateRestarts_data()
{
    QTest::addColumn<bool>("fullTrace");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("restarts");
    QTest::addColumn<int>("showTraces");
    QTest::addColumn<int>("stateChanges");

    // The base class restarts and shows only for a writing state, and announces no state change.
    QTest::newRow("base, write") << false << int(StateTraceVariant::Refresh) << true << 1 << 0;
    QTest::newRow("base, view") << false << int(StateTraceVariant::View) << false << 0 << 0;
    QTest::newRow("base, blank") << false << int(StateTraceVariant::Blank) << false << 0 << 0;
    QTest::newRow("trace, average") << true << int(StateTraceVariant::Average) << true << 1 << 1;
    QTest::newRow("trace, view") << true << int(StateTraceVariant::View) << false << 1 << 1;
    // A full trace announces each of these changes and shows itself every time; View alone skips
    // the restart, which would map the frozen display again.
    QTest::newRow("trace, blank") << true << int(StateTraceVariant::Blank) << true << 1 << 1;
}

void BaseTraceTest::setStateRestarts()
{
    QFETCH(bool, fullTrace);
    QFETCH(int, state);
    QFETCH(bool, restarts);
    QFETCH(int, showTraces);
    QFETCH(int, stateChanges);

    TraceBundle bundle(0, 1e9, 5);
    QScopedPointer<BaseTrace> trace(fullTrace ? new Trace(&bundle.data)
                                              : new BaseTrace(&bundle.data));
    CountingPause pause;
    RealtimePauseGuard::setHandler(&pause);
    QSignalSpy shown(trace.data(), &BaseTrace::showTrace);
    QSignalSpy changed(trace.data(), &BaseTrace::stateChanged);

    trace->setState(StateTraceVariant::StateType(state));
    QCOMPARE(trace->state().type(), state);
    // The restart pauses realtime once, so the handler's count tells whether one ran.
    QCOMPARE(pause.pauses, restarts ? 1 : 0);
    // Only a restart adopts the bundle's 5 points; without one the count stays at the initial
    // 1024.
    QCOMPARE(trace->pointCount(), restarts ? 5 : 1024);
    QCOMPARE(shown.count(), showTraces);
    QCOMPARE(changed.count(), stateChanges);
}

void BaseTraceTest::newSweepIsTakenOncePerConsumer()
{
    TraceBundle bundle(0, 1e9, 4);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    // Only the addresses matter: they identify the consumers, and the values are not read.
    const int a = 0, b = 0;
    trace.dataRefresh(Values(4, 1), 0, true);

    QVERIFY(!trace.takeNewSweep(&a)); // a new consumer never takes the sweep it meets
    QVERIFY(trace.takeNewSweep(&a));
    QVERIFY(!trace.takeNewSweep(&a));
    QVERIFY(!trace.takeNewSweep(&b));

    // Two of four points do not complete a sweep, so no consumer has anything to take yet.
    trace.dataRefresh(Values(2, 2), 0, false); // part of the next sweep
    QVERIFY(!trace.takeNewSweep(&a));
    QVERIFY(!trace.takeNewSweep(&b));
    // The second half starts at point 2 and completes the sweep, which raises the flag of each
    // known consumer separately.
    trace.dataRefresh(Values(2, 2), 2, true);
    QVERIFY(trace.takeNewSweep(&a));
    QVERIFY(trace.takeNewSweep(&b));
    QVERIFY(!trace.takeNewSweep(&b));

    trace.restart(); // forgets every consumer
    trace.dataRefresh(Values(4, 3), 0, true);
    QVERIFY(!trace.takeNewSweep(&a));
    QVERIFY(trace.takeNewSweep(&a));
}

void BaseTraceTest::newSweepForPaintedConsumersWaitsForThePaint()
{
    TraceBundle bundle(0, 1e9, 4);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    const int consumer = 0;
    // The first call only makes the consumer known, as with takeNewSweep().
    QVERIFY(!trace.takeNewSweepFor(&consumer));

    trace.dataRefresh(Values(4, 1), 0, true);
    QVERIFY(!trace.takeNewSweepFor(&consumer)); // not painted yet
    trace.armSearch(true);                      // no plot points: nothing painted
    QVERIFY(!trace.takeNewSweepFor(&consumer));

    // Four plot points filled in by hand stand for a painted trace; armSearch() now finds
    // something to search and releases the sweep once.
    trace.screenPointsRef()->fill(QPointF(1, 1), 4);
    trace.armSearch(true);
    QVERIFY(trace.searchSweepDone());
    QVERIFY(trace.takeNewSweepFor(&consumer));
    QVERIFY(!trace.takeNewSweepFor(&consumer));
}

void BaseTraceTest::averagingCountIsLimited_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("below two") << 1 << 2;
    QTest::newRow("inside") << 64 << 64;
    QTest::newRow("above the device limit") << 5000 << 1000;
    QTest::newRow("beyond 16 bits") << 70000 << 1000;
    // Narrowed to an unsigned 16-bit number before limiting, -3 would be 65533 and end at 1000, so
    // the limit has to work on the signed value.
    QTest::newRow("negative") << -3 << 2;
}

// The instrument is told the count the trace holds, not the one asked for.
void BaseTraceTest::averagingCountIsLimited()
{
    QFETCH(int, value);
    QFETCH(int, stored);

    TraceBundle bundle(0, 1e9, 5);
    Trace trace(&bundle.data);
    trace.setIndex(2);
    QSignalSpy sent(&trace, &SpectrumBase::send);
    trace.avgSizeSlot(value);
    QCOMPARE(int(trace.avgSize()), stored);
    // The averaging count carries no trace number, although the trace has index 2.
    QCOMPARE(sentTexts(sent), QStringList{QStringLiteral(":SENSe:AVERage:COUNt %1").arg(stored)});
}

void BaseTraceTest::commandsCarryTheTraceNumber()
{
    TraceBundle bundle(0, 1e9, 5);
    Trace trace(&bundle.data);
    trace.setIndex(3);
    CountingPause pause;
    RealtimePauseGuard::setHandler(&pause);
    QSignalSpy sent(&trace, &SpectrumBase::send);

    trace.stateSwitchSlot(StateTraceVariant::MaxHold);
    trace.detectSwitchSlot(DetectVariant(DetectVariant::RmsAverage));
    FakeMarker marker;
    marker.number = 4;
    // Placing a marker sends the trace's mode again before it ties marker 4 to trace 3.
    trace.placeMarker(&marker);

    // The numbered node goes out in its short form.
    QCOMPARE(sentTexts(sent), (QStringList{":TRAC3:MODE MAXHold", ":TRAC3:DETector:FUNCtion RMS",
                                           ":TRAC3:MODE MAXHold", ":CALCulate:MARK4:TRACe 3"}));
    QCOMPARE(pause.pauses, 3); // two slots, and the restart inside the first
    // The restart's pause is nested in the slot's, so only the two outer pauses report an end. The
    // count of 0 below shows that each pause was released.
    QCOMPARE(pause.ends, 2);
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QCOMPARE(marker.trace, 3);
}

void BaseTraceTest::addingAMarkerTwiceRefreshesIt()
{
    TraceBundle bundle(0, 1e9, 5);
    Trace trace(&bundle.data);
    trace.setIndex(2);
    FakeMarker marker;
    trace.addMarker(&marker);
    trace.setIndex(5);
    trace.setPeakExcursion(DecibelVariant(6.0));
    // Overwritten so that the 6.0 checked below can only come from the second addMarker().
    marker.excursion = -1;
    // A marker already in the list is not added again, but it gets the trace's current index,
    // excursion and plot points anew. The null pointer after it is ignored, so the list keeps one
    // entry.
    trace.addMarker(&marker);
    trace.addMarker(nullptr);

    QCOMPARE(trace.markerList().size(), 1);
    QCOMPARE(marker.trace, 5);
    QCOMPARE(marker.excursion, 6.0);
    QCOMPARE(marker.data, trace.screenPointsRef());

    trace.removeMarker(&marker);
    QVERIFY(trace.markerList().isEmpty());
}

void BaseTraceTest::peakExcursionIsLimited_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::newRow("negative") << -5.0 << 0.0;
    QTest::newRow("inside") << 12.5 << 12.5;
    // The range is 0 to 120, so 150 is lowered to 120.
    QTest::newRow("above the offset limit") << 150.0 << 120.0;
}

void BaseTraceTest::peakExcursionIsLimited()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    TraceBundle bundle(0, 1e9, 5);
    Trace trace(&bundle.data);
    FakeMarker marker;
    trace.addMarker(&marker);
    trace.setPeakExcursion(DecibelVariant(value));
    QCOMPARE(trace.peakExcursion().toDouble(), stored);
    // The marker is handed the limited excursion, not the requested one.
    QCOMPARE(marker.excursion, stored);
}

void BaseTraceTest::paramsRoundTrip()
{
    TraceBundle bundle(0, 1e9, 5);
    Trace source(&bundle.data);
    TraceParams params;
    params.state = StateTraceVariant::MinHold;
    params.detector = DetectVariant::Sample;
    // Below the least averaging count of two, so it comes back as 2; the other fields return
    // unchanged.
    params.avgSize = 1;
    params.peakListOn = 1;
    params.peakExcursion = 7.5;
    params.peakSortByFreq = 1;
    params.peakSearchMax = 0;
    params.peakListSize = 4;
    source.applyParams(params);

    const TraceParams back = source.getParams();
    QCOMPARE(back.state, qint32(StateTraceVariant::MinHold));
    QCOMPARE(back.detector, qint32(DetectVariant::Sample));
    QCOMPARE(back.avgSize, qint16(2));
    QCOMPARE(back.peakListOn, quint8(1));
    QCOMPARE(back.peakExcursion, 7.5);
    QCOMPARE(back.peakSortByFreq, quint8(1));
    QCOMPARE(back.peakSearchMax, quint8(0));
    QCOMPARE(back.peakListSize, 4);

    const BaseTrace &asBase = source;
    // The qualified call runs the base version, which leaves the peak list field at the default of
    // TraceParams even though the trace holds a value for it.
    const TraceParams baseOnly = asBase.BaseTrace::getParams();
    QCOMPARE(baseOnly.peakListOn, TraceParams().peakListOn);
}

QTEST_GUILESS_MAIN(BaseTraceTest)
#include "tst_basetrace.moc"
