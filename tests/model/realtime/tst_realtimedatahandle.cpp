#include "core/plot/displayrefresh.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/realtime/emirealtimesource.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/realtime/realtimepace.h"
#include "model/realtime/realtimestreamwatch.h"
#include "model/realtime/traceprocessor.h"
#include "realtimetestmode.h"
#include "support/timerperiods.h"

#include <QtTest>

#include <cmath>

namespace {

using State = StateTraceVariant::StateType;

// The period of the handle's step, which moves what has arrived on.
constexpr int stepMs = 5;

QByteArray blockOf(const QVector<double> &values)
{
    QByteArray data;
    for (int i = 0; i < values.size(); ++i)
        data += (i ? "," : "") + QByteArray::number(values.at(i), 'f', 2);
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + "\n";
}

QVector<double> level(int count, double dbm)
{
    return QVector<double>(count, dbm);
}

RealTimeData delivery(quint32 type, quint16 index, const QSharedPointer<CommBuffer> &buffer)
{
    RealTimeData data;
    data.key.type = type;
    data.key.index = index;
    data.buffer = buffer;
    return data;
}

// The EMI receiver as the pipeline sees it: one band, meters and a final
// measurement under the test's control.
class EmiTestMode : public RealtimeTestMode, public EmiRealtimeSource
{
public:
    EmiTestMode() : RealtimeTestMode(801) {}
    QVector<int> bandPointCounts() const override { return {801}; }
    int currentBand() const override { return 0; }
    int measureState() const override { return state; }
    int measSequence() const override { return 0; }
    bool scanEndsByItself() const override { return false; }
    int selectedSignalEntry() const override { return 0; }
    QVector<MeasDetector> measDetectors() const override { return {}; }
    QVector<Meter> meters() const override { return meterList; }
    void setMeterValue(int meterIndex, double value) override { given[meterIndex].append(value); }
    void setMeterReadings(int meterIndex, const QVector<double> &readings) override
    {
        ++handOvers[meterIndex];
        EmiRealtimeSource::setMeterReadings(meterIndex, readings);
    }
    double meterDwellMs() const override { return dwellMs; }
    int amplitudeUnit() const override { return 0; }
    int measuringDetector() const override { return measuring; }

    int state = 0;
    int measuring = 0;
    QVector<Meter> meterList;
    QMap<int, QList<double>> given;
    QMap<int, int> handOvers;
    double dwellMs = 0.0;
};

} // namespace

Q_DECLARE_METATYPE(EmiDetector)

class TestRealTimeDataHandle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blockPairsWithTheNewestCountBeforeIt();
    void blockPairsWithTheCountBeforeItWhenTheNextCountIsIn();
    void blockWithoutCountWaits();
    void blockPointCountSetsSweepAndRestartsTraces_data();
    void blockPointCountSetsSweepAndRestartsTraces();
    void sweepDeliveredInProgressSteps();
    void tracesSharingTheWriteDetectorAreFedFromIt();
    void twoSweepEndsBetweenTwoStepsAreBothHandedOver();
    void countedAnswersReachTheirOwnTraces();
    void duplicateWaveformQueuedOnce();
    void waveformQueueKeepsTheNewest();
    void waveformsOfThePausedSettingsAreNotMeasured();
    void modeWithoutRunnerDoesNothing();
    void bindingKeepsTheNewModesWiring();
    void signalListReadingOfTheMeasuredDetector();
    void metersSharingADetectorShowOneReading();
    void meterReadingsOfOneCycleAreHandedOverTogether();
    void meterLevelNoInstrumentMeasuresIsNoReading_data();
    void meterLevelNoInstrumentMeasuresIsNoReading();
    void unusableCountsKeepBuffersBoundedAndAreReported_data();
    void unusableCountsKeepBuffersBoundedAndAreReported();
    void overlongNumberLineIsDroppedWithItsRest();
    void noticeOfAnAnswerAlreadyTakenIsNoStall();
    void unusableStreamIsReportedWithinASecond_data();
    void unusableStreamIsReportedWithinASecond();
    void blockWithAnUnreadableValueIsRefusedWhole_data();
    void blockWithAnUnreadableValueIsRefusedWhole();
    void paceFollowsTheSweepTime_data();
    void paceFollowsTheSweepTime();
    void waveformPaceIsOneReadPerRefresh_data();
    void waveformPaceIsOneReadPerRefresh();
    void singleSweepTakenInWholeHoldsTheLink();
    void receiverReadingsPacedToTheScreen_data();
    void receiverReadingsPacedToTheScreen();

private:
    // Hands a trace its count and its block as the link would, and waits
    // until the processor has merged it.
    void deliverSweep(int trace, int count, const QVector<double> &values);
    // Lets the handle's step timer run three more times, however busy the
    // machine: a decision a later step would take has been taken by then.
    static bool waitForSteps() { return waitTimerPeriods(stepMs, 4); }
    void arrive(const RealTimeData &data);

    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<RealtimeTestMode> mode;
    std::unique_ptr<RealTimeDataHandle> handle;
    QHash<int, QSharedPointer<CommBuffer>> countBuffers, blockBuffers;
};

void TestRealTimeDataHandle::init()
{
    mode = std::make_unique<RealtimeTestMode>(801);
    // The deliveries below come moments apart: in a sweep of seconds, not
    // several sweeps apart.
    DeviceLimits::MAX_SWEEP_TIME = std::max(DeviceLimits::MAX_SWEEP_TIME, 1e10);
    mode->sweep()->setTime(TimeVariant(10, TimeVariant::S));
    QCOMPARE(mode->sweep()->time().toDouble(), 1e10);
    handle = std::make_unique<RealTimeDataHandle>(nullptr);
    handle->setMode(mode.get(), SysModeVariant(0u));
    countBuffers.clear();
    blockBuffers.clear();
    for (int n = 1; n <= 5; ++n) {
        countBuffers.insert(n, QSharedPointer<CommBuffer>::create());
        blockBuffers.insert(n, QSharedPointer<CommBuffer>::create());
    }
}

