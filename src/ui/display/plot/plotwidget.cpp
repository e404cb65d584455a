/*
 * Provides what the plots share: the grid colour, the cached backdrop, the overlay's layout and
 * the record of texts already standing on the plot. A subclass's paintEvent calls these helpers;
 * beginTexts has to run before texts are placed, since it clears m_texts and enters the widgets'
 * boxes as taken.
 */
#include "ui/display/plot/plotwidget.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotgrid.h"
#include "core/style/themecolorregistry.h"

#include <algorithm>

#include <QAbstractButton>
#include <QRegion>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QColor PlotWidget::s_gridColour;

namespace {
// Registers the setter during static initialisation. s_gridColour is defined above it and so is
// constructed first.
const bool plotTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("PlotWidget::setGridColor"),
                                       &PlotWidget::setGridColor);
    return true;
}();
} // namespace

PlotWidget::PlotWidget(QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(plotTypesRegistered)
}

QColor PlotWidget::gridColor()
{
    return s_gridColour;
}

// Requests no repaint: a plot shows the new colour at its next paint, where the backdrop finds its
// key changed.
void PlotWidget::setGridColor(const QColor &colour)
{
    s_gridColour = colour;
}

void PlotWidget::setOverlay(QWidget *overlay)
{
    // A widget takes only one layout, so this is meant to be called once per plot. Adding the
    // overlay makes it a child of the plot.
    auto *layout = new QHBoxLayout(this);
    overlay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(overlay);
    layout->setContentsMargins(0, 0, 0, 0);
    m_overlay = overlay;
}

QRect PlotWidget::overlayRect() const
{
    return m_overlay ? m_overlay->frameGeometry() : plotArea();
}

void PlotWidget::paintStyledBackground(QPainter &painter)
{
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void PlotWidget::paintGrid(QPainter &painter, const QRect &rect, bool linearX, double start,
                           double stop)
{
    gridLineDraw(painter, s_gridColour, rect, linearX, start, stop,
                 DeviceLimits::logGridFrequencies);
}

void PlotWidget::paintBackdrop(QPainter &painter, const QRect &rect, bool linearX, double start,
                               double stop)
{
    m_backdrop.paint(painter, this, s_gridColour, rect, linearX, start, stop,
                     DeviceLimits::logGridFrequencies);
    // An opaque backdrop spares the painting of the background and of the
    // widgets under the plot at every frame. When it turns translucent
    // (a style without a background), what lies under it is painted again.
    const bool opaque = m_backdrop.isOpaque();
    // Acts only on a change, so the update() asked for during a paint does not repeat itself at
    // every following one.
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        if (!opaque)
            update();
    }
}

namespace {

// The box a label's text takes inside it: a wide label holds a short text
// at one side.
QRect labelTextBox(const QLabel *label)
{
    const QRect room = label->contentsRect();
    // A text 40 wide in a label with 200 of room gets a box of 44; a text longer than the label is
    // cut to the room.
    const int width = std::min(label->fontMetrics().horizontalAdvance(label->text()) + 4,
                               room.width());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                               QSize(width, room.height()), room);
}

} // namespace

QVector<QRectF> PlotWidget::standingTextBoxes() const
{
    QVector<QRectF> boxes;
    const QRect plot = rect();
    // The search starts at the parent so that siblings lying over the plot are found as well as
    // the plot's own descendants.
    const QWidget *frame = parentWidget() ? parentWidget() : this;
    for (const QWidget *widget : frame->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(frame) || widget == this)
            continue;
        QRect box;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (!label->text().trimmed().isEmpty() && label->pixmap() == nullptr)
                box = labelTextBox(label);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            if (!button->text().trimmed().isEmpty())
                box = button->rect();
        }
        // Still empty for widgets that are neither label nor button, and for those without text.
        if (box.isEmpty())
            continue;
        // Both positions are taken in the frame, and their difference is the place in the plot: a
        // label at x 120 over a plot at x 100 gets 20.
        box.translate(widget->mapTo(frame, QPoint(0, 0)) - mapTo(frame, QPoint(0, 0)));
        if (box.intersects(plot))
            boxes << QRectF(box);
    }
    return boxes;
}

void PlotWidget::beginTexts(const QPaintEvent *event)
{
    const QVector<QRectF> standing = standingTextBoxes();
    const bool moved = standing != m_standingBoxes;
    // Stored before the repaint is requested, so the next paint finds the boxes unmoved and asks
    // for no further one.
    m_standingBoxes = standing;
    m_texts.clear();
    m_texts.setArea(size());
    m_texts.setGround(palette().color(QPalette::Window));
    for (const QRectF &box : standing)
        m_texts.addTaken(box);
    // The difference is empty when this paint already covers the whole plot, and then nothing is
    // left to redo.
    if (moved && event && !(QRegion(rect()) - event->region()).isEmpty())
        update();
}

void PlotWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        // The backdrop's key holds neither style, palette nor enabled state, so without this the
        // old pixmap would go on being used.
        m_backdrop.invalidate();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
