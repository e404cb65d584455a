/*
 * Plays recorded sweeps back into the live traces and serves the overview strip and the editing
 * fields that steer it. On each timer tick the next trace is taken from the worker's cache, its
 * settings are restored, its points go to the traces with the same detector, and the playhead
 * follows. Moving the range, the part or the playhead asks the worker for a restart, and its reset
 * signal then either resumes the ticks or completes a pending jump. A file switch sets a flag and
 * stops the loader; the next recording opens only after the loader has ended.
 */
#include "recording/sweepplayback.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/widgets/mainwindowwidth.h"
#include "core/widgets/messagesink.h"
#include "hub/preset/storedname.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/spectrumbase.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/file/recordedtrace.h"
#include "recording/openrecording.h"
#include "recording/overviewscale.h"
#include "recording/playbackparams.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Follows setPlaying for code that has no player at hand. It outlives the player, so the
// destructor has to clear it as well.
bool playbackActive = false;

namespace {

// One probe serves all players. As a local static it is built on first use, so it can be set
// before any player exists and regardless of the order in which globals are initialised.
std::function<bool()> &connectedProbe()
{
    static std::function<bool()> probe;
    return probe;
}

// [SweepPlayback] FilePath when it names a folder, else the program folder.
QString configuredPlaybackFolder()
{
    const QString stored =
        SettingsStore::read(SettingKeys::SweepPlaybackGroup, SettingKeys::SweepPlaybackFilePathKey)
            .toString();
    // A stored path that has since been removed, or that names a file, fails isDir and gives way
    // to the program folder.
    return QFileInfo(stored).isDir() ? stored : QCoreApplication::applicationDirPath();
}

// v within lo..hi; lo wins when the bounds cross.
qint64 bounded(qint64 v, qint64 lo, qint64 hi)
{
    // With v 70, lo 80 and hi 60, the inner min gives 60 and the outer max gives 80.
    return std::max(lo, std::min(v, hi));
}

SweepIndexVariant sweepAt(qint64 sweep)
{
    return SweepIndexVariant(qlonglong(sweep));
}

qint64 rangeStep(const SweepIndexVariant &length, int divisor)
{
    // Whole-number division: a length of 999 with divisor 10 gives 99, and a length of 9 gives 0,
    // which leaves the edge where it is.
    return length.toLongLong() / divisor;
}

// Accepts decimal digits with blanks around them. The target is overwritten even when parsing
// fails, so a caller must look at the result before using it.
bool parseSweep(const QString &text, qint64 *sweep)
{
    bool ok = false;
    *sweep = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

} // namespace

SweepPlayback::SweepPlayback(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SweepPlayer(parent), m_data(data), m_traces(traces),
      m_worker(m_sharedRangeStart, m_sharedRangeStop)
{
    connect(&m_worker, &PlaybackBlockManage::resetSignal, this,
            &SweepPlayback::resetPlaybackSlot);
    connect(&m_worker, &PlaybackBlockManage::finished, this,
            &SweepPlayback::finishPlaybackSlot);
    // Queued: the worker finds them on its thread, and a word of the last
    // file's blocks must not count for the next one.
    connect(&m_worker, &PlaybackBlockManage::blockSkipped, this, [this] {
        // While a file switch is pending m_playing can still be true, so the flag is needed as
        // well to keep the old file's reports out of the new count.
        if (!m_playing || m_fileSwitchPending)
            return;
        ++m_skippedBlocks;
        emit showSignal();
    }, Qt::QueuedConnection);
    connect(&m_tickTimer, &QTimer::timeout, this, &SweepPlayback::onTick);
    m_jumpRetry.setInterval(JumpRetryMs);
    connect(&m_jumpRetry, &QTimer::timeout, this, &SweepPlayback::retryJump);
    // The interval is kept in nanoseconds and QTimer takes whole milliseconds: 20,000,000 ns gives
    // 20, and 1,500,000 ns is cut to 1.
    m_tickTimer.setInterval(int(m_interval.toDouble() / 1e6));
    m_playbackFolder = configuredPlaybackFolder();
}

SweepPlayback::~SweepPlayback()
{
    // Only a player that is itself playing may clear the shared flag.
    if (m_playing)
        playbackActive = false;
}

void SweepPlayback::setInstrumentConnectedProbe(std::function<bool()> probe)
{
    connectedProbe() = std::move(probe);
}

bool SweepPlayback::isInstrumentConnected()
{
    const std::function<bool()> &probe = connectedProbe();
    // Without a probe the instrument counts as not connected, and setPlaying then presets the
    // amplitude settings.
    return probe && probe();
}

// --- starting and stopping ------------------------------------------------------------

bool SweepPlayback::startPlayback(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || fileName.isEmpty() || !fileName.contains(QStringLiteral(".db")))
        return false;
    QList<int> resolutions;
    // Nothing of the player's state has changed up to here, so a recording that cannot be opened
    // leaves the range and the playing state as they were.
    if (!m_worker.openRecording(folder + QLatin1Char('/') + fileName, resolutions)) {
        qWarning() << "Database opened failed!";
        return false;
    }
    m_currentFileName = fileName;
    m_skippedBlocks = 0;
    // The range is the new file's before the loader starts on it: its first
    // steps neither look for sweeps of the last file nor need a restart.
    setRangeStart(sweepAt(0));
    setRangeStop(sweepAt(OpenRecording::TraceCount - 1));
    setPlaying(true);
    emit showSignal();
    // Comes after the open and the range: the chosen level is loaded from the new recording, and
    // its entries are filtered by the range just set.
    setResolutions(resolutions);
    // The folder is remembered only once a recording in it has opened; the next player starts from
    // it through configuredPlaybackFolder.
    SettingsStore::write(SettingKeys::SweepPlaybackGroup, SettingKeys::SweepPlaybackFilePathKey,
                         folder);
    return true;
}

// Switches everything that lives only during playback: the shared flag, the pause of live
// acquisition, the timers and the loader. Switching off does not close the recording; that is left
// to finishPlaybackSlot, once the loader has ended.
void SweepPlayback::setPlaying(bool on)
{
    if (on) {
        m_playing = true;
        playbackActive = true;
        // nextFile goes from one recording to the next without switching off, so the guard may
        // exist already. Keeping it means acquisition does not start up between two files.
        if (!m_livePause)
            m_livePause = std::make_unique<RealtimePauseGuard>();
        m_overview.markOutOfDate();
        if (!isInstrumentConnected() && m_data && m_data->ampt)
            m_data->ampt->preset();
        // Ticks that come before the loader has delivered anything find the cache empty and change
        // nothing.
        m_tickTimer.start();
        m_worker.startLoading();
        emit showPlaybackWidget(true);
        return;
    }
    m_playing = false;
    playbackActive = false;
    // Acquisition goes on once the playback has let go of the traces.
    m_livePause.reset();
    m_resolutions.clear();
    m_resolutionEntries.clear();
    m_rangeEntries.clear();
    // The count is part of overviewState, where it stands for the list, so each change of
    // m_rangeEntries has to raise it.
    ++m_rangeEntriesChanges;
    m_tickTimer.stop();
    m_jumpRetry.stop();
    m_worker.stopLoading();
    // setResolution turns away the level that is already set. Without this reset, a later start
    // that picks the same level would not load its entries.
    m_resolution = 0;
    emit showPlaybackWidget(false);
    emit stopPlaybackSignal();
}

// Unlike stopPlayback, this goes through the whole switch-off even when nothing is playing, and so
// emits the stop signals again.
void SweepPlayback::setPlaybackActive(bool active)
{
    setPlaying(active);
    if (!active)
        emit showStateSignal();
}

void SweepPlayback::stopPlayback()
{
    if (m_playing)
        setPlaying(false);
}

// Only the ticks stop. The loader is left running, so single steps can still find traces in the
// cache.
void SweepPlayback::pause()
{
    m_paused = true;
    emit showSignal();
    m_tickTimer.stop();
}

void SweepPlayback::resume()
{
    // A retry still running would take traces from the cache alongside the ticks.
    m_jumpRetry.stop();
    m_paused = false;
    emit showSignal();
    m_tickTimer.start();
}

// --- showing traces -------------------------------------------------------------------

void SweepPlayback::onTick()
{
    if (showNextTrace())
        showAsCurrent();
}

// Takes one trace in the cache's current direction and shows it. False means that the cache had
// none or that the trace lies outside the range; the settings, traces and position are then
// untouched. The playhead is not moved here: each caller follows a true result with showAsCurrent.
bool SweepPlayback::showNextTrace()
{
    PlaybackBlockCache::TracePtr trace;
    if (!m_worker.cache().takeNext(trace)) {
        qDebug() << "getDataFromDataList"
                 << "no data";
        return false;
    }
    if (trace->index < m_rangeStart.toLongLong() || trace->index > m_rangeStop.toLongLong())
        return false;
    // The settings go first because changing one can restart the traces, and points routed before
    // that could be lost.
    restoreSettings(*trace);
    // The offset is in milliseconds from the start of the recording: 1500 is one and a half
    // seconds in.
    m_currentTraceTime =
        QDateTime::fromMSecsSinceEpoch(OpenRecording::StartDateTime + trace->timeOffset);
    routePoints(*trace);
    m_shownSweep = trace->index;
    emit hasTraceData();
    emit progressValueSignal(int(trace->index));
    emit progressMaxAmptSignal(trace->maxLevel);
    return true;
}

// Only what differs is set, so that an unchanged setting neither restarts
// the traces nor refreshes the panels at every tick.
void SweepPlayback::restoreSettings(const RecordedTrace &trace)
{
    if (!m_data)
        return;
    if (Frequency *frequency = m_data->frequency) {
        // Both edges are set as soon as one differs, so the span always comes from a single
        // recorded trace.
        if (frequency->start().toDouble() != trace.startFrequency ||
            frequency->stop().toDouble() != trace.stopFrequency) {
            frequency->setStart(trace.startFrequency);
            frequency->setStop(trace.stopFrequency);
        }
    }
    if (BaseBW *bandwidth = m_data->bandwidth) {
        if (bandwidth->rbw().toDouble() != trace.rbw)
            bandwidth->updateRbw(trace.rbw);
        if (bandwidth->vbw().toDouble() != trace.vbw)
            bandwidth->updateVbw(trace.vbw);
    }
    if (Sweep *sweep = m_data->sweep) {
        if (sweep->time().toDouble() != trace.sweepTime)
            sweep->setTimeChecked(TimeVariant(trace.sweepTime, TimeVariant::Ns));
    }
    if (Ampt *ampt = m_data->ampt) {
        // Cut to a whole number before the comparison, so that a fraction in the recording cannot
        // look like a change at every tick.
        const int attenuation = int(trace.attenuation);
        if (ampt->attenuation().toInt() != attenuation)
            ampt->setAttenuation(attenuation);
    }
}

// Hands the points to every trace that is being refreshed and uses the recorded detector. Several
// traces may match and each gets them; when none does, nothing is drawn but the playhead still
// moves on.
void SweepPlayback::routePoints(const RecordedTrace &trace)
{
    if (!m_traces)
        return;
    QVector<double> points(trace.points.size());
    std::copy(trace.points.cbegin(), trace.points.cend(), points.begin());
    for (Trace *live : m_traces->traces()) {
        // Viewed and blanked traces are passed over and keep the data they hold.
        const int state = live->state().type();
        if (state == StateTraceVariant::View || state == StateTraceVariant::Blank)
            continue;
        if (live->detector().toInt() != int(trace.detector))
            continue;
        live->dataRefresh(points, 0, trace.sweepComplete != 0);
    }
}

// Keeps the playhead inside the range: with a range of 100 to 200, a value of 250 becomes 200. The
// plain number beside the variant serves to tell whether the position really moved.
void SweepPlayback::setCurrentSweep(const SweepIndexVariant &value)
{
    const qint64 before = m_currentSweepNumber;
    m_currentSweep = sweepAt(
        bounded(value.toLongLong(), m_rangeStart.toLongLong(), m_rangeStop.toLongLong()));
    m_currentSweepNumber = m_currentSweep.toLongLong();
    // The strips of a paused playback rest until they are told of a move.
    if (m_currentSweepNumber != before)
        emit showVariableSignal();
}

bool SweepPlayback::stepForward()
{
    return step(PlaybackBlockCache::Forward);
}

bool SweepPlayback::stepBackward()
{
    return step(PlaybackBlockCache::Backward);
}

// The direction stays until the next restart or step.
bool SweepPlayback::step(int direction)
{
    // The player stays paused even when no trace is found and the step returns false.
    pause();
    // The user moves on: a jump still waiting for its sweep is given up.
    m_jumpRetry.stop();
    m_worker.cache().setDirection(direction);
    if (!showNextTrace())
        return false;
    showAsCurrent();
    return true;
}

void SweepPlayback::showAsCurrent()
{
    // setCurrentSweep reports a move by itself, so the signal is sent here only when the number
    // stayed the same. Each trace shown thus gives exactly one showVariableSignal.
    const qint64 before = m_currentSweepNumber;
    setCurrentSweep(sweepAt(m_shownSweep));
    // The trace time may have changed alone.
    if (m_currentSweepNumber == before)
        emit showVariableSignal();
}

void SweepPlayback::jumpTo(const MaxAmptEntry &entry)
{
    // Without an entry in the range there is nothing to jump to.
    if (!m_playing || m_rangeEntries.isEmpty())
        return;
    // Set before the restart is asked for, because resetPlaybackSlot decides by this flag whether
    // to resume the ticks or to serve the jump.
    m_jumpPending = true;
    // The retries of an earlier jump must not take a trace meant for this one.
    m_jumpRetry.stop();
    pause();
    // The jump waits for its sweep: the loader reads it at once when it can.
    m_worker.restartNow(entry.sweepNumber);
}

void SweepPlayback::toMaximum()
{
    jumpTo(m_largest);
}

void SweepPlayback::toMinimum()
{
    jumpTo(m_smallest);
}

// Answers the worker's restart. A plain restart sets the ticks going again, even after a pause;
// one caused by a jump shows a single trace and leaves the player paused.
void SweepPlayback::resetPlaybackSlot()
{
    if (!m_jumpPending) {
        m_paused = false;
        emit showSignal();
        m_tickTimer.start();
        return;
    }
    // Cleared before the first attempt, so that the next restart counts as a plain one even while
    // the retries still run.
    m_jumpPending = false;
    // The loader fills the cache meanwhile. A block it cannot read is passed
    // over, so the wait normally ends on the nearest sweep behind it; should
    // nothing come at all, the player stays paused where it was.
    if (showNextTrace()) {
        showAsCurrent();
        return;
    }
    // The wait is measured from the worker's reset, not from the moment the jump was asked for.
    m_jumpWaited.start();
    m_jumpRetry.start();
}

// A jump whose sweep was not in the cache yet tries again on each retry tick
// until the sweep is shown, the bound has passed, or the playback was stopped
// or sent elsewhere (which stop the retries).
void SweepPlayback::retryJump()
{
    if (!m_playing) {
        m_jumpRetry.stop();
        return;
    }
    if (showNextTrace()) {
        m_jumpRetry.stop();
        showAsCurrent();
        return;
    }
    // Checked only after another attempt, so a trace that arrives just at the bound is still
    // shown.
    if (m_jumpWaited.elapsed() >= JumpWaitMs) {
        m_jumpRetry.stop();
        qWarning() << "Playback jump: no trace arrived within" << JumpWaitMs << "ms";
    }
}

void SweepPlayback::setPartialPlayback(bool on)
{
    // Without a playback the request is dropped and the flag keeps its value.
    if (!m_playing)
        return;
    m_partialPlayback = on;
    m_worker.requestRestart(on ? m_partStart.toLongLong() : m_rangeStart.toLongLong());
}

// --- range, part and resolution -------------------------------------------------------

qint64 SweepPlayback::lastSweep() const
{
    // Sweeps are numbered from 0, so the last one is one less than their count.
    return OpenRecording::TraceCount - 1;
}

// Passes the range edges on to the worker. Each edge is stored by itself and without ordering, so
// a reader on another thread may for a moment see the new start with the old stop. Whatever
// changes m_rangeStart or m_rangeStop has to call this.
void SweepPlayback::publishRange()
{
    m_sharedRangeStart.store(m_rangeStart.toLongLong(), std::memory_order_relaxed);
    m_sharedRangeStop.store(m_rangeStop.toLongLong(), std::memory_order_relaxed);
}

void SweepPlayback::setRangeStart(const SweepIndexVariant &value)
{
    m_rangeStart = sweepAt(bounded(value.toLongLong(), 0, m_rangeStop.toLongLong()));
    publishRange();
    m_overview.markOutOfDate();
    // The part starts over at the new range start; its end stays where it is.
    setPartStart(m_rangeStart);
    if (!m_resolutionEntries.isEmpty())
        updateExtremes();
    // The distance between the edges, not the number of sweeps: a range of 0 to 99 has length 99.
    m_rangeLength = m_rangeStop - m_rangeStart;
    m_startTime = DurationVariant(double(m_worker.traceTimeOffset(m_rangeStart)),
                                  DurationVariant::Ms);
    if (m_playing)
        m_worker.requestRestart(m_rangeStart.toLongLong());
    emit showSignal();
}

void SweepPlayback::setRangeStop(const SweepIndexVariant &value)
{
    m_rangeStop =
        sweepAt(bounded(value.toLongLong(), m_rangeStart.toLongLong(), lastSweep()));
    publishRange();
    m_overview.markOutOfDate();
    m_rangeLength = m_rangeStop - m_rangeStart;
    // Needs the new length from the line above. The part's end goes to the first fifth of the
    // range: with a range of 100 to 600 the length is 500 and the end lands on 200, unless the
    // part starts later than that.
    setPartEnd(m_rangeStart + m_rangeLength / sweepAt(5));
    if (!m_resolutionEntries.isEmpty())
        updateExtremes();
    m_stopTime = DurationVariant(double(m_worker.traceTimeOffset(m_rangeStop)),
                                 DurationVariant::Ms);
    // Playback starts over from the range start, although only the end has moved.
    if (m_playing)
        m_worker.requestRestart(m_rangeStart.toLongLong());
    emit showSignal();
}

void SweepPlayback::setPartStart(const SweepIndexVariant &value)
{
    // The edge is held between the range start and the part's end, so dragging it past the end
    // leaves it on the end.
    m_partStart = sweepAt(
        bounded(value.toLongLong(), m_rangeStart.toLongLong(), m_partEnd.toLongLong()));
    m_partLength = m_partEnd - m_partStart;
    qDebug() << "setSliderStartIndex" << value.toLongLong();
}

void SweepPlayback::setPartEnd(const SweepIndexVariant &value)
{
    m_partEnd = sweepAt(
        bounded(value.toLongLong(), m_partStart.toLongLong(), m_rangeStop.toLongLong()));
    m_partLength = m_partEnd - m_partStart;
}

// Picks the loaded level's entries that lie in the range, both edges included, and finds the
// loudest and the quietest among them for the jumps and the picture's scale. It reads the range
// members, so they have to be set before the call.
void SweepPlayback::updateExtremes()
{
    m_rangeEntries.clear();
    ++m_rangeEntriesChanges;
    const qint64 start = m_rangeStart.toLongLong();
    const qint64 stop = m_rangeStop.toLongLong();
    for (const MaxAmptEntry &entry : qAsConst(m_resolutionEntries)) {
        if (entry.sweepNumber >= start && entry.sweepNumber <= stop)
            m_rangeEntries.append(entry);
    }
    // Without an entry in the range both stay empty, and the jumps do nothing.
    m_largest = MaxAmptEntry();
    m_smallest = MaxAmptEntry();
    if (m_rangeEntries.isEmpty())
        return;
    // Both searches begin with a real entry. A default entry's level could otherwise win, for
    // instance when all recorded levels are negative.
    m_largest = m_rangeEntries.first();
    m_smallest = m_rangeEntries.first();
    for (const MaxAmptEntry &entry : qAsConst(m_rangeEntries)) {
        // The strict comparison keeps the first of equal entries: with levels -20, -10, -10 the
        // jump goes to the second one.
        if (entry.maxLevel > m_largest.maxLevel)
            m_largest = entry;
        if (entry.maxLevel < m_smallest.maxLevel)
            m_smallest = entry;
    }
}

void SweepPlayback::setResolution(int resolution)
{
    // 0 stands for no level. A value that the recording does not offer is ignored without a
    // signal.
    if (resolution == 0 || resolution == m_resolution || !m_resolutions.contains(resolution))
        return;
    m_resolution = resolution;
    m_overview.markOutOfDate();
    QList<MaxAmptEntry> entries;
    m_worker.loadLevel(resolution, entries);
    m_resolutionEntries = entries;
    if (!m_resolutionEntries.isEmpty())
        updateExtremes();
    emit showSignal();
}

// The level whose entry count comes nearest to the window's width in pixels.
void SweepPlayback::setResolutions(const QList<int> &resolutions)
{
    m_resolutions = resolutions;
    const qint64 total = OpenRecording::TraceCount;
    int chosen = 0;
    qint64 bestDistance = 0;
    for (int r : resolutions) {
        // A level that leaves one entry or none for the whole recording cannot make a picture.
        if (r <= 0 || total / r <= 1)
            continue;
        // With 10000 traces, a width of 1200 and levels 4, 8 and 16, the entry counts are 2500,
        // 1250 and 625. The distances are 1300, 50 and 575, so 8 is chosen. Of equal distances the
        // earlier level stays.
        const qint64 distance = std::llabs(total / r - qint64(mainWindowWidth));
        if (chosen == 0 || distance < bestDistance) {
            chosen = r;
            bestDistance = distance;
        }
    }
    // When no level was usable this passes 0, which setResolution turns away.
    setResolution(chosen);
}

void SweepPlayback::moveResolution(int positions)
{
    // With no level set indexOf gives -1, so a move by 1 picks the first level and a move back is
    // refused. A move beyond either end is dropped, not shortened to the last level.
    const int position = m_resolutions.indexOf(m_resolution) + positions;
    if (position < 0 || position >= m_resolutions.size())
        return;
    setResolution(m_resolutions.at(position));
}

// --- overview strip ------------------------------------------------------------------

namespace {

int widthOf(const QRect &strip)
{
    // QRect's right is left + width - 1, so a strip 800 pixels wide gives 799, the distance from
    // its first pixel column to its last.
    return strip.right() - strip.left();
}

} // namespace

int SweepPlayback::tracesAround(QList<PlaybackBlockCache::TracePtr> &traces, int count)
{
    return m_worker.cache().traceWindow(traces, count, lastSweep());
}

PlaybackOverviewPicture::Range SweepPlayback::overviewRange() const
{
    PlaybackOverviewPicture::Range range;
    range.start = m_rangeStart.toLongLong();
    range.length = m_rangeLength.toLongLong();
    range.largest = m_largest.maxLevel;
    range.smallest = m_smallest.maxLevel;
    return range;
}

QPair<float, float> SweepPlayback::partSpan(int w) const
{
    const OverviewScale scale(m_rangeStart.toLongLong(), m_rangeLength.toLongLong(), w);
    return {scale.xOf(m_partStart.toLongLong()), scale.xOf(m_partEnd.toLongLong())};
}

bool SweepPlayback::hitPlayhead(const QPointF &point, const QRect &strip)
{
    // The hit tests also record the pointer, because dragPart measures its first movement from
    // this point.
    m_lastPointer = point;
    const OverviewScale scale(m_rangeStart.toLongLong(), m_rangeLength.toLongLong(),
                              widthOf(strip));
    return std::fabs(scale.xOf(m_currentSweep.toLongLong()) - point.x()) <= HandleReach;
}

bool SweepPlayback::hitPartEdge(const QPointF &point, const QRect &strip)
{
    m_lastPointer = point;
    const QPair<float, float> part = partSpan(widthOf(strip));
    const float a = part.first;
    const float b = part.second;
    // The pointer's side of the middle decides which edge a drag will move: for a part from 100 to
    // 200, 149 takes the start and 150 the end. The choice is stored even when neither edge is
    // within reach.
    m_endDrag = point.x() >= a + (b - a) / 2;
    return std::fabs(b - point.x()) <= HandleReach || std::fabs(a - point.x()) <= HandleReach;
}

bool SweepPlayback::hitPartBody(const QPointF &point, const QRect &strip)
{
    m_lastPointer = point;
    const QPair<float, float> part = partSpan(widthOf(strip));
    const int a = int(part.first);
    const int b = int(part.second);
    // Ten pixels at each end are left to the edges: a part from 100 to 200 can be grabbed by its
    // body from 110 to 189.
    const QRect body(a + 10, strip.top(), b - a - 20, strip.height());
    return body.contains(point.toPoint());
}

void SweepPlayback::renderOverview(const QRect &strip)
{
    m_overview.render(m_rangeEntries, overviewRange(), strip);
}

// Gathers what the strip's drawing depends on as plain numbers, so that two states can be
// compared. The entries are represented by their change count. A new member that the drawing reads
// belongs in this list too.
QVector<qint64> SweepPlayback::overviewState() const
{
    return {m_playing,
            m_partialPlayback,
            m_rangeStart.toLongLong(),
            m_rangeLength.toLongLong(),
            m_partStart.toLongLong(),
            m_partEnd.toLongLong(),
            m_currentSweep.toLongLong(),
            m_rangeEntriesChanges,
            m_resolutionEntries.isEmpty(),
            m_overview.isOutOfDate()};
}

void SweepPlayback::drawOverview(QPainter *painter, const QRect &strip)
{
    if (!m_playing || m_rangeEntries.isEmpty())
        return;
    m_overview.draw(painter, m_rangeEntries, overviewRange(), strip);
}

// Shades the part with a mostly transparent colour, so that the picture under it stays visible.
void SweepPlayback::drawPart(QPainter *painter, const QRect &strip)
{
    if (!m_partialPlayback || !m_playing || m_resolutionEntries.isEmpty())
        return;
    const QPair<float, float> part = partSpan(widthOf(strip));
    const QColor shade(200, 200, 200, 50);
    painter->setPen(shade);
    painter->setBrush(shade);
    painter->drawRoundedRect(QRectF(part.first, 0, part.second - part.first, strip.height()), 5,
                             5);
}

void SweepPlayback::drawPlayhead(QPainter *painter, const QRect &strip)
{
    if (!m_playing || m_resolutionEntries.isEmpty())
        return;
    const OverviewScale scale(m_rangeStart.toLongLong(), m_rangeLength.toLongLong(),
                              widthOf(strip));
    const qreal x = scale.xOf(m_currentSweep.toLongLong());
    const qreal top = strip.top();
    const qreal h = strip.bottom() - strip.top();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(45, 52, 57, 100));
    painter->drawRoundedRect(QRectF(x - 10, top + 1, 20, h), 3, 3);

