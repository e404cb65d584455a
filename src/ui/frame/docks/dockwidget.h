#pragma once

#include <QDockWidget>

class TitleWidget;

// The dock every host creates for a panel, named after the panel with "Dock"
// appended.
class DockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit DockWidget(QWidget *parent = nullptr);

    // Replaces the dock's title bar by an empty one that also swallows the
    // presses which would start a drag.
    void installTitleWidget();
    // Null until installed; the title widget is a child of the dock.
    TitleWidget *titleWidget() const { return m_titleWidget; }

private:
    TitleWidget *m_titleWidget = nullptr;
};
