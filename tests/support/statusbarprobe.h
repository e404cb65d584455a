#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>

// Whether a label in the status bar of app's main window shows exactly text;
// app is the application object (anything with appWindow()).
template <class App> bool statusBarShows(const App &app, const QString &text)
{
    const auto labels = app.appWindow()->modeStatusBar()->template findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->text() == text)
            return true;
    }
    return false;
}
