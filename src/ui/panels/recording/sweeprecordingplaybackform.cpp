/*
 * Ties a recorder and a player to one panel: entries go to their setters and slots, and the
 * refresh functions write their state back into the widgets, so a field ends up showing the
 * accepted value. Recording and playback lock each other out, since a running recording disables
 * the play button and a running playback the record button. One flicker timer serves both sides,
 * ticking during a recording, during playback and while a stopped recording still writes its file.
 * The recorder and the player may each be null and are not deleted here.
 */
#include "ui/panels/recording/sweeprecordingplaybackform.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/util/texthelpers.h"
#include "core/values/durationvariant.h"
#include "core/values/filesizevariant.h"
#include "core/values/timevariant.h"
#include "core/widgets/filedialogsink.h"
#include "core/widgets/messagesink.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "ui/panels/recording/overviewmap.h"
#include "ui/panels/recording/playbackicons.h"
#include "ui/panels/recording/tableview.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include "ui_sweeprecordingplaybackform.h"

#include <QEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {
// Used twice: by the validator while typing and by takeFileNamePrefix before the prefix is stored.
// At least one character is needed, so "sweep_01" passes while "a b" and an empty text fail.
const QString fileNamePattern = QStringLiteral("^[a-zA-Z0-9_]+$");

// loadIcons reads this list with the icon number as index, the same number that picks the button.
// An entry out of place puts its picture on the wrong button.
const char *const iconNames[] = {"playPix",         "stopPix",        "pausePlayPix",
                                 "skipBackwardPix", "seekBackwardPix", "seekForwardPix",
                                 "skipForwardPix"};

// Whole milliseconds of an interval in ns.
int wholeMs(const TimeVariant &ns)
{
    // The fraction is cut off, not rounded: 2500000 ns gives 2, and anything below 1000000 ns
    // gives 0.
    return int(ns.toDouble() / 1000000);
}
} // namespace

SweepRecordingPlaybackForm::SweepRecordingPlaybackForm(SweepRecord *recordSource,
                                                       SweepPlayback *playSource,
                                                       QWidget *parent)
    : QWidget(parent), form(new Ui::SweepRecordingPlaybackForm)
{
    // The form connects the on_ slots by name; the recorder and the player
    // must be known before the first of them can run.
    recorder = recordSource;
    player = playSource;
    form->setupUi(this);
    form->pFileTableView->setSources(player, recorder);

    m_playbackHeader = new Button(this, form->playbackWidget, QString(), 0);
    m_recordHeader = new Button(this, form->recordWidget, QString(), 0);
    m_playbackHeader->setObjectName(QStringLiteral("playbackHeader"));
    m_recordHeader->setObjectName(QStringLiteral("recordHeader"));
    // The headers are created without a text, and one function names them both here and after a
    // change of language.
    retranslateHeaders();
    form->playbackLayout->addWidget(m_playbackHeader);
    form->recordLayout->addWidget(m_recordHeader);
    m_overviewMap = new OverviewMap(player, this);
    // The spacer belongs to no layout yet. spacerItemRemove puts it in and takes it out, and its
    // owner changes each time.
    headerSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

    loadIcons();

    connect(m_playbackHeader, &Button::press, this, &SweepRecordingPlaybackForm::spacerItemRemove);
    connect(m_recordHeader, &Button::press, this, &SweepRecordingPlaybackForm::spacerItemRemove);
    connect(&m_flickerTimer, &QTimer::timeout, this, &SweepRecordingPlaybackForm::stateFlicker);
    connect(&m_longPressTimer, &QTimer::timeout, this,
            &SweepRecordingPlaybackForm::longPressHandle);
    // The seek timers call the same slots as a click on the buttons, so holding a button down acts
    // like clicking it again and again.
    connect(&m_seekBackwardTimer, &QTimer::timeout, this,
            &SweepRecordingPlaybackForm::on_pSeekBackwardBtn_clicked);
    connect(&m_seekForwardTimer, &QTimer::timeout, this,
            &SweepRecordingPlaybackForm::on_pSeekForwardBtn_clicked);
    if (recorder) {
        connect(recorder, &SweepRecord::showSignal, this,
                &SweepRecordingPlaybackForm::showRecordState);
        connect(recorder, &SweepRecord::stopRecordSignal, this,
                &SweepRecordingPlaybackForm::stopRecord);
        connect(recorder, &SweepRecord::updateTable, this,
                &SweepRecordingPlaybackForm::listFinishedRecording);
    }
    if (player) {
        // This connection must be in place before the constructor asks for the folder's listing
        // further down, because the table is filled by the slot connected here.
        connect(player, &SweepPlayback::showListWidget, this,
                &SweepRecordingPlaybackForm::addStrToTableWidget);
        connect(player, &SweepPlayback::showSignal, this,
                &SweepRecordingPlaybackForm::showPlaybackState);
        connect(player, &SweepPlayback::stopPlaybackSignal, this,
                &SweepRecordingPlaybackForm::stopPlayback);
    }
    connectEditors();

    // The timers take their pace from the player now, so that a seek button held down before any
    // speed has been entered already repeats at the right rate.
    setSeekIntervals();
    m_flickerTimer.setInterval(FlickerMs);
    m_longPressTimer.setInterval(LongPressMs);

    form->rFileNameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(fileNamePattern), this));
    // Digits are enough here because the unit is chosen in its own box; the Return handler sends
    // number and unit together.
    form->rFileSizeEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]+$")), this));
    if (player) {
        form->pPlayFilePathEdit->setToolTip(player->playbackFolder());
        // Lists the playback folder again, which fills the table.
        player->setPlaybackFolder(QString());
    }
    // Both refreshes are needed: showPlaybackState sets whether the record button is enabled, and
    // showRecordState does so for the play button.
    showPlaybackState();
    showRecordState();

    form->pOverviewMapLayout->addWidget(m_overviewMap);
    // The filter sees the presses and releases of the two seek buttons before the buttons do,
    // which is how a long press is told from a click.
    form->pSeekBackwardBtn->installEventFilter(this);
    form->pSeekForwardBtn->installEventFilter(this);
    hideChannelizerRows();
}

