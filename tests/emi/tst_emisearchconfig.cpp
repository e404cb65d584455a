/*
 * Feeds synthetic sweeps, instrument lists and levels into the signal search and checks the
 * resulting list, the notices and the commands. Search tests set bands and traces, push data with
 * sweep() and then run the search; list tests mostly append signals directly. The search and the
 * measurement return to the caller and wait in the event loop, so their tests schedule the data, a
 * pause or a list change with during() or meanwhile() before they start them. The fixture owns the
 * mode; measure and search are borrowed from it, and the commands of both are collected from
 * measure's send signal.
 */
#include "core/values/detectvariant.h"
#include "emi/emilimit.h"
#include "emi/emimeasdetect.h"
#include "emi/emimeasure.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emisearchstate.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// 400 intervals over 40 MHz put the points 100 kHz apart, so point 100 lies at 20 MHz and point
// 300 at 40 MHz.
constexpr int BandPoints = 401;
// The band runs from 10 to 50 MHz: point 200 lies at 30 MHz.
constexpr double BandStart = 10e6;
constexpr double BandStop = 50e6;

// One single point stands 70 dB above a flat floor by default. The index must lie in 0 to 400; it
// is not checked here.
QVector<double> floorWithPeak(int at, double level = -20.0)
{
    // Round brackets are needed: with braces this would be a vector of the two values 401 and -90.
    QVector<double> data(BandPoints, -90.0);
    data[at] = level;
    return data;
}

} // namespace

// The signal search and the signal list: peaks of the EMI traces become
// signals; the list is selected, marked, deleted, sorted and measured, and
// what reaches the instrument.
class tst_EMISearchConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void peakAndAverageTracesGiveOneSignalEach();
    void peaksOfOneTraceAtOneFrequencyGiveOneSignal();
    void peaksThatFitOneEmissionGiveOneSignal();
    void noTraceInUseShowsTheNotice();
    void searchWithoutPaintEndsOnItsOwn_data();
    void searchWithoutPaintEndsOnItsOwn();

    void addSignalKeepsOneHertzApart_data();
    void addSignalKeepsOneHertzApart();
    void deviceListShortensTheList();
    void deviceListNamesAnEmissionOnce();
    void eachSignalIsAskedByItsOwnEntry();
    void sortStaysInsideTheListAndOrdersIt_data();
    void sortStaysInsideTheListAndOrdersIt();
    void headerPressesCycleTheKeys();
    void deletingTheLastOfThree();
    void markingWhileMeasuringOnlySends();
    void listChangesInsideAMeasurementWait_data();
    void listChangesInsideAMeasurementWait();

    void foreignAndStaleLevelsAreIgnored();
    void pauseEndsTheLevelWait();
    void missingLevelStaysUnmeasured();

    void detectorDwellTime_data();
    void detectorDwellTime();
    void stateRoundTripSendsTheSettings();

private:
    // Traces 1 and 3 (Peak and Average detector) in use over one band, trace 2 blank.
    void oneBand();
    // One sweep of the band into the trace, ending it.
    void sweep(int trace, const QVector<double> &data);
    EMIPeakSignal signalAt(double frequency) const;
    void fill(const QVector<double> &frequencies);
    // Runs `action` once the event loop runs inside a wait.
    void during(int ms, std::function<void()> action);
    // Runs `action` every few ms while the event loop runs, until cleanup.
    void meanwhile(std::function<void()> action);

    // Its callback works on search, so it must be gone before the fixture is.
    std::unique_ptr<QTimer> ticker;
    std::unique_ptr<EmiModeFixture> f;
    std::unique_ptr<NoticeRecorder> notices;
    // Borrowed from the fixture, like measure below; valid from init() until cleanup() releases
    // the fixture.
    EMISearchConfig *search = nullptr;
    EMIMeasure *measure = nullptr;
    // Command texts in the order they were sent, from the list as well as from the measurement.
    QStringList sent;
};

void tst_EMISearchConfig::initTestCase()
{
    loadScpiCatalogue();
}

// search comes from measure and measure from the mode, so the fixture has to be built first.
void tst_EMISearchConfig::init()
{
    f = std::make_unique<EmiModeFixture>();
    notices = std::make_unique<NoticeRecorder>();
    measure = f->mode->emiMeasure();
    search = measure->searchConfig();
    sent.clear();
    connect(measure, &SpectrumBase::send, this, [this](const Content &c) { sent << c.text; });
}

// The ticker stops first because its action uses search. The connection is cut before the fixture
// goes, so commands sent during its destruction are not recorded.
void tst_EMISearchConfig::cleanup()
{
    ticker.reset();
    disconnect(measure, nullptr, this, nullptr);
    notices.reset();
    f.reset();
}

void tst_EMISearchConfig::oneBand()
{
    // The range is wider than the band, so the 10 to 50 MHz of the band lie fully inside it.
    f->setRange(1e6, 1e9);
    f->freq()->setBands({scanBand(BandStart, BandStop, BandPoints)});
    f->trace(0)->setState(StateTraceVariant::Refresh);
    f->trace(0)->setDetector(DetectVariant(DetectVariant::PositivePeak));
    // Trace 2 is blank, which leaves a gap: the traces in use have the indices 0 and 2, but carry
    // the numbers 1 and 3 in a signal.
    f->trace(1)->setState(StateTraceVariant::Blank);
    f->trace(2)->setState(StateTraceVariant::Refresh);
    f->trace(2)->setDetector(DetectVariant(DetectVariant::RmsAverage));
}

