#include "ui/frame/appwindow.h"

#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "core/platform/compositorprobe.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/style/colorhelpers.h"
#include "core/widgets/mainwindowwidth.h"
#include "core/widgets/messagesink.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/docks/baseui.h"
#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

int g_windowHeight = 0;

// Rings of the shadow, from the visible frame outwards; the outermost rings
// fade to nothing.
constexpr int shadowRings = 10;
constexpr int shadowCornerRadius = 15;
// Maximised, the frame reaches past the available desktop on every side so
// the rounded page corners and the one-pixel borders fall off screen.
constexpr int maximizeOverhang = 3;

QByteArray readBytes(const char *group, const char *key)
{
    return SettingsStore::read(QString::fromLatin1(group), QString::fromLatin1(key)).toByteArray();
}

void writeBytes(const char *group, const char *key, const QByteArray &value)
{
    SettingsStore::write(QString::fromLatin1(group), QString::fromLatin1(key), value);
}

bool inBand(int distance, int low, int high)
{
    return distance >= low && distance <= high;
}

} // namespace

AppWindow::AppWindow(QWidget *parent) : QMainWindow(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AppWindow"));
    resize(800, 600);
    // A desktop that does not composite shows the see-through band black:
    // then there is no band, and the frame fills the window.
    if (!CompositorProbe::current()->isCompositing())
        m_inset = 0;
    buildForm();
    m_titleBar->setFrameInset(m_inset);

    // Hover events give the edge cursors without mouse tracking.
    setAttribute(Qt::WA_Hover);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    if (m_inset > 0)
        setAttribute(Qt::WA_TranslucentBackground);

    m_titleBar->setMaximizedState(0);
    m_deviceManager = new ExpandableWindow(this);
    connectTitleBar();

    setWindowTitle(QStringLiteral("Kelvanor"));
    setMinimumSize(minWindowWidth, minWindowHeight);
    m_placed = restoreLayout();
    m_maximizeAtFirstShow =
        SettingsStore::read(QString::fromLatin1(SettingKeys::AppWindowLayoutGroup),
                            QString::fromLatin1(SettingKeys::MaximizedKey))
            .toString() == QLatin1String("1");
}

// The pages go first, while the interfaces that built them still exist; the
// holder then deletes the interfaces.
AppWindow::~AppWindow()
{
    const QList<QWidget *> pages = m_pageIndexes.keys();
    m_pageIndexes.clear();
    qDeleteAll(pages);
}

void AppWindow::buildForm()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *outer = new QVBoxLayout(central);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_mainLayout = new QVBoxLayout;
    m_mainLayout->setObjectName(QStringLiteral("mainVerticalLayout"));
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(m_inset, m_inset, m_inset, m_inset);
    outer->addLayout(m_mainLayout);

    m_titleWidget = new QWidget(central);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    auto *titleLayout = new QHBoxLayout(m_titleWidget);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new TitleBar(m_titleWidget);
    titleLayout->addWidget(m_titleBar);
    m_mainLayout->addWidget(m_titleWidget);

    m_pageArea = new QWidget(central);
    m_pageArea->setObjectName(QStringLiteral("centrolWidget"));
    m_pageStack = new QStackedLayout(m_pageArea);
    m_mainLayout->addWidget(m_pageArea, 1);

    setCentralWidget(central);
}

void AppWindow::connectTitleBar()
{
    connect(m_titleBar, &TitleBar::signalPoint, this, &AppWindow::winPosChange);
    connect(m_titleBar, &TitleBar::signalButtonMinClicked, this, &AppWindow::onButtonMinClicked);
    connect(m_titleBar, &TitleBar::signalButtonRestoreClicked, this,
            &AppWindow::onButtonRestoreClicked);
    connect(m_titleBar, &TitleBar::signalButtonMaxClicked, this, &AppWindow::onButtonMaxClicked);
    connect(m_titleBar, &TitleBar::signalButtonCloseClicked, this,
            &AppWindow::onButtonCloseClicked);
    CustomMenu *menu = m_titleBar->customMenu();
    connect(menu, QOverload<QString, bool>::of(&CustomMenu::saveImage), this, &AppWindow::saveImage);
    connect(menu, &CustomMenu::restoreDefaultLayout, this, &AppWindow::restoreDefaultLayoutSlot);
    connect(menu, &CustomMenu::showPannels, this, &AppWindow::showPannelsSlot);
    connect(menu, &CustomMenu::hidePannels, this, &AppWindow::hidePannelsSlot);
    connect(menu, &CustomMenu::manageDevices, m_deviceManager, &ExpandableWindow::showDeviceManager);
    connect(m_deviceManager, &ExpandableWindow::closeSignal, this, &AppWindow::onActivateWindow);
}

