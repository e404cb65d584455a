/*
 * Adds the record/playback indicator and the list of lockable buttons to the common frame. The
 * constructors all end in the protected one, which sets up both for the plain kind with a mode; a
 * measurement frame stops before that, so its list stays empty and no player or recorder is
 * connected.
 */
#include "ui/display/frames/analysewaveform.h"

#include "analysis/mode/analysemode.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/plot/displayhub.h"

#include <QLabel>
#include <QPushButton>

AnalyseWaveForm::AnalyseWaveForm(QWidget *parent)
    : AnalyseWaveForm(DisplayHub::analyseMode(), new AnalysePlotWidget, new AnalyseTraceWidget,
                      parent)
{
}

AnalyseWaveForm::AnalyseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                                 QWidget *parent)
    : AnalyseWaveForm(mode, plot, overlay, parent, Kind::Plain)
{
}

AnalyseWaveForm::AnalyseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                                 QWidget *parent, Kind kind)
    : WaveForm(parent, plot, overlay, mode), analyseMode(mode)
{
    if (kind != Kind::Plain || !mode)
        return;
    if (auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback()))
        connect(player, &SweepPlayback::showStateSignal, this,
                &AnalyseWaveForm::showRecordPlayback);
    if (auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord()))
        connect(recorder, &SweepRecord::showStateSignal, this,
                &AnalyseWaveForm::showRecordPlayback);
    // refBtn and divBtn are not in the list, so a playback does not lock them through it.
    inputLockList = {attenBtn, rbwBtn, vbwBtn, startBtn, centerBtn, stopBtn, spanBtn, swpTimeBtn};
}

// Works as a blinker: a signal that finds text clears it, and one that finds the label empty
// writes the state again. Once recording and playback have ended, at most one more signal leaves
// the label empty for good.
void AnalyseWaveForm::showRecordPlayback()
{
    if (!stateRecordPlayLabel->text().isEmpty()) {
        stateRecordPlayLabel->clear();
        return;
    }
    const auto *recorder = analyseMode ? qobject_cast<SweepRecord *>(analyseMode->sweepRecord())
                                       : nullptr;
    const auto *player = analyseMode ? qobject_cast<SweepPlayback *>(analyseMode->sweepPlayback())
                                     : nullptr;
    // A running recording is named first, even if a playback runs too.
    if (recorder && recorder->isRecording())
        stateRecordPlayLabel->setText(QStringLiteral("● ") + tr("记录"));
    else if (player && player->isPlaying())
        stateRecordPlayLabel->setText(QStringLiteral("● ") + tr("回放"));
}

void AnalyseWaveForm::makeSweepButtonsTransparent()
{
    for (QPushButton *button : {startBtn, stopBtn, centerBtn, spanBtn, rbwBtn, vbwBtn, swpTimeBtn})
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
}