    const QColor mark(255, 255, 255, 100);
    painter->setPen(mark);
    painter->setBrush(mark);
    // The marks scale with the height: with top 0 and h 100 the upper triangle has its tip at 10
    // and its base at 20, the lower one its base at 80 and its tip at 90, and the line joins the
    // two bases.
    const qreal upper = top + 0.2 * h;
    const qreal lower = top + 0.8 * h;
    painter->drawPolygon(QPolygonF({QPointF(x, top + 0.1 * h), QPointF(x - 5, upper),
                                    QPointF(x + 5, upper)}));
    painter->drawPolygon(QPolygonF({QPointF(x, top + 0.9 * h), QPointF(x - 5, lower),
                                    QPointF(x + 5, lower)}));
    painter->drawLine(QPointF(x, upper), QPointF(x, lower));
}

// The pause lasts only until the worker reports its reset, when resetPlaybackSlot starts the ticks
// again. In partial playback the playhead's position is passed over in favour of the part's start.
void SweepPlayback::restartAtMarker()
{
    pause();
    m_worker.requestRestart(m_partialPlayback ? m_partStart.toLongLong()
                                              : m_currentSweep.toLongLong());
}

void SweepPlayback::seekToX(const OverviewDragRecord &record, const QRect &strip)
{
    const OverviewScale scale(m_rangeStart.toLongLong(), m_rangeLength.toLongLong(),
                              widthOf(strip));
    // Only the playhead moves; the loader stays where it is until restartAtMarker is called. A
    // pointer beyond the strip ends on a range edge through the bounds in setCurrentSweep.
    setCurrentSweep(sweepAt(scale.sweepAt(record.pointerX)));
}

