/*
 * Paints and animates a round busy dialog. Showing it centres it on the host window, resets the
 * arc and starts a timer; each tick moves the arc through step() and asks for a repaint, until
 * closing stops the timer. Painting reads the class-wide palette, which the theme setters fill,
 * and records the close row that the mouse handler tests. A press on that row only emits a signal,
 * and whoever opened the dialog has to act on it.
 */
#include "ui/frame/dialogs/circularprogressbar.h"

#include "core/style/themecolorregistry.h"
#include "core/widgets/hostwindow.h"
#include "core/widgets/seethroughwindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

struct Palette
{
    QColor background;
    QColor inner;
    QColor border;
    QColor arc;
    QColor text;
};

Palette &colours()
{
    // Built on first use, so a setter called while other files' globals are still being
    // initialised finds a finished palette.
    static Palette palette;
    return palette;
}

// Registered at load time, so a theme applied before the first dialog exists
// still reaches these colours.
const bool progressBarTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("CircularProgressBar::setBackgroundColor"),
                                       &CircularProgressBar::setBackgroundColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("CircularProgressBar::setInnerColor"),
                                       &CircularProgressBar::setInnerColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("CircularProgressBar::setBorderColor"),
                                       &CircularProgressBar::setBorderColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("CircularProgressBar::setArcColor"),
                                       &CircularProgressBar::setArcColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("CircularProgressBar::setTextColor"),
                                       &CircularProgressBar::setTextColor);
    return true;
}();

constexpr int tickMs = 20;
// Per tick, in sixteenths of a degree.
constexpr int growthPerTick = 16;
// In whole degrees, unlike the growth above; step() multiplies by 16. A full turn takes 360 / 8 =
// 45 ticks, about 900 ms.
constexpr int turnPerTick = 8;
// 360 degrees in the sixteenths that QPainter::drawArc() counts in.
constexpr int fullTurn = 5760;
constexpr int outerRadius = 70;
constexpr int innerRadius = 55;
// With a pen 15 wide the arc covers radii 54.5 to 69.5, which fills the ring between the inner and
// the outer disc.
constexpr int arcRadius = 62;
constexpr int arcWidth = 15;
constexpr int rowHeight = 20;

} // namespace

CircularProgressBar::CircularProgressBar() : m_firstLine(tr("连接中"))
{
    build();
}

CircularProgressBar::CircularProgressBar(const QString &firstLine, const QString &secondLine, int)
    : m_secondLine(secondLine), m_firstLine(firstLine)
{
    build();
}

void CircularProgressBar::build()
{
    Q_UNUSED(progressBarTypesRegistered)
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    SeeThroughWindow::prepare(this);
    setFixedSize(side, side);
    const QPoint centre(side / 2, side / 2);
    // The circle starts at 75 - 70 = 5 and is 140 wide, the same extent as the outer disc in
    // paintEvent().
    SeeThroughWindow::fitShape(this, QRegion(QRect(centre - QPoint(outerRadius, outerRadius),
                                                   QSize(2 * outerRadius, 2 * outerRadius)),
                                             QRegion::Ellipse));
    setModal(true);
    setMouseTracking(true);
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &CircularProgressBar::updateGradient);
}

void CircularProgressBar::setFirstLineText(const QString &text)
{
    m_firstLine = text;
    update();
}

void CircularProgressBar::setSecondLineText(const QString &text)
{
    m_secondLine = text;
    update();
}

void CircularProgressBar::setCloseLabelShown(bool shown)
{
    m_closeLabelShown = shown;
    update();
}

void CircularProgressBar::resetArc()
{
    m_span = initialSpan;
    m_start = 0;
}

void CircularProgressBar::step(int degrees)
{
    // The span is not wrapped. From -240 it reaches a full circle of -5760 after 345 ticks, about
    // 7 seconds, and the ring then stays closed until the next reset.
    m_span -= growthPerTick;
    m_start -= degrees * 16;
    // Leaving the range drops the remainder instead of carrying it over. At 8 degrees a tick
    // nothing is lost: the 45th tick lands exactly on -5760 and becomes 0.
    if (m_start > 0 || m_start <= -fullTurn)
        m_start = 0;
}

