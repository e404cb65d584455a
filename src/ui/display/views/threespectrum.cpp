/*
 * Passes the current trace to the 3-D renderer on a timer and paints the picture that comes back
 * by signal. Show sets the image size, then starts the render task and the timer; Hide and Close
 * stop both. Each tick takes the period afresh from the sweep settings. Without a renderer the
 * view still draws its outline and ticks.
 */
#include "ui/display/views/threespectrum.h"

#include "analysis/mode/analysemode.h"
#include "core/values/switchvariants.h"
#include "measure/measure.h"
#include "measure/threeddata.h"
#include "model/settings/sweep.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/display/views/liverefresh.h"

#include <QPainter>
#include <QPolygon>
#include <QResizeEvent>

ThreeSpectrum::ThreeSpectrum(AnalyseMode *mode, QWidget *parent)
    : QFrame(parent), m_mode(mode), m_timer(this)
{
    if (auto *measure = m_mode ? qobject_cast<Measure *>(m_mode->measure()) : nullptr)
        m_threeDData = measure->threeDData();
    if (m_threeDData) {
        connect(m_threeDData, &ThreeDData::sendThreeDPix, this, [this](const QPixmap &pix) {
            m_pixmap = pix;
            update();
        });
        // Switched off, the last picture is not kept for a view nobody sees.
        connect(m_threeDData, &ThreeDData::stateChanged, this, [this] {
            if (!m_threeDData->state().isOn())
                m_pixmap = QPixmap();
        });
    }
    m_timer.setInterval(minRefreshIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ThreeSpectrum::dataHandle);
}

QColor ThreeSpectrum::outlineColor()
{
    return PlotWidget::gridColor();
}

void ThreeSpectrum::dataHandle()
{
    // Once the display is off the timer stops itself; the next Show starts it again.
    if (!m_threeDData || !m_threeDData->state().isOn()) {
        m_timer.stop();
        return;
    }
    // Restarted before the single-sweep test, so the ticks go on in single sweep and the feed
    // resumes when the sweep turns continuous.
    m_timer.start(liveRefreshPeriodMs(m_mode->sweep()));
    if (m_mode->sweep()->mode().isSingle())
        return;
    m_threeDData->enqueueTrace();
}

bool ThreeSpectrum::event(QEvent *event)
{
    if (m_threeDData) {
        switch (event->type()) {
        case QEvent::Resize: {
            const QSize size = static_cast<QResizeEvent *>(event)->size();
            // A repeated resize to the same size does not reach the renderer.
            if (size.width() != m_imageWidth || size.height() != m_imageHeight) {
                m_imageWidth = size.width();
                m_imageHeight = size.height();
                m_threeDData->setImageSize(m_imageWidth, m_imageHeight);
            }
            break;
        }
        case QEvent::Show:
            // The size goes first, so that the task starts with the view's present one.
            m_threeDData->setImageSize(width(), height());
            m_threeDData->startRenderTask();
            m_timer.start();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            m_threeDData->stopRenderTask();
            m_timer.stop();
            break;
        default:
            break;
        }
    }
    // The base class must still see the event, since it hands it on to paintEvent and the other
    // handlers.
    return QFrame::event(event);
}

void ThreeSpectrum::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect r = frameRect();
    const int h = r.bottom() - r.top() + 1;
    const int g = h / 2;

    QPolygon outline;
    // For a frame of 800 by 600 at the origin g is 300: the front face's left edge runs down from
    // (0, 300), and the slanted edges join (0, 300) to (300, 0) and (499, 600) to (799, 300).
    outline << QPoint(r.left() + g, 0) << QPoint(r.right(), r.top()) << QPoint(r.right(), g)
            << QPoint(r.right() - g, h) << QPoint(r.left(), r.bottom()) << QPoint(r.left(), g);
    QVector<QLineF> ticks;
    for (int k = 0; k < 10; ++k) {
        // Ten ticks down the front face, at 300, 330 and so on to 570 for g = 300.
        // ThreeDMeanForm::labelTickRow repeats this formula to place its labels.
        const double y = g + k * g / 10.0;
        ticks.append(QLineF(r.left(), y, r.left() + 6, y));
    }
    // A picture rendered before a resize would be stretched: wait for one
    // of the present size.
    if (!m_pixmap.isNull() && m_pixmap.size() == QSize(r.width(), h))
        painter.drawPixmap(0, 0, m_pixmap);
    // Drawn after the picture, so the outline and ticks stay visible over it.
    painter.setPen(QPen(outlineColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(ticks);
    painter.drawPolygon(outline);
}
