#pragma once

#include "ui/frame/docks/windowbase.h"

// Innermost dock host. It has no central widget: its docks fill it, either
// tabbed in the top area or side by side from the left, the lead dock first.
class CenterInnerWindow : public WindowBase
{
    Q_OBJECT
public:
    explicit CenterInnerWindow(QWidget *parent = nullptr);

    void setTabbedLayout(bool tabbed) { m_tabbed = tabbed; }
    bool isTabbedLayout() const { return m_tabbed; }
    void setLeadDock(QDockWidget *dock) { m_leadDock = dock; }
    QDockWidget *leadDock() const { return m_leadDock; }
    void setDocksMaximumWidth(int width);

    // Gives every dock an empty title bar.
    void createDocks(DockMap &names) override;
    void arrangeDocks() override;
    void defaultLayout() override;

public slots:
    void anewLayoutDock();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tabbedLayout(const QList<QDockWidget *> &docks);
    void sideBySideLayout(QList<QDockWidget *> docks);

    bool m_tabbed = false;
    QDockWidget *m_leadDock = nullptr;
};