void CircularProgressBar::updateGradient()
{
    step(turnPerTick);
    update();
}

void CircularProgressBar::setBackgroundColor(const QColor &colour)
{
    // No repaint is requested here or in the other colour setters; an animating dialog picks the
    // new colour up with its next tick.
    colours().background = colour;
}

void CircularProgressBar::setInnerColor(const QColor &colour)
{
    colours().inner = colour;
}

void CircularProgressBar::setBorderColor(const QColor &colour)
{
    colours().border = colour;
}

void CircularProgressBar::setArcColor(const QColor &colour)
{
    colours().arc = colour;
}

void CircularProgressBar::setTextColor(const QColor &colour)
{
    colours().text = colour;
}

void CircularProgressBar::paintEvent(QPaintEvent *)
{
    const Palette &palette = colours();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const int cx = width() / 2;
    const int cy = height() / 2;
    // QRect counts its bottom-right point as inside, hence the - 1: 5 to 144 is 140 pixels.
    const QRect outer(QPoint(cx - outerRadius, cy - outerRadius),
                      QPoint(cx + outerRadius - 1, cy + outerRadius - 1));
    const QRect inner(QPoint(cx - innerRadius, cy - innerRadius),
                      QPoint(cx + innerRadius - 1, cy + innerRadius - 1));

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.background);
    painter.drawEllipse(outer);
    painter.setBrush(palette.inner);
    painter.drawEllipse(inner);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.border, 1, Qt::SolidLine));
    painter.drawEllipse(outer);
    painter.drawEllipse(inner);

    // The arc lies between about 68 and 87 percent of this radius, so it shows mostly the theme
    // colour with a little white towards the centre.
    QRadialGradient gradient(cx, cy, 80);
    gradient.setColorAt(0, QColor(QStringLiteral("#ffffff")));
    gradient.setColorAt(1, palette.arc);
    painter.setPen(QPen(QBrush(gradient), arcWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter.drawArc(QRect(cx - arcRadius, cy - arcRadius, 2 * arcRadius, 2 * arcRadius), m_start,
                    m_span);

    painter.setPen(palette.text);
    painter.setFont(QFont(QStringLiteral("Arial"), 9));
    painter.drawText(QRect(0, cy - rowHeight, width(), rowHeight), Qt::AlignCenter, m_firstLine);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    painter.drawText(QRect(0, cy, width(), rowHeight), Qt::AlignCenter, m_secondLine);
    const QRect closeRow(0, cy + rowHeight, width(), rowHeight);
    if (m_closeLabelShown)
        painter.drawText(closeRow, Qt::AlignCenter, tr("关闭"));

    // A soft edge fading outwards from the outer disc.
    for (int i = 1; i <= 15; ++i) {
        // The radius grows from 70 to 77 in whole pixels, so neighbouring steps can share a
        // circle. The alpha falls from 70 at step 1 to 40 at step 4 and 10 at step 9; from step 12
        // the formula is negative and the clamp keeps it at 0.
        const int radius = int(outerRadius + i * 0.5);
        const int alpha = std::clamp(int(100 - 30 * std::sqrt(double(i))), 0, 255);
        painter.setPen(QPen(QColor(0, 0, 0, alpha), 1));
        painter.drawEllipse(QPoint(cx, cy), radius, radius);
    }
    m_closeArea = closeRow;
}

// The row answers even while its label is hidden.
void CircularProgressBar::mousePressEvent(QMouseEvent *event)
{
    // The base handler still runs after the signal, so a directly connected slot may close the
    // dialog but must not delete it.
    if (m_closeArea.contains(event->localPos().toPoint()))
        emit closeClick(false);
    QDialog::mousePressEvent(event);
}

void CircularProgressBar::showEvent(QShowEvent *event)
{
    move(HostWindow::centredTopLeft(size()));
    resetArc();
    m_timer.start();
    QDialog::showEvent(event);
}

void CircularProgressBar::closeEvent(QCloseEvent *event)
{
    m_timer.stop();
    // QDialog's own handler, which would go through reject(), is not called, so closing this way
    // emits no rejected().
    event->accept();
}
