#pragma once

#include <QFrame>
#include <QPointer>

class PlaybackDetailMap;
class PlaybackOverviewMap;
class QAbstractButton;
class SweepPlayback;

namespace Ui {
class PlaybackOverviewMapForm;
}

// The panel beside a running playback: the file name, the time, counter and
// peak level of the current sweep, the detail and overview strips, and the
// buttons that set the range start, the overview resolution and the range
// stop on the keypad. It keeps nothing of the playback: its texts come from
// the player's refresh signals and every entry goes to the player's slots.
// A wheel turn over the panel or its strips steps the playback one sweep.
class PlaybackOverviewMapForm : public QFrame
{
    Q_OBJECT
public:
    explicit PlaybackOverviewMapForm(SweepPlayback *player, QWidget *parent = nullptr);
    ~PlaybackOverviewMapForm() override;

    PlaybackOverviewMap *overviewMap() const { return m_overviewMap; }
    PlaybackDetailMap *detailMap() const { return m_detailMap; }

public slots:
    void showSlot();
    void showVariableSlot();
    void showAmptLabel(double value);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_startBtn_clicked();
    void on_stopBtn_clicked();
    void on_resolutionBtn_clicked();

private:
    // Opens a keypad on the button's value, wired to the player's slots of
    // those signatures.
    void openKeypad(QAbstractButton *button, const char *inputSlot, const char *wheelSlot,
                    const char *stepSlot);

    QPointer<SweepPlayback> m_player;
    Ui::PlaybackOverviewMapForm *m_form;
    PlaybackOverviewMap *m_overviewMap;
    PlaybackDetailMap *m_detailMap;
};