void TestRealTimeDataHandle::cleanup()
{
    handle.reset();
    mode.reset();
    controller.reset();
}

void TestRealTimeDataHandle::arrive(const RealTimeData &data)
{
    Q_EMIT handle->listener()->realtimeDataArrived(data);
}

void TestRealTimeDataHandle::deliverSweep(int trace, int count, const QVector<double> &values)
{
    const quint64 before = handle->processor()->processedJobs();
    countBuffers[trace]->append(CommBuffer::Chunk(QByteArray::number(count) + "\r\n"));
    arrive(delivery(RealTimeDataHandle::PointCountStream, quint16(trace), countBuffers[trace]));
    blockBuffers[trace]->append(CommBuffer::Chunk(blockOf(values)));
    arrive(delivery(RealTimeDataHandle::TraceStream, quint16(trace), blockBuffers[trace]));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() > before &&
                                 !handle->processor()->isBusy(),
                             20000);
    // The processor's verdict on the block was posted before it went idle.
    QCoreApplication::sendPostedEvents(handle.get(), QEvent::MetaCall);
}

void TestRealTimeDataHandle::blockPairsWithTheNewestCountBeforeIt()
{
    mode->setTrace(1, State::Refresh, 0);
    handle->start();
    handle->stop();
    auto blocks = blockBuffers[1];
    // A block fetched before the count, then the count in two reads, then a
    // block fetched after it.
    blocks->append(CommBuffer::Chunk(blockOf(level(801, -90))));
    countBuffers[1]->append(CommBuffer::Chunk(" 4"));
    countBuffers[1]->append(CommBuffer::Chunk("00 \r\n"));
    arrive(delivery(RealTimeDataHandle::PointCountStream, 1, countBuffers[1]));
    blocks->append(CommBuffer::Chunk(blockOf(level(801, -40))));
    arrive(delivery(RealTimeDataHandle::TraceStream, 1, blocks));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() == 1 &&
                                 !handle->processor()->isBusy(),
                             20000);
    QVERIFY(blocks->isEmpty());
    QCOMPARE(handle->processor()->commonProgress(), 400);
    QVector<double> points;
    handle->processor()->copySegment(points, 1, 0);
    QCOMPARE(points.at(400), -40.0);
    QCOMPARE(points.at(401), -180.0);
}

// The step ran late: the count asked for after a block is already in, the
// block asked for after that count is not. The block is from mid-sweep and
// claims only what its own count says.
void TestRealTimeDataHandle::blockPairsWithTheCountBeforeItWhenTheNextCountIsIn()
{
    mode->setTrace(1, State::Refresh, 0);
    handle->start();
    handle->stop();
    countBuffers[1]->append(CommBuffer::Chunk("400\r\n"));
    blockBuffers[1]->append(CommBuffer::Chunk(blockOf(level(801, -90))));
    countBuffers[1]->append(CommBuffer::Chunk("800\r\n"));
    arrive(delivery(RealTimeDataHandle::PointCountStream, 1, countBuffers[1]));
    arrive(delivery(RealTimeDataHandle::TraceStream, 1, blockBuffers[1]));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() == 1 &&
                                 !handle->processor()->isBusy(),
                             20000);
    QCOMPARE(handle->processor()->commonProgress(), 400);
    QVector<double> points;
    handle->processor()->copySegment(points, 1, 0);
    QCOMPARE(points.at(400), -90.0);
    QCOMPARE(points.at(401), -180.0);

    // The block asked for after the second count finishes the sweep.
    blockBuffers[1]->append(CommBuffer::Chunk(blockOf(level(801, -40))));
    arrive(delivery(RealTimeDataHandle::TraceStream, 1, blockBuffers[1]));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() == 2 &&
                                 !handle->processor()->isBusy(),
                             20000);
    QCOMPARE(handle->processor()->commonProgress(), 800);
    handle->processor()->copySegment(points, 1, 0);
    QCOMPARE(points.at(800), -40.0);
}

void TestRealTimeDataHandle::blockWithoutCountWaits()
{
    blockBuffers[1]->append(CommBuffer::Chunk(blockOf(level(801, -40))));
    arrive(delivery(RealTimeDataHandle::TraceStream, 1, blockBuffers[1]));
    QCOMPARE(blockBuffers[1]->size(), 1);
    QCOMPARE(handle->processor()->pendingJobs() + int(handle->processor()->processedJobs()), 0);
}

void TestRealTimeDataHandle::blockPointCountSetsSweepAndRestartsTraces_data()
{
    QTest::addColumn<int>("blockPoints");
    QTest::addColumn<int>("sweepPoints");
    QTest::newRow("801 of 1001") << 801 << 801;
    QTest::newRow("below the minimum") << 100 << 1001;
}

void TestRealTimeDataHandle::blockPointCountSetsSweepAndRestartsTraces()
{
    QFETCH(int, blockPoints);
    QFETCH(int, sweepPoints);
    mode->sweep()->setPoints(1001);
    mode->setTrace(1, State::Refresh, 0);
    QCOMPARE(mode->traceNumber(1)->pointCount(), 1001);
    deliverSweep(1, blockPoints - 1, level(blockPoints, -50));
    QCOMPARE(int(mode->sweep()->points()), sweepPoints);
    // Drawn on the count the instrument sweeps with, not stretched.
    QCOMPARE(mode->traceNumber(1)->pointCount(), sweepPoints);
    QCOMPARE(mode->traceNumber(1)->dataRef()->size(), sweepPoints);
}