void SweepPlayback::dragPartEdge(const OverviewDragRecord &record, const QRect &strip)
{
    const OverviewScale scale(m_rangeStart.toLongLong(), m_rangeLength.toLongLong(),
                              widthOf(strip));
    const SweepIndexVariant sweep = sweepAt(scale.sweepAt(record.pointerX));
    // hitPartEdge chose the edge, and the choice holds for the whole drag even when the pointer
    // crosses the middle.
    if (m_endDrag)
        setPartEnd(sweep);
    else
        setPartStart(sweep);
    m_lastPointer = QPointF(record.pointerX, record.pointerY);
}

// The edge that leads moves first; the other follows only while the leading
// one has not met the recording's end, so that against a range edge inside
// the recording the part shrinks.
void SweepPlayback::dragPart(const OverviewDragRecord &record, const QRect &strip)
{
    // The last pointer is not updated here, so the next move back inside the strip covers the
    // whole distance at once.
    if (record.pointerX < 0)
        return;
    const OverviewScale scale(m_rangeStart.toLongLong(), m_rangeLength.toLongLong(),
                              widthOf(strip));
    const float d = scale.sweepsIn(record.pointerX - m_lastPointer.x());
    const auto moved = [d](const SweepIndexVariant &from) {
        // The cast drops the fraction: from 100, a movement of 2.75 gives 102 and one of -2.75
        // gives 97.
        return sweepAt(qint64(double(from.toLongLong()) + double(d)));
    };
    // The direction is judged from where the button was pressed, not from the last move. Pressed
    // at 50, moved to 90 and back to 80, the drag still counts as one to the right, although d is
    // now negative.
    if (record.pointerX > record.pressX) {
        setPartEnd(moved(m_partEnd));
        if (m_partEnd.toLongLong() < lastSweep())
            setPartStart(moved(m_partStart));
    } else {
        setPartStart(moved(m_partStart));
        if (m_partStart.toLongLong() > 0)
            setPartEnd(moved(m_partEnd));
    }
    m_lastPointer = QPointF(record.pointerX, record.pointerY);
}

