#pragma once

#include "analysis/mode/sweepplayer.h"
#include "core/values/durationvariant.h"
#include "core/values/sweepindexvariant.h"
#include "core/values/timevariant.h"
#include "recording/file/maxamptentry.h"
#include "recording/overviewdragrecord.h"
#include "recording/playbackblockcache.h"
#include "recording/playbackblockmanage.h"
#include "recording/playbackoverviewpicture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class AnalyseTraceData;
class BaseSpectrumData;
class QPainter;
class QRect;
class RealtimePauseGuard;
class RecordedTrace;
struct PlaybackParams;

// True from the start of a playback to its stop. While it is set the display
// frames and trace overlays ignore gestures that would change the sweep
// settings. GUI thread only.
extern bool playbackActive;

// Plays a recording file back into the analysis mode's live traces. The
// loader reads blocks ahead of the playback position on the task pool; a
// tick timer takes one trace per tick from its cache, restores the settings
// the trace was recorded with (without a command to the instrument) and
// hands its points to every live trace of the same detector. The player
// also keeps the playback range, the partial-playback part, the overview
// resolution with the largest and smallest level of the range, and the
// playback folder with its files, for the playback panels. GUI thread only.
class SweepPlayback : public SweepPlayer
{
    Q_OBJECT
public:
    static constexpr double MinIntervalNs = 5e6;
    static constexpr double MaxIntervalNs = 3000e9;
    static constexpr double DefaultIntervalNs = 50e6;
    // How long a jump waits for the loader to deliver a trace.
    static constexpr int JumpWaitMs = 1000;
    // How often a jump looks again for its sweep while it waits.
    static constexpr int JumpRetryMs = 10;
    // How near, in pixels, the pointer must come to a handle of the overview strip.
    static constexpr float HandleReach = 15;