// Common progress 0, 400, 800 in three steps of an 801-point sweep.
void TestRealTimeDataHandle::sweepDeliveredInProgressSteps()
{
    mode->setTrace(1, State::Refresh, 0);
    handle->start();
    handle->stop();
    Trace *trace = mode->traceNumber(1);
    QVERIFY(!handle->advanceTraces());
    QCOMPARE(trace->lastWrittenIndex(), 0);

    deliverSweep(1, 400, level(801, -60));
    QVERIFY(!handle->advanceTraces());
    QCOMPARE(trace->lastWrittenIndex(), 400);
    QCOMPARE(trace->dataRef()->at(400), -60.0);
    QCOMPARE(trace->dataRef()->at(401), -180.0);

    deliverSweep(1, 800, level(801, -61));
    QVERIFY(handle->advanceTraces());
    QVERIFY(trace->isSweepEnd());
    QCOMPARE(trace->dataRef()->at(400), -60.0);
    QCOMPARE(trace->dataRef()->at(401), -61.0);
    QCOMPARE(trace->dataRef()->at(800), -61.0);
    // As the spectrum runner does after a completed sweep; both counters
    // start again, so the next sweep's points go to 0 on.
    handle->processor()->resetEnds();
    deliverSweep(1, 10, level(801, -62));
    QVERIFY(!handle->advanceTraces());
    QCOMPARE(trace->dataRef()->at(0), -62.0);
    QCOMPARE(trace->dataRef()->at(11), -60.0);
}

void TestRealTimeDataHandle::tracesSharingTheWriteDetectorAreFedFromIt()
{
    mode->setTrace(1, State::Refresh, 0);
    mode->setTrace(2, State::MaxHold, 0);
    mode->setTrace(3, State::MaxHold, 1);
    handle->start();
    handle->stop();
    QCOMPARE(handle->processor()->expectedTraces(), 2);
    deliverSweep(1, 800, level(801, -30));
    QVERIFY(!handle->advanceTraces()); // trace 3 has not delivered yet
    deliverSweep(3, 800, level(801, -70));
    QVERIFY(handle->advanceTraces());
    QCOMPARE(mode->traceNumber(2)->dataRef()->at(5), -30.0);
    QCOMPARE(mode->traceNumber(3)->dataRef()->at(5), -70.0);
}

// The link reads faster than the 5 ms step takes: two sweeps end between two
// steps. Both reach the traces, each whole: the trace averaged here (on the
// write trace's detector) averages two sweeps, and a consumer counting sweep
// ends counts two.
void TestRealTimeDataHandle::twoSweepEndsBetweenTwoStepsAreBothHandedOver()
{
    mode->setTrace(1, State::Refresh, 0);
    mode->setTrace(2, State::Average, 0);
    mode->setTrace(3, State::MaxHold, 1);
    handle->start();
    handle->stop();
    QSignalSpy ends(mode->traceNumber(1), &BaseTrace::sweepEnded);
    // A consumer that looks for new sweeps at its own pace.
    const int consumer = 0;
    QVERIFY(!mode->traceNumber(1)->takeNewSweep(&consumer));
    // Rounds as the link reads them, trace 1 then trace 3; the sweep begins
    // again between the first and second round and the third and fourth.
    const QVector<QPair<int, double>> rounds{{400, -60}, {100, -50}, {700, -40}, {50, -30}};
    for (const auto &round : rounds) {
        deliverSweep(1, round.first, level(801, round.second));
        deliverSweep(3, round.first, level(801, round.second - 5));
    }
    QVERIFY(handle->advanceTraces());
    QCOMPARE(ends.count(), 2);
    // The second sweep: points to 50 read at 700, the rest where it ended.
    const QVector<double> &written = *mode->traceNumber(1)->dataRef();
    QCOMPARE(written.at(51), -30.0);
    QCOMPARE(written.at(800), -30.0);
    // The mean of the sweeps that ended, -50 and -30 dBm from point 101 on.
    QCOMPARE(mode->traceNumber(2)->dataRef()->at(400), -40.0);
    QCOMPARE(mode->traceNumber(3)->dataRef()->at(400), -35.0);
    // The sweep stays shown as ended until the next step, which goes on with
    // the sweep under way from its first points.
    QVERIFY(mode->traceNumber(1)->isSweepEnd());
    QVERIFY(mode->traceNumber(1)->takeNewSweep(&consumer));
    QCOMPARE(written.at(0), -40.0);
    QVERIFY(!handle->advanceTraces());
    QCOMPARE(written.at(0), -30.0);
    QCOMPARE(ends.count(), 2);
}

