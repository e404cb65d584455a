/*
 * Runs the window's title bar: it opens the menus under their buttons, passes preset and sweep
 * clicks to the hub, and moves the window by dragging. It does not minimise, maximise or close the
 * window itself; it emits signals and swaps its maximise and restore buttons. A drag runs from
 * press through move to release, sharing m_dragging and the last pointer position, and does not
 * start on a maximised window or on a resize band. Whether buttonMax is hidden also decides what a
 * double click does.
 */
#include "ui/frame/titlebar/titlebar.h"

#include "core/style/colorhelpers.h"
#include "core/style/themecolorregistry.h"
#include "hub/spectrum.h"
#include "ui/frame/menu/applicationservices.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/logoresource.h"
#include "ui/frame/titlebar/resizeregionsource.h"

#include "ui_titlebar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

namespace {

// Shared by all title bars. Invalid until setIconColor is called, and tinted() then leaves the
// icons as the style draws them.
QColor g_iconColor;

// Exists for its initialiser, which registers the setter during static initialisation; the value
// itself carries nothing.
const bool titleBarTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("TitleBar::setIconColor"),
                                       &TitleBar::setIconColor);
    return true;
}();

// Every visible pixel in `colour`; an invalid colour keeps the style's own.
QPixmap tinted(const QPixmap &pixmap, const QColor &colour)
{
    if (!colour.isValid())
        return pixmap;
    return QPixmap::fromImage(
        recolorImage(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), colour));
}

Spectrum *titleBarHub()
{
    ApplicationServices *services = ApplicationServices::current();
    return services ? services->spectrum() : nullptr;
}

} // namespace

// The menus are a child of the bar and are deleted with it. A logo that fails to load leaves the
// icon from the form in place.
TitleBar::TitleBar(QWidget *parent) : QWidget(parent), ui(new Ui::TitleBar)
{
    Q_UNUSED(titleBarTypesRegistered)
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TitleBar"));
    // Style sheets paint a plain QWidget subclass only with this.
    setAttribute(Qt::WA_StyledBackground);
    m_customMenu = new CustomMenu(this);
    tintButtonIcons();
    initConnections();
    ensureLogoResource();
    const QPixmap logo(QStringLiteral(":/logo/image/logo/topLeftLogo.png"));
    if (!logo.isNull())
        ui->icon->setPixmap(logo);
    ui->presetMenuBtn->close();
}

TitleBar::~TitleBar()
{
    delete ui;
}

// Only stores the colour; buttons take it up when tintButtonIcons runs next.
void TitleBar::setIconColor(const QColor &colour)
{
    g_iconColor = colour;
}

QColor TitleBar::iconColor()
{
    return g_iconColor;
}

void TitleBar::tintButtonIcons()
{
    const QPixmap minimise = tinted(style()->standardPixmap(QStyle::SP_TitleBarMinButton), g_iconColor);
    const QPixmap close = tinted(style()->standardPixmap(QStyle::SP_TitleBarCloseButton), g_iconColor);
    const QPixmap normal = tinted(style()->standardPixmap(QStyle::SP_TitleBarNormalButton), g_iconColor);
    const QPixmap maximise = tinted(style()->standardPixmap(QStyle::SP_TitleBarMaxButton), g_iconColor);
    ui->buttonMin->setIcon(minimise);
    ui->buttonClose->setIcon(close);
    ui->buttonRestore->setIcon(normal);
    ui->buttonMax->setIcon(maximise);
    // No window type bits: the bar stays a child widget.
    setWindowFlags(Qt::FramelessWindowHint);
}

void TitleBar::initConnections()
{
    connect(ui->buttonMin, &QPushButton::clicked, this, &TitleBar::onButtonMinClicked);
    connect(ui->buttonRestore, &QPushButton::clicked, this, &TitleBar::onButtonRestoreClicked);
    connect(ui->buttonMax, &QPushButton::clicked, this, &TitleBar::onButtonMaxClicked);
    connect(ui->buttonClose, &QPushButton::clicked, this, &TitleBar::onButtonCloseClicked);
}

// Only hides the button that does not fit the state; showing the other one is left to the click
// handlers. State 0 is the normal window, the one that can be dragged.
void TitleBar::setMaximizedState(int state)
{
    m_previousMaximizedState = m_maximizedState;
    m_maximizedState = state;
    if (state == 0)
        ui->buttonRestore->hide();
    else if (state == 1)
        ui->buttonMax->hide();
}

void TitleBar::storeNormalGeometry(const QPoint &position, const QSize &size)
{
    m_normalPosition = position;
    m_normalSize = size;
}

void TitleBar::savedNormalGeometry(QPoint &position, QSize &size) const
{
    position = m_normalPosition;
    size = m_normalSize;
}

void TitleBar::onButtonMinClicked()
{
    emit signalButtonMinClicked();
}