void tst_EMISearchConfig::sweep(int trace, const QVector<double> &data)
{
    // dataRefresh() is given no band, so the current band has to be set before the data goes in.
    f->freq()->setCurrentBand(0);
    f->trace(trace)->dataRefresh(data, 0, true);
}

EMIPeakSignal tst_EMISearchConfig::signalAt(double frequency) const
{
    EMIPeakSignal s(f->bundle());
    s.setFrequency(frequency);
    return s;
}

// Appends straight to the list, past addSignal(): nothing is sorted or merged, so the list has
// exactly the order a test passes in.
void tst_EMISearchConfig::fill(const QVector<double> &frequencies)
{
    for (double hz : frequencies)
        search->signalList()->append(signalAt(hz));
}

// Fires one time. An action that captures locals by reference needs the calling test to stay in
// its wait until the shot has fired.
void tst_EMISearchConfig::during(int ms, std::function<void()> action)
{
    QTimer::singleShot(ms, this, std::move(action));
}

// A second call replaces the ticker and thereby ends the earlier action; one action runs at a
// time.
void tst_EMISearchConfig::meanwhile(std::function<void()> action)
{
    ticker = std::make_unique<QTimer>();
    // 10 ms is short against the waits of 100 ms and more, so a level is offered several times
    // within each.
    ticker->setInterval(10);
    connect(ticker.get(), &QTimer::timeout, this, std::move(action));
    ticker->start();
}

// --- search ------------------------------------------------------------------

void tst_EMISearchConfig::peakAndAverageTracesGiveOneSignalEach()
{
    // Both traces get the same peak, so the two signals may differ only in detector and trace
    // number.
    oneBand();
    const double meterBefore = f->freq()->meterFreq().toDouble();
    sweep(0, floorWithPeak(200));
    sweep(2, floorWithPeak(200));
    search->traceSearch(measure->emiLimit()->lines());

    const QList<EMIPeakSignal> &list = *search->signalList();
    QCOMPARE(list.size(), 2);
    // The tolerance is five points of 100 kHz; the line below then demands that both signals share
    // exactly one frequency.
    QVERIFY(std::fabs(list.at(0).frequency() - 30e6) < 0.5e6);
    QCOMPARE(list.at(1).frequency(), list.at(0).frequency());
    // Compared as a set, because the order of two signals at one frequency is left open.
    QSet<int> detectors{indexOf(list.at(0).detector), indexOf(list.at(1).detector)};
    QCOMPARE(detectors, QSet<int>({indexOf(EmiDetector::Peak), indexOf(EmiDetector::Average)}));
    for (const EMIPeakSignal &s : list)
        QCOMPARE(s.traceNumber, s.detector == EmiDetector::Peak ? 1 : 3);
    QCOMPARE(search->selectedSignal(), 0);
    // The search selects, but the meters stay where the instrument has them.
    QCOMPARE(f->freq()->meterFreq().toDouble(), meterBefore);
    QCOMPARE(notices->notices, QStringList());
}

void tst_EMISearchConfig::peaksOfOneTraceAtOneFrequencyGiveOneSignal()
{
    // Two bands over the same range: each band finds the same peak.
    f->setRange(1e6, 1e9);
    // The same band twice stands for a peak found more than once by one trace; the other two
    // traces are blank, so no second detector can add a signal.
    f->freq()->setBands(
        {scanBand(BandStart, BandStop, BandPoints), scanBand(BandStart, BandStop, BandPoints)});
    f->trace(0)->setState(StateTraceVariant::Refresh);
    f->trace(1)->setState(StateTraceVariant::Blank);
    f->trace(2)->setState(StateTraceVariant::Blank);
    for (int band = 0; band < 2; ++band) {
        f->freq()->setCurrentBand(band);
        f->trace(0)->dataRefresh(floorWithPeak(200), 0, true);
    }
    f->trace(0)->searchPeaks(EMISearchConfig::defaultSearchRect(), 0.0);
    // Makes sure the trace really reports the peak twice. Without this check the single signal
    // below would prove no merging.
    QCOMPARE(f->trace(0)->peakPointsRef().size(), 2);

    search->traceSearch(measure->emiLimit()->lines());
    QCOMPARE(search->signalList()->size(), 1);
}