// --- interval, folder and files --------------------------------------------------------

void SweepPlayback::setPlaybackInterval(const QVariant &ns)
{
    bool ok = false;
    const double value = ns.toDouble(&ok);
    // std::clamp would let a NaN through, and casting that to int for the timer is undefined.
    if (!ok || !std::isfinite(value))
        return;
    m_interval = TimeVariant(std::clamp(value, MinIntervalNs, MaxIntervalNs), TimeVariant::Ns);
    m_tickTimer.setInterval(int(m_interval.toDouble() / 1e6));
    emit showSignal();
}

QString SweepPlayback::currentTraceTimeText() const
{
    // Zero milliseconds is what clearPosition leaves behind and means that no trace has been
    // shown.
    if (!m_currentTraceTime.isValid() || m_currentTraceTime.toMSecsSinceEpoch() == 0)
        return QString();
    return m_currentTraceTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
}

void SweepPlayback::setPlaybackFolder(const QString &path)
{
    // An empty path reads the current folder's file list again. A folder that does not exist
    // leaves both the folder and the list as they were.
    const QString folder = path.isEmpty() ? m_playbackFolder : path;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    m_fileList = dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Unsorted);
    m_playbackFolder = folder;
    emit showSignal();
    emit showListWidget();
}

void SweepPlayback::nextFile(const QString &fileName)
{
    beginFileSwitch(fileName);
    endLoadingForSwitch();
}

