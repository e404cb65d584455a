#pragma once

#include "core/values/emidetectvariant.h"
#include "core/values/sysmodevariant.h"
#include "link/records/realtimedata.h"
#include "link/worker/listener.h"
#include "model/realtime/realtimestreamwatch.h"
#include "model/realtime/stampedcount.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class BaseTrace;
class DemodWaveformSink;
class DeviceController;
class EmiRealtimeSource;
class IRealtimeModeRunner;
class ModeBase;
class Sweep;
class TraceProcessor;

// The GUI-thread end of realtime acquisition. While it runs, the device link
// repeats the streams updateRealtimeRequirements() registered; each finished
// answer is sorted by stream type: trace blocks become processor jobs, point
// counts and EMI readings are queued as numbers, demodulated waveforms as
// blocks. A 5 ms timer runs the bound mode's runner, which moves what is
// complete into the traces, the EMI receiver or the demodulation mode.
class RealTimeDataHandle : public QObject
{
    Q_OBJECT
public:
    // Stream types, the `type` of a stream's RealtimeKey.
    enum StreamType : quint32
    {
        TraceStream = 0,      // index: trace number; a trace data block
        WaveformStream = 1,   // index 0; a demodulated waveform block
        SignalListStream = 2, // index: detector 0 Peak, 1 QPeak, 2 Avg; one number
        MeterStream = 3,      // index: meter index; one number
        PointCountStream = 4, // index: trace number; last point measured
        // index: trace number; the last point measured and the trace data
        // block, asked for in one message and answered in one line
        CountedTraceStream = 5,
    };

    explicit RealTimeDataHandle(DeviceController *controller, QObject *parent = nullptr);
    ~RealTimeDataHandle() override;

    // Binds the handle to a mode (null: none) and picks its runner by number:
    // 0 spectrum analysis, 2 demodulation, 3 EMI; any other number runs none.
    void setMode(ModeBase *mode, const SysModeVariant &systemMode);

    ModeBase *mode() const { return m_mode; }
    int systemMode() const { return m_systemMode.mode(); }
    bool isRunning() const { return m_running; }
    bool isSweepEnd() const { return m_sweepEnd; }
    TraceProcessor *processor() const { return m_processor.get(); }
    Listener *listener() { return &m_listener; }

    // Runner steps. advanceTraces moves the points every streamed trace has
    // received into the traces; true when that completed the sweep. In a
    // continuous sweep it first hands over each sweep finished since the last
    // step, whole, however many there are.
    bool advanceTraces();
    // The trace's points from..to of the segment being measured; points not
    // received read as -180 dBm.
    QVector<double> copyTraceRange(int trace, int from, int to);
    // Hands queued EMI meter and signal-list readings to the receiver.
    void runEmiReadings();
    // Passes the oldest queued waveform to the demodulation mode.
    void runWaveform();
    // A sweep has been taken in whole. In single sweep nothing new will come
    // until a new sweep starts or a setting changes: once the instrument
    // shows it holds the sweep, the link asks no more.
    void noteSweepEnded();
    // Waveforms the 5 ms runner has not taken yet. An instrument that answers
    // faster than the runner takes would grow the queue without end, so it
    // keeps the newest keptWaveforms and counts the older ones it lets go.
    static constexpr int keptWaveforms = 4;
    int waveformQueueDepth() const { return m_waveforms.size(); }
    qint64 droppedWaveforms() const { return m_droppedWaveforms; }
    EmiRealtimeSource *emiMode() const { return m_emiMode; }