// Each trace's count and block come in one answer to one message: each
// reaches its own trace with its own count; an answer that is none goes,
// counted, and the one after it is read.
void TestRealTimeDataHandle::countedAnswersReachTheirOwnTraces()
{
    mode->setTrace(1, State::Refresh, 0);
    mode->setTrace(3, State::Refresh, 1);
    handle->start();
    handle->stop();
    auto one = QSharedPointer<CommBuffer>::create();
    auto three = QSharedPointer<CommBuffer>::create();
    one->append(CommBuffer::Chunk("400;" + blockOf(level(801, -20))));
    three->append(CommBuffer::Chunk("-113,\"Undefined header\"\n"));
    three->append(CommBuffer::Chunk("400;" + blockOf(level(801, -70)).left(300)));
    arrive(delivery(RealTimeDataHandle::CountedTraceStream, 3, three));
    QCOMPARE(handle->droppedAnswers(), 1);
    three->append(CommBuffer::Chunk(blockOf(level(801, -70)).mid(300)));
    arrive(delivery(RealTimeDataHandle::CountedTraceStream, 1, one));
    arrive(delivery(RealTimeDataHandle::CountedTraceStream, 3, three));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() == 2 &&
                                 !handle->processor()->isBusy(),
                             20000);
    QVERIFY(one->isEmpty());
    QVERIFY(three->isEmpty());
    QVERIFY(!handle->advanceTraces());
    QCOMPARE(mode->traceNumber(1)->dataRef()->at(400), -20.0);
    QCOMPARE(mode->traceNumber(3)->dataRef()->at(400), -70.0);
    // The counts said 400: the points beyond are not claimed.
    QCOMPARE(mode->traceNumber(1)->dataRef()->at(401), -180.0);
    QCOMPARE(mode->traceNumber(3)->dataRef()->at(401), -180.0);
    QCOMPARE(handle->droppedAnswers(), 1);
}

void TestRealTimeDataHandle::duplicateWaveformQueuedOnce()
{
    handle->setMode(mode.get(), SysModeVariant(2u));
    auto buffer = QSharedPointer<CommBuffer>::create();
    buffer->append(CommBuffer::Chunk(blockOf({0.5, -0.5, 0.25})));
    arrive(delivery(RealTimeDataHandle::WaveformStream, 0, buffer));
    buffer->append(CommBuffer::Chunk(blockOf({0.5, -0.5, 0.25})));
    arrive(delivery(RealTimeDataHandle::WaveformStream, 0, buffer));
    handle->runWaveform();
    handle->runWaveform();
    QCOMPARE(mode->waveforms, (QVector<QVector<double>>{{0.5, -0.5, 0.25}}));
}

// An instrument that answers faster than the 5 ms runner takes must not
// grow the queue without end: the newest waveforms stay.
void TestRealTimeDataHandle::waveformQueueKeepsTheNewest()
{
    handle->setMode(mode.get(), SysModeVariant(2u));
    auto buffer = QSharedPointer<CommBuffer>::create();
    const int delivered = RealTimeDataHandle::keptWaveforms + 3;
    for (int i = 0; i < delivered; ++i) {
        buffer->append(CommBuffer::Chunk(blockOf({double(i), 0.5})));
        arrive(delivery(RealTimeDataHandle::WaveformStream, 0, buffer));
    }
    QCOMPARE(handle->waveformQueueDepth(), RealTimeDataHandle::keptWaveforms);
    QCOMPARE(handle->droppedWaveforms(), qint64(3));
    for (int i = 0; i < delivered; ++i)
        handle->runWaveform();
    QCOMPARE(mode->waveforms.size(), RealTimeDataHandle::keptWaveforms);
    QCOMPARE(mode->waveforms.first().first(), 3.0);
    QCOMPARE(mode->waveforms.last().first(), double(delivered - 1));
}

// A pause changes what the instrument demodulates (the type, the carrier):
// a waveform queued before it, or answered while it lasts, belongs to the
// settings before and must not be measured as the new ones.
void TestRealTimeDataHandle::waveformsOfThePausedSettingsAreNotMeasured()
{
    handle->setMode(mode.get(), SysModeVariant(2u));
    auto buffer = QSharedPointer<CommBuffer>::create();
    buffer->append(CommBuffer::Chunk(blockOf({1.0, 0.5})));
    arrive(delivery(RealTimeDataHandle::WaveformStream, 0, buffer));
    handle->stop();
    buffer->append(CommBuffer::Chunk(blockOf({2.0, 0.5})));
    arrive(delivery(RealTimeDataHandle::WaveformStream, 0, buffer));
    handle->start();
    handle->runWaveform();
    handle->runWaveform();
    QVERIFY2(mode->waveforms.isEmpty(), "a waveform of the settings before the pause was measured");
    buffer->append(CommBuffer::Chunk(blockOf({3.0, 0.5})));
    arrive(delivery(RealTimeDataHandle::WaveformStream, 0, buffer));
    handle->runWaveform();
    QCOMPARE(mode->waveforms, (QVector<QVector<double>>{{3.0, 0.5}}));
}

void TestRealTimeDataHandle::modeWithoutRunnerDoesNothing()
{
    handle->setMode(mode.get(), SysModeVariant(1u));
    mode->setTrace(1, State::Refresh, 0);
    handle->start();
    deliverSweep(1, 800, level(801, -30));
    QVERIFY2(waitTimerPeriods(stepMs, 4), "a timer of the step's period did not fire 4 times");
    QVERIFY(handle->isRunning());
    QCOMPARE(mode->traceNumber(1)->dataRef()->at(0), -180.0);
    handle->stop();
}

// The hub wires a mode, then binds it here: the previous mode loses its
// wiring, the mode bound (also the same one again) keeps it.
void TestRealTimeDataHandle::bindingKeepsTheNewModesWiring()
{
    RealtimeTestMode other(801);
    int relayed = 0;
    connect(mode.get(), &ModeBase::realTimeStateChanged, this, [&relayed] { ++relayed; });
    connect(&other, &ModeBase::realTimeStateChanged, this, [&relayed] { relayed += 10; });
    handle->setMode(mode.get(), SysModeVariant(0u));
    Q_EMIT mode->realTimeStateChanged();
    QCOMPARE(relayed, 1);
    handle->setMode(&other, SysModeVariant(0u));
    Q_EMIT mode->realTimeStateChanged();
    Q_EMIT other.realTimeStateChanged();
    QCOMPARE(relayed, 11);
    handle->setMode(nullptr, SysModeVariant(0u));
}