void SweepPlayback::switchFile(const QString &fileName)
{
    // With m_playing set, a recording that fails to open still goes through the full switch-off:
    // presetPlayback calls stopPlayback, which does nothing for a player that is not playing.
    m_playing = true;
    beginFileSwitch(fileName);
    endLoadingForSwitch();
}

void SweepPlayback::beginFileSwitch(const QString &fileName)
{
    // Has to be set before the loader is stopped, since finishPlaybackSlot reads it to tell a
    // switch from the end of the playback.
    m_fileSwitchPending = true;
    m_currentFileName = fileName;
    emit showSignal();
}

// The switch completes when the loader has ended; without a running loader
// no finished() would come, so it completes at once.
void SweepPlayback::endLoadingForSwitch()
{
    if (m_worker.isLoading())
        m_worker.stopLoading();
    else
        finishPlaybackSlot();
}

void SweepPlayback::previousFile(const QString &fileName)
{
    beginFileSwitch(fileName);
    // Asked before setPlaying(false), which stops the loader. Asked afterwards, it could be false
    // while finished() is still to come, and the switch would complete twice.
    const bool loading = m_worker.isLoading();
    setPlaying(false);
    if (!loading)
        finishPlaybackSlot();
}

void SweepPlayback::clearPosition()
{
    // Set directly and not through setCurrentSweep, which would lift the position to the range
    // start.
    m_currentSweepNumber = 0;
    m_currentSweep = sweepAt(0);
    emit showVariableSignal();
    m_currentTraceTime = QDateTime::fromMSecsSinceEpoch(0);
    emit showVariableSignal();
}