int AppWindow::windowWidth()
{
    return mainWindowWidth;
}

int AppWindow::windowHeight()
{
    return g_windowHeight;
}

// --- pages and status bar ----------------------------------------------------------

void AppWindow::switchMode(int mode)
{
    m_mode = mode;
    m_spectrumUI.setMode(mode);
    if (MainWindow *page = currentMainWindow())
        showModeWindow(page);
    // A page shown after the window's first show takes its default now.
    if (m_defaultCaptured)
        saveModeDefaultLayout();
}

void AppWindow::showModeWindow(QWidget *page)
{
    if (!page)
        return;
    if (!m_pageIndexes.contains(page))
        m_pageIndexes.insert(page, m_pageStack->addWidget(page));
    m_pageStack->setCurrentWidget(page);
    applyStatusLabels();
    carryStatusMessage();
}

void AppWindow::carryStatusMessage()
{
    QStatusBar *bar = modeStatusBar();
    if (!bar || !m_statusMessage || m_statusMessageEnd.hasExpired())
        return;
    m_statusMessageShown = m_statusMessage();
    if (m_statusMessageShown.isEmpty())
        return;
    const qint64 left = m_statusMessageEnd.remainingTime();
    bar->showMessage(m_statusMessageShown, left < 0 ? 0 : int(qMax<qint64>(1, left)));
}

QWidget *AppWindow::currentPage() const
{
    return m_pageStack->currentWidget();
}

int AppWindow::pageCount() const
{
    return m_pageStack->count();
}

MainWindow *AppWindow::currentMainWindow() const
{
    const BaseUI *ui = m_spectrumUI.currentUI();
    return ui ? ui->mainWindow() : nullptr;
}

QStatusBar *AppWindow::modeStatusBar() const
{
    MainWindow *page = currentMainWindow();
    return page ? page->statusBar() : nullptr;
}

void AppWindow::setConnectState(bool connected, int linkType)
{
    Q_UNUSED(linkType)
    m_connected = connected;
    applyStatusLabels();
}

void AppWindow::setDeviceInfo(const QString &text)
{
    m_deviceInfo = text;
    applyStatusLabels();
}

// Every page was built at another time; the one in view says what holds now.
void AppWindow::applyStatusLabels()
{
    MainWindow *page = currentMainWindow();
    if (!page)
        return;
    page->connectStateLabel()->setText(m_connected ? tr("已连接") : tr("未连接"));
    page->deviceInfoLabel()->setText(m_deviceInfo);
}

void AppWindow::showStatusMessage(const QString &text, int ms)
{
    showStatusMessage(StatusText([text] { return text; }), ms);
}

void AppWindow::showStatusMessage(StatusText text, int ms)
{
    m_statusMessage = std::move(text);
    m_statusMessageEnd = ms > 0 ? QDeadlineTimer(ms) : QDeadlineTimer(QDeadlineTimer::Forever);
    if (QStatusBar *bar = modeStatusBar()) {
        m_statusMessageShown = m_statusMessage ? m_statusMessage() : QString();
        bar->showMessage(m_statusMessageShown, ms);
    }
}

// Said again in the new language, for the time it has left; unless the status
// bar has let it go or shows another text since.
void AppWindow::retranslateStatusMessage()
{
    QStatusBar *bar = modeStatusBar();
    if (bar && !m_statusMessageShown.isEmpty() && bar->currentMessage() == m_statusMessageShown)
        carryStatusMessage();
}

// --- panels and layouts ------------------------------------------------------------

void AppWindow::hidePannelsSlot()
{
    BaseUI *ui = m_spectrumUI.currentUI();
    if (!ui)
        return;
    ui->mainWindow()->hideDocks(QStringLiteral("MainWindow"));
    ui->centerWindow()->hideDocks(QStringLiteral("CenterWindow"));
}