void TestRealTimeDataHandle::signalListReadingOfTheMeasuredDetector()
{
    EmiTestMode emi;
    handle->setMode(&emi, SysModeVariant(3u));
    emi.state = 2;
    emi.measuring = 1;
    qRegisterMetaType<EmiDetector>();
    QSignalSpy peaks(handle.get(), &RealTimeDataHandle::readPeakEnd);
    auto buffer = QSharedPointer<CommBuffer>::create();
    // Two readings in one delivery, the second split between reads: the
    // newest counts.
    buffer->append(CommBuffer::Chunk("-31.5\n-2"));
    buffer->append(CommBuffer::Chunk("0.25\r\n"));
    arrive(delivery(RealTimeDataHandle::SignalListStream, 1, buffer));
    handle->runEmiReadings();
    handle->runEmiReadings();
    QCOMPARE(peaks.count(), 1);
    QCOMPARE(peaks.at(0).at(0).value<EmiDetector>(), EmiDetector::QPeak);
    QCOMPARE(peaks.at(0).at(1).toDouble(), -20.25);
    buffer->append(CommBuffer::Chunk("0\n"));
    arrive(delivery(RealTimeDataHandle::SignalListStream, 1, buffer));
    handle->runEmiReadings();
    QCOMPARE(peaks.count(), 1);
    handle->setMode(nullptr, SysModeVariant(0u));
}

void TestRealTimeDataHandle::metersSharingADetectorShowOneReading()
{
    EmiTestMode emi;
    handle->setMode(&emi, SysModeVariant(3u));
    const int quasiPeak = 6;
    emi.meterList = {{true, 0, quasiPeak}, {true, 1, quasiPeak}};
    auto buffer = QSharedPointer<CommBuffer>::create();
    buffer->append(CommBuffer::Chunk("-44.5\n"));
    arrive(delivery(RealTimeDataHandle::MeterStream, 0, buffer));
    handle->runEmiReadings();
    QCOMPARE(emi.given.value(0), QList<double>{-44.5});
    QCOMPARE(emi.given.value(1), QList<double>{-44.5});
    handle->runEmiReadings(); // the queue is empty now
    QCOMPARE(emi.given.value(0).size(), 1);
    handle->setMode(nullptr, SysModeVariant(0u));
}

// Readings that came faster than the pipeline's cycle were handed over one a
// cycle, each waking the whole window; now they go together, each still
// reaching the meter's maximum hold.
void TestRealTimeDataHandle::meterReadingsOfOneCycleAreHandedOverTogether()
{
    EmiTestMode emi;
    handle->setMode(&emi, SysModeVariant(3u));
    emi.meterList = {{true, 0, 0}, {true, 1, 6}};
    auto peak = QSharedPointer<CommBuffer>::create();
    peak->append(CommBuffer::Chunk("-50\n-40\n-45\n"));
    arrive(delivery(RealTimeDataHandle::MeterStream, 0, peak));
    handle->runEmiReadings();
    QCOMPARE(emi.given.value(0), (QList<double>{-50, -40, -45}));
    QCOMPARE(emi.handOvers.value(0), 1);
    // A meter without a reading is not woken.
    QCOMPARE(emi.handOvers.value(1), 0);
    handle->runEmiReadings();
    QCOMPARE(emi.handOvers.value(0), 1);
    handle->setMode(nullptr, SysModeVariant(0u));
}

void TestRealTimeDataHandle::meterLevelNoInstrumentMeasuresIsNoReading_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("measured");
    QTest::newRow("SCPI not-a-number") << QByteArray("9.91E37\n") << false;
    QTest::newRow("1e308") << QByteArray("1e308\n") << false;
    QTest::newRow("2^63") << QByteArray("9223372036854775808\n") << false;
    QTest::newRow("far below the noise") << QByteArray("-1e6\n") << false;
    QTest::newRow("minus SCPI not-a-number") << QByteArray("-9.91E37\n") << false;
    QTest::newRow("a strong signal") << QByteArray("12.5\n") << true;
    QTest::newRow("the noise floor") << QByteArray("-150\n") << true;
}

// Before, 9.91E37 reached the meter as a level of 9.91E37 dBm.
void TestRealTimeDataHandle::meterLevelNoInstrumentMeasuresIsNoReading()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, measured);
    EmiTestMode emi;
    handle->setMode(&emi, SysModeVariant(3u));
    emi.meterList = {{true, 0, 0}};
    auto buffer = QSharedPointer<CommBuffer>::create();
    buffer->append(CommBuffer::Chunk(reply));
    if (!measured)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("meter reading refused")));
    arrive(delivery(RealTimeDataHandle::MeterStream, 0, buffer));
    handle->runEmiReadings();
    QCOMPARE(emi.given.value(0).size(), 1);
    const double given = emi.given.value(0).first();
    if (measured)
        QCOMPARE(given, reply.trimmed().toDouble());
    else
        QVERIFY2(std::isnan(given), qPrintable(QString::number(given)));
    handle->setMode(nullptr, SysModeVariant(0u));
}

void TestRealTimeDataHandle::unusableCountsKeepBuffersBoundedAndAreReported_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::newRow("letters") << QByteArray("x\r\n");
    QTest::newRow("nan") << QByteArray("nan\r\n");
    QTest::newRow("empty") << QByteArray("\r\n");
    QTest::newRow("not an integer") << QByteArray("400.5\r\n");
}

