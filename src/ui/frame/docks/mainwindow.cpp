/*
 * Builds the outer page of a mode, with its docks tabbed together on the right of a central layout
 * that takes the nested window. Showing the page restores its layout and then emits shown();
 * hiding it saves the layout under the same name. arrangeDocks() needs createDocks() to have run,
 * since it takes both the ratios and the default layout from docks().
 */
#include "ui/frame/docks/mainwindow.h"

#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>

namespace {
constexpr int statusBarSideMargin = 8;

const QString &mainLayoutName()
{
    static const QString name = QStringLiteral("10MainWindow");
    return name;
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : WindowBase(parent)
{
    // No window type: inside the top-level window's page stack it is an
    // ordinary child widget.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Outside the rounded shape whatever lies behind shows through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Dock ratios are measured against this window, until a MainWindow built later takes its
    // place.
    setTopWindow(this);

    m_centralWidget = new QWidget(this);
    m_centralLayout = new QHBoxLayout(m_centralWidget);
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_centralWidget);
    setMouseTracking(true);
    buildStatusBar();
}

void MainWindow::buildStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    // Keeps the outer texts clear of the rounded bottom corners.
    m_statusBar->setContentsMargins(statusBarSideMargin, 0, statusBarSideMargin, 0);
    m_protocolIcon = new QLabel(m_statusBar);
    m_protocolIcon->setObjectName(QStringLiteral("protocolIcon"));
    m_protocolIcon->setFixedSize(50, 16);
    m_connectStateLabel = new QLabel(m_statusBar);
    m_deviceInfoLabel = new QLabel(m_statusBar);
    m_statusBar->addPermanentWidget(m_protocolIcon, 0);
    m_statusBar->addPermanentWidget(m_connectStateLabel, 0);
    m_statusBar->addPermanentWidget(m_deviceInfoLabel, 0);
    setStatusBar(m_statusBar);
}

void MainWindow::setCenterWindow(QWidget *window)
{
    m_centerWindow = window;
    m_centralLayout->addWidget(window);
}

void MainWindow::createDocks(DockMap &names)
{
    WindowBase::createDocks(names);
    // The base call has replaced names with the host's own dock map, so the null entries it came
    // in with are gone by now.
    for (QDockWidget *dock : qAsConst(names))
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
}

void MainWindow::restoreDocks(const QString &name)
{
    WindowBase::restoreDocks(name);
    showDocks({});
}

void MainWindow::arrangeDocks()
{
    QMap<QDockWidget *, DockRatio> ratios;
    // Half the top window each way: at 1200 by 800 a dock is asked to be 600 by 400.
    for (QDockWidget *dock : docks())
        ratios.insert(dock, {0.5f, 0.5f});
    // The ratios go in first because defaultLayout() ends by applying them.
    setDockRatios(ratios);
    defaultLayout();
}

void MainWindow::defaultLayout()
{
    // Removing a dock from the window also hides it, so showDocks({}) has to follow once the docks
    // are placed again.
    removeDocks();
    const QList<QDockWidget *> ordered = docks();
    for (int i = 0; i < ordered.size(); ++i) {
        // The first dock must be in an area before another can be tabbed onto it; with three
        // docks, the second joins the first and the third joins the second.
        if (i == 0)
            addDockWidget(Qt::RightDockWidgetArea, ordered.at(i));
        else
            tabifyDockWidget(ordered.at(i - 1), ordered.at(i));
    }
    showDocks({});
    applyDockRatios();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(palette().color(QPalette::Window)));
    painter.setPen(Qt::transparent);
    painter.drawRoundedRect(QRect(0, 0, width(), height()), cornerRadius, cornerRadius);
    // Only the bottom corners are rounded: the top edge meets the title bar.
    painter.drawRect(QRect(0, 0, width(), cornerRadius));
    painter.end();
    WindowBase::paintEvent(event);
}

// The toolkit's own show handling does nothing a host needs.
void MainWindow::showEvent(QShowEvent *)
{
    // Restoring comes before the signal, so that the saved state does not undo what its receivers
    // show or close.
    restoreLayout(mainLayoutName());
    emit shown();
}

void MainWindow::hideEvent(QHideEvent *event)
{
    saveLayout(mainLayoutName());
    WindowBase::hideEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        emit languageChanged();
    WindowBase::changeEvent(event);
}