void AppWindow::showPannelsSlot()
{
    BaseUI *ui = m_spectrumUI.currentUI();
    if (!ui)
        return;
    const QList<WindowBase *> hosts{ui->mainWindow(), ui->centerWindow()};
    for (const WindowBase *host : hosts) {
        for (const QDockWidget *dock : host->docks()) {
            if (dock->isVisible())
                return;
        }
    }
    ui->mainWindow()->restoreDocks(QStringLiteral("MainWindow"));
    ui->centerWindow()->restoreDocks(QStringLiteral("CenterWindow"));
}

bool AppWindow::restoreLayout()
{
    return applyStoredLayout(SettingKeys::AppWindowLayoutGroup);
}

// Whatever of the group's geometry and state was stored; whether the
// geometry placed the window.
bool AppWindow::applyStoredLayout(const char *group)
{
    const QByteArray geometry = readBytes(group, SettingKeys::GeometryKey);
    const QByteArray state = readBytes(group, SettingKeys::WindowStateKey);
    const bool placed = !geometry.isEmpty() && restoreGeometry(geometry);
    if (!state.isEmpty())
        restoreState(state, 0);
    return placed;
}

void AppWindow::saveDefaultLayout()
{
    writeBytes(SettingKeys::AppWindowDefaultLayoutGroup, SettingKeys::GeometryKey, saveGeometry());
    writeBytes(SettingKeys::AppWindowDefaultLayoutGroup, SettingKeys::WindowStateKey,
               saveState(0));
    saveModeDefaultLayout();
}

// Each mode's docks are its own: their default is taken from that mode's
// page the first time it is shown, and kept apart from the other modes'.
void AppWindow::saveModeDefaultLayout()
{
    BaseUI *ui = m_spectrumUI.currentUI();
    if (!ui || m_defaultCapturedModes.contains(m_mode))
        return;
    m_defaultCapturedModes.insert(m_mode);
    ui->mainWindow()->saveLayout(modeDefaultName("MainWindowDefault"));
    ui->centerWindow()->saveLayout(modeDefaultName("CenterWindowDefault"));
    ui->centerInnerWindow()->saveLayout(modeDefaultName("InnerWindowDefault"));
}

QString AppWindow::modeDefaultName(const char *host) const
{
    return QStringLiteral("%1Mode%2").arg(QLatin1String(host)).arg(m_mode);
}

void AppWindow::saveCloseLayout()
{
    SettingsStore::write(QString::fromLatin1(SettingKeys::ApplicationModeGroup),
                         QString::fromLatin1(SettingKeys::ModeKey),
                         QString::number(Setting::currentMode().mode()));
    SettingsStore::write(QString::fromLatin1(SettingKeys::AppWindowLayoutGroup),
                         QString::fromLatin1(SettingKeys::MaximizedKey),
                         isMaximizedInTitleBar() ? QStringLiteral("1") : QStringLiteral("0"));
    writeBytes(SettingKeys::AppWindowLayoutGroup, SettingKeys::GeometryKey,
               normalGeometryForNextStart());
    writeBytes(SettingKeys::AppWindowLayoutGroup, SettingKeys::WindowStateKey, saveState(0));
    if (BaseUI *ui = m_spectrumUI.currentUI()) {
        ui->mainWindow()->saveLayout(QStringLiteral("10MainWindow"));
        ui->centerWindow()->saveLayout(QStringLiteral("12CenterWindow"));
        ui->centerInnerWindow()->saveLayout(QStringLiteral("17CenterInnerWindow"));
    }
}

// Maximised is a state of the title bar only: the window's own geometry then
// covers the desktop, and the next start would open a normal window of that
// size. The window is closing, so it goes back, out of sight, to where it was
// before it was maximised and that is what is kept.
QByteArray AppWindow::normalGeometryForNextStart()
{
    if (isMaximizedInTitleBar()) {
        QPoint position;
        QSize normalSize;
        m_titleBar->savedNormalGeometry(position, normalSize);
        if (normalSize.isValid()) {
            hide();
            setGeometry(QRect(position, normalSize));
        }
    }
    return saveGeometry();
}

// The default layout is a normal-state layout: a maximised window is
// restored first, so the title bar, the band and the geometry agree again.
void AppWindow::restoreDefaultLayoutSlot()
{
    if (isMaximizedInTitleBar())
        m_titleBar->onButtonRestoreClicked();
    applyStoredLayout(SettingKeys::AppWindowDefaultLayoutGroup);
    if (BaseUI *ui = m_spectrumUI.currentUI()) {
        ui->mainWindow()->restoreLayout(modeDefaultName("MainWindowDefault"));
        ui->centerWindow()->restoreLayout(modeDefaultName("CenterWindowDefault"));
        ui->centerInnerWindow()->restoreLayout(modeDefaultName("InnerWindowDefault"));
        ui->restoreDockVisibility();
    }
}

