/*
 * Builds the panels and docks of the spectrum-analysis mode and keeps them in step with the
 * measurement models. The constructor makes the panels, sorts them into three dock lists, has the
 * docks created and arranged, and connects the models' show signals; from then on a signal opens
 * or closes a dock by its name. Harmonics, phase noise and the emission mask also switch the page
 * of the display stack and disable controls. During a playback, a filter on the application object
 * drops input to the listed sweep controls.
 */
#include "ui/modes/analyseui.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/mode/analysemode.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "measure/harmonic.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "measure/threeddata.h"
#include "model/trace/trace.h"
#include "ui/panels/recording/playbackoverviewmapform.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "ui/panels/recording/sweeprecordingplaybackform.h"
#include "ui/display/frames/analysewaveform.h"
#include "ui/display/frames/harmonicwaveform.h"
#include "ui/display/frames/phasenoisewaveform.h"
#include "ui/display/frames/semwaveform.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/views/threedmeanform.h"
#include "ui/display/views/timespecform.h"
#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/widgets/lineedit.h"
#include "ui/panels/analysis/channelpowerform.h"
#include "ui/panels/analysis/harmoniclistform.h"
#include "ui/panels/analysis/intermoddistortionform.h"
#include "ui/panels/analysis/limitmeasform.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/panels/analysis/moremeasurementsform.h"
#include "ui/panels/analysis/peaktableform.h"
#include "ui/panels/analysis/phasenoiselistform.h"
#include "ui/panels/analysis/semlistform.h"
#include "ui/panels/analysis/sweepsettingsform.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Docks are found by these names, and retranslateDocks spells the same names out again as
// literals, so a name changed in one place has to change in the other.
const QString peakTableName = QStringLiteral("PeakTableForm");
const QString channelPowerName = QStringLiteral("ChannelPowerForm");
const QString intermodName = QStringLiteral("IntermodDistortionForm");
const QString limitMeasName = QStringLiteral("LimitMeasForm");
const QString playbackOverviewName = QStringLiteral("PlaybackOverviewMapForm");
const QString harmonicListName = QStringLiteral("HarmonicListForm");
const QString phaseNoiseListName = QStringLiteral("PhaseNoiseListForm");
const QString semListName = QStringLiteral("SemListForm");
const QString timeSpecName = QStringLiteral("TimeSpecForm");
const QString threeDName = QStringLiteral("ThreeDMeanForm");

// Null when there is no analysis mode, when it has no playback, or when its playback is of another
// class, since qobject_cast passes null through.
SweepPlayback *analysePlayer()
{
    AnalyseMode *mode = DisplayHub::analyseMode();
    return mode ? qobject_cast<SweepPlayback *>(mode->sweepPlayback()) : nullptr;
}

SweepRecord *analyseRecorder()
{
    AnalyseMode *mode = DisplayHub::analyseMode();
    return mode ? qobject_cast<SweepRecord *>(mode->sweepRecord()) : nullptr;
}
} // namespace

