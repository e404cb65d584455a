#include "ui/display/floating/floatingwindowform.h"

#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/popup/floatingstackedform.h"
#include "ui_floatingwindowform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

const QString FloatingWindowForm::plainButtonStyle = QStringLiteral("border:none;");

FloatingWindowForm::FloatingWindowForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::FloatingWindowForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(0.8);
    setMouseTracking(true);

    pages = new FloatingStackedForm(this);

    pageButtons.insert(0, ui->markerBtn);
    pageButtons.insert(1, ui->peakBtn);
    pageButtons.insert(2, ui->channelBtn);
    pageButtons.insert(3, ui->obwBtn);
    pageButtons.insert(4, ui->traceMathBtn);
    pageButtons.insert(5, ui->windowBtn);
    pageButtons.insert(6, ui->optMeasBtn);

    setPageButtonsTracking(true);
    installPageButtonFilters();
    // A drag ends at a release anywhere, even over another window.
    qApp->installEventFilter(this);
    // The buttons need more than the form's initial height in some fonts;
    // settle the size now, so that the first showAt already places the
    // window by the height it is shown with.
    layout()->activate();
}

FloatingWindowForm::~FloatingWindowForm()
{
    delete ui;
}

QPushButton *FloatingWindowForm::moveBar() const
{
    return ui->moveBtn;
}

void FloatingWindowForm::setTraceWidget(AnalyseTraceWidget *overlay)
{
    traceWidget = overlay;
}

void FloatingWindowForm::on_moveBtn_pressed()
{
    dragging = true;
    hidePage();
}

void FloatingWindowForm::moveOffset(int dx, int dy)
{
    if (!isVisible())
        return;
    moveClamped(QPointF(pos() + QPoint(dx, dy)));
    if (pages->isVisible())
        showPage(currentButton);
}

void FloatingWindowForm::closeFloating()
{
    if (!isVisible())
        return;
    hidePage();
    close();
}

void FloatingWindowForm::closeWithPage()
{
    pages->close();
    close();
}

void FloatingWindowForm::showAt(QPoint global, QPoint local, QRect area)
{
    const int w = width();
    const int h = height();
    const int y = local.y() > area.height() - h ? global.y() - h : global.y();
    const int x = local.x() > area.width() - w ? global.x() - w : global.x();
    move(x, y);
    show();
    repaint();
    if (previousButton) {
        markSelected(previousButton, true);
        showPage(previousButton);
    }
}

// Beside its button, moved up as far as it takes to end at the plot's
// bottom: the lower buttons' pages are the tallest (the window page), and
// hung from a button near the bottom they covered the strip below the plot
// and the status bar. The top stays on the plot when both cannot.
int FloatingWindowForm::pageTop(int buttonTop, int pageHeight) const
{
    if (!traceWidget)
        return buttonTop;
    const int plotTop = traceWidget->mapToGlobal(QPoint(0, 0)).y();
    const int plotBottom = plotTop + traceWidget->height();
    return std::max(plotTop, std::min(buttonTop, plotBottom - pageHeight));
}

void FloatingWindowForm::moveClamped(QPointF target)
{
    if (!traceWidget)
        return;
    const QPoint topLeft = traceWidget->mapToGlobal(QPoint(0, 0));
    const double left = topLeft.x();
    const double top = topLeft.y();
    const double maxX = left + traceWidget->width() - width();
    const double maxY = top + traceWidget->height() - height();
    // The upper bound first: a window larger than the overlay sticks to it.
    const double x = target.x() > maxX ? maxX : std::max(target.x(), left);
    const double y = target.y() > maxY ? maxY : std::max(target.y(), top);
    move(int(std::trunc(x)), int(std::trunc(y)));
}

void FloatingWindowForm::setPageButtonsTracking(bool on)
{
    for (QPushButton *button : qAsConst(pageButtons))
        button->setMouseTracking(on);
}

void FloatingWindowForm::installPageButtonFilters()
{
    for (QPushButton *button : qAsConst(pageButtons))
        button->installEventFilter(this);
}

QString FloatingWindowForm::selectedButtonStyle() const
{
    return QStringLiteral("border-right:3px solid %1;").arg(frameColour.name());
}

void FloatingWindowForm::setFrameColor(const QColor &colour)
{
    if (colour == frameColour)
        return;
    frameColour = colour;
    // The chosen button's bar takes the new style's colour at once.
    if (currentButton && currentButton->styleSheet() != plainButtonStyle)
        currentButton->setStyleSheet(selectedButtonStyle());
    update();
}

void FloatingWindowForm::setGroundColor(const QColor &colour)
{
    groundColour = colour;
    update();
}

void FloatingWindowForm::markSelected(QPushButton *button, bool on)
{
    for (QPushButton *each : qAsConst(pageButtons))
        each->setStyleSheet(on && each == button ? selectedButtonStyle() : plainButtonStyle);
}

void FloatingWindowForm::hidePage()
{
    markSelected(currentButton, false);
    pages->close();
}

void FloatingWindowForm::showPage(QPushButton *button)
{
    const int index = pageButtons.key(button, -1);
    if (!button || index < 0)
        return;
    const QPoint place = mapToGlobal(button->pos());
    previousButton = currentButton;
    currentButton = button;
    markSelected(button, true);
    // The selected button's border can widen the window; place the page by
    // the width the window has with it.
    layout()->activate();
    pages->setCurrentPage(index);
    pages->move(place.x() + width() + 1, pageTop(place.y(), pages->height()));
    pages->show();
}

bool FloatingWindowForm::eventFilter(QObject *watched, QEvent *event)
{
    // The window belongs to its plot: once the plot leaves the screen (another
    // view's tab, another mode) nothing would be left to close it from.
    if (event->type() == QEvent::Hide && watched == traceWidget) {
        closeFloating();
        return false;
    }
    if (event->type() == QEvent::KeyPress && isVisible() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && closesOnEscape()) {
        closeFloating();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease)
        dragging = false;
    if (auto *button = qobject_cast<QPushButton *>(watched))
        showPage(button);
    return false;
}

bool FloatingWindowForm::closesOnEscape() const
{
    // Escape in a dialog or a pop-up (the keypad) belongs to that window.
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void FloatingWindowForm::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint at(int(std::floor(event->localPos().x() + 0.5)),
                    int(std::floor(event->localPos().y() + 0.5)));
    const QPoint global = mapToGlobal(at);
    moveClamped(QPointF(global.x() - ui->moveBtn->width() / 2, global.y()));
}

void FloatingWindowForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frameColour);
    painter.drawRoundedRect(rect(), 5, 5, Qt::AbsoluteSize);
    painter.setBrush(groundColour);
    painter.drawRect(QRect(QPoint(0, frameInset), QPoint(width() - 1, height() - 1 - frameInset)));
}

void FloatingWindowForm::retranslate()
{
    ui->moveBtn->setText(QString());
    ui->markerBtn->setText(tr("频标"));
    ui->peakBtn->setText(tr("峰值"));
    ui->channelBtn->setText(tr("信道功率"));
    ui->obwBtn->setText(tr("占用带宽"));
    ui->traceMathBtn->setText(tr("迹线运算"));
    ui->windowBtn->setText(tr("窗口"));
    ui->optMeasBtn->setText(tr("其他测量"));
}

void FloatingWindowForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