// --- picture -------------------------------------------------------------------------

void AppWindow::saveImage(QString filePath, bool isWhite)
{
    BaseUI *ui = m_spectrumUI.currentUI();
    QWidget *waveForm = ui ? ui->currentWaveForm() : nullptr;
    if (!waveForm)
        return;
    QPixmap picture = waveForm->grab();
    if (isWhite) {
        QImage image = picture.toImage();
        invertImage(image);
        picture = QPixmap::fromImage(image);
    }
    if (!picture.save(filePath)) {
        MessageSink::warning(tr("保存图片"), tr("保存失败"));
        return;
    }
    showStatusMessage([filePath] { return tr("保存的位置是") + QLatin1Char(':') + filePath; }, 7000);
    MessageSink::information(tr("保存图片"), tr("保存成功"));
}

// --- window buttons --------------------------------------------------------------------

bool AppWindow::isMaximizedInTitleBar() const
{
    return m_titleBar->maximizedState() == 1;
}

void AppWindow::winPosChange(QPoint point)
{
    move(point);
}

void AppWindow::onButtonMinClicked()
{
    showMinimized();
}

void AppWindow::onButtonMaxClicked()
{
    const QList<WindowBase *> hosts = WindowBase::allWindows();
    for (WindowBase *host : hosts)
        host->storeDockRatios();
    m_titleBar->setMaximizedState(1);
    m_titleBar->storeNormalGeometry(pos(), size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry().adjusted(-maximizeOverhang, -maximizeOverhang,
                                                         maximizeOverhang, maximizeOverhang));
    if (MainWindow *page = currentMainWindow())
        page->resize(width(), height() - m_titleBar->height());
    setBandShown(false);
    for (WindowBase *host : hosts)
        host->applyDockRatios();
}

void AppWindow::onButtonRestoreClicked()
{
    m_titleBar->setMaximizedState(0);
    QPoint position;
    QSize normalSize;
    m_titleBar->savedNormalGeometry(position, normalSize);
    // Never maximised before: nothing to go back to.
    if (normalSize.isValid())
        setGeometry(QRect(position, normalSize));
    setBandShown(true);
    const QList<WindowBase *> hosts = WindowBase::allWindows();
    for (WindowBase *host : hosts)
        host->applyDockRatios();
}

// Laid out at once, so the dock ratios applied next see the new frame.
void AppWindow::setBandShown(bool shown)
{
    const int margin = shown ? m_inset : 0;
    m_mainLayout->setContentsMargins(margin, margin, margin, margin);
    centralWidget()->layout()->activate();
    update();
}

void AppWindow::onButtonCloseClicked()
{
    close();
}

void AppWindow::onActivateWindow()
{
    activateWindow();
}

void AppWindow::closeForQuit()
{
    m_closing = true;
    close();
}

// --- frame: edges and resizing -------------------------------------------------------

// The frame a user sees, in screen coordinates: the window without its
// shadow band.
QRect AppWindow::visibleFrame() const
{
    return geometry().adjusted(m_inset, m_inset, -m_inset, -m_inset);
}