// Two bands of one segment share their boundary point, 30 MHz; an emission
// just above it reads highest at 30.05 MHz and still high at 30 MHz. The
// lower band's search sees its top at its last point, the upper band's at
// 30.05 MHz: two peaks at two frequencies, which both climb to the one
// emission between them. One emission is one signal.
void tst_EMISearchConfig::peaksThatFitOneEmissionGiveOneSignal()
{
    f->setRange(1e6, 1e9);
    // Each band covers 20 MHz in 400 intervals, 50 kHz a point. The last point of the lower band
    // and the first of the upper one are both 30 MHz.
    f->freq()->setBands(
        {scanBand(BandStart, 30e6, BandPoints), scanBand(30e6, BandStop, BandPoints)});
    f->trace(0)->setState(StateTraceVariant::Refresh);
    f->trace(1)->setState(StateTraceVariant::Blank);
    f->trace(2)->setState(StateTraceVariant::Blank);
    QVector<double> lower(BandPoints, -90.0);
    // The lower band climbs to its end: -60 dBm at 29.9 MHz, -40 at 29.95 and -25 at 30 MHz.
    lower[BandPoints - 3] = -60.0;
    lower[BandPoints - 2] = -40.0;
    lower[BandPoints - 1] = -25.0;
    QVector<double> upper(BandPoints, -90.0);
    // Repeats the -25 that the lower band reads at 30 MHz; the top of -22 follows at 30.05 MHz.
    upper[0] = -25.0;
    upper[1] = -22.0;
    upper[2] = -40.0;
    upper[3] = -60.0;
    f->freq()->setCurrentBand(0);
    f->trace(0)->dataRefresh(lower, 0, true);
    f->freq()->setCurrentBand(1);
    f->trace(0)->dataRefresh(upper, 0, true);
    f->trace(0)->searchPeaks(EMISearchConfig::defaultSearchRect(), 0.0);
    QStringList peaks;
    for (const MarkerPoint &peak : f->trace(0)->peakPointsRef())
        peaks << QString::number(peak.frequency(), 'f', 0);
    // The case needs two peaks at different frequencies; with equal ones the merging by frequency
    // alone would be enough.
    QVERIFY2(peaks.size() == 2 && peaks.at(0) != peaks.at(1), qPrintable(peaks.join(' ')));

    search->traceSearch(measure->emiLimit()->lines());
    QStringList listed;
    for (const EMIPeakSignal &signal : *search->signalList())
        listed << QString::number(signal.frequency(), 'f', 0);
    QVERIFY2(listed.size() == 1, qPrintable(listed.join(' ')));
    // The vertex of the parabola through the three highest points.
    const double vertex = 30.05e6 + 50e3 * 0.5 * (-25.0 - -40.0) / (-25.0 - 2 * -22.0 + -40.0);
    // The offset is 0.5 x 15 / -21 of a 50 kHz step, about -17.9 kHz, which puts the emission near
    // 30.0321 MHz, between the two peaks found.
    QVERIFY2(std::fabs(search->signalList()->at(0).frequency() - vertex) < 1e3,
             qPrintable(listed.join(' ')));
}

void tst_EMISearchConfig::noTraceInUseShowsTheNotice()
{
    oneBand();
    // Filled beforehand to show that a failed search also empties the list of earlier signals.
    fill({1e6, 2e6});
    // A trace in View keeps its picture but takes no new sweep, so it counts as unused just like a
    // blank one.
    f->trace(0)->setState(StateTraceVariant::View);
    f->trace(2)->setState(StateTraceVariant::Blank);
    search->traceSearch(measure->emiLimit()->lines());
    QCOMPARE(notices->notices, QStringList{QStringLiteral("迹线搜索失败")});
    QVERIFY(search->signalList()->isEmpty());
}

void tst_EMISearchConfig::searchWithoutPaintEndsOnItsOwn_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("expectedSignals");
    QTest::addColumn<QStringList>("expectedNotices");

    // Columns: what happens during the wait, how many signals result, and which notices appear. A
    // pause ends the wait silently, while running into the bound reports the failed search.
    QTest::newRow("the pass ends while waiting") << "sweep" << 2 << QStringList();
    QTest::newRow("a pause") << "pause" << 0 << QStringList();
    QTest::newRow("the bound") << "bound" << 0 << QStringList{QStringLiteral("迹线搜索失败")};
    // 401 points at 5 ms: a scan of two seconds still runs after the margin.
    QTest::newRow("the pass ends after the margin, within the scan's length")
        << "late sweep" << 2 << QStringList();
}

void tst_EMISearchConfig::searchWithoutPaintEndsOnItsOwn()
{
    QFETCH(QString, ending);
    QFETCH(int, expectedSignals);
    QFETCH(QStringList, expectedNotices);

    // The band is set before the pause is lifted below, because setting bands pauses the
    // measurement again.
    oneBand();
    // The measurement runs (a band change pauses it).
    emit measure->sweepPauseChanged(false);
    // No trace has been painted: the page is hidden.
    QVERIFY(!f->trace(0)->lastPaintRect().isValid());
    const bool shortMargin = ending == QLatin1String("bound") || ending == QLatin1String("late sweep");
    // The first value bounds the wait for the scan. One minute is longer than the 30 s allowed
    // below, so the rows with a long bound pass only if the sweep or the pause itself ends the
    // wait.
    search->setWaitBounds(shortMargin ? 200 : 60000, 60000);
    QSignalSpy ended(search, &EMISearchConfig::searchEnded);
    // The late sweep comes at 1000 ms, after the 200 ms margin but before the two seconds the scan
    // takes.
    during(ending == QLatin1String("late sweep") ? 1000 : 100, [&] {
        if (ending.endsWith(QLatin1String("sweep"))) {
            // Peaks at different points, 20 MHz and 40 MHz, so the two traces give two separate
            // signals.
            sweep(0, floorWithPeak(100));
            sweep(2, floorWithPeak(300));
            // The pass ends with the last band's data, which the search
            // does not take inside the report.
            search->scanPassEnded();
            QVERIFY(search->signalList()->isEmpty());
        } else if (ending == QLatin1String("pause")) {
            measure->setResume(SwitchVariant(1));
        }
    });
    QElapsedTimer elapsed;
    elapsed.start();
    search->searchAfterScan(measure->emiLimit()->lines());
    // searchAfterScan() has returned with the wait still open; the action scheduled above runs in
    // the polling that follows.
    QVERIFY(search->isWaitingForScan());
    QTRY_VERIFY2_WITH_TIMEOUT(!search->isWaitingForScan(), "the end of the wait for the scan",
                              30000);
    // After a pause no search takes place, so searchEnded stays away altogether.
    if (ending == QLatin1String("pause")) {
        QCOMPARE(ended.count(), 0);
    } else {
        // The wait is over before the search has finished, so its end is awaited separately. The
        // signal's argument is false only for the row that hit the bound.
        QTRY_VERIFY2_WITH_TIMEOUT(ended.count() == 1, "the end of the search", 5000);
        QCOMPARE(ended.at(0).at(0).toBool(), ending != QLatin1String("bound"));
    }
    QVERIFY(elapsed.elapsed() < 30000);
    QCOMPARE(search->signalList()->size(), expectedSignals);
    QCOMPARE(notices->notices, expectedNotices);
}