// Runs when the loader has ended, or directly when none was running. It either opens the file a
// switch is waiting for or clears the player and reports the end.
void SweepPlayback::finishPlaybackSlot()
{
    // Lets the next recording load a level with the same number as the last one's; setResolution
    // would otherwise see no change and keep the old file's entries.
    m_resolution = 0;
    if (m_fileSwitchPending) {
        // Cleared before the new start, so that the next end of the loader is not taken for
        // another switch.
        m_fileSwitchPending = false;
        m_worker.closeRecording();
        if (!startPlayback(m_playbackFolder, m_currentFileName)) {
            presetPlayback();
            MessageSink::warning(tr("播放状态"), tr("播放失败"));
        }
        return;
    }
    m_currentFileName.clear();
    emit showSignal();
    clearPosition();
    // Done while the recording is still open, because setRangeStop looks up the time of the new
    // end through the worker.
    setRangeStop(sweepAt(100));
    m_worker.closeRecording();
    emit end();
}

// Returns the name, position and interval to their initial state and ends a running playback. The
// folder and the range stay.
void SweepPlayback::presetPlayback()
{
    m_currentFileName.clear();
    emit showSignal();
    clearPosition();
    setPlaybackInterval(DefaultIntervalNs);
    stopPlayback();
}

// --- preset ----------------------------------------------------------------------------

