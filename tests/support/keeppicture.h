#pragma once

#include <QString>
#include <QWidget>

// Whether the developer asked for pictures (SPECAN_SHOTS_DIR names a
// folder): what a test does only for its pictures is left out otherwise.
inline bool picturesWanted()
{
    return !qEnvironmentVariableIsEmpty("SPECAN_SHOTS_DIR");
}

// Keeps a picture of `widget` as `name` in the folder SPECAN_SHOTS_DIR names,
// for the developer to look at; without it, nothing.
inline void keepPicture(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name);
}