// Before, every block stayed in its buffer waiting for a count that never
// came (memory grew by megabytes a second) and nobody was told.
void TestRealTimeDataHandle::unusableCountsKeepBuffersBoundedAndAreReported()
{
    QFETCH(QByteArray, count);
    mode->setTrace(1, State::Refresh, 0);
    handle->setStallLimitMs(100);
    QSignalSpy stalled(handle.get(), &RealTimeDataHandle::realtimeStalled);
    handle->start();
    handle->stop();
    const QByteArray block = blockOf(level(801, -40));
    QElapsedTimer clock;
    clock.start();
    int deliveries = 0;
    // Delivered until the stall is reported, past the limit of 100 ms on the
    // watch's clock; at least 200 times, to see the buffers stay bounded.
    while ((deliveries < 200 || !handle->isStalled()) && clock.elapsed() < 20000) {
        countBuffers[1]->append(CommBuffer::Chunk(count));
        arrive(delivery(RealTimeDataHandle::PointCountStream, 1, countBuffers[1]));
        blockBuffers[1]->append(CommBuffer::Chunk(block));
        arrive(delivery(RealTimeDataHandle::TraceStream, 1, blockBuffers[1]));
        ++deliveries;
        QVERIFY2(blockBuffers[1]->size() <= 4,
                 qPrintable(QStringLiteral("%1 blocks kept after %2 deliveries, at most 4 expected")
                                .arg(blockBuffers[1]->size())
                                .arg(deliveries)));
        QVERIFY2(countBuffers[1]->isEmpty(),
                 qPrintable(QStringLiteral("%1 count chunks kept").arg(countBuffers[1]->size())));
        QCoreApplication::processEvents();
    }
    QVERIFY2(handle->isStalled(),
             qPrintable(QStringLiteral("%1 unusable deliveries in %2 ms were never reported")
                            .arg(deliveries)
                            .arg(clock.elapsed())));
    QVERIFY2(handle->droppedAnswers() >= deliveries,
             qPrintable(QStringLiteral("%1 answers counted dropped of %2 delivered")
                            .arg(handle->droppedAnswers())
                            .arg(deliveries)));
    QVERIFY2(handle->droppedBytes() >= qint64(deliveries - 4) * block.size(),
             qPrintable(QStringLiteral("%1 bytes counted dropped, at least %2 expected")
                            .arg(handle->droppedBytes())
                            .arg(qint64(deliveries - 4) * block.size())));
    QCOMPARE(stalled.count(), 1);
    QCOMPARE(stalled.first().first().toBool(), true);

    // A usable sweep ends the report.
    deliverSweep(1, 800, level(801, -41));
    QVERIFY(!handle->isStalled());
    QCOMPARE(stalled.count(), 2);
    QCOMPARE(stalled.last().first().toBool(), false);
}

// A held-up thread finds several notices of one stream waiting: the first
// takes every answer, the others find the buffer empty. The sweeps were
// usable, however long ago the last one came.
void TestRealTimeDataHandle::noticeOfAnAnswerAlreadyTakenIsNoStall()
{
    mode->setTrace(1, State::Refresh, 0);
    handle->setStallLimitMs(100);
    QSignalSpy stalled(handle.get(), &RealTimeDataHandle::realtimeStalled);
    handle->start();
    handle->stop();
    auto answers = QSharedPointer<CommBuffer>::create();
    answers->append(CommBuffer::Chunk("800;" + blockOf(level(801, -40))));
    answers->append(CommBuffer::Chunk("800;" + blockOf(level(801, -41))));
    arrive(delivery(RealTimeDataHandle::CountedTraceStream, 1, answers));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() == 2 &&
                                 !handle->processor()->isBusy(),
                             20000);
    QCoreApplication::sendPostedEvents(handle.get(), QEvent::MetaCall);
    QVERIFY(answers->isEmpty());
    // A span of the clock the watch reads, not a wait for an event: the
    // notice that follows comes longer after the last usable sweep than the
    // stall limit (a busy machine only makes it longer).
    QTest::qWait(150);
    arrive(delivery(RealTimeDataHandle::CountedTraceStream, 1, answers));
    QVERIFY(!handle->isStalled());
    QCOMPARE(stalled.count(), 0);
}

void TestRealTimeDataHandle::unusableStreamIsReportedWithinASecond_data()
{
    QTest::addColumn<bool>("blocksUsable");
    QTest::addColumn<bool>("stalled");
    QTest::newRow("every stream unusable") << false << true;
    // The answers of the settings before a restart, while the new sweeps
    // already reach the traces.
    QTest::newRow("counts unusable beside usable blocks") << true << false;
}

// "Realtime data unusable" came 1.5 to 2.9 s after a fault began; a second
// of deliveries none of which could be used is reported, while a stream that
// gives usable data keeps the traces alive whatever another one delivers.
void TestRealTimeDataHandle::unusableStreamIsReportedWithinASecond()
{
    QFETCH(bool, blocksUsable);
    QFETCH(bool, stalled);
    RealtimeStreamWatch watch;
    RealtimeKey counts;
    counts.type = RealTimeDataHandle::PointCountStream;
    counts.index = 1;
    RealtimeKey blocks;
    blocks.type = RealTimeDataHandle::TraceStream;
    blocks.index = 1;
    watch.note(counts, false);
    QElapsedTimer sinceFault;
    sinceFault.start();
    // A second of the clock the watch reads, delivered at a stream's pace;
    // a late delivery on a busy machine only makes the span longer.
    while (sinceFault.elapsed() < 1000) {
        watch.note(counts, false);
        watch.note(blocks, blocksUsable);
        QTest::qWait(10);
    }
    watch.note(counts, false);
    QCOMPARE(watch.isStalled(), stalled);

    // The same pace of usable deliveries never is.
    RealtimeStreamWatch healthy;
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 1000) {
        QVERIFY2(!healthy.note(counts, true),
                 qPrintable(QStringLiteral("a usable stream reported stalled after %1 ms")
                                .arg(running.elapsed())));
        QTest::qWait(10);
    }
    QVERIFY(!healthy.isStalled());
}