SweepRecordingPlaybackForm::~SweepRecordingPlaybackForm()
{
    // A layout deletes the items it holds, so the spacer is deleted here just when it is outside.
    // Deleting it in both cases would free it twice. The test reads the form and therefore comes
    // before the form is deleted.
    if (form->containerLayout->indexOf(headerSpacer) < 0)
        delete headerSpacer;
    delete form;
}

TableView *SweepRecordingPlaybackForm::fileTable() const
{
    return form->pFileTableView;
}

// The contents sit in a scroll area, whose own minimum does not grow with them, so the width is
// worked out from the file table. Added to the table's hint are the frame on both sides, the
// vertical scroll bar and the side margins of the four layouts listed. With a frame of 1, a bar of
// 14 and margins of 4 all round, that is 2 + 14 + 32 = 48, so a table of 300 asks for 348. The
// height is left as the base class gives it.
QSize SweepRecordingPlaybackForm::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    const QScrollArea *area = form->scrollArea;
    int around = 2 * area->frameWidth() +
                 area->verticalScrollBar()->style()->pixelMetric(
                     QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
    for (const QLayout *layout :
         std::initializer_list<const QLayout *>{form->mainLayout, form->containerLayout,
                                                form->playbackContentLayout, form->pFileLayout}) {
        const QMargins margins = layout->contentsMargins();
        around += margins.left() + margins.right();
    }
    least.setWidth(qMax(least.width(), form->pFileTableView->sizeHint().width() + around));
    return least;
}

void SweepRecordingPlaybackForm::loadIcons()
{
    ensurePlaybackIcons();
    // Buttons, names and pictures share one index, which lets showPlaybackState treat the buttons
    // in a loop.
    playbackButtons[PlayIcon] = form->pPlayBtn;
    playbackButtons[StopIcon] = form->pStopBtn;
    playbackButtons[PauseIcon] = form->pPauseBtn;
    playbackButtons[SkipBackwardIcon] = form->pSkipBackwardBtn;
    playbackButtons[SeekBackwardIcon] = form->pSeekBackwardBtn;
    playbackButtons[SeekForwardIcon] = form->pSeekForwardBtn;
    playbackButtons[SkipForwardIcon] = form->pSkipForwardBtn;
    for (int icon = 0; icon < IconCount; ++icon) {
        // The paths are put together from the name: "stopPix" gives Enable/stopPixEnable.png and
        // Disenable/stopPixDisenable.png. A picture that isn't found raises no error; its pixmap
        // stays empty and the button shows no icon.
        const QString name = QLatin1String(iconNames[icon]);
        enabledIcons[icon].load(QStringLiteral(":/dark/image/dark/Enable/%1Enable.png").arg(name));
        disabledIcons[icon].load(
            QStringLiteral(":/dark/image/dark/Disenable/%1Disenable.png").arg(name));
    }
}

