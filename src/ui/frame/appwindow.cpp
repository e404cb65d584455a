#include "ui/frame/appwindow.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/style/colorhelpers.h"
#include "core/widgets/messagesink.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>

AppWindow::AppWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AppWindow"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setMenuWidget(createTitleBar());
    setCentralWidget(new QWidget(this));
    m_deviceManager = new ExpandableWindow(this);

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
    m_titleBar = new TitleBar(this);
    m_titleBar->setMaximizedState(0);
    connect(m_titleBar, &TitleBar::signalButtonMinClicked, this, &AppWindow::onButtonMinClicked);
    connect(m_titleBar, &TitleBar::signalButtonMaxClicked, this, &AppWindow::onButtonMaxClicked);
    connect(m_titleBar, &TitleBar::signalButtonRestoreClicked, this,
            &AppWindow::onButtonRestoreClicked);
    connect(m_titleBar, &TitleBar::signalButtonCloseClicked, this, &AppWindow::close);
    CustomMenu *menu = m_titleBar->customMenu();
    connect(menu, QOverload<QString, bool>::of(&CustomMenu::saveImage), this, &AppWindow::saveImage);
    connect(menu, &CustomMenu::restoreDefaultLayout, this, &AppWindow::restoreDefaultLayoutSlot);
    connect(menu, &CustomMenu::hidePannels, this, &AppWindow::hidePannelsSlot);
    connect(menu, &CustomMenu::showPannels, this, &AppWindow::showPannelsSlot);
    return m_titleBar;
}

void AppWindow::onButtonMinClicked()
{
    showMinimized();
}

void AppWindow::onButtonMaxClicked()
{
    m_titleBar->setMaximizedState(1);
    m_titleBar->storeNormalGeometry(pos(), size());
    // Maximised only in the title bar's record: the window state stays
    // normal, so the frameless window covers the desktop without the task bar.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry().adjusted(-3, -3, 3, 3));
}

void AppWindow::onButtonRestoreClicked()
{
    m_titleBar->setMaximizedState(0);
    QPoint position;
    QSize normalSize;
    m_titleBar->savedNormalGeometry(position, normalSize);
    setGeometry(QRect(position, normalSize));
}

void AppWindow::saveImage(QString filePath, bool isWhite)
{
    QPixmap picture = centralWidget()->grab();
    if (isWhite) {
        QImage image = picture.toImage();
        invertImage(image);
        picture = QPixmap::fromImage(image);
    }
    if (!picture.save(filePath)) {
        MessageSink::warning(tr("保存图片"), tr("保存失败"));
        return;
    }
    showStatusMessage(tr("保存的位置是") + QLatin1Char(':') + filePath, 7000);
    MessageSink::information(tr("保存图片"), tr("保存成功"));
}

void AppWindow::restoreDefaultLayoutSlot()
{
    const QByteArray geometry = SettingsStore::read(SettingKeys::AppWindowDefaultLayoutGroup,
                                                    SettingKeys::GeometryKey)
                                    .toByteArray();
    const QByteArray state = SettingsStore::read(SettingKeys::AppWindowDefaultLayoutGroup,
                                                 SettingKeys::WindowStateKey)
                                 .toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (!state.isEmpty())
        restoreState(state);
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