// --- the list ----------------------------------------------------------------

void tst_EMISearchConfig::addSignalKeepsOneHertzApart_data()
{
    // The distance is counted from the 30 MHz signal of the list. A count of 2 means the new
    // signal was taken as that one, 3 that it was added; exactly 1 Hz still counts as the same.
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("expectedCount");

    QTest::newRow("half a hertz") << 0.5 << 2;
    QTest::newRow("1 Hz") << 1.0 << 2;
    QTest::newRow("2 Hz") << 2.0 << 3;
    QTest::newRow("2 Hz below") << -2.0 << 3;
}

void tst_EMISearchConfig::addSignalKeepsOneHertzApart()
{
    QFETCH(double, distance);
    QFETCH(int, expectedCount);

    fill({30e6, 10e6});
    search->addSignal(signalAt(30e6 + distance));
    const QList<EMIPeakSignal> &list = *search->signalList();
    QCOMPARE(list.size(), expectedCount);
    // Descending by frequency, the default.
    for (int i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i - 1).frequency() > list.at(i).frequency());
}

void tst_EMISearchConfig::deviceListShortensTheList()
{
    fill({50e6, 40e6, 30e6, 20e6, 10e6});
    // Selects the last of five, an index that does not exist any more after the list is shortened.
    search->selectSignal(4);
    const double meterBefore = f->freq()->meterFreq().toDouble();
    QSignalSpy tables(search, SIGNAL(updateTable(bool)));
    // The count decides, not the length of the vectors: two of the three entries are used. Signals
    // 0 and 1 take over their frequencies and trace numbers, the other three go, and the selection
    // falls from 4 to 1.
    search->applyDeviceSignals(2, {1e6, 2e6, 3e6}, {3, 2, 1});

    const QList<EMIPeakSignal> &list = *search->signalList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).frequency(), 1e6);
    QCOMPARE(list.at(1).frequency(), 2e6);
    QCOMPARE(list.at(0).traceNumber, 3);
    QCOMPARE(list.at(1).traceNumber, 2);
    QCOMPARE(search->selectedSignal(), 1);
    QCOMPARE(f->freq()->meterFreq().toDouble(), meterBefore);
    // One update for the whole change, not one for each signal replaced or removed.
    QCOMPARE(tables.count(), 1);

    // None is added beyond the list, and a count of 0 changes nothing.
    search->applyDeviceSignals(4, {5e6, 6e6, 7e6, 8e6}, {1, 1, 1, 1});
    QCOMPARE(list.size(), 2);
    search->applyDeviceSignals(0, {}, {});
    QCOMPARE(list.size(), 2);
}

// A receiver whose segments meet at 30 MHz lists an emission there once
// for each segment: the same trace at the same frequency is one signal,
// and the entries after it still go to the signals after it.
void tst_EMISearchConfig::deviceListNamesAnEmissionOnce()
{
    fill({50e6, 30e6, 29.5e6});
    // Entry 2 repeats entry 1 in trace and frequency and is skipped, so entry 3 goes to the third
    // signal. Four entries thus match three signals and none is cut off.
    search->applyDeviceSignals(4, {50e6, 30e6, 30e6, 29.5e6}, {1, 1, 1, 1});
    const QList<EMIPeakSignal> &list = *search->signalList();
    QStringList listed;
    for (const EMIPeakSignal &signal : list)
        listed << QString::number(signal.frequency() / 1e6);
    QCOMPARE(listed, QStringList({"50", "30", "29.5"}));
    // Two traces at one frequency are two signals.
    search->applyDeviceSignals(3, {50e6, 30e6, 30e6}, {1, 1, 2});
    QCOMPARE(list.size(), 3);
    // The third signal held 29.5 MHz before and now takes the entry of trace 2.
    QCOMPARE(list.at(2).frequency(), 30e6);
    QCOMPARE(list.at(2).traceNumber, 2);
}

