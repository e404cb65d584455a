#include "ui/panels/recording/sweeprecordingplaybackform.h"

#include <QPushButton>
#include <QVBoxLayout>

SweepRecordingPlaybackForm::SweepRecordingPlaybackForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SweepRecordingPlaybackForm"));
    auto *layout = new QVBoxLayout(this);
    for (const char *name : {"recordBtn", "playBtn", "pauseBtn", "stopBtn"}) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
    }
    layout->addStretch(1);
}
