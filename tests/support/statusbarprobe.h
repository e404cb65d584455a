#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>
#include <QStringList>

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

// The texts of every label in the status bar, quoted and joined, for a
// failure message that says what the bar showed instead.
template <class App> QString statusBarTexts(const App &app)
{
    QStringList texts;
    const auto labels = app.appWindow()->modeStatusBar()->template findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (!label->text().isEmpty())
            texts << QLatin1Char('"') + label->text() + QLatin1Char('"');
    }
    return texts.isEmpty() ? QStringLiteral("nothing") : texts.join(QStringLiteral(", "));
}