    // How long a stream may deliver nothing usable before it is reported.
    void setStallLimitMs(int ms) { m_watch.setLimitMs(ms); }
    bool isStalled() const { return m_watch.isStalled(); }
    // What the streams delivered that could not be used and went.
    qint64 droppedBytes() const { return m_droppedBytes; }
    int droppedAnswers() const { return m_droppedAnswers; }

public slots:
    // Resumes acquisition: the sweep state restarts, the streams are
    // registered; after a pause, the waveforms queued before it go.
    void start();
    // Pauses: the timer stops; queues, buffers and registrations stay, and
    // waveforms answered meanwhile are not queued.
    void stop();
    // As start, after dropping pending jobs and every trace's points.
    void startNewRealtimeHandle();
    // Registers and withdraws streams for what the bound mode needs now.
    void updateRealtimeRequirements();

signals:
    // New points went into at least one trace in spectrum analysis.
    void tracDataChanged();
    // An EMI band has been swept to its end.
    void EMINextBand();
    // A signal-list reading of that detector has arrived.
    void readPeakEnd(EmiDetector detector, double value);
    // A stream has delivered nothing usable for a while (true), or the
    // streams deliver usable data again (false).
    void realtimeStalled(bool stalled);

private slots:
    void onRealTimeDataArrived(RealTimeData data);
    void onBlockJudged(int trace, bool readable);
    void timerStep();

private:
    void resetSweepState();
    void resetAll();
    // A continuous sweep of spectrum analysis: whole sweeps are handed over.
    bool takesWholeSweeps() const;
    bool advanceWholeSweeps();
    // Hands points from `from` on to every trace that takes points, each
    // from `pointsOf` its trace number (traces that share the detector of a
    // write trace get that trace's); true when a trace took any.
    bool deliverToTraces(int from, bool sweepEnd,
                         const std::function<QVector<double>(int trace)> &pointsOf);
    // Each returns whether the delivery held anything usable; a trace block
    // handed to the processor is judged there (onBlockJudged).
    bool takeNumbers(const RealTimeData &data);
    bool takeWaveform(const RealTimeData &data);
    bool takeTraceBlock(const RealTimeData &data);
    bool takeCountedBlock(const RealTimeData &data);
    // Hands the first block of `buffer` to the processor with the count it
    // pairs with; true when the block is complete.
    bool handOverBlock(const RealtimeKey &key, const StampedCount &count,
                       const QSharedPointer<CommBuffer> &buffer);
    void noteDelivery(const RealtimeKey &key, bool usable);
    // The bound mode's parts the pipeline reads; empty or null without a mode.
    QVector<BaseTrace *> modeTraces() const;
    Sweep *modeSweep() const;
    QObject *modeObject() const;
    void disconnectModeSignals();
    // Paces the link's repeated queries to the bound mode's sweep.
    void applyPace();
    // Sweeps faster than the screen: the link reads the blocks once a sweep,
    // opened by the first streamed trace's point count falling.
    bool readsOncePerSweep() const;
    void applyGate();
    void onSweepModeChanged();
    // A point count while a single sweep is ending.
    void judgeSingleSweepEnd(int lastPoint);
    // Traces still on another point count than the instrument sweeps with
    // would be drawn stretched: they restart onto `points`.
    void restartTracesOnto(int points);

    bool m_sweepEnd = false;
    // How far a single sweep has been taken since the last start.
    enum class SingleSweep
    {
        Reading,         // the sweep runs, or continuous sweep
        EndTaken,        // a sweep was taken to its end
        InstrumentHolds, // ... and the instrument still shows its last point
        Held             // the held sweep was taken whole: nothing more to ask
    };
    SingleSweep m_singleSweep = SingleSweep::Reading;
    // The step timer was stopped for a held single sweep.
    bool m_stepsHeld = false;
    QTimer m_timer;
    // When counts were taken.
    QElapsedTimer m_clock;
    Listener m_listener;
    SysModeVariant m_systemMode;
    ModeBase *m_mode = nullptr;
    EmiRealtimeSource *m_emiMode = nullptr;
    DemodWaveformSink *m_demodMode = nullptr;
    DeviceController *m_controller = nullptr;
    std::unique_ptr<TraceProcessor> m_processor;
    bool m_running = true;
    int m_lastProgress = 0;
    int m_writePos = 0;
    std::array<double, 3> m_signalListValues{{0, 0, 0}};
    QMap<int, QList<double>> m_meterValues;
    QMap<int, QVector<StampedCount>> m_pointCounts;
    // The traces with a data stream of their own.
    QVector<int> m_streamedTraces;
    // The stream type each trace's last block came by, which its verdict is noted under.
    QHash<int, quint32> m_blockStreams;
    QList<QVector<double>> m_waveforms;
    qint64 m_droppedWaveforms = 0;
    std::unique_ptr<IRealtimeModeRunner> m_runner;
    RealtimeStreamWatch m_watch;
    // Number streams whose buffer ends in the rest of a line too long to use.
    QSet<RealtimeKey> m_cutLines;
    qint64 m_droppedBytes = 0;
    int m_droppedAnswers = 0;
};