// Keypad values, step keys and the wheel go straight to the recorder and the
// player; Return goes through the panel's own handlers.
void SweepRecordingPlaybackForm::connectEditors()
{
    if (recorder) {
        SweepRecord *r = recorder;
        LineEdit *count = form->rDecimationCountEdit;
        // The lambda passes on the text alone. Naming the recorder as receiver ends the connection
        // when the recorder is destroyed.
        connect(count, &LineEdit::input, r, [r](const QString &value) { r->countInputSlot(value); });
        connect(count, &LineEdit::step, r, &SweepRecord::countStepSlot);
        connect(count, &LineEdit::wheel, r, &SweepRecord::countWheelSlot);
        LineEdit *time = form->rDecimationTimeEdit;
        connect(time, &LineEdit::input, r, &SweepRecord::rTimeInputSlot);
        connect(time, &LineEdit::step, r, &SweepRecord::rTimeStepSlot);
        connect(time, &LineEdit::wheel, r, &SweepRecord::rTimeWheelSlot);
        LineEdit *size = form->rFileSizeEdit;
        connect(size, &LineEdit::input, r, &SweepRecord::rFileSizeInputSlot);
        connect(size, &LineEdit::step, r, &SweepRecord::rFileSizeStepSlot);
        connect(size, &LineEdit::wheel, r, &SweepRecord::rFileSizeWheelSlot);
        LineEdit *duration = form->rPresetRecordTimeEdit;
        connect(duration, &LineEdit::input, r, &SweepRecord::rRecordTimeInputSlot);
        connect(duration, &LineEdit::step, r, &SweepRecord::rRecordTimeStepSlot);
        connect(duration, &LineEdit::wheel, r, &SweepRecord::rRecordTimeWheelSlot);
    }
    if (player) {
        LineEdit *speed = form->pPlaybackSpeedEdit;
        // pTimeInputSlot is overloaded, so its address alone would be ambiguous; qOverload picks
        // the version that takes a text and a unit number.
        connect(speed, &LineEdit::input, player,
                qOverload<QString, signed char>(&SweepPlayback::pTimeInputSlot));
        connect(speed, &LineEdit::step, player, &SweepPlayback::pTimeStepSlot);
        connect(speed, &LineEdit::wheel, player, &SweepPlayback::pTimeWheelSlot);
    }
}

void SweepRecordingPlaybackForm::hideChannelizerRows()
{
    // The rows are hidden once and stay so: showRecordState goes on filling and enabling these
    // widgets, but enabling a widget doesn't show it.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             form->rStartChannalizerLabel, form->rChannelCenterLabel, form->rChannelSpacingLabel,
             form->rStartChannalizerCheck, form->rChannelCenterEdit, form->rChannelSpacingEdit})
        widget->hide();
}

void SweepRecordingPlaybackForm::retranslateHeaders()
{
    m_playbackHeader->setText(tr("回放"));
    m_recordHeader->setText(tr("记录"));
}

void SweepRecordingPlaybackForm::setSeekIntervals()
{
    if (!player)
        return;
    // A held seek button steps at the pace of playback itself: an interval of 50000000 ns sets
    // both timers to 50 ms.
    const int ms = wholeMs(player->playbackInterval());
    m_seekBackwardTimer.setInterval(ms);
    m_seekForwardTimer.setInterval(ms);
}

bool SweepRecordingPlaybackForm::isRecording() const
{
    return recorder && recorder->isRecording();
}

bool SweepRecordingPlaybackForm::isPlaying() const
{
    return player && player->isPlaying();
}

// A true result also means that the player isn't null, which is why the handlers that ask this
// first use the player without a check of their own.
bool SweepRecordingPlaybackForm::mayDrivePlayback() const
{
    return !isRecording() && isPlaying();
}

// The name follows the table's current row, so a handler that wants another file has to move the
// row before it asks. Callers take an empty name as no file chosen.
QString SweepRecordingPlaybackForm::chosenFileName() const
{
    return form->pFileTableView->fileNameAt(form->pFileTableView->currentRow());
}

QString SweepRecordingPlaybackForm::statusText(const QString &word, const QString &value) const
{
    return word + QLatin1Char(':') + value;
}