// After an emission the receiver lists twice, its entries and the program's
// positions part: each signal is asked for its levels, marked and deleted
// by the entry that lists it, and a deletion moves the entries behind it up.
void tst_EMISearchConfig::eachSignalIsAskedByItsOwnEntry()
{
    fill({50e6, 30e6, 29.5e6, 25.35e6});
    search->applyDeviceSignals(5, {50e6, 30e6, 30e6, 29.5e6, 25.35e6}, {1, 1, 1, 1, 1});
    QCOMPARE(search->signalList()->size(), 4);
    // Entry 2 is the second listing of 30 MHz, so the signals at positions 2 and 3 belong to
    // entries 3 and 4.
    const QVector<int> entries = {0, 1, 3, 4};
    for (int i = 0; i < entries.size(); ++i) {
        search->selectSignal(i);
        QCOMPARE(search->selectedSignalEntry(), entries.at(i));
        QCOMPARE(f->mode->selectedSignalEntry(), entries.at(i));
    }

    search->selectSignal(2);
    sent.clear();
    search->markerSignalSlot();
    // Position 2 is marked through entry 3; using the position would mark the repeated 30 MHz
    // entry.
    QCOMPARE(sent, QStringList(scpiEmiSignalMarkAddCmd(3)));
    search->removeMarkerSignalSlot();
    search->selectSignal(1);
    sent.clear();
    search->deleteSignalPressSlot();
    // Only entry 1 is deleted. The receiver keeps its second 30 MHz entry, while the program has
    // no 30 MHz signal left.
    QCOMPARE(sent, QStringList(scpiEmiSignalDeleteCmd(1)));
    // The receiver now lists 50, 30 (its second entry of it), 29.5, 25.35.
    search->selectSignal(1);
    // 29.5 MHz has moved up to position 1, and its entry dropped from 3 to 2. Entry and position
    // therefore still differ by one.
    QCOMPARE(search->signalList()->at(1).frequency(), 29.5e6);
    QCOMPARE(search->selectedSignalEntry(), 2);
    search->selectSignal(2);
    QCOMPARE(search->selectedSignalEntry(), 3);
}

void tst_EMISearchConfig::sortStaysInsideTheListAndOrdersIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("order");
    // Pairs each sort key with both orders; 1 is descending, 0 ascending.
    for (int key = 0; key < EMIPeakSignal::sortKeyCount; ++key) {
        for (int order : {0, 1})
            QTest::addRow("key %d %s", key, order ? "descending" : "ascending") << key << order;
    }
}

void tst_EMISearchConfig::sortStaysInsideTheListAndOrdersIt()
{
    QFETCH(int, key);
    QFETCH(int, order);

    // Many signals, a third without a limit, levels and dwell times mixed,
    // some unmeasured: the ordering the deltas give is no order at all.
    QRandomGenerator random(key * 2 + order + 7);
    // A reference, so the appends below fill the list that search sorts, and the checks see the
    // sorted result.
    QList<EMIPeakSignal> &list = *search->signalList();
    // A flat limit of -50 from 100 kHz to 100 MHz covers the signals, which lie between 1 and 6.9
    // MHz.
    LimitMarker line(f->bundle());
    line.setPoints({LimitMarkerBase::makePoint(1e5, -50.0), LimitMarkerBase::makePoint(1e8, -50.0)});
    // The seed depends only on key and order, so a row gets the same 60 signals in each run.
    // Indices divisible by 3 have no limit, those divisible by 7 no level.
    for (int i = 0; i < 60; ++i) {
        EMIPeakSignal s = signalAt(1e6 + i * 1e5);
        s.setLimit(i % 3 != 0 ? QVector<LimitMarker *>({&line, &line, &line})
                              : QVector<LimitMarker *>({nullptr, nullptr, nullptr}));
        s.traceNumber = i; // identifies the signal
        EMIMeasDetect record(i % 3, Qt::yellow);
        // Only 1 to 5 ms for 60 signals, so many dwell times are equal and the comparison has to
        // cope with ties.
        record.dwellTime = TimeVariant(1 + random.bounded(5), TimeVariant::Ms);
        s.startMeasure(record);
        if (i % 7 != 0) {
            s.setLevel(EmiDetector::Peak, AmptVariant(-random.bounded(100), AmptVariant::Dbm));
            s.setLevel(EmiDetector::QPeak, AmptVariant(-random.bounded(100), AmptVariant::Dbm));
            s.setLevel(EmiDetector::Average, AmptVariant(-random.bounded(100), AmptVariant::Dbm));
        }
        list.append(s);
    }
    QVector<int> before;
    for (const EMIPeakSignal &s : list)
        before << s.traceNumber;

    search->sortModeSlot(order);
    search->sortSignalListSlot(key);
    // Sorted once more by the same key: the list must be sorted whatever
    // the slot did (an unchanged key does not sort).
    search->setSortType((key + 1) % EMIPeakSignal::sortKeyCount);
    search->setSortType(key);

    QCOMPARE(list.size(), 60);
    QVector<int> after;
    for (const EMIPeakSignal &s : list)
        after << s.traceNumber;
    // Sorting the numbers on both sides and comparing them shows that no signal was lost or
    // doubled, whatever the order.
    QVector<int> sortedBefore = before, sortedAfter = after;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    QCOMPARE(sortedAfter, sortedBefore);

    const EMIPeakSignal::Compare compare =
        order ? EMIPeakSignal::greaterFunction(key) : EMIPeakSignal::lessFunction(key);
    // Keys 4 to 6 sort by the distance to the limit, one key for each detector, so key - 4 is the
    // detector's index.
    const bool deltas = key >= 4 && key <= 6;
    // For the other keys the order is checked over the full list; for the delta keys only over the
    // leading part that has a delta.
    int withLimit = list.size();
    if (deltas) {
        // By reference: a copy of a level reads an unmeasured one as 0 dB.
        const auto hasDelta = [key](const EMIPeakSignal &s) {
            const EmiDetector d = emiDetectors[key - 4];
            return s.hasLimitFor(d) && s.delta(d).isValid();
        };
        // 20 of the 60 have no limit. Of the other 40, the indices 7, 14, 28, 35, 49 and 56 were
        // never measured, which leaves 34.
        withLimit = int(std::count_if(list.cbegin(), list.cend(), hasDelta));
        // A third has no limit and a seventh of the rest was never measured.
        QCOMPARE(withLimit, 34);
        // Those without a limit or never measured at the end, either way.
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(hasDelta(list.at(i)), i < withLimit);
    }
    // Asks only that no signal belongs before its predecessor, so equal values may stand in either
    // order.
    for (int i = 1; i < withLimit; ++i)
        QVERIFY2(!compare(list.at(i), list.at(i - 1)), qPrintable(QString::number(i)));
}

