#include "ui/panels/recording/playbackoverviewmapform.h"

PlaybackOverviewMapForm::PlaybackOverviewMapForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackOverviewMapForm"));
}