// --- refreshes ------------------------------------------------------------------------

void SweepRecordingPlaybackForm::showRecordState()
{
    if (!recorder)
        return;
    SweepRecord *r = recorder;
    // Filling the widgets from code doesn't send the values back to the recorder: the handlers
    // listen to activated, clicked and returnPressed, which Qt emits for the user's actions and
    // not for these setters.
    form->rDecimationTypeBox->setCurrentIndex(r->decimationType());
    form->rDecimationCountEdit->setValueText(QString::number(r->decimationCount()));
    form->rDecimationTimeEdit->setValueText(r->decimationTime().toString(0));
    form->rDecimationDetectorBox->setCurrentIndex(r->decimationDetector());
    form->rStartChannalizerCheck->setChecked(r->channelizerEnabled());
    form->rChannelCenterEdit->setValueText(r->channelCenter().toString(true));
    form->rChannelSpacingEdit->setValueText(r->channelSpacing().toString(true));
    // The limit is printed in its own unit and cut at the first space: "512 MB" leaves "512" for
    // the field, and the unit goes to the box beside it.
    form->rFileSizeEdit->setValueText(
        r->fileSizeLimit().toString(r->fileSizeUnit(), 0).section(QLatin1Char(' '), 0, 0));
    form->rFileSizeBox->setCurrentIndex(r->fileSizeUnit());
    form->rFileNameEdit->setText(r->fileNamePrefix());
    form->rStopConditionBox->setCurrentIndex(r->stopCondition() ? 1 : 0);
    form->rPresetRecordTimeEdit->setValueText(r->recordTimeLimit().toString(0));
    form->rRecordBtn->setText(r->isRecording() ? tr("停止记录") : tr("开始记录"));

    const bool recording = r->isRecording();
    // This first pass enables or locks the widgets by the recording state alone; the code below
    // then disables some again by type and stop condition, so the order matters. The record button
    // isn't in the list, as it must remain usable to stop the recording.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             form->pPlayBtn, form->rDecimationTypeBox, form->rDecimationDetectorBox,
             form->rStartChannalizerCheck, form->rChannelCenterEdit, form->rChannelSpacingEdit,
             form->rFileSizeEdit, form->rFileSizeBox, form->rFileNameEdit,
             form->rChangeFilePathBtn, form->rStopConditionBox})
        widget->setEnabled(!recording);
    // The early return matters: the switch below would enable the count or time field again in the
    // middle of a recording.
    if (recording) {
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 form->rDecimationCountEdit, form->rDecimationTimeEdit,
                 form->rPresetRecordTimeEdit})
            widget->setEnabled(false);
        return;
    }
    switch (r->decimationType()) {
    case SweepRecord::BySweepCount:
        form->rDecimationTimeEdit->setEnabled(false);
        form->rDecimationCountEdit->setEnabled(true);
        form->rSweepCountLabel->show();
        break;
    case SweepRecord::ByTime:
        form->rDecimationTimeEdit->setEnabled(true);
        form->rDecimationCountEdit->setEnabled(false);
        form->rSweepCountLabel->hide();
        break;
    // Any other type has neither a count nor a time to enter, and the detector box, enabled above,
    // is locked again.
    default:
        form->rDecimationTimeEdit->setEnabled(false);
        form->rDecimationCountEdit->setEnabled(false);
        form->rDecimationDetectorBox->setEnabled(false);
        break;
    }
    // The stop condition leaves one limit open to editing: the recording time when it is true, the
    // file size with its unit when it is false.
    const bool byTime = r->stopCondition();
    form->rPresetRecordTimeEdit->setEnabled(byTime);
    form->rFileSizeEdit->setEnabled(!byTime);
    form->rFileSizeBox->setEnabled(!byTime);
}

void SweepRecordingPlaybackForm::showPlaybackState()
{
    if (!player)
        return;
    form->pPlaybackSpeedEdit->setValueText(player->playbackInterval().toString(0));
    form->pPlayFilePathEdit->setText(player->playbackFolder());
    form->pPartPlaybackCheck->setChecked(player->isPartialPlayback());

    const bool playing = player->isPlaying();
    form->rRecordBtn->setEnabled(!playing);
    // The loop starts behind the play icon because the play button stays usable during playback,
    // where it switches to another chosen file. This relies on the play icon coming first in the
    // numbering.
    for (int icon = StopIcon; icon < IconCount; ++icon) {
        playbackButtons[icon]->setEnabled(playing);
        playbackButtons[icon]->setIcon(playing ? enabledIcons[icon] : disabledIcons[icon]);
    }
    form->pPlayBtn->setIcon(enabledIcons[PlayIcon]);
    // A paused playback offers to go on, so the pause button takes the play picture. This must
    // follow the loop, which has just given it the pause picture.
    if (playing && player->isPaused())
        form->pPauseBtn->setIcon(enabledIcons[PlayIcon]);
}

