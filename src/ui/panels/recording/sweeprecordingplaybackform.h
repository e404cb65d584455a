#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class Button;
class OverviewMap;
class QModelIndex;
class QPushButton;
class QSpacerItem;
class SweepPlayback;
class SweepRecord;
class TableView;

namespace Ui {
class SweepRecordingPlaybackForm;
}

// The side panel through which the user records the analysis mode's sweeps
// and plays recordings back. It keeps no recording or playback state: every
// edit and button goes to the recorder or the player, and the two refresh
// slots re-read what they show. It adds the locks of the controls while a
// recording or a playback runs, the blinking state with the recording's
// status labels, and the press-and-hold stepping of the seek buttons.
//
// The recorder and the player belong to the analysis mode, which may go
// first at shutdown, so they are held weakly.
class SweepRecordingPlaybackForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FlickerMs = 500;
    static constexpr int LongPressMs = 200;

    SweepRecordingPlaybackForm(SweepRecord *recorder, SweepPlayback *player,
                               QWidget *parent = nullptr);
    ~SweepRecordingPlaybackForm() override;

    TableView *fileTable() const;
    // No narrower than the file table asks to be with the frames around it:
    // the dock keeps room for a recording's name, time and size side by side.
    QSize minimumSizeHint() const override;
    OverviewMap *overviewMap() const { return m_overviewMap; }
    Button *playbackHeader() const { return m_playbackHeader; }
    Button *recordHeader() const { return m_recordHeader; }
    const QTimer &flickerTimer() const { return m_flickerTimer; }
    const QTimer &seekBackwardTimer() const { return m_seekBackwardTimer; }
    const QTimer &seekForwardTimer() const { return m_seekForwardTimer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void showRecordState();
    void showPlaybackState();
    void stateFlicker();
    void stopRecord();
    void showFileWriting();
    void stopPlayback();
    void listFinishedRecording();
    void addStrToTableWidget();
    void spacerItemRemove();
    void longPressHandle();

    void on_pPlayBtn_clicked();
    void on_pStopBtn_clicked();
    void on_pPauseBtn_clicked();
    void on_pSkipBackwardBtn_clicked();
    void on_pSkipForwardBtn_clicked();
    void on_pSeekBackwardBtn_clicked();
    void on_pSeekForwardBtn_clicked();
    void on_pPlaybackSpeedEdit_returnPressed();
    void on_pSelectPlayFilePathBtn_clicked();
    void on_pFileTableView_pressed(const QModelIndex &index);
    void on_pFileTableView_doubleClicked(const QModelIndex &index);
    void on_pPartPlaybackCheck_clicked(bool checked);
    void on_pToMaxBtn_clicked();
    void on_pToMinBtn_clicked();

    void on_rDecimationTypeBox_activated(int index);
    void on_rDecimationCountEdit_returnPressed();
    void on_rDecimationTimeEdit_returnPressed();
    void on_rDecimationDetectorBox_activated(int index);
    void on_rStartChannalizerCheck_clicked(bool checked);
    void on_rChannelCenterEdit_returnPressed();
    void on_rChannelSpacingEdit_returnPressed();
    void on_rFileNameEdit_returnPressed();
    void on_rFileNameEdit_editingFinished();
    void on_rFileSizeEdit_returnPressed();
    void on_rFileSizeBox_activated(int index);
    void on_rStopConditionBox_activated(int index);
    void on_rPresetRecordTimeEdit_returnPressed();
    void on_rChangeFilePathBtn_clicked();
    void on_rRecordBtn_clicked();

private:
    enum Icon
    {
        PlayIcon,
        StopIcon,
        PauseIcon,
        SkipBackwardIcon,
        SeekBackwardIcon,
        SeekForwardIcon,
        SkipForwardIcon,
        IconCount
    };

    void loadIcons();
    void connectEditors();
    void hideChannelizerRows();
    void retranslateHeaders();
    void takeFileNamePrefix();
    void setSeekIntervals();
    // Not while recording, and only while a playback runs.
    bool mayDrivePlayback() const;
    bool isRecording() const;
    bool isPlaying() const;
    QString chosenFileName() const;
    QString statusText(const QString &word, const QString &value) const;

    QPointer<SweepRecord> recorder;
    QPointer<SweepPlayback> player;
    Ui::SweepRecordingPlaybackForm *form;
    Button *m_playbackHeader = nullptr;
    Button *m_recordHeader = nullptr;
    OverviewMap *m_overviewMap = nullptr;
    QSpacerItem *headerSpacer = nullptr;
    QTimer m_flickerTimer;
    QTimer m_longPressTimer;
    QTimer m_seekBackwardTimer;
    QTimer m_seekForwardTimer;
    bool longPressBackward = false;
    QPixmap enabledIcons[IconCount];
    QPixmap disabledIcons[IconCount];
    QPushButton *playbackButtons[IconCount] = {};
};