void SweepPlayback::saveParam(PlaybackParams &params) const
{
    params.interval = m_interval.toDouble();
    params.partialPlayback = m_partialPlayback;
    params.folder = m_playbackFolder;
}

void SweepPlayback::loadParam(const PlaybackParams &params)
{
    // The stored interval passes through the same bounds as a typed one.
    setPlaybackInterval(params.interval);
    setPartialPlayback(params.partialPlayback);
    // A preset may come from anywhere: a folder that would lead elsewhere
    // is not taken.
    if (StoredName::isUsableFolder(params.folder))
        m_playbackFolder = params.folder;
    else
        qWarning() << "Playback folder of the preset refused:" << params.folder;
    // The folder was taken without reading its files; the list follows when setPlaybackFolder is
    // next called, for which an empty path is enough.
    emit showSignal();
}

void SweepPlayback::saveParam(char *part)
{
    PlaybackParams params;
    saveParam(params);
    params.write(part);
}

void SweepPlayback::loadParam(const char *part)
{
    // Nothing is judged here; presetFault gives the verdict on the same bytes.
    loadParam(PlaybackParams::read(part));
}

QString SweepPlayback::presetFault(const char *part) const
{
    return PlaybackParams::faultyField(part);
}

// --- editing slots ---------------------------------------------------------------------