void SweepRecordingPlaybackForm::stateFlicker()
{
    if (!recorder)
        return;
    // Sent at each tick, also when the timer runs for a playback. The labels below are rewritten
    // during a recording; otherwise showFileWriting takes over and decides whether the timer goes
    // on.
    emit recorder->showStateSignal();
    if (!recorder->isRecording()) {
        showFileWriting();
        return;
    }
    // A plain recording keeps every update of the traces, whole sweep or
    // not: it counts those it wrote. Decimated recording counts sweeps.
    if (recorder->decimationType() == SweepRecord::RealTime)
        form->rSweepCountLabel->setText(
            statusText(tr("记录的迹线更新"), QString::number(recorder->tracesWritten())));
    else
        form->rSweepCountLabel->setText(
            statusText(tr("扫描次数"), QString::number(recorder->sweepCount())));
    form->rEstimatedTimeLabel->setText(
        statusText(tr("剩余时间"), recorder->remainingTimeNow().timeSpanText()));
    form->rSaveProgressLabel->setText(
        statusText(tr("进度"), QString::number(recorder->progress()) + QLatin1Char('%')));
}

void SweepRecordingPlaybackForm::stopRecord()
{
    // The timer stops first because showFileWriting, called last, starts it again if blocks are
    // still waiting to be written. The other order would stop that countdown at once.
    m_flickerTimer.stop();
    form->rEstimatedTimeLabel->setText(
        statusText(tr("剩余时间"), DurationVariant(0.0, DurationVariant::Ms).timeSpanText()));
    if (recorder)
        emit recorder->showStateSignal();
    showRecordState();
    showFileWriting();
}

// The blocks a stopped recording still writes are counted down on the
// progress label until its file is complete.
void SweepRecordingPlaybackForm::showFileWriting()
{
    if (!recorder || recorder->isRecording())
        return;
    if (recorder->isWritingFile()) {
        form->rSaveProgressLabel->setText(
            statusText(tr("正在写入剩余的迹线"), QString::number(recorder->tracesLeftToWrite())));
        // This also runs from the timer's own tick. Starting an active QTimer begins its interval
        // anew, so it is left alone when it is already running.
        if (!m_flickerTimer.isActive())
            m_flickerTimer.start();
        return;
    }
    // The same timer blinks a running playback's state.
    if (!isPlaying())
        m_flickerTimer.stop();
    form->rSaveProgressLabel->setText(
        statusText(tr("进度"), QString::number(recorder->progress()) + QLatin1Char('%')));
}

void SweepRecordingPlaybackForm::stopPlayback()
{
    m_flickerTimer.stop();
    if (player)
        emit player->showStateSignal();
}

void SweepRecordingPlaybackForm::addStrToTableWidget()
{
    if (!player)
        return;
    TableView *table = form->pFileTableView;
    // The file chosen before stays chosen in the new list, wherever it lands.
    const QString chosen = chosenFileName();
    // The chosen name has to be read before the rows go, since it comes from the current row.
    table->clearRows();
    table->addFiles(player->playbackFolder(), player->fileList());
    // With no file chosen before, the new list is left without a choice made here.
    if (!chosen.isEmpty())
        table->chooseFile(chosen);
    form->pPlayFilePathEdit->setToolTip(player->playbackFolder());
}

// A recording that ended in the folder the table shows is listed at once.
void SweepRecordingPlaybackForm::listFinishedRecording()
{
    showFileWriting();
    if (!player || !recorder)
        return;
    const QString recorded = QFileInfo(recorder->writtenFilePath()).absolutePath();
    // QFileInfo compares the places the paths lead to, not their text, so a folder written with
    // and without a trailing slash counts as the same. A recording made in another folder leaves
    // the table alone.
    if (QFileInfo(recorded) == QFileInfo(player->playbackFolder()))
        player->setPlaybackFolder(QString());
}