bool AppWindow::updateEdgeRegion(const QPoint &globalPos)
{
    if (m_resizing)
        return false;
    const QRect frame = visibleFrame();
    const int left = frame.left();
    const int top = frame.top();
    const int right = frame.right();
    const int bottom = frame.bottom();
    const int px = globalPos.x();
    const int py = globalPos.y();

    const bool rightBand = inBand(px - right, -4, 3);
    const bool bottomBand = inBand(py - bottom, -4, 3);
    const bool topBand = inBand(py - top, -2, 5);
    const bool cornerLeftBand = inBand(px - left, -2, 5);
    const bool leftBand = inBand(px - left, -3, 4);

    int region = NoRegion;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (rightBand && bottomBand) {
        region = BottomRight;
        shape = Qt::SizeFDiagCursor;
    } else if (rightBand && topBand) {
        region = TopRight;
        shape = Qt::SizeBDiagCursor;
    } else if (rightBand && leftBand) {
        // Only in a window far narrower than its minimum.
        region = Left;
        shape = Qt::SizeHorCursor;
    } else if (rightBand) {
        region = Right;
        shape = Qt::SizeHorCursor;
    } else if (topBand && cornerLeftBand) {
        region = TopLeft;
        shape = Qt::SizeFDiagCursor;
    } else if (cornerLeftBand && bottomBand) {
        region = BottomLeft;
        shape = Qt::SizeBDiagCursor;
    } else if (bottomBand) {
        region = Bottom;
        shape = Qt::SizeVerCursor;
    } else if (leftBand) {
        region = Left;
        shape = Qt::SizeHorCursor;
    } else if (topBand) {
        region = Top;
        shape = Qt::SizeVerCursor;
    } else {
        return false;
    }
    m_resizeRegion = region;
    setCursor(shape);
    return true;
}

// An edge that would move the window's origin stops once the pointer is
// within the minimum size of the opposite edge, so the window is not pushed
// along; the right and bottom edges rely on the minimum size alone.
void AppWindow::resizeFromEdge(int dTop, int dBottom, int dLeft, int dRight)
{
    QRect outer = geometry();
    const int dx = m_offset.x();
    const int dy = m_offset.y();
    const int minW = minimumWidth();
    const int minH = minimumHeight();
    switch (m_resizeRegion) {
    case Top:
        if (dBottom > minH)
            outer.setTop(outer.top() + dy);
        break;
    case Right:
        outer.setRight(outer.right() + dx);
        break;
    case Left:
        if (dRight > minW)
            outer.setLeft(outer.left() + dx);
        break;
    case Bottom:
        outer.setBottom(outer.bottom() + dy);
        break;
    case BottomLeft:
        if (dRight > minW && dTop > minH) {
            outer.setLeft(outer.left() + dx);
            outer.setBottom(outer.bottom() + dy);
        }
        break;
    case TopLeft:
        if (dRight > minW && dBottom > minH) {
            outer.setLeft(outer.left() + dx);
            outer.setTop(outer.top() + dy);
        }
        break;
    case TopRight:
        if (dLeft > minW && dBottom > minH) {
            outer.setRight(outer.right() + dx);
            outer.setTop(outer.top() + dy);
        }
        break;
    case BottomRight:
        outer.setRight(outer.right() + dx);
        outer.setBottom(outer.bottom() + dy);
        break;
    default:
        return;
    }
    setGeometry(outer);
}

void AppWindow::hoverStep(const QPoint &globalPos)
{
    if (!updateEdgeRegion(globalPos) && !m_pressed) {
        unsetCursor();
        m_resizeRegion = NoRegion;
    }
    if (m_resizeRegion != NoRegion && m_pressed) {
        m_resizing = true;
        const QRect frame = visibleFrame();
        resizeFromEdge(globalPos.y() - frame.top(), frame.bottom() + 1 - globalPos.y(),
                       globalPos.x() - frame.left(), frame.right() + 1 - globalPos.x());
    }
}

bool AppWindow::event(QEvent *event)
{
    // While a button is held the window gets real moves; a hover move then
    // would repeat each step, from a position taken before the window moved.
    if (event->type() == QEvent::HoverMove && !m_pressed) {
        const auto *hover = static_cast<QHoverEvent *>(event);
        const QPoint local = hover->posF().toPoint();
        QMouseEvent move(QEvent::MouseMove, local, mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        mouseMoveEvent(&move);
        return true;
    }
    // Not the main window's own handling: this window has no docks or tool
    // bars of its own to manage.
    return QWidget::event(event);
}

void AppWindow::mousePressEvent(QMouseEvent *event)
{
    if (!isMaximizedInTitleBar() && event->button() == Qt::LeftButton) {
        const QPoint global = event->globalPos();
        if (updateEdgeRegion(global)) {
            m_pressed = true;
            m_lastPos = global;
            m_offset = QPoint();
        }
    }
    QMainWindow::mousePressEvent(event);
}

void AppWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (isMaximizedInTitleBar()) {
        QMainWindow::mouseMoveEvent(event);
        return;
    }
    const QPoint global = event->globalPos();
    // Measured from the press on, so the first step of a drag moves the edge too.
    if (m_pressed) {
        m_offset = global - m_lastPos;
        m_lastPos = global;
    }
    if (windowState() != Qt::WindowMaximized)
        hoverStep(global);
    QMainWindow::mouseMoveEvent(event);
}

void AppWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_resizing = false;
    }
    QMainWindow::mouseReleaseEvent(event);
}

void AppWindow::leaveEvent(QEvent *event)
{
    m_pressed = false;
    m_resizing = false;
    QMainWindow::leaveEvent(event);
}

// --- painting and window events ------------------------------------------------------

// Ten one-pixel rings in the band, fading outwards; each ring lies on whole
// pixels, so a ring is one row or column of the band.
void AppWindow::paintEvent(QPaintEvent *)
{
    if (m_inset <= 0 || isMaximizedInTitleBar())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const int w = width();
    const int h = height();
    for (int i = m_inset; i > m_inset - shadowRings; --i) {
        const int alpha = std::clamp(int(120 - 40 * std::sqrt(double(m_inset - i))), 0, 255);
        painter.setPen(QPen(QColor(0, 0, 0, alpha), 1));
        painter.drawRoundedRect(QRectF(i + 0.5, i + 0.5, w - 2 * i - 1, h - 2 * i - 1),
                                shadowCornerRadius, shadowCornerRadius, Qt::AbsoluteSize);
    }
}

void AppWindow::moveEvent(QMoveEvent *event)
{
    const QPoint delta = event->pos() - event->oldPos();
    emit moved(delta.x(), delta.y());
    QMainWindow::moveEvent(event);
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    mainWindowWidth = width();
    g_windowHeight = height();
    QMainWindow::resizeEvent(event);
}

// Shown again after being minimised, the window keeps the geometry and the
// frame state it had: only the very first show places it, and only when no
// saved geometry did.
void AppWindow::showEvent(QShowEvent *event)
{
    mainWindowWidth = width();
    g_windowHeight = height();
    if (!m_placed) {
        centerOnScreen();
        m_placed = true;
    }
    SettingsStore::write(QString::fromLatin1(SettingKeys::ApplicationGroup),
                         QString::fromLatin1(SettingKeys::FirstKey), QStringLiteral("0"));
    if (!m_defaultCaptured) {
        saveDefaultLayout();
        m_defaultCaptured = true;
    }
    QMainWindow::showEvent(event);
    // After the default layout is taken, which is a normal-state layout; the
    // geometry restored is the normal one the restore button goes back to.
    if (m_maximizeAtFirstShow) {
        m_maximizeAtFirstShow = false;
        m_titleBar->onButtonMaxClicked();
    }
}

void AppWindow::centerOnScreen()
{
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    // The desktop leaves out the task bar and the docks, which would cover
    // the window's title bar or its buttons.
    const QRect desktop = shownOn->availableGeometry();
    setMinimumSize(minimumSize().boundedTo(desktop.size()));
    setGeometry(firstGeometry(desktop, minimumSize()));
}

QRect AppWindow::firstGeometry(const QRect &desktop, const QSize &least)
{
    const int w = std::clamp(int(float(desktop.width()) * 0.85f), least.width(),
                             std::max(least.width(), desktop.width()));
    const int h = std::clamp(int(float(w) * 0.55f), least.height(),
                             std::max(least.height(), desktop.height()));
    const QSize size = QSize(w, h).boundedTo(desktop.size());
    return QRect(desktop.topLeft() + QPoint((desktop.width() - size.width()) / 2,
                                            (desktop.height() - size.height()) / 2),
                 size);
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        // The quit runs after this event returns: a close from inside a
        // close event would be ignored by the toolkit.
        event->ignore();
        emit quitRequested();
        return;
    }
    saveCloseLayout();
    QMainWindow::closeEvent(event);
    event->accept();
}

void AppWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The pages of the other modes too: a mode chosen later must not
        // come back with its dock titles in the language of before.
        for (BaseUI *ui : m_spectrumUI.builtUIs())
            ui->retranslateDocks();
        // The status labels and message were written in the language of before.
        applyStatusLabels();
        retranslateStatusMessage();
    } else if (event->type() == QEvent::WindowStateChange && isMaximizedInTitleBar()
               && !(windowState() & Qt::WindowMinimized)) {
        // Back from the task bar while maximised: the band stays off and the
        // window covers the desktop as before.
        setBandShown(false);
    }
    QMainWindow::changeEvent(event);
}
