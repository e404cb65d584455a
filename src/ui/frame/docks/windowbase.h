#pragma once

#include "ui/frame/docks/layoutstore.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QString>

class QDockWidget;

// Common base of the three nested dock hosts of a mode interface. Its panels
// live in docks kept by panel name; every walk over them goes in name order.
// Dock size ratios are kept relative to the top window (the most recently
// built MainWindow), so that proportions survive maximising and restoring.
class WindowBase : public QMainWindow
{
    Q_OBJECT
public:
    using DockMap = QMap<QString, QDockWidget *>;
    // Width and height of a dock relative to the top window.
    using DockRatio = QPair<float, float>;

    explicit WindowBase(QWidget *parent = nullptr);
    ~WindowBase() override;

    // Every host alive, in construction order.
    static QList<WindowBase *> allWindows();
    static WindowBase *topWindow();
    static void setTopWindow(WindowBase *window);

    QList<QDockWidget *> docks() const;
    DockMap dockMap() const { return m_docks; }
    QMap<QDockWidget *, DockRatio> dockRatios() const { return m_ratios; }

    // Which mode's layout groups this host uses (see LayoutStore); -1 shares
    // them with every mode.
    void setLayoutMode(int mode) { m_layoutStore.setMode(mode); }
    int layoutMode() const { return m_layoutStore.mode(); }

    virtual void clearDocks();
    // Creates one dock per name of names the first time only; names then
    // holds a copy of this host's dock map.
    virtual void createDocks(DockMap &names);
    virtual void hideDocks(const QString &name);
    virtual void restoreDocks(const QString &name);
    virtual void saveLayout(const QString &name);
    virtual void restoreLayout(const QString &name);
    virtual void applyDockRatios();
    virtual void storeDockRatios();
    // Sets the fixed ratios and builds the default layout.
    virtual void arrangeDocks() = 0;
    virtual void defaultLayout() = 0;
    virtual void removeDocks();
    // Empty: every dock; otherwise the docks at these name-order positions.
    virtual void showDocks(const QList<int> &indexes);

protected:
    void closeEvent(QCloseEvent *event) override;
    // The tab bars of tabbed docks keep every title whole and scroll.
    void childEvent(QChildEvent *event) override;
    void setDockRatios(const QMap<QDockWidget *, DockRatio> &ratios) { m_ratios = ratios; }
    // The one place the ratio sizes reach the layout.
    virtual void resizeDocksTo(const QList<QDockWidget *> &docks, const QList<int> &widths,
                               const QList<int> &heights);

private:
    DockMap m_docks;
    QMap<QDockWidget *, DockRatio> m_ratios;
    LayoutStore m_layoutStore;
};
