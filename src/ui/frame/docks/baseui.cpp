#include "ui/frame/docks/baseui.h"

#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/widgets/paneleditors.h"

namespace {
bool hasDocklessName(const BaseUI::DockMap &map)
{
    for (const QDockWidget *dock : map) {
        if (!dock)
            return true;
    }
    return false;
}
} // namespace

// The main host gets no parent: the top-level window's page stack adopts it.
BaseUI::BaseUI(QObject *parent)
    : QObject(parent), m_mainWindow(new MainWindow), m_centerWindow(new CenterWindow(m_mainWindow)),
      m_centerInnerWindow(new CenterInnerWindow(m_centerWindow))
{
    m_mainWindow->setCenterWindow(m_centerWindow);
    m_centerWindow->setInnerWindow(m_centerInnerWindow);
}

// The hosts and panels belong to the widget tree and go with it. A main host
// that no page stack adopted (an interface that was never shown) has no
// parent to take it along, so it goes here.
//
// Tearing the page down moves the focus from editor to editor, and an editor
// losing the focus commits its text to the settings; the editors are cut
// first, so the end of the window changes no setting.
BaseUI::~BaseUI()
{
    disconnectPanelEditors(m_mainWindow);
    if (m_mainWindow && !m_mainWindow->parent())
        delete m_mainWindow.data();
}

MainWindow *BaseUI::mainWindow() const
{
    return m_mainWindow;
}

void BaseUI::createDocks()
{
    if (hasDocklessName(m_mainDocks))
        m_mainWindow->createDocks(m_mainDocks);
    if (hasDocklessName(m_centerDocks))
        m_centerWindow->createDocks(m_centerDocks);
    if (hasDocklessName(m_innerDocks))
        m_centerInnerWindow->createDocks(m_innerDocks);
}

void BaseUI::arrangeDocks()
{
    m_mainWindow->arrangeDocks();
    m_centerWindow->arrangeDocks();
    m_centerInnerWindow->arrangeDocks();
}

void BaseUI::closeAllDocks()
{
    for (const DockMap *map : {&m_mainDocks, &m_centerDocks, &m_innerDocks}) {
        for (QDockWidget *dock : *map) {
            if (dock)
                dock->close();
        }
    }
}

QDockWidget *BaseUI::dockByName(const QString &name) const
{
    for (const DockMap *map : {&m_mainDocks, &m_centerDocks, &m_innerDocks}) {
        const auto it = map->constFind(name);
        if (it != map->cend())
            return it.value();
    }
    return nullptr;
}

void BaseUI::showWidgetByName(const QString &name)
{
    if (QDockWidget *dock = dockByName(name))
        dock->show();
}

void BaseUI::closeWidgetByName(const QString &name)
{
    if (QDockWidget *dock = dockByName(name))
        dock->close();
}

void BaseUI::showOrCloseByName(const QString &name, bool isShow)
{
    if (isShow)
        showWidgetByName(name);
    else
        closeWidgetByName(name);
}

void BaseUI::setDockTitle(const QString &name, const QString &title) const
{
    if (QDockWidget *dock = dockByName(name))
        dock->setWindowTitle(title);
}

void BaseUI::setLayoutMode(int mode)
{
    m_mainWindow->setLayoutMode(mode);
    m_centerWindow->setLayoutMode(mode);
    m_centerInnerWindow->setLayoutMode(mode);
}

void BaseUI::registerPanel(DockMap &map, const QWidget *panel)
{
    map.insert(panel->objectName(), nullptr);
}

void BaseUI::attachPanel(QWidget *panel) const
{
    if (QDockWidget *dock = dockByName(panel->objectName()))
        dock->setWidget(panel);
}