// With both sections folded, the spacer takes the free height so that the headers don't spread
// over it; once either section is open, the spacer has to go. Running this twice in the same state
// changes nothing, because it checks whether the spacer is already in the layout.
void SweepRecordingPlaybackForm::spacerItemRemove()
{
    QVBoxLayout *layout = form->containerLayout;
    const bool inLayout = layout->indexOf(headerSpacer) >= 0;
    // isHidden tells whether the section itself was folded. isVisible would also be false while
    // the whole panel is out of sight.
    if (!form->playbackWidget->isHidden() || !form->recordWidget->isHidden()) {
        // Qt hands a removed item back without deleting it, so the same spacer can go in again
        // later.
        if (inLayout)
            layout->removeItem(headerSpacer);
    } else if (!inLayout) {
        layout->addItem(headerSpacer);
    }
}

// --- seek buttons held down -----------------------------------------------------------

bool SweepRecordingPlaybackForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool backward = watched == form->pSeekBackwardBtn;
    if (backward || watched == form->pSeekForwardBtn) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Playback pauses at the press, so that it doesn't run on while the button is held or
            // between single steps.
            if (player)
                player->pause();
            // The timeout doesn't say which button was pressed, so the direction is kept for
            // longPressHandle.
            longPressBackward = backward;
            m_longPressTimer.start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // All three timers stop, whichever stage the press had reached. The button handles the
            // release after this filter, so a click, and with it one more step, can still follow.
            m_longPressTimer.stop();
            m_seekForwardTimer.stop();
            m_seekBackwardTimer.stop();
        }
    }
    // The event is watched, not consumed: the button still gets it, and a short press arrives as
    // an ordinary click.
    return QWidget::eventFilter(watched, event);
}

// Called once a seek button has been held long enough. The timer started here then repeats that
// button's click slot until the release stops it.
void SweepRecordingPlaybackForm::longPressHandle()
{
    (longPressBackward ? m_seekBackwardTimer : m_seekForwardTimer).start();
}

// --- playback -------------------------------------------------------------------------

void SweepRecordingPlaybackForm::on_pPlayBtn_clicked()
{
    if (!player || isRecording())
        return;
    // During playback this button changes files: the playing file chosen again does nothing,
    // another one is switched to. Otherwise it starts a playback, and the timer runs just if the
    // player reports that it started.
    const QString name = chosenFileName();
    if (player->isPlaying()) {
        // No row chosen (a playback started elsewhere) is no file to switch to.
        if (!name.isEmpty() && name != player->currentFileName())
            player->switchFile(name);
        return;
    }
    if (player->startPlayback(player->playbackFolder(), name))
        m_flickerTimer.start();
}

void SweepRecordingPlaybackForm::on_pFileTableView_doubleClicked(const QModelIndex &index)
{
    if (!player || isRecording())
        return;
    // The row must be selected first, because the name below is read from the current row and not
    // from the index.
    form->pFileTableView->selectRow(index);
    const QString name = chosenFileName();
    if (player->isPlaying()) {
        // Unlike the play button, a double click doesn't compare names, so the player is also told
        // to switch when the file is the one already playing.
        player->switchFile(name);
        return;
    }
    // A started playback stores its folder in the settings itself.
    if (player->startPlayback(player->playbackFolder(), name))
        m_flickerTimer.start();
}

void SweepRecordingPlaybackForm::on_pFileTableView_pressed(const QModelIndex &index)
{
    // Makes the pressed row the current one, from which the play button later takes its file.
    form->pFileTableView->selectRow(index);
}

void SweepRecordingPlaybackForm::on_pStopBtn_clicked()
{
    if (mayDrivePlayback())
        player->stopPlayback();
}

void SweepRecordingPlaybackForm::on_pPauseBtn_clicked()
{
    if (!mayDrivePlayback())
        return;
    // The timer follows the pause: it stops with the playback and starts again on resuming. The
    // refresh at the end swaps the picture on this button.
    if (player->isPaused()) {
        player->resume();
        m_flickerTimer.start();
    } else {
        player->pause();
        m_flickerTimer.stop();
    }
    emit player->showStateSignal();
    showPlaybackState();
}

void SweepRecordingPlaybackForm::on_pSkipBackwardBtn_clicked()
{
    if (!mayDrivePlayback())
        return;
    // The selection moves first, since the player is handed the name of the row it lands on.
    form->pFileTableView->selectPreviousRow();
    player->previousFile(chosenFileName());
}

