#include "ui/frame/docks/centerinnerwindow.h"

#include "ui/frame/docks/dockwidget.h"

namespace {
const QString &innerLayoutName()
{
    static const QString name = QStringLiteral("17CenterInnerWindow");
    return name;
}
} // namespace

CenterInnerWindow::CenterInnerWindow(QWidget *parent) : WindowBase(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    if (QWidget *central = takeCentralWidget())
        delete central;
    setDockNestingEnabled(true);
}

void CenterInnerWindow::setDocksMaximumWidth(int width)
{
    for (QDockWidget *dock : docks())
        dock->setMaximumWidth(width);
}

void CenterInnerWindow::createDocks(DockMap &names)
{
    WindowBase::createDocks(names);
    for (QDockWidget *dock : qAsConst(names)) {
        if (auto *ownDock = qobject_cast<DockWidget *>(dock))
            ownDock->installTitleWidget();
    }
}

void CenterInnerWindow::arrangeDocks()
{
    QMap<QDockWidget *, DockRatio> ratios;
    for (QDockWidget *dock : docks())
        ratios.insert(dock, {0.8f, 0.3f});
    setDockRatios(ratios);
    defaultLayout();
}

void CenterInnerWindow::defaultLayout()
{
    removeDocks();
    if (m_tabbed)
        tabbedLayout(docks());
    else
        sideBySideLayout(docks());
}

void CenterInnerWindow::tabbedLayout(const QList<QDockWidget *> &docks)
{
    for (int i = 0; i < docks.size(); ++i) {
        if (i == 0)
            addDockWidget(Qt::TopDockWidgetArea, docks.at(i));
        else
            tabifyDockWidget(docks.at(i - 1), docks.at(i));
    }
    showDocks({});
}

void CenterInnerWindow::sideBySideLayout(QList<QDockWidget *> docks)
{
    // The first two change places whenever the lead dock is among them,
    // whichever of the two it is: the lead (the EMI waveform) sorts after its
    // neighbour by name and must come out on the left.
    if (m_leadDock && docks.contains(m_leadDock) && docks.size() >= 2)
        docks.swapItemsAt(0, 1);
    if (!docks.isEmpty())
        addDockWidget(Qt::LeftDockWidgetArea, docks.first());
    for (int i = 1; i < docks.size(); ++i)
        splitDockWidget(docks.first(), docks.at(i), Qt::Horizontal);
    showDocks({});
}

void CenterInnerWindow::anewLayoutDock()
{
    defaultLayout();
}

// Restored like the other two hosts, so the split sizes the user chose come
// back with the page and after a restart.
void CenterInnerWindow::showEvent(QShowEvent *event)
{
    restoreLayout(innerLayoutName());
    WindowBase::showEvent(event);
}

void CenterInnerWindow::hideEvent(QHideEvent *event)
{
    saveLayout(innerLayoutName());
    WindowBase::hideEvent(event);
}