void SweepPlayback::pTimeStepSlot(bool up)
{
    QVariant value = m_interval.toDouble();
    stepVariant125(value, up);
    setPlaybackInterval(value);
}

// A notch is a tenth of the unit the interval is shown in.
void SweepPlayback::pTimeWheelSlot(int count)
{
    const double ns = m_interval.toDouble();
    const double unit = ns >= 1e9 ? 1e9 : ns >= 1e6 ? 1e6 : ns >= 1e3 ? 1e3 : 1.0;
    // At 50 ms the unit is 1e6 ns, so three notches add 0.3 ms; at 2 s one notch adds 0.1 s. The
    // timer itself follows only whole milliseconds.
    setPlaybackInterval(ns + 0.1 * unit * count);
}

void SweepPlayback::pTimeInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    pTimeInputSlot(value);
}

void SweepPlayback::pTimeInputSlot(QString value)
{
    TimeVariant typed;
    // Text that cannot be read leaves the interval alone; the signal still goes out, so that a
    // display can return to the kept value.
    if (typed.fromString(value, TimeVariant::Ms))
        setPlaybackInterval(typed.toDouble());
    else
        emit showSignal();
}

// A step moves a range edge by a tenth of the range, a wheel notch by a hundredth.
void SweepPlayback::moveRangeEdge(RangeSetter set, const SweepIndexVariant &edge, qint64 delta)
{
    (this->*set)(sweepAt(edge.toLongLong() + delta));
}

// Shared by both edges through the setter that is passed in. A number outside the allowed range is
// not refused but bounded by that setter.
void SweepPlayback::typeRangeEdge(RangeSetter set, const QString &text)
{
    qint64 sweep = 0;
    if (parseSweep(text, &sweep))
        (this->*set)(sweepAt(sweep));
    else
        emit showSignal();
}

void SweepPlayback::startStepSlot(bool up)
{
    // The step follows the present length, so up and down do not cancel: in a range of 100 to 600,
    // up moves the start by 50 to 150, and down then moves it by 45 to 105.
    const qint64 step = rangeStep(m_rangeLength, 10);
    moveRangeEdge(&SweepPlayback::setRangeStart, m_rangeStart, up ? step : -step);
}

void SweepPlayback::startWheelSlot(int count)
{
    // The division comes before the multiplication: at length 250 a notch is 2 sweeps, and five
    // notches make 10, not 12.
    moveRangeEdge(&SweepPlayback::setRangeStart, m_rangeStart,
                  count * rangeStep(m_rangeLength, 100));
}

void SweepPlayback::startInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    typeRangeEdge(&SweepPlayback::setRangeStart, value);
}

void SweepPlayback::startInputSlot(QString value)
{
    typeRangeEdge(&SweepPlayback::setRangeStart, value);
}

void SweepPlayback::stopStepSlot(bool up)
{
    const qint64 step = rangeStep(m_rangeLength, 10);
    // Moving the stop also puts the part's end back to the first fifth of the range, through
    // setRangeStop.
    moveRangeEdge(&SweepPlayback::setRangeStop, m_rangeStop, up ? step : -step);
}

void SweepPlayback::stopWheelSlot(int count)
{
    moveRangeEdge(&SweepPlayback::setRangeStop, m_rangeStop, count * rangeStep(m_rangeLength, 100));
}

void SweepPlayback::stopInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    typeRangeEdge(&SweepPlayback::setRangeStop, value);
}

void SweepPlayback::stopInputSlot(QString value)
{
    typeRangeEdge(&SweepPlayback::setRangeStop, value);
}

void SweepPlayback::resolutionStepSlot(bool up)
{
    // A step skips one level while a wheel notch goes to the next. From the last level but one, a
    // step up is therefore refused.
    moveResolution(up ? 2 : -2);
}

void SweepPlayback::resolutionWheelSlot(int count)
{
    moveResolution(count);
}

void SweepPlayback::resolutionInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    resolutionInputSlot(value);
}

void SweepPlayback::resolutionInputSlot(QString value)
{
    bool ok = false;
    const int resolution = value.trimmed().toInt(&ok, 10);
    // The number has to be one of the recording's levels; setResolution does not look for the
    // nearest.
    if (ok)
        setResolution(resolution);
    else
        emit showSignal();
}
