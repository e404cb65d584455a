/*
 * Builds a dock whose title bar installTitleWidget() later replaces with a TitleWidget.
 */
#include "ui/frame/docks/dockwidget.h"

#include "ui/frame/docks/titlewidget.h"

DockWidget::DockWidget(QWidget *parent) : QDockWidget(parent) {}

void DockWidget::installTitleWidget()
{
    m_titleWidget = new TitleWidget(this);
    setTitleBarWidget(m_titleWidget);
}
