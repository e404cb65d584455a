#include "ui/frame/appwindow.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMoveEvent>
#include <QStatusBar>
#include <QToolButton>

AppWindow::AppWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AppWindow"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setMenuWidget(createTitleBar());
    setCentralWidget(new QWidget(this));

    m_connectLabel = new QLabel(this);
    m_deviceLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_deviceLabel);
    statusBar()->addPermanentWidget(m_connectLabel);
    setConnectState(false, 0);

    resize(1280, 800);
    restoreLayout();
}

QWidget *AppWindow::createTitleBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 2, 2, 2);
    layout->addStretch();
    auto *closeButton = new QToolButton(bar);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setText(QStringLiteral("×"));
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, &AppWindow::close);
    layout->addWidget(closeButton);
    return bar;
}

void AppWindow::restoreLayout()
{
    const QByteArray geometry =
        SettingsStore::read(SettingKeys::AppWindowLayoutGroup, SettingKeys::GeometryKey)
            .toByteArray();
    const QByteArray state =
        SettingsStore::read(SettingKeys::AppWindowLayoutGroup, SettingKeys::WindowStateKey)
            .toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (!state.isEmpty())
        restoreState(state);
}

void AppWindow::switchMode(int mode)
{
    m_mode = mode;
}

int AppWindow::currentMode() const
{
    return m_mode;
}

void AppWindow::setConnectState(bool connected, int linkType)
{
    Q_UNUSED(linkType)
    m_connectLabel->setText(connected ? tr("已连接") : tr("未连接"));
}

void AppWindow::setDeviceInfo(const QString &text)
{
    m_deviceLabel->setText(text);
}

void AppWindow::showStatusMessage(const QString &text, int ms)
{
    statusBar()->showMessage(text, ms);
}

void AppWindow::closeForQuit()
{
    m_closing = true;
    close();
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The quit runs after this event returns: a close from inside a close
    // event would be ignored by the toolkit.
    event->ignore();
    emit quitRequested();
}

void AppWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    const QPoint delta = event->pos() - event->oldPos();
    emit moved(delta.x(), delta.y());
}