// Also called by a double click on the bar. The buttons are swapped before the signal, so a
// receiver already finds them in the new state.
void TitleBar::onButtonRestoreClicked()
{
    ui->buttonRestore->hide();
    ui->buttonMax->show();
    emit signalButtonRestoreClicked();
}

void TitleBar::onButtonMaxClicked()
{
    ui->buttonMax->hide();
    ui->buttonRestore->show();
    emit signalButtonMaxClicked();
}

void TitleBar::onButtonCloseClicked()
{
    emit signalButtonCloseClicked();
}

// The button's position is relative to its parent, so mapping it from the bar expects the button
// to sit directly in the bar. A button at y 4 with height 24 opens its menu at y 29.
void TitleBar::popupMenuBelow(int index, const QWidget *button)
{
    // One pixel below the button's lower edge, aligned with its left edge.
    const QPoint below(button->x(), button->y() + button->height() + 1);
    m_customMenu->popupMenu(index, mapToGlobal(below));
}

void TitleBar::on_settingMenuBtn_clicked()
{
    popupMenuBelow(CustomMenu::DeviceMenu, ui->settingMenuBtn);
}

void TitleBar::on_fileMenuBtn_clicked()
{
    popupMenuBelow(CustomMenu::FileMenu, ui->fileMenuBtn);
}

void TitleBar::on_editMenuBtn_clicked()
{
    popupMenuBelow(CustomMenu::EditMenu, ui->editMenuBtn);
}

void TitleBar::on_modeMenuBtn_clicked()
{
    popupMenuBelow(CustomMenu::ModeMenu, ui->modeMenuBtn);
}

void TitleBar::on_helpMenuBtn_clicked()
{
    popupMenuBelow(CustomMenu::HelpMenu, ui->helpMenuBtn);
}

// Does nothing without a hub, as do the two sweep buttons.
void TitleBar::on_presetBtn_clicked()
{
    if (Spectrum *spectrum = titleBarHub())
        spectrum->presetSlot();
}

void TitleBar::on_continueBtn_clicked()
{
    if (Spectrum *spectrum = titleBarHub())
        spectrum->continueSweepSlot();
}

void TitleBar::on_singleBtn_clicked()
{
    if (Spectrum *spectrum = titleBarHub())
        spectrum->singleSweepSlot();
}

// A window that is no ResizeRegionSource counts as having no resize bands, so dragging works there
// too.
int TitleBar::resizeRegion() const
{
    const auto *source = dynamic_cast<const ResizeRegionSource *>(window());
    return source ? source->resizeRegion() : 0;
}

// Screen coordinates are needed because the bar moves along with the window, which would shift
// positions measured inside it.
QPoint TitleBar::globalPoint(const QMouseEvent *event)
{
    return event->screenPos().toPoint();
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (resizeRegion() != 0) {
        // The base class ignores the press, so it travels on to the parent widget.
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = globalPoint(event);
    if (m_maximizedState != 0) {
        // A maximised window stays where it is.
        m_dragging = false;
    } else if (!ui->buttonMax->isHidden()) {
        // Needs both state 0 and a maximise button that is not hidden; otherwise no drag starts.
        m_dragging = true;
    } else {
        return;
    }
    m_lastX = point.x();
    m_lastY = point.y();
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && resizeRegion() == 0) {
        const QPoint point = globalPoint(event);
        // Moves by the distance since the last event: from x 100 to x 103 shifts the window by 3.
        // Storing the new point each time keeps steps from being counted twice.
        const QPoint step(point.x() - m_lastX, point.y() - m_lastY);
        m_lastX = point.x();
        m_lastY = point.y();
        QWidget *top = window();
        top->move(top->pos() + step);
    }
    QWidget::mouseMoveEvent(event);
}

// The visible frame starts `inset` pixels below the window's top: at y =
// -inset its top edge meets the top of the screen. Without a band (no
// compositor) that is y = 0; -20 there hid most of the bar.
int TitleBar::snappedTop(int y, int inset)
{
    // With inset 20, y -5 and y -50 both give -20, while y 3 stays 3. A negative inset counts as
    // 0.
    return y < 0 ? -std::max(inset, 0) : y;
}

void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget *top = window();
    // Qt sends a second release after a double click. The flag keeps that one from moving a window
    // that has just been asked to change size, and is cleared for the next click.
    if (!m_doubleClicked && m_maximizedState == 0)
        top->move(top->x(), snappedTop(top->y(), m_frameInset));
    m_doubleClicked = false;
    QWidget::mouseReleaseEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_doubleClicked = true;
    // A visible maximise button means the window is in its normal state, so a double click
    // maximises it; otherwise it restores.
    if (!ui->buttonMax->isHidden())
        onButtonMaxClicked();
    else
        onButtonRestoreClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void TitleBar::changeEvent(QEvent *event)
{
    // Renews the texts from the form; the menus renew their own in CustomMenu.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
