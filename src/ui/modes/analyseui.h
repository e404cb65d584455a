#pragma once

#include "ui/frame/docks/baseui.h"

#include <QPointer>

class AnalyseWaveForm;
class ChannelPowerForm;
class HarmonicListForm;
class HarmonicWaveForm;
class IntermodDistortionForm;
class LimitMeasForm;
class MeasurementsForm;
class MoreMeasurementsForm;
class PeakTableForm;
class PhaseNoiseListForm;
class PhaseNoiseWaveForm;
class PlaybackOverviewMapForm;
class QStackedWidget;
class SemListForm;
class SemWaveForm;
class SweepRecordingPlaybackForm;
class SweepSettingsForm;
class ThreeDMeanForm;
class TimeSpecForm;

// The interface of the spectrum-analysis mode. Result docks follow their
// measurements' switches; while harmonics, phase noise or the emission mask
// run, their measurement takes over the sweep settings and the display; while
// a recorded sweep plays back, input to the sweep settings is swallowed.
//
// The panels belong to the widget tree, which may be torn down before this
// object, so every panel used after construction is held weakly.
class AnalyseUI : public BaseUI
{
    Q_OBJECT
public:
    // Pages of the display stack.
    enum Page
    {
        AnalysisPage = 0,
        HarmonicPage = 1,
        PhaseNoisePage = 2,
        SemPage = 3
    };

    explicit AnalyseUI(QObject *parent = nullptr);
    ~AnalyseUI() override;

    void attachWidgets() override;
    void restoreDockVisibility() override;
    void retranslateDocks() override;
    void connectShowSignals() override;
    QWidget *currentWaveForm() override;

    // Swallows input to the listed sweep inputs while a playback runs in the
    // analysis mode.
    bool eventFilter(QObject *watched, QEvent *event) override;

    SweepSettingsForm *sweepSettingsForm() const;
    MeasurementsForm *measurementsForm() const;
    MoreMeasurementsForm *moreMeasurementsForm() const;
    AnalyseWaveForm *analyseWaveForm() const;
    QStackedWidget *waveStack() const;

    // The event types the playback filter looks at: mouse press, release and
    // double click, key press and release, pointer enter.
    static constexpr quint32 lockedEventMask =
        (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7) | (1u << 10);

private:
    void createWidgets();
    void closeResultDocks();
    void harmonicLock(bool on);
    void phaseNoiseLock(bool on);
    void semLock(bool on);
    void lockForMeasurement(bool on, const QString &listName, int page);
    void playbackLock(bool isShow);
    bool isLockedInput(QWidget *widget) const;

    QPointer<SweepSettingsForm> sweepSettings;
    QPointer<MeasurementsForm> measurements;
    QPointer<MoreMeasurementsForm> moreMeasurements;
    SweepRecordingPlaybackForm *recordingPlayback = nullptr;
    TimeSpecForm *timeSpec = nullptr;
    ThreeDMeanForm *threeDMean = nullptr;
    PeakTableForm *peakTable = nullptr;
    ChannelPowerForm *channelPower = nullptr;
    IntermodDistortionForm *intermodDistortion = nullptr;
    LimitMeasForm *limitMeas = nullptr;
    PlaybackOverviewMapForm *playbackOverview = nullptr;
    HarmonicListForm *harmonicList = nullptr;
    PhaseNoiseListForm *phaseNoiseList = nullptr;
    SemListForm *semList = nullptr;
    QPointer<AnalyseWaveForm> analyseWave;
    QPointer<HarmonicWaveForm> harmonicWave;
    QPointer<PhaseNoiseWaveForm> phaseNoiseWave;
    QPointer<SemWaveForm> semWave;
    QPointer<QStackedWidget> waveStackLayout;
};
