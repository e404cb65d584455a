#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QVariant>

class AppWindow;
class Spectrum;

// The root object. Builds the long-lived objects in a fixed order, wires them,
// and tears them down in reverse order when the event loop has returned.
// Reached everywhere as Application::instance().
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    // Once, right after construction: crash handler, log handler, then the objects.
    void init();
    // Once, after init(): mode 0, presets, main window shown.
    void start();
    // The local part of a mode change.
    void switchMode(int mode);

    QString settingFilePath() const;
    Spectrum *spectrum() const;
    AppWindow *appWindow() const;
    bool quitOnDisconnect() const;
    void setQuitOnDisconnect(bool quit);

    void showStatusMessage(const QString &text, int ms);

    // One value of the settings file, group first; invalid when absent.
    QVariant readSetting(const QString &group, const QString &key) const;
    void writeSetting(const QString &group, const QString &key, const QByteArray &value);
    void writeSetting(const QString &group, const QString &key, const QString &value);

signals:
    void moveOffset(int dx, int dy);

public slots:
    // The orderly end: stops the link and the background work, then closes
    // the main window, which ends the event loop.
    void quitApp();

private:
    void makeConnections();

    bool m_quitOnDisconnect = false;
    // Theme watcher, listener and translator join here as embedded members.
    QString m_settingFilePath;
    // Current and second mode value, task pool and device controller join here.
    Spectrum *m_spectrum = nullptr;
    AppWindow *m_appWindow = nullptr;
    // Busy indicator and the three progress dialogs join here.
};