void tst_EMISearchConfig::headerPressesCycleTheKeys()
{
    QVector<int> keys;
    for (int i = 0; i < 4; ++i) {
        search->detectResultPressSlot();
        keys << search->sortType().type();
    }
    // The first press leaves the preset key 0 for 1, and the fourth goes from 3 back to 1; key 0
    // is not part of this cycle.
    QCOMPARE(keys, QVector<int>({1, 2, 3, 1}));
    keys.clear();
    for (int i = 0; i < 4; ++i) {
        search->diffResultPressSlot();
        keys << search->sortType().type();
    }
    QCOMPARE(keys, QVector<int>({4, 5, 6, 4}));
    // From a delta key the detector header resumes its own cycle.
    search->detectResultPressSlot();
    QCOMPARE(search->sortType().type(), 1);
    // None of the nine presses has sent a command.
    QCOMPARE(sent, QStringList());
}

void tst_EMISearchConfig::deletingTheLastOfThree()
{
    fill({30e6, 20e6, 10e6});
    // Selects the last signal, so no signal can move up into its place and the selection has to go
    // back to index 1.
    search->selectSignal(2);
    const double meterBefore = f->freq()->meterFreq().toDouble();
    QSignalSpy deleted(search, &EMISearchConfig::deleteRow);
    search->deleteSignalPressSlot();
    QCOMPARE(search->signalList()->size(), 2);
    QCOMPARE(search->selectedSignal(), 1);
    QCOMPARE(f->freq()->meterFreq().toDouble(), meterBefore);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().at(0).toInt(), 2);
    // The row signalled above counts from 0, the command from 1: row 2 is SIGNALL3. No instrument
    // list was applied, so entry and position agree.
    QCOMPARE(sent, QStringList{QStringLiteral(":SENSe:EMI:SIGNALL3:DELete")});
}

void tst_EMISearchConfig::markingWhileMeasuringOnlySends()
{
    fill({30e6, 20e6});
    search->selectSignal(1);
    // State 2 stands for the running final measurement. Marking and deleting one signal are still
    // sent but change nothing in the list; the two calls for the whole list do not even send.
    measure->setMeasureState(2);
    search->markerSignalSlot();
    search->markerAllSignal();
    search->deleteSignalPressSlot();
    search->deleteAllSignal(true);
    QVERIFY(!search->signalList()->at(1).marked);
    QCOMPARE(search->signalList()->size(), 2);
    QCOMPARE(sent, QStringList({QStringLiteral(":SENSe:EMI:SIGNALL2:MARKer:ADD"),
                                QStringLiteral(":SENSe:EMI:SIGNALL2:DELete")}));

    // Back in state 0 the same calls act on the list as well as on the instrument.
    measure->setMeasureState(0);
    sent.clear();
    search->markerSignalSlot();
    search->markerAllSignal();
    search->markerCleanAllSignal();
    search->deleteAllMarkerSignalSLot();
    QCOMPARE(sent, QStringList({QStringLiteral(":SENSe:EMI:SIGNALL2:MARKer:ADD"),
                                QStringLiteral(":SENSe:EMI:SIGNALList:MARKer:ALL"),
                                QStringLiteral(":SENSe:EMI:SIGNALList:MARKer:ALL:CLEan"),
                                QStringLiteral(":SENSe:EMI:SIGNALList:MARKer:ALL:DELete")}));
    // The marks were cleaned before the deletion of marked signals, so the command went out but no
    // signal was removed.
    QCOMPARE(search->signalList()->size(), 2);
    search->markerAllSignal();
    search->deleteAllMarkerSignalSLot();
    QVERIFY(search->signalList()->isEmpty());
}

void tst_EMISearchConfig::listChangesInsideAMeasurementWait_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("measureState");
    QTest::addColumn<int>("expectedCount");

    // The read-back shortens the list to one signal even during the measurement, while a
    // delete-all by the user works only in state 0.
    QTest::newRow("instrument read-back while measuring") << "read-back" << 2 << 1;
    QTest::newRow("delete-all outside the final measurement") << "delete-all" << 0 << 0;
    QTest::newRow("delete-all while measuring is refused") << "delete-all" << 2 << 3;
}