void SweepRecordingPlaybackForm::on_pSkipForwardBtn_clicked()
{
    if (!mayDrivePlayback())
        return;
    // As with skipping back, the row moves before its name is read.
    form->pFileTableView->selectNextRow();
    player->nextFile(chosenFileName());
}

void SweepRecordingPlaybackForm::on_pSeekBackwardBtn_clicked()
{
    // Reached by a click and by the timer of a held button. mayDrivePlayback comes first because
    // it rules out a null player, and the panel is refreshed when the step was made.
    if (mayDrivePlayback() && player->stepBackward())
        showPlaybackState();
}

void SweepRecordingPlaybackForm::on_pSeekForwardBtn_clicked()
{
    if (mayDrivePlayback() && player->stepForward())
        showPlaybackState();
}

void SweepRecordingPlaybackForm::on_pPlaybackSpeedEdit_returnPressed()
{
    if (!player)
        return;
    // A bare number is milliseconds.
    const TimeVariant interval(form->pPlaybackSpeedEdit->valueText(), TimeVariant::Ms);
    // The order matters: the player takes the value first, then the seek timers and the field are
    // set from what the player now holds, which may differ from what was typed.
    player->pTimeInputSlot(interval.toString(-1), 0);
    setSeekIntervals();
    showPlaybackState();
}

void SweepRecordingPlaybackForm::on_pPartPlaybackCheck_clicked(bool checked)
{
    // The click has already flipped the check mark. When nothing is playing the player isn't told,
    // and the refresh puts the mark back to the player's own state.
    if (isPlaying())
        player->setPartialPlayback(checked);
    showPlaybackState();
}

void SweepRecordingPlaybackForm::on_pToMaxBtn_clicked()
{
    if (player)
        player->toMaximum();
}

void SweepRecordingPlaybackForm::on_pToMinBtn_clicked()
{
    if (player)
        player->toMinimum();
}

// --- record settings ------------------------------------------------------------------

void SweepRecordingPlaybackForm::on_rDecimationTypeBox_activated(int index)
{
    // The place in the box is handed over as the type itself, and showRecordState selects by the
    // same number, so the box's entries must keep the order of the recorder's types.
    if (recorder)
        recorder->setDecimationType(index);
}

void SweepRecordingPlaybackForm::on_rDecimationCountEdit_returnPressed()
{
    if (recorder)
        recorder->countInputSlot(extractNumber(form->rDecimationCountEdit->valueText()));
}

void SweepRecordingPlaybackForm::on_rDecimationTimeEdit_returnPressed()
{
    // A bare number is minutes.
    if (recorder)
        recorder->rTimeInputSlot(form->rDecimationTimeEdit->valueText(), DurationVariant::Min);
}

void SweepRecordingPlaybackForm::on_rDecimationDetectorBox_activated(int index)
{
    // Here too the place in the box is the recorder's own number for the detector.
    if (recorder)
        recorder->setDecimationDetector(index);
}

void SweepRecordingPlaybackForm::on_rStartChannalizerCheck_clicked(bool checked)
{
    if (recorder)
        recorder->setChannelizerEnabled(checked);
}

void SweepRecordingPlaybackForm::on_rChannelCenterEdit_returnPressed()
{
    if (recorder)
        recorder->freqInputSlot(form->rChannelCenterEdit->valueText(), 0);
}

void SweepRecordingPlaybackForm::on_rChannelSpacingEdit_returnPressed()
{
    if (recorder)
        recorder->spacingInputSlot(form->rChannelSpacingEdit->valueText(), 0);
}

// Both Return and the end of editing lead here, and a Return brings both signals, so the same text
// may be set twice. A text that doesn't match the pattern, an empty one included, is passed over
// and the recorder keeps its former prefix.
void SweepRecordingPlaybackForm::takeFileNamePrefix()
{
    const QString text = form->rFileNameEdit->text();
    if (recorder && QRegularExpression(fileNamePattern).match(text).hasMatch())
        recorder->setFileNamePrefix(text);
}

void SweepRecordingPlaybackForm::on_rFileNameEdit_returnPressed()
{
    takeFileNamePrefix();
}

void SweepRecordingPlaybackForm::on_rFileNameEdit_editingFinished()
{
    takeFileNamePrefix();
}