    SweepPlayback(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~SweepPlayback() override;

    // Whether an instrument is connected; without one a playback resets the
    // amplitude settings, which no instrument keeps true to the recording.
    static void setInstrumentConnectedProbe(std::function<bool()> probe);
    // What the probe says; false without one.
    static bool isInstrumentConnected();

    bool startPlayback(const QString &folder, const QString &fileName);
    void stopPlayback();
    void setPlaying(bool on);
    bool isPlaying() const override { return m_playing; }
    // setPlaying, and at a stop showStateSignal, as the panels stop a playback.
    void setPlaybackActive(bool active);

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    bool stepForward();
    bool stepBackward();
    void toMaximum();
    void toMinimum();
    // Shows the next trace of the cache; false when none was shown.
    bool showNextTrace();

    void setPartialPlayback(bool on);
    bool isPartialPlayback() const { return m_partialPlayback; }

    void nextFile(const QString &fileName);
    void previousFile(const QString &fileName);
    void switchFile(const QString &fileName);
    bool isFileSwitchPending() const { return m_fileSwitchPending; }
    // A jump has not landed yet: the loader has still to restart, or its
    // sweep is still looked for.
    bool isJumpPending() const { return m_jumpPending || m_jumpRetry.isActive(); }
    // A jump's sweep has not arrived yet and is still looked for.
    bool isJumpWaiting() const { return m_jumpRetry.isActive(); }

    void setPlaybackFolder(const QString &path);
    QString playbackFolder() const { return m_playbackFolder; }
    QStringList fileList() const { return m_fileList; }
    QString currentFileName() const { return m_currentFileName; }
    // Damaged blocks of the playing file passed over so far.
    int skippedBlocks() const { return m_skippedBlocks; }

    QDateTime currentTraceTime() const { return m_currentTraceTime; }
    QString currentTraceTimeText() const;

    void setPlaybackInterval(const QVariant &ns);
    TimeVariant playbackInterval() const { return m_interval; }
    int tickInterval() const { return m_tickTimer.interval(); }

    void setRangeStart(const SweepIndexVariant &value);
    void setRangeStop(const SweepIndexVariant &value);
    // Within the range; a new current sweep is announced (showVariableSignal).
    void setCurrentSweep(const SweepIndexVariant &value);
    void setPartStart(const SweepIndexVariant &value);
    void setPartEnd(const SweepIndexVariant &value);
    SweepIndexVariant rangeStart() const { return m_rangeStart; }
    SweepIndexVariant rangeStop() const { return m_rangeStop; }
    SweepIndexVariant rangeLength() const { return m_rangeLength; }
    SweepIndexVariant partStart() const { return m_partStart; }
    SweepIndexVariant partEnd() const { return m_partEnd; }
    SweepIndexVariant partLength() const { return m_partLength; }
    SweepIndexVariant currentSweep() const { return m_currentSweep; }
    qint64 currentSweepNumber() const { return m_currentSweepNumber; }
    DurationVariant startTime() const { return m_startTime; }
    DurationVariant stopTime() const { return m_stopTime; }

    // What the overview strip draws, as numbers (playing, range, part,
    // playhead, maximum levels): while they stay the same a repaint would
    // draw the same picture again.
    QVector<qint64> overviewState() const;

    void setResolution(int resolution);
    void setResolutions(const QList<int> &resolutions);
    int resolution() const { return m_resolution; }
    QList<int> resolutions() const { return m_resolutions; }
    QList<MaxAmptEntry> resolutionEntries() const { return m_resolutionEntries; }
    QList<MaxAmptEntry> rangeEntries() const { return m_rangeEntries; }
    MaxAmptEntry largestEntry() const { return m_largest; }
    MaxAmptEntry smallestEntry() const { return m_smallest; }

    void presetPlayback() override;
    void saveParam(PlaybackParams &params) const;
    void loadParam(const PlaybackParams &params);
    void saveParam(char *part) override;
    void loadParam(const char *part) override;
    QString presetFault(const char *part) const override;

    PlaybackBlockManage &loader() { return m_worker; }
    // Up to count traces the loader holds around the current sweep, in sweep
    // order; the current one's index in the list, -1 when there is none.
    int tracesAround(QList<PlaybackBlockCache::TracePtr> &traces, int count);

    // The overview strip. Hit tests and drags take the strip's frame geometry,
    // drawing takes the rectangle (0, 0) to (w, h); sweep s lies at
    // x = (s - range start) * w / range length. The hit tests keep the point
    // as the last pointer point; hitPartEdge also chooses which end a drag moves.
    bool hitPlayhead(const QPointF &point, const QRect &strip);
    bool hitPartEdge(const QPointF &point, const QRect &strip);
    bool hitPartBody(const QPointF &point, const QRect &strip);
    void renderOverview(const QRect &strip);
    void drawOverview(QPainter *painter, const QRect &strip);
    void drawPart(QPainter *painter, const QRect &strip);
    void drawPlayhead(QPainter *painter, const QRect &strip);
    // Pauses and has the loader start again at the part start (partial
    // playback) or at the current sweep.
    void restartAtMarker();
    void seekToX(const OverviewDragRecord &record, const QRect &strip);
    void dragPartEdge(const OverviewDragRecord &record, const QRect &strip);
    void dragPart(const OverviewDragRecord &record, const QRect &strip);
    bool isOverviewOutOfDate() const { return m_overview.isOutOfDate(); }
    QPointF lastPointerPoint() const { return m_lastPointer; }
    bool isEndDrag() const { return m_endDrag; }

signals:
    // The current sweep or the current trace time changed.
    void showVariableSignal();
    void progressValueSignal(int value);
    void progressMaxAmptSignal(double value);
    void showListWidget();
    void showPlaybackWidget(bool isShow);
    void stopPlaybackSignal();
    // A playback finished without a file switch pending.
    void end();
    // A running playback was paused or resumed, or a playback stopped.
    void showStateSignal();

public slots:
    void finishPlaybackSlot();
    void resetPlaybackSlot();

    void pTimeStepSlot(bool up);
    void pTimeWheelSlot(int count);
    void pTimeInputSlot(QString value, signed char unit);
    void pTimeInputSlot(QString value);
    void startStepSlot(bool up);
    void startWheelSlot(int count);
    void startInputSlot(QString value, signed char unit);
    void startInputSlot(QString value);
    void stopStepSlot(bool up);
    void stopWheelSlot(int count);
    void stopInputSlot(QString value, signed char unit);
    void stopInputSlot(QString value);
    void resolutionStepSlot(bool up);
    void resolutionWheelSlot(int count);
    void resolutionInputSlot(QString value, signed char unit);
    void resolutionInputSlot(QString value);

private:
    using RangeSetter = void (SweepPlayback::*)(const SweepIndexVariant &);

    void onTick();
    void retryJump();
    bool step(int direction);
    // The trace showNextTrace showed last becomes the current sweep.
    void showAsCurrent();
    void beginFileSwitch(const QString &fileName);
    void endLoadingForSwitch();
    void moveRangeEdge(RangeSetter set, const SweepIndexVariant &edge, qint64 delta);
    void typeRangeEdge(RangeSetter set, const QString &text);
    void restoreSettings(const RecordedTrace &trace);
    void routePoints(const RecordedTrace &trace);
    void updateExtremes();
    void publishRange();
    void moveResolution(int positions);
    void jumpTo(const MaxAmptEntry &entry);
    void clearPosition();
    qint64 lastSweep() const;
    PlaybackOverviewPicture::Range overviewRange() const;
    // The x of the part's start and end on a strip of width w.
    QPair<float, float> partSpan(int w) const;

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;

    bool m_playing = false;
    bool m_paused = false;
    bool m_partialPlayback = false;
    bool m_fileSwitchPending = false;
    bool m_jumpPending = false;
    int m_skippedBlocks = 0;

    QString m_currentFileName;
    QString m_playbackFolder;
    QStringList m_fileList;

    QList<int> m_resolutions;
    int m_resolution = 0;
    QList<MaxAmptEntry> m_resolutionEntries;
    QList<MaxAmptEntry> m_rangeEntries;
    MaxAmptEntry m_largest;
    MaxAmptEntry m_smallest;

    TimeVariant m_interval{DefaultIntervalNs, TimeVariant::Ns};
    QTimer m_tickTimer;
    QTimer m_jumpRetry;
    QElapsedTimer m_jumpWaited;

    // Counts the changes of the range's maximum levels, for overviewState.
    qint64 m_rangeEntriesChanges = 0;
    SweepIndexVariant m_currentSweep{qlonglong(0)};
    qint64 m_currentSweepNumber = 0;
    qint64 m_shownSweep = 0; // of the trace showNextTrace showed last
    QDateTime m_currentTraceTime;

    SweepIndexVariant m_rangeStart{qlonglong(1)};
    SweepIndexVariant m_rangeStop{qlonglong(100)};
    SweepIndexVariant m_rangeLength{qlonglong(99)};
    SweepIndexVariant m_partStart;
    SweepIndexVariant m_partEnd;
    SweepIndexVariant m_partLength;
    DurationVariant m_startTime;
    DurationVariant m_stopTime;

    PlaybackOverviewPicture m_overview;
    // Held while playing: the live sweeps would otherwise overwrite the
    // played ones in the same traces, paused or not.
    std::unique_ptr<RealtimePauseGuard> m_livePause;
    QPointF m_lastPointer;
    bool m_endDrag = false;

    // The range as the loader's worker reads it, while the GUI thread edits it.
    std::atomic<qint64> m_sharedRangeStart{1};
    std::atomic<qint64> m_sharedRangeStop{100};
    PlaybackBlockManage m_worker;
};