void tst_EMISearchConfig::listChangesInsideAMeasurementWait()
{
    QFETCH(QString, change);
    QFETCH(int, measureState);
    QFETCH(int, expectedCount);

    fill({30e6, 20e6, 10e6});
    measure->setMeasureState(measureState);
    // Both bounds exceed the 30 s limit on the end below, so the measurement has to end by levels
    // or by the list change, not by running out of time.
    search->setWaitBounds(60000, 60000);
    // The first signal's levels come; inside the wait for the second
    // signal's first level the list changes, and levels come again.
    bool changed = false;
    meanwhile([&] {
        // The selection follows the signal being measured, so index 1 means that the first signal
        // is finished.
        if (search->selectedSignal() == 1 && !changed) {
            changed = true;
            if (change == QLatin1String("read-back"))
                search->applyDeviceSignals(1, {5e6}, {1});
            else
                search->deleteAllSignal(true);
            // No level is delivered in this tick, so the list changes while the measurement is
            // still waiting for one.
            return;
        }
        // Answers whichever detector is being waited for, so each tick can finish one level.
        search->storeArrivedLevel(search->measuringDetector(), -30.0);
    });
    QSignalSpy ended(search, &EMISearchConfig::measuringEnded);
    // The argument 1 measures the signals of the list one after the other; 0 is used for a single
    // signal.
    search->startMeasuring(1, measure->emiLimit()->lines());
    QVERIFY2(ended.wait(30000), "the end of the measurement");
    QVERIFY(!search->isMeasuring());
    // Guards against a run that ends before the second signal, in which the list would not have
    // changed during a wait.
    QVERIFY(changed);
    QCOMPARE(search->signalList()->size(), expectedCount);
}

// --- levels ------------------------------------------------------------------

void tst_EMISearchConfig::foreignAndStaleLevelsAreIgnored()
{
    fill({30e6});
    // Detectors 1 and 2 are switched off, so the measurement waits for the level of detector 0
    // alone.
    search->selectDetector(1);
    search->measDetectSwitchSlot(false);
    search->selectDetector(2);
    search->measDetectSwitchSlot(false);
    search->setWaitBounds(60000, 60000);
    // The previous signal's level arrived before this measurement started.
    search->storeArrivedLevel(0, -10.0);
    // A level for a detector that is switched off: it must neither be stored nor end the wait. The
    // one at 120 ms is the first valid answer.
    during(50, [&] { search->storeArrivedLevel(1, -20.0); });
    during(120, [&] { search->storeArrivedLevel(0, -30.0); });
    QSignalSpy ended(search, &EMISearchConfig::measuringEnded);
    search->startMeasuring(0, measure->emiLimit()->lines());
    QVERIFY2(ended.wait(30000), "the end of the measurement");
    const EMIPeakSignal &s = search->signalList()->at(0);
    // -30 shows that the -10 stored before the start was dropped and not taken as the answer.
    QCOMPARE(s.level(EmiDetector::Peak).toDouble(), -30.0);
    QVERIFY(!s.level(EmiDetector::QPeak).isValid());
    QCOMPARE(s.measured.value(0), true);
    QCOMPARE(s.measured.value(1), false);
}

void tst_EMISearchConfig::pauseEndsTheLevelWait()
{
    fill({30e6});
    search->setWaitBounds(60000, 60000);
    // setResume with 1 pauses the measurement. No level is ever delivered here, so only the pause
    // can end the wait within the 30 s.
    during(50, [&] { measure->setResume(SwitchVariant(1)); });
    QElapsedTimer elapsed;
    elapsed.start();
    search->startMeasuring(0, measure->emiLimit()->lines());
    QTRY_VERIFY2_WITH_TIMEOUT(!search->isMeasuring(), "the end of the measurement at the pause",
                              30000);
    QVERIFY(elapsed.elapsed() < 30000);
    const EMIPeakSignal &s = search->signalList()->at(0);
    // A level that never came is shown as dashes, not as a number.
    QCOMPARE(s.levelText(EmiDetector::Peak), QStringLiteral("---"));
    QCOMPARE(s.levelText(EmiDetector::Average), QStringLiteral("---"));
}

void tst_EMISearchConfig::missingLevelStaysUnmeasured()
{
    fill({30e6, 20e6});
    search->selectDetector(2);
    search->measDetectSwitchSlot(false);
    // The second value bounds the wait for one level. The missing Peak level costs 100 ms, after
    // which the measurement goes on to QPeak and then to the next signal.
    search->setWaitBounds(60000, 100);
    // Only the QPeak level comes, for each signal.
    meanwhile([&] { search->storeArrivedLevel(1, -42.0); });
    QSignalSpy ended(search, &EMISearchConfig::measuringEnded);
    search->startMeasuring(1, measure->emiLimit()->lines());
    QVERIFY2(ended.wait(30000), "the end of the measurement");
    // Both signals are checked: giving up on one level must not stop the measurement of the second
    // signal.
    for (const EMIPeakSignal &s : *search->signalList()) {
        QCOMPARE(s.levelText(EmiDetector::Peak), QStringLiteral("---"));
        QVERIFY(s.levelText(EmiDetector::QPeak) != QStringLiteral("---"));
        QCOMPARE(s.level(EmiDetector::QPeak).toDouble(), -42.0);
    }
}

// --- detector settings and state -----------------------------------------------