AnalyseUI::AnalyseUI(QObject *parent) : BaseUI(parent)
{
    // Comes first because the later steps work on the panels and lists it fills. The virtual steps
    // called from here resolve to this class's own versions, as virtual calls in a constructor do,
    // so an override in a subclass would not run.
    createWidgets();
    centerInnerWindow()->setTabbedLayout(true);
    createDocks();
    attachWidgets();
    connectShowSignals();
    retranslateDocks();
    arrangeDocks();
    // The default layout shows every dock it places; the result docks wait
    // for their measurements.
    closeResultDocks();
    // Installed last, so that no event is filtered while the panels are still being made. On the
    // application object the filter sees the events of every object in the main thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// The filter goes first: the panels it looks at may be on their way out.
AnalyseUI::~AnalyseUI()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// Like the four accessors below, this reads a weak pointer: it gives null once the panel has been
// destroyed with the widget tree, so callers have to test the result.
SweepSettingsForm *AnalyseUI::sweepSettingsForm() const
{
    return sweepSettings;
}

MeasurementsForm *AnalyseUI::measurementsForm() const
{
    return measurements;
}

MoreMeasurementsForm *AnalyseUI::moreMeasurementsForm() const
{
    return moreMeasurements;
}

AnalyseWaveForm *AnalyseUI::analyseWaveForm() const
{
    return analyseWave;
}

QStackedWidget *AnalyseUI::waveStack() const
{
    return waveStackLayout;
}

void AnalyseUI::createWidgets()
{
    AnalyseMode *mode = DisplayHub::analyseMode();
    waveStackLayout = new QStackedWidget;
    waveStackLayout->setObjectName(QStringLiteral("WaveStackLayout"));

    sweepSettings = new SweepSettingsForm;
    measurements = new MeasurementsForm;
    moreMeasurements = new MoreMeasurementsForm;
    recordingPlayback = new SweepRecordingPlaybackForm(analyseRecorder(), analysePlayer());
    timeSpec = new TimeSpecForm(mode);
    threeDMean = new ThreeDMeanForm(mode);
    peakTable = new PeakTableForm;
    channelPower = new ChannelPowerForm;
    intermodDistortion = new IntermodDistortionForm;
    limitMeas = new LimitMeasForm;
    playbackOverview = new PlaybackOverviewMapForm(analysePlayer());
    harmonicList = new HarmonicListForm;
    phaseNoiseList = new PhaseNoiseListForm;
    semList = new SemListForm;
    analyseWave = new AnalyseWaveForm;
    harmonicWave = new HarmonicWaveForm;
    phaseNoiseWave = new PhaseNoiseWaveForm;
    semWave = new SemWaveForm;

    // Inserted in ascending page order, so that each enum value is the widget's real index.
    // insertWidget appends when the index lies past the end: SemPage, 3, put into an empty stack
    // would land at 0, and setCurrentIndex would then show the wrong form.
    waveStackLayout->insertWidget(AnalysisPage, analyseWave);
    waveStackLayout->insertWidget(HarmonicPage, harmonicWave);
    waveStackLayout->insertWidget(PhaseNoisePage, phaseNoiseWave);
    waveStackLayout->insertWidget(SemPage, semWave);
    waveStackLayout->setCurrentIndex(AnalysisPage);

    for (QWidget *panel : std::initializer_list<QWidget *>{sweepSettings, measurements,
                                                           moreMeasurements, recordingPlayback})
        registerPanel(m_mainDocks, panel);
    for (QWidget *panel : std::initializer_list<QWidget *>{timeSpec, threeDMean, waveStackLayout})
        registerPanel(m_innerDocks, panel);
    for (QWidget *panel :
         std::initializer_list<QWidget *>{peakTable, channelPower, intermodDistortion, limitMeas,
                                          playbackOverview, harmonicList, phaseNoiseList, semList})
        registerPanel(m_centerDocks, panel);
}

// Passes on the same fifteen panels that createWidgets registers. The wave forms are not among
// them, as the stack already holds them.
void AnalyseUI::attachWidgets()
{
    for (QWidget *panel : std::initializer_list<QWidget *>{
             sweepSettings, measurements, moreMeasurements, recordingPlayback, limitMeas,
             intermodDistortion, channelPower, peakTable, playbackOverview, harmonicList,
             phaseNoiseList, semList, timeSpec, threeDMean, waveStackLayout})
        attachPanel(panel);
}

void AnalyseUI::retranslateDocks()
{
    setDockTitle(QStringLiteral("SweepSettingsForm"), tr("扫描设置"));
    setDockTitle(QStringLiteral("MeasurementsForm"), tr("测量"));
    setDockTitle(QStringLiteral("MoreMeasurementsForm"), tr("更多"));
    setDockTitle(QStringLiteral("SweepRecordingPlaybackForm"), tr("扫描记录和回放"));
    setDockTitle(QStringLiteral("LimitMeasForm"), tr("区域测量"));
    setDockTitle(QStringLiteral("IntermodDistortionForm"), tr("三阶交调失真"));
    setDockTitle(QStringLiteral("ChannelPowerForm"), tr("信道功率"));
    setDockTitle(QStringLiteral("PeakTableForm"), tr("峰值表"));
    setDockTitle(QStringLiteral("PlaybackOverviewMapForm"), tr("总览图"));
    setDockTitle(QStringLiteral("WaveStackLayout"), tr("频谱图"));
    setDockTitle(QStringLiteral("TimeSpecForm"), tr("时间频谱图"));
    setDockTitle(QStringLiteral("ThreeDMeanForm"), tr("三维频谱图"));
    setDockTitle(QStringLiteral("HarmonicListForm"), tr("谐波"));
    setDockTitle(QStringLiteral("PhaseNoiseListForm"), tr("相位噪声"));
    setDockTitle(QStringLiteral("SemListForm"), tr("频谱发射模板"));
}

// Sets the result docks from the current state of the models, where connectShowSignals handles
// later changes. A missing trace or player leaves its own dock as it was and the rest still
// follow. The display page and the control locks are not touched here.
void AnalyseUI::restoreDockVisibility()
{
    AnalyseMode *mode = DisplayHub::analyseMode();
    if (!mode)
        return;
    if (mode->measure() && mode->measure()->limitMeas())
        showOrCloseByName(limitMeasName, mode->measure()->limitMeas()->limitMeasState().isOn());
    Measure *measure = qobject_cast<Measure *>(mode->measure());
    if (measure)
        showOrCloseByName(intermodName, measure->intermodDistortion()->isToiOn());
    if (measure)
        showOrCloseByName(channelPowerName, measure->channelPowerState().isOn());
    if (mode->peakListTrace())
        showOrCloseByName(peakTableName, mode->peakListTrace()->peakListEnabled().isOn());
    if (SweepPlayback *player = analysePlayer())
        showOrCloseByName(playbackOverviewName, player->isPlaying());
    if (!measure)
        return;
    showOrCloseByName(harmonicListName, measure->harmonic()->state().isOn());
    showOrCloseByName(phaseNoiseListName, measure->phaseNoise()->state().isOn());
    showOrCloseByName(semListName, measure->sem()->semState().isOn());
    showOrCloseByName(timeSpecName, measure->timeSpectrumState().isOn());
    showOrCloseByName(threeDName, measure->threeDData()->state().isOn());
}

// The connections end with this interface as well as with the sender: the
// models outlive the window at shutdown and may still announce their state.
void AnalyseUI::connectShowSignals()
{
    AnalyseMode *mode = DisplayHub::analyseMode();
    if (mode) {
        // The traces share one peak table dock, so the signal that came last decides whether it
        // shows, whichever trace sent it.
        for (Trace *trace : mode->traces())
            connect(trace, &Trace::showWidget, this,
                    [this](bool isShow) { showOrCloseByName(peakTableName, isShow); });
        if (mode->measure() && mode->measure()->limitMeas())
            connect(mode->measure()->limitMeas(), &LimitMeas::showWidget, this,
                    [this](bool isShow) { showOrCloseByName(limitMeasName, isShow); });
        if (SweepPlayback *player = analysePlayer())
            connect(player, &SweepPlayback::showPlaybackWidget, this, &AnalyseUI::playbackLock);
    }
    if (Measure *measure = DisplayHub::measure()) {
        connect(measure, &Measure::showChannelWidget, this,
                [this](bool isShow) { showOrCloseByName(channelPowerName, isShow); });
        connect(measure->intermodDistortion(), &IntermodDistortion::showToiWidget, this,
                [this](bool isShow) { showOrCloseByName(intermodName, isShow); });
        connect(measure, &Measure::showTimeSpeWidget, this,
                [this](bool isShow) { showOrCloseByName(timeSpecName, isShow); });
        connect(measure->threeDData(), &ThreeDData::showThreeTimeSpeWidget, this,
                [this](bool isShow) { showOrCloseByName(threeDName, isShow); });
        connect(measure->harmonic(), &Harmonic::showWidget, this, &AnalyseUI::harmonicLock);
        connect(measure->phaseNoise(), &PhaseNoise::showWidget, this, &AnalyseUI::phaseNoiseLock);
        connect(measure->sem(), &SEM::showWidget, this, &AnalyseUI::semLock);
    }
}

// The ten docks closed here are the ones that the signals connected in connectShowSignals can open
// again.
void AnalyseUI::closeResultDocks()
{
    for (const QString &name :
         {channelPowerName, limitMeasName, playbackOverviewName, intermodName, peakTableName,
          harmonicListName, phaseNoiseListName, semListName, timeSpecName, threeDName})
        closeWidgetByName(name);
}

// A page of the stack is visible only while it is the current one, so the first visible form is
// the one on display. isVisible() is also false while a parent is hidden: with the window hidden
// the answer is the analysis form, whatever page is set.
QWidget *AnalyseUI::currentWaveForm()
{
    for (QWidget *frame : std::initializer_list<QWidget *>{phaseNoiseWave, harmonicWave, semWave}) {
        if (frame && frame->isVisible())
            return frame;
    }
    return analyseWave;
}

void AnalyseUI::harmonicLock(bool on)
{
    if (sweepSettings)
        sweepSettings->setInputsEnabled(!on);
    lockForMeasurement(on, harmonicListName, HarmonicPage);
}

// Unlike the other two locks, this one goes through setAmptSelectorsEnabled and leaves the general
// input switch alone.
void AnalyseUI::phaseNoiseLock(bool on)
{
    if (sweepSettings)
        sweepSettings->setAmptSelectorsEnabled(!on);
    lockForMeasurement(on, phaseNoiseListName, PhaseNoisePage);
}

void AnalyseUI::semLock(bool on)
{
    if (sweepSettings)
        sweepSettings->setInputsEnabled(!on);
    lockForMeasurement(on, semListName, SemPage);
}

// What the three full-display measurements share: no marker controls, their
// result list, and their own display page while they run.
void AnalyseUI::lockForMeasurement(bool on, const QString &listName, int page)
{
    if (measurements)
        measurements->setMarkerControlsEnabled(!on);
    showOrCloseByName(listName, on);
    // semLock(true) brings up page 3, semLock(false) page 0. An off returns to page 0 whichever
    // measurement is showing, so when one takes over from another, the old one's off has to arrive
    // before the new one's on.
    if (waveStackLayout)
        waveStackLayout->setCurrentIndex(on ? page : AnalysisPage);
}

void AnalyseUI::playbackLock(bool isShow)
{
    showOrCloseByName(playbackOverviewName, isShow);
    if (moreMeasurements)
        moreMeasurements->setMeasureSwitchesEnabled(!isShow);
}

bool AnalyseUI::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the program passes here: the type test comes first.
    const unsigned type = unsigned(event->type());
    // The bound keeps the shift inside 32 bits, beyond which it is undefined; event types go far
    // higher. A key press has type 6, so its bit is 1 << 6 = 64, which the mask contains. A wheel
    // event, type 31, passes the bound, but its bit is not in the mask and it goes through.
    if (type >= 32 || !(lockedEventMask & (1u << type)))
        return false;
    // The process-wide flag is set together with the player's own state and
    // costs nothing to read; the player itself is asked below.
    if (!playbackActive)
        return false;
    if (Setting::currentMode().mode() != SysModeVariant::Spectrum)
        return false;
    const SweepPlayback *player = analysePlayer();
    if (!player || !player->isPlaying())
        return false;
    // An application filter also sees events for objects that are not widgets; the static_cast
    // below is valid because of this test.
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!isLockedInput(widget))
        return false;
    // A swallowed click or key on an editor skips the commit of the focus-out
    // it brings about, inside this same dispatch. A hover brings none about,
    // and a focus-out later on, after the playback perhaps, commits as usual.
    if (event->type() != QEvent::Enter && qobject_cast<LineEdit *>(widget)) {
        // The flag is set on the class, not on one editor, so it must not stay set. The zero timer
        // fires when control is back in the event loop, after the focus-out of this dispatch.
        LineEdit::setSkipFocusOutCommit(true);
        QTimer::singleShot(0, this, [] { LineEdit::setSkipFocusOutCommit(false); });
    }
    return true;
}

// Only the listed widgets themselves match; a child inside one does not unless it is listed too.
// The forms are tested first because the filter may still run after the widget tree has been torn
// down.
bool AnalyseUI::isLockedInput(QWidget *widget) const
{
    if (sweepSettings && sweepSettings->inputWidgets().contains(widget))
        return true;
    if (measurements && measurements->inputWidgets().contains(widget))
        return true;
    return analyseWave && analyseWave->inputWidgets()->contains(widget);
}