void TestRealTimeDataHandle::blockWithAnUnreadableValueIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("letter for a digit") << QByteArray("-4O.00");
    QTest::newRow("cut value") << QByteArray("-");
    QTest::newRow("infinite") << QByteArray("-1e400");
    QTest::newRow("nan") << QByteArray("nan");
}

// A damaged value used to be drawn as a 0 dBm spike while the link looked
// healthy; the block goes whole, is counted, and a stream of such blocks is
// reported as unusable.
void TestRealTimeDataHandle::blockWithAnUnreadableValueIsRefusedWhole()
{
    QFETCH(QByteArray, damaged);
    mode->setTrace(1, State::Refresh, 0);
    handle->setStallLimitMs(100);
    QSignalSpy stalled(handle.get(), &RealTimeDataHandle::realtimeStalled);
    handle->start();
    handle->stop();
    deliverSweep(1, 800, level(801, -40));
    const int droppedBefore = handle->droppedAnswers();

    QByteArray data;
    for (int i = 0; i < 801; ++i)
        data += (i ? "," : "") + (i == 400 ? damaged : QByteArray("-50.00"));
    const QByteArray block = "#9" + QByteArray::number(data.size()).rightJustified(9, '0') +
                             data + "\n";
    QElapsedTimer clock;
    clock.start();
    while (!handle->isStalled() && clock.elapsed() < 20000) {
        const quint64 before = handle->processor()->processedJobs();
        countBuffers[1]->append(CommBuffer::Chunk("800\r\n"));
        arrive(delivery(RealTimeDataHandle::PointCountStream, 1, countBuffers[1]));
        blockBuffers[1]->append(CommBuffer::Chunk(block));
        arrive(delivery(RealTimeDataHandle::TraceStream, 1, blockBuffers[1]));
        QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() > before &&
                                     !handle->processor()->isBusy(),
                                 20000);
        QCoreApplication::sendPostedEvents(handle.get(), QEvent::MetaCall);
        QVector<double> points;
        handle->processor()->copySegment(points, 1, 0);
        QCOMPARE(points.size(), 801);
        QVERIFY2(std::all_of(points.cbegin(), points.cend(), [](double v) { return v == -40.0; }),
                 "a point of the refused block was merged");
        QVERIFY2(handle->droppedAnswers() > droppedBefore, "the refused block was not counted");
    }
    QVERIFY2(handle->isStalled(), "a stream of refused blocks was never reported");
    QCOMPARE(stalled.count(), 1);
}

// A count line of megabytes without a line end is neither kept nor
// converted; its rest, when the line end comes, is no count either.
void TestRealTimeDataHandle::overlongNumberLineIsDroppedWithItsRest()
{
    mode->setTrace(1, State::Refresh, 0);
    handle->start();
    handle->stop();
    auto counts = countBuffers[1];
    counts->append(CommBuffer::Chunk("4"));
    for (int i = 0; i < 160; ++i)
        counts->append(CommBuffer::Chunk(QByteArray(64 * 1024, '0')));
    arrive(delivery(RealTimeDataHandle::PointCountStream, 1, counts));
    QVERIFY(counts->isEmpty());
    counts->append(CommBuffer::Chunk("0\r\n300\r\n"));
    arrive(delivery(RealTimeDataHandle::PointCountStream, 1, counts));
    QVERIFY(counts->isEmpty());
    QCOMPARE(handle->droppedAnswers(), 2);
    blockBuffers[1]->append(CommBuffer::Chunk(blockOf(level(801, -40))));
    arrive(delivery(RealTimeDataHandle::TraceStream, 1, blockBuffers[1]));
    QTRY_VERIFY_WITH_TIMEOUT(handle->processor()->processedJobs() == 1 &&
                                 !handle->processor()->isBusy(),
                             20000);
    QCOMPARE(handle->processor()->commonProgress(), 300);
}

QTEST_MAIN(TestRealTimeDataHandle)
void TestRealTimeDataHandle::paceFollowsTheSweepTime_data()
{
    QTest::addColumn<double>("sweepMs");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("not known yet: no pacing") << 0.0 << 0;
    QTest::newRow("no number: no pacing") << qQNaN() << 0;
    QTest::newRow("5 ms, faster than the screen: five reads a sweep") << 5.0 << 1;
    QTest::newRow("10 ms: five reads a sweep") << 10.0 << 2;
    QTest::newRow("20 ms: five reads a sweep") << 20.0 << 4;
    QTest::newRow("100 ms: one read a screen refresh") << 100.0 << 16;
    QTest::newRow("10 s: one read a screen refresh") << 10000.0 << 16;
}

void TestRealTimeDataHandle::paceFollowsTheSweepTime()
{
    QFETCH(double, sweepMs);
    QFETCH(int, intervalMs);
    QCOMPARE(RealtimePace::intervalMs(sweepMs, false), intervalMs);
    QCOMPARE(RealtimePace::intervalMs(sweepMs, true), int(RealtimeRoundPace::hold));
}

