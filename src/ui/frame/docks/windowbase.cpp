#include "ui/frame/docks/windowbase.h"

#include "ui/frame/docks/dockwidget.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QTabBar>

namespace {
QList<WindowBase *> &registry()
{
    static QList<WindowBase *> windows;
    return windows;
}

WindowBase *&topWindowSlot()
{
    static WindowBase *window = nullptr;
    return window;
}
} // namespace

WindowBase::WindowBase(QWidget *parent) : QMainWindow(parent)
{
    registry().append(this);
    setDockNestingEnabled(true);
    setAutoFillBackground(true);
}

// The top-level window walks the registry around maximising; a destroyed
// host must not stay in it.
WindowBase::~WindowBase()
{
    registry().removeAll(this);
    if (topWindowSlot() == this)
        topWindowSlot() = nullptr;
}

// The toolkit makes a tab bar for each group of tabbed docks and cuts the
// titles to fit the dock's width: beside the recording dock's long title the short
// ones shrank to "M…", and its own bar shows the full title only once the
// whole bar is narrower than it wants. The titles stay whole; a bar too narrow
// for all of them scrolls instead.
void WindowBase::childEvent(QChildEvent *event)
{
    if (event->type() == QEvent::ChildPolished) {
        if (auto *bar = qobject_cast<QTabBar *>(event->child())) {
            bar->setElideMode(Qt::ElideNone);
            bar->setUsesScrollButtons(true);
        }
    }
    QMainWindow::childEvent(event);
}

QList<WindowBase *> WindowBase::allWindows()
{
    return registry();
}

WindowBase *WindowBase::topWindow()
{
    return topWindowSlot();
}

void WindowBase::setTopWindow(WindowBase *window)
{
    topWindowSlot() = window;
}

QList<QDockWidget *> WindowBase::docks() const
{
    return m_docks.values();
}

void WindowBase::clearDocks()
{
    m_docks.clear();
    m_ratios.clear();
    removeDocks();
}

void WindowBase::createDocks(DockMap &names)
{
    if (m_docks.isEmpty()) {
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            auto *dock = new DockWidget(this);
            dock->setObjectName(QStringLiteral("%1%2").arg(it.key(), QStringLiteral("Dock")));
            dock->setAutoFillBackground(true);
            dock->setFeatures(QDockWidget::DockWidgetMovable);
            m_docks.insert(it.key(), dock);
        }
    }
    names = m_docks;
}

void WindowBase::hideDocks(const QString &name)
{
    saveLayout(name);
    for (QDockWidget *dock : qAsConst(m_docks)) {
        if (dock->isVisible())
            dock->hide();
    }
}

void WindowBase::restoreDocks(const QString &name)
{
    restoreLayout(name);
}

void WindowBase::saveLayout(const QString &name)
{
    m_layoutStore.save(name, {saveGeometry(), saveState(0)});
}

void WindowBase::restoreLayout(const QString &name)
{
    const LayoutStore::Layout layout = m_layoutStore.load(name);
    if (!layout.geometry.isEmpty())
        restoreGeometry(layout.geometry);
    if (!layout.state.isEmpty())
        restoreState(layout.state, 0);
}

void WindowBase::storeDockRatios()
{
    m_ratios.clear();
    const WindowBase *top = topWindow();
    if (!top)
        return;
    const float width = top->width();
    const float height = top->height();
    for (QDockWidget *dock : qAsConst(m_docks)) {
        if (dock->isVisible())
            m_ratios.insert(dock, {dock->width() / width, dock->height() / height});
    }
}

void WindowBase::applyDockRatios()
{
    const WindowBase *top = topWindow();
    if (!top)
        return;
    const float width = top->width();
    const float height = top->height();
    QList<QDockWidget *> docks;
    QList<int> widths;
    QList<int> heights;
    // A hidden dock with a ratio takes part too; only its position counts.
    for (auto it = m_ratios.cbegin(); it != m_ratios.cend(); ++it) {
        if (it.key()->x() < 0)
            continue;
        widths.append(static_cast<int>(width * it.value().first));
        heights.append(static_cast<int>(height * it.value().second));
        docks.append(it.key());
    }
    if (!docks.isEmpty())
        resizeDocksTo(docks, widths, heights);
}

void WindowBase::resizeDocksTo(const QList<QDockWidget *> &docks, const QList<int> &widths,
                               const QList<int> &heights)
{
    resizeDocks(docks, widths, Qt::Horizontal);
    resizeDocks(docks, heights, Qt::Vertical);
}

void WindowBase::removeDocks()
{
    for (QDockWidget *dock : qAsConst(m_docks))
        removeDockWidget(dock);
}

void WindowBase::showDocks(const QList<int> &indexes)
{
    const QList<QDockWidget *> ordered = docks();
    if (indexes.isEmpty()) {
        for (QDockWidget *dock : ordered)
            dock->show();
        return;
    }
    for (int index : indexes) {
        if (index >= 0 && index < ordered.size())
            ordered.at(index)->show();
    }
}

// Writes this host's layout under all three host names, whichever host it is.
void WindowBase::closeEvent(QCloseEvent *event)
{
    saveLayout(QStringLiteral("10MainWindow"));
    saveLayout(QStringLiteral("12CenterWindow"));
    saveLayout(QStringLiteral("17CenterInnerWindow"));
    QMainWindow::closeEvent(event);
}