void SweepRecordingPlaybackForm::on_rFileSizeEdit_returnPressed()
{
    // The field holds a number without a unit, so the unit the recorder is using goes along: 512
    // typed with MB selected is sent with the number of MB.
    if (recorder)
        recorder->rFileSizeInputSlot(extractNumber(form->rFileSizeEdit->valueText()),
                                     qint8(recorder->fileSizeUnit()));
}

void SweepRecordingPlaybackForm::on_rFileSizeBox_activated(int index)
{
    if (recorder)
        recorder->setFileSizeUnit(index);
}

void SweepRecordingPlaybackForm::on_rStopConditionBox_activated(int index)
{
    // The second entry stands for the time limit and the first for the file size, the reverse of
    // the mapping in showRecordState.
    if (recorder)
        recorder->setStopCondition(index == 1);
}

void SweepRecordingPlaybackForm::on_rPresetRecordTimeEdit_returnPressed()
{
    if (!recorder)
        return;
    // A bare number is milliseconds.
    const DurationVariant limit(form->rPresetRecordTimeEdit->valueText(), DurationVariant::Ms);
    // The text is read as a duration first and then sent on, so a bare number reaches the recorder
    // already taken as milliseconds. The decimation time field differs: a bare number there is
    // minutes.
    recorder->rRecordTimeInputSlot(limit.toString(-1), -1);
}

// --- folders and the record button ----------------------------------------------------

void SweepRecordingPlaybackForm::on_rChangeFilePathBtn_clicked()
{
    if (!recorder)
        return;
    const QString folder = FileDialogSink::current()->existingDirectory(
        tr("选择保存记录文件的位置"), recorder->recordFolder());
    // An empty folder means the dialog was cancelled: neither the setting nor the recorder
    // changes.
    if (!folder.isEmpty()) {
        SettingsStore::write(SettingKeys::RecordPlaybackGroup, SettingKeys::RecordPathKey,
                             folder);
        // The folder has to be set before the size is sent again, or the size would still be
        // measured against the old volume.
        recorder->setRecordFolder(folder);
        // The free space of the new volume bounds the size: hand it over
        // again, in whole units of its own unit. The recorder reads a bare
        // number in the unit it shows, so the unit goes with the number.
        const QString size = recorder->fileSizeLimit().toString(0);
        const QStringList parts =
            size.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A limit of "512 MB" splits into "512" and "MB"; the loop finds the number of MB, and
        // "512 MB" is sent back with it. A unit that matches no name falls back to KB.
        if (!parts.isEmpty()) {
            int unit = FileSizeVariant::KB;
            for (int u = FileSizeVariant::KB; u <= FileSizeVariant::GB; ++u) {
                if (parts.last() == FileSizeVariant::unitName(u))
                    unit = u;
            }
            recorder->rFileSizeInputSlot(parts.first() + QLatin1Char(' ') +
                                             FileSizeVariant::unitName(unit),
                                         qint8(unit));
        }
    }
    showRecordState();
}

void SweepRecordingPlaybackForm::on_pSelectPlayFilePathBtn_clicked()
{
    if (!player)
        return;
    // The dialog opens in the recording folder if there is a recorder, otherwise in the folder
    // being played from.
    const QString start = recorder ? recorder->recordFolder() : player->playbackFolder();
    const QString folder = FileDialogSink::current()->existingDirectory(tr("选择文件夹"), start);
    // A cancelled dialog gives an empty name, which isn't passed on: the player takes an empty
    // folder as a request to list the present one again.
    if (!folder.isEmpty())
        player->setPlaybackFolder(folder);
}

void SweepRecordingPlaybackForm::on_rRecordBtn_clicked()
{
    if (!recorder)
        return;
    if (!SweepPlayback::isInstrumentConnected()) {
        MessageSink::information(tr("警告"), tr("设备未连接，无法记录"), false);
        return;
    }
    recorder->setRecording(!recorder->isRecording());
    // The state is asked again because the call above may just as well have ended a recording. In
    // that case the timer isn't started here; showFileWriting sees to it if blocks remain.
    if (recorder->isRecording())
        m_flickerTimer.start();
    showRecordState();
}

void SweepRecordingPlaybackForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        form->retranslateUi(this);
        // The two headers are made in code and aren't part of the form, so retranslateUi doesn't
        // reach them.
        retranslateHeaders();
    }
    QWidget::changeEvent(event);
}