void tst_EMISearchConfig::detectorDwellTime_data()
{
    // The first word of the action names the method, the rest is its argument.
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("fromMs");
    QTest::addColumn<double>("expectedMs");

    // The notch grows with the value: 0.1 ms at 5 ms gives 5.3 ms for three, and 100 ms at 1 s
    // gives 900 ms for one down.
    QTest::newRow("wheel +3 from 5 ms") << "wheel 3" << 5.0 << 5.3;
    QTest::newRow("wheel from 1 s steps 0.1 s") << "wheel -1" << 1000.0 << 900.0;
    QTest::newRow("step up from 5 ms") << "step up" << 5.0 << 10.0;
    QTest::newRow("step down from 1 ms stays") << "step down" << 1.0 << 1.0;
    QTest::newRow("typed 25 ms") << "input 25 ms" << 5.0 << 25.0;
    // The range ends at 1 s above and, in the step row, at 1 ms below; values beyond are cut, not
    // refused.
    QTest::newRow("typed beyond 1 s") << "input 3 s" << 5.0 << 1000.0;
    QTest::newRow("typed text resends") << "input abc" << 7.0 << 7.0;
}

void tst_EMISearchConfig::detectorDwellTime()
{
    QFETCH(QString, action);
    QFETCH(double, fromMs);
    QFETCH(double, expectedMs);

    search->selectDetector(1);
    // The setter takes nanoseconds, hence the factor 1e6, and sends nothing, so the single command
    // counted below belongs to the action.
    search->setDetectDwellTime(1, fromMs * 1e6);
    // Wheel and step take their argument from the second word. A typed value may contain a space
    // itself, so it is cut from the text after the six characters of "input ".
    const QStringList words = action.split(QLatin1Char(' '));
    if (words.at(0) == QLatin1String("wheel"))
        search->measDetectDwellTimeWheel(words.at(1).toInt());
    else if (words.at(0) == QLatin1String("step"))
        search->measDetectDwellTimeStep(words.at(1) == QLatin1String("up"));
    else
        search->measDetectDwellTimeInput(action.mid(6));
    QCOMPARE(search->measDetectDwellTime(1).toDouble(), expectedMs * 1e6);
    // One command goes out even when the value stays as it was, at the 1 ms end or after
    // unreadable text.
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent.at(0).startsWith(QStringLiteral(":SENSe:EMI:MEASure:DET2:DWELltime ")),
             qPrintable(sent.at(0)));
    // The unit must follow the number directly, without a space.
    QVERIFY(!sent.at(0).contains(QStringLiteral(" ms")) &&
            !sent.at(0).contains(QStringLiteral(" s")));
}

void tst_EMISearchConfig::stateRoundTripSendsTheSettings()
{
    // Changes detector 2 and then selects detector 1, so the saved selection and the changed
    // record can be told apart.
    search->selectDetector(2);
    search->measDetectSwitchSlot(false);
    search->measDetectDwellTimeInput(QStringLiteral("20 ms"));
    search->selectDetector(1);
    search->signalSelSlot(2);
    search->sortSignalListSlot(5);
    search->sortModeSlot(0);
    EMISearchState state;
    search->saveState(state);
    QCOMPARE(state.currentDetect, 1);
    QCOMPARE(state.measSignal, 2);
    QCOMPARE(state.sortType, 5);
    QCOMPARE(int(state.sortOrder), 0);
    QCOMPARE(int(state.detectors[2].on), 0);
    // The state keeps dwell times in nanoseconds: 20 ms is 20e6.
    QCOMPARE(state.detectors[2].dwellTime, 20e6);

    // Puts other values in place first. Without it the checks after the restore would also pass if
    // nothing had been restored.
    search->preset();
    QCOMPARE(search->sortType().type(), 0);
    QVERIFY(search->sortOrder().isOn());
    QVERIFY(search->measDetectSwitch(2).isOn());
    sent.clear();
    search->restoreState(state);
    QCOMPARE(search->currentDetect(), 1);
    QCOMPARE(search->measSignal().type(), 2);
    QCOMPARE(search->sortType().type(), 5);
    QVERIFY(!search->sortOrder().isOn());
    QVERIFY(!search->measDetectSwitch(2).isOn());
    QCOMPARE(search->measDetectDwellTime(2).toDouble(), 20e6);
    // Signal choice, sort key and order come first: 2 is MarkerSignal, key 5 is DiffRes2, and
    // order 0 is ASC.
    QCOMPARE(sent.mid(0, 3), QStringList({QStringLiteral(":SENSe:EMI:MEASure:SIGNal MarkerSignal"),
                                          QStringLiteral(":SENSe:EMI:SIGNALList:SORT DiffRes2"),
                                          QStringLiteral(":SENSe:EMI:SIGNALList:SEQuence ASC")}));
    // After those three, two commands follow for each of the three detectors, nine in total.
    QCOMPARE(sent.size(), 3 + 2 * 3);
    // Detector index 2 is DET3. Looked up anywhere in the list, so the order among the detector
    // commands stays open.
    QVERIFY(sent.contains(QStringLiteral(":SENSe:EMI:MEASure:DET3:ON OFF")));
    QVERIFY(sent.contains(QStringLiteral(":SENSe:EMI:MEASure:DET3:DWELltime 20.000000ms")));

    // A stored detector outside the records selects the first.
    state.currentDetect = 9;
    search->restoreState(state);
    QCOMPARE(search->currentDetect(), 0);
}

// Creates the application object that the timers and the event loop waits of these tests depend
// on.
QTEST_MAIN(tst_EMISearchConfig)
#include "tst_emisearchconfig.moc"
