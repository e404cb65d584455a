#pragma once

#include <QDockWidget>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class CenterInnerWindow;
class CenterWindow;
class MainWindow;

// Common base of the mode interfaces. It owns the three nested hosts and, per
// host, a map from panel name (the panel's object name) to the dock holding
// it. A subclass constructor builds itself in this order: create its panels
// without parent and enter each name with a null dock in its host's map; set
// the inner host's tabbed flag; createDocks(); (EMI: set the lead dock);
// attachWidgets(); connectShowSignals(); retranslateDocks(); arrangeDocks().
class BaseUI : public QObject
{
    Q_OBJECT
public:
    using DockMap = QMap<QString, QDockWidget *>;

    explicit BaseUI(QObject *parent = nullptr);
    ~BaseUI() override;

    MainWindow *mainWindow() const;
    CenterWindow *centerWindow() const { return m_centerWindow; }
    CenterInnerWindow *centerInnerWindow() const { return m_centerInnerWindow; }

    // Puts each panel into the dock its map holds for its name.
    virtual void attachWidgets() = 0;
    // Shows or closes the result docks from the state of the measurements behind them.
    virtual void restoreDockVisibility() = 0;
    virtual void retranslateDocks() = 0;
    // Connects the models' show-widget signals to showing and closing docks.
    virtual void connectShowSignals() = 0;
    // Has each host with still dock-less names create its docks.
    virtual void createDocks();
    virtual void arrangeDocks();
    virtual void closeAllDocks();
    // The waveform panel in view, which a saved picture is taken of.
    virtual QWidget *currentWaveForm() = 0;

    // Searched in the main, center, inner map in turn; null when none has it.
    QDockWidget *dockByName(const QString &name) const;
    void showWidgetByName(const QString &name);
    void closeWidgetByName(const QString &name);
    void showOrCloseByName(const QString &name, bool isShow);
    // Nothing when no dock carries the name.
    void setDockTitle(const QString &name, const QString &title) const;

    // The mode whose saved layouts the three hosts use.
    void setLayoutMode(int mode);

protected:
    // Enters a panel's object name, with no dock yet, in one host's map.
    static void registerPanel(DockMap &map, const QWidget *panel);
    // Puts the panel into the dock that carries its object name, if any.
    void attachPanel(QWidget *panel) const;

    DockMap m_mainDocks;
    DockMap m_centerDocks;
    DockMap m_innerDocks;

private:
    QPointer<MainWindow> m_mainWindow;
    CenterWindow *m_centerWindow = nullptr;
    CenterInnerWindow *m_centerInnerWindow = nullptr;
};
