/*
 * Lays out two strips and a row of labels and buttons, and keeps them in step with a player. The
 * player's showSignal rewrites the file name and button texts, showVariableSignal the running time
 * and counter, and progressMaxAmptSignal the peak label. The button texts are also input:
 * openKeypad splits the text a button shows to get the keypad's starting value. Nothing typed is
 * written back here, so a new value appears once the player signals again. The player is held by a
 * QPointer, and the code that reads it checks for null first.
 */
#include "ui/panels/recording/playbackoverviewmapform.h"

#include "core/values/amptvariant.h"
#include "recording/sweepplayback.h"
#include "ui/panels/recording/playbackdetailmap.h"
#include "ui/panels/recording/playbackoverviewmap.h"
#include "ui/widgets/buttonkeyboardsession.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/splitvalueunit.h"

#include "ui_playbackoverviewmapform.h"

#include <QWheelEvent>

PlaybackOverviewMapForm::PlaybackOverviewMapForm(SweepPlayback *player, QWidget *parent)
    : QFrame(parent), m_player(player), m_form(new Ui::PlaybackOverviewMapForm)
{
    // This comes first because it creates the layouts the strips go into. It also connects the
    // on_..._clicked slots by name, so renaming a button or its slot cuts that connection.
    m_form->setupUi(this);
    m_overviewMap = new PlaybackOverviewMap(player, this);
    m_detailMap = new PlaybackDetailMap(player, this);
    // Room for the detail strip's curve below its ruler, and for the
    // overview's curve, however small the dock is made.
    m_detailMap->setMinimumHeight(PlaybackDetailMap::AxisY + 45);
    m_overviewMap->setMinimumHeight(40);
    m_form->overviewMapLayout->addWidget(m_overviewMap);
    m_form->detailMapLayout->addWidget(m_detailMap);
    // The constructor asks for no first refresh: the labels keep the form's own texts until the
    // player sends its first signals.
    if (player) {
        connect(player, &SweepPlayback::showSignal, this, &PlaybackOverviewMapForm::showSlot);
        connect(player, &SweepPlayback::showVariableSignal, this,
                &PlaybackOverviewMapForm::showVariableSlot);
        connect(player, &SweepPlayback::progressMaxAmptSignal, this,
                &PlaybackOverviewMapForm::showAmptLabel);
    }
    setMaximumHeight(1000);
    setMouseTracking(true);
}

PlaybackOverviewMapForm::~PlaybackOverviewMapForm()
{
    // Frees the set of pointers that setupUi filled. The widgets themselves, both strips included,
    // are children of this frame and go with it.
    delete m_form;
}

void PlaybackOverviewMapForm::showSlot()
{
    if (!m_player)
        return;
    // The damaged blocks playback passes over are said beside the file.
    QString file = m_player->currentFileName();
    if (m_player->skippedBlocks() > 0)
        file += QStringLiteral("  ") + tr("已跳过损坏的数据块: %1").arg(m_player->skippedBlocks());
    m_form->fileNameLabel->setText(file);
    m_form->resolutionBtn->setText(
        QStringLiteral("%1 %2").arg(tr("分辨率")).arg(m_player->resolution()));
    // With a range start of 5 the button reads the word, then "5 / " and the start time. A change
    // of this layout also changes what splitValueUnit gets when the keypad opens.
    m_form->startBtn->setText(QStringLiteral("%1 %2 / %3")
                                  .arg(tr("起始"))
                                  .arg(m_player->rangeStart().toLongLong())
                                  .arg(m_player->startTime().msecClockText()));
    m_form->stopBtn->setText(QStringLiteral("%1 %2 / %3")
                                 .arg(tr("终止"))
                                 .arg(m_player->rangeStop().toLongLong())
                                 .arg(m_player->stopTime().msecClockText()));
}

void PlaybackOverviewMapForm::showVariableSlot()
{
    if (!m_player)
        return;
    m_form->timeLabel->setText(m_player->currentTraceTimeText());
    m_form->countLabel->setText(QStringLiteral("%1/%2")
                                    .arg(m_player->currentSweepNumber())
                                    .arg(m_player->rangeStop().toLongLong()));
}

void PlaybackOverviewMapForm::showAmptLabel(double value)
{
    m_form->amptMaxLabel->setText(QStringLiteral("%1 %2").arg(
        tr("峰值"), AmptVariant(value, AmptVariant::Dbm).toString(AmptVariant::Dbm)));
}

// The slots come in as SLOT() texts so that three buttons can share one function. Qt matches such
// texts at run time: a misspelt signature still compiles and merely leaves the key without effect.
void PlaybackOverviewMapForm::openKeypad(QAbstractButton *button, const char *inputSlot,
                                         const char *wheelSlot, const char *stepSlot)
{
    const QPair<QString, QString> split = splitValueUnit(button->text());
    ButtonKeyboardSession *session = ButtonKeyboardSession::create(button);
    InputKeyBoardWidget *keypad = session->keyboard();
    keypad->showAt(split.first, split.second, button->mapToGlobal(QPoint(0, button->height())),
                   QStringList());
    // The keypad is already open by now; without a player it stays unconnected.
    if (!m_player)
        return;
    connect(keypad, SIGNAL(input(QString, qint8)), m_player.data(), inputSlot);
    connect(keypad, SIGNAL(wheel(qint32)), m_player.data(), wheelSlot);
    connect(keypad, SIGNAL(step(bool)), m_player.data(), stepSlot);
}

void PlaybackOverviewMapForm::on_startBtn_clicked()
{
    openKeypad(m_form->startBtn, SLOT(startInputSlot(QString, qint8)), SLOT(startWheelSlot(qint32)),
               SLOT(startStepSlot(bool)));
}

void PlaybackOverviewMapForm::on_stopBtn_clicked()
{
    openKeypad(m_form->stopBtn, SLOT(stopInputSlot(QString, qint8)), SLOT(stopWheelSlot(qint32)),
               SLOT(stopStepSlot(bool)));
}

void PlaybackOverviewMapForm::on_resolutionBtn_clicked()
{
    openKeypad(m_form->resolutionBtn, SLOT(resolutionInputSlot(QString, qint8)),
               SLOT(resolutionWheelSlot(qint32)), SLOT(resolutionStepSlot(bool)));
}

bool PlaybackOverviewMapForm::event(QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QFrame::event(event);
    const QPoint angle = static_cast<QWheelEvent *>(event)->angleDelta();
    // The axis turned further decides, and y wins a tie: (-120, 30) gives -120 and a step back,
    // (0, 120) a step forward. One event is one step, however large its angle.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    if (m_player) {
        if (delta <= 0)
            m_player->stepBackward();
        else
            m_player->stepForward();
    }
    // Returning true keeps the turn from QFrame's own handler, while ignoring the event lets Qt
    // offer it to the parent widget too.
    event->ignore();
    return true;
}

void PlaybackOverviewMapForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // These three stay empty until the player next signals: the file name through showSlot,
        // the time and count through showVariableSlot.
        m_form->fileNameLabel->clear();
        m_form->timeLabel->clear();
        m_form->countLabel->clear();
    }
    QFrame::changeEvent(event);
}