void TestRealTimeDataHandle::waveformPaceIsOneReadPerRefresh_data()
{
    QTest::addColumn<double>("captureMs");
    QTest::addColumn<int>("intervalMs");
    // 2,048 samples at 3 MHz, 100 kHz and 5 kHz of IF bandwidth.
    QTest::newRow("0.68 ms capture: one read a refresh") << 0.68 << 33;
    QTest::newRow("20.48 ms capture: one read a refresh") << 20.48 << 33;
    QTest::newRow("409.6 ms capture: one read a capture") << 409.6 << 409;
    QTest::newRow("capture not known") << 0.0 << 33;
    QTest::newRow("infinite capture") << qInf() << 33;
    QTest::newRow("1000 s capture: one read a second") << 1e6 << 1000;
}

// A waveform read sooner than the display shows it, or sooner than the
// instrument captures the next, is work nobody sees.
void TestRealTimeDataHandle::waveformPaceIsOneReadPerRefresh()
{
    QFETCH(double, captureMs);
    QFETCH(int, intervalMs);
    QCOMPARE(RealtimePace::waveformIntervalMs(captureMs, 5), intervalMs);
}

// A single sweep read to its last point leaves nothing new to ask for: the
// link holds until single is pressed again; a continuous sweep never holds.
void TestRealTimeDataHandle::singleSweepTakenInWholeHoldsTheLink()
{
    controller = std::make_unique<DeviceController>();
    handle = std::make_unique<RealTimeDataHandle>(controller.get());
    handle->setMode(mode.get(), SysModeVariant(0u));
    mode->sweep()->setTime(TimeVariant(30, TimeVariant::Ms));
    mode->setTrace(1, State::Refresh, 0);
    handle->start();
    // Rounds paced to the 30 ms sweep, never the hold.
    const int pace = RealtimePace::intervalMs(30, false);
    QVERIFY(pace > 0);
    QCOMPARE(controller->realtimeInterval(), pace);

    deliverSweep(1, 800, level(801, -60));
    QTRY_COMPARE_WITH_TIMEOUT(mode->traceNumber(1)->lastWrittenIndex(), 800, 20000);
    // Steps after the one that took the sweep's end change nothing either.
    QVERIFY(waitForSteps());
    QCOMPARE(controller->realtimeInterval(), pace);

    // The sweep that ends right after single was pressed may be the last
    // continuous one: the instrument's next count shows a new sweep under way.
    mode->sweep()->setSingle(true);
    QCOMPARE(controller->realtimeInterval(), pace);
    deliverSweep(1, 800, level(801, -50));
    QTRY_COMPARE_WITH_TIMEOUT(mode->traceNumber(1)->lastWrittenIndex(), 800, 20000);
    QVERIFY(waitForSteps());
    deliverSweep(1, 120, level(801, -45));
    QTRY_COMPARE_WITH_TIMEOUT(mode->traceNumber(1)->lastWrittenIndex(), 120, 20000);
    QCOMPARE(controller->realtimeInterval(), pace);

    // The single sweep read to its end, the instrument still on its last
    // point, and the sweep it holds read whole once more: nothing more to ask.
    deliverSweep(1, 800, level(801, -45));
    QTRY_COMPARE_WITH_TIMEOUT(mode->traceNumber(1)->lastWrittenIndex(), 800, 20000);
    QVERIFY(waitForSteps());
    QCOMPARE(controller->realtimeInterval(), pace);
    deliverSweep(1, 800, level(801, -44));
    QTRY_COMPARE_WITH_TIMEOUT(controller->realtimeInterval(), int(RealtimeRoundPace::hold), 20000);
    QCOMPARE(mode->traceNumber(1)->dataRef()->at(0), -44.0);

    // Single pressed again: the new sweep is read and taken into the trace.
    mode->sweep()->setSingle(true);
    QCOMPARE(controller->realtimeInterval(), pace);
    deliverSweep(1, 300, level(801, -30));
    QTRY_COMPARE_WITH_TIMEOUT(mode->traceNumber(1)->lastWrittenIndex(), 300, 20000);
    handle->stop();
}

void TestRealTimeDataHandle::receiverReadingsPacedToTheScreen_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("dwellMs");
    QTest::addColumn<int>("interval");
    // The meters: once a drawn picture, or once a dwell when that is longer.
    QTest::newRow("meters, dwell unknown") << 0 << 0.0 << displayRefreshInterval;
    QTest::newRow("meters, 10 ms dwell") << 0 << 10.0 << displayRefreshInterval;
    QTest::newRow("meters, 200 ms dwell") << 0 << 200.0 << 200;
    QTest::newRow("meters, 5 s dwell") << 0 << 5000.0 << 1000;
    // The scan's blocks as before.
    QTest::newRow("scan") << 1 << 200.0 << int(RealtimePace::screenRefreshMs);
}

// The receiver's meters were read back to back, a thousand queries a
// second for readings the screen shows sixty times a second; then at the
// screen's pace, 55 queries a second each.
void TestRealTimeDataHandle::receiverReadingsPacedToTheScreen()
{
    QFETCH(int, state);
    QFETCH(double, dwellMs);
    QFETCH(int, interval);
    controller = std::make_unique<DeviceController>();
    handle = std::make_unique<RealTimeDataHandle>(controller.get());
    EmiTestMode emi;
    emi.state = state;
    emi.dwellMs = dwellMs;
    emi.sweep()->setTime(TimeVariant(1, TimeVariant::Ms));
    emi.meterList = {{true, 0, 0}};
    handle->setMode(&emi, SysModeVariant(3u));
    handle->start();
    QCOMPARE(controller->realtimeInterval(), interval);
    emi.sweep()->setTime(TimeVariant(2, TimeVariant::Ms));
    QCOMPARE(controller->realtimeInterval(), interval);
    handle->stop();
    handle->setMode(nullptr, SysModeVariant(0u));
}

#include "tst_realtimedatahandle.moc"
