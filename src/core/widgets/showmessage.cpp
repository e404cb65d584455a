/*
 * Shows a text strip that runs on its own timer. The constructor decides from the shared list
 * s_live and the flag s_idle whether the strip starts at once, starts after a delay or is
 * discarded; a kept strip is then listed, connected and shown. closeTimerSlot drives the rest:
 * sliding, resting, then closing and deleting. The destructor takes the strip off the list and
 * sets the flag again once the list is empty.
 */
#include "core/widgets/showmessage.h"

#include "core/widgets/hostwindow.h"
#include "core/widgets/overlaywindow.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

QList<ShowMessage *> ShowMessage::s_live;
bool ShowMessage::s_idle = true;

ShowMessage::ShowMessage(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setupUi();
    OverlayWindow::setUp(this, 0.85);

    m_timer = new QTimer(this);
    m_message->setText(text);

    // About 7 pixels a character, centred on the main window.
    const int chars = text.size();
    const QRect host = HostWindow::geometry();
    m_left = host.x() + host.width() / 2 - 7 * chars;
    m_restingTop = host.y() + height();
    m_step = height() / 10.0;
    m_top = host.y();

    if (s_idle) {
        m_timer->start(tickMs);
        s_idle = false;
    } else if (s_live.isEmpty() || s_live.last()->m_text == text) {
        // The caller's new expression is still running, so the strip can only be discarded later,
        // from the event loop. It is never listed or shown.
        deleteLater();
        return;
    } else {
        // If the newest strip has run for 300 ms, this one's first tick comes after 700 ms; from
        // 950 ms on the wait is a single tick.
        m_timer->start(qMax(tickMs, 1000 - s_live.last()->m_elapsed));
        s_idle = false;
    }

    s_live.append(this);
    connect(m_timer, &QTimer::timeout, this, &ShowMessage::closeTimerSlot);
    connect(HostWindow::instance(), &HostWindow::moved, this, &ShowMessage::moveOffset);
    setGeometry(m_left, int(m_restingTop), 7 * chars, 10);
    show();
}

ShowMessage::~ShowMessage()
{
    s_live.removeAll(this);
    if (s_live.isEmpty())
        s_idle = true;
}

void ShowMessage::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("ShowMessage");
    resize(400, 68);
    setWindowTitle("Form");
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_2");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName("widget");
    auto *inner = new QVBoxLayout(widget);
    inner->setObjectName("verticalLayout");
    inner->setSpacing(0);
    inner->setContentsMargins(0, 10, 0, 10);
    m_message = new QLabel(widget);
    m_message->setObjectName("message");
    QFont font = m_message->font();
    font.setPointSize(9);
    m_message->setFont(font);
    m_message->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_message);
    outer->addWidget(widget);
}

void ShowMessage::setMessage(const QString &text)
{
    // Changes the label alone: the duplicate test goes on comparing the text given at
    // construction.
    m_message->setText(text);
    qDebug() << "setMessage" << text;
}

void ShowMessage::closeTimerSlot()
{
    // The first tick may have come after a longer queueing delay.
    if (m_timer->interval() != tickMs)
        m_timer->setInterval(tickMs);
    m_elapsed += tickMs;
    if (m_elapsed <= slideMs) {
        // The slide takes ten ticks of a tenth of the height each: 68 pixels give 6.8 a tick. The
        // sum is kept as a double, so the cut to whole pixels does not add up.
        m_top += m_step;
        move(m_left, int(m_top));
        repaint();
    } else if (m_elapsed > lifeMs) {
        m_elapsed = 0;
        m_timer->stop();
        close();
        // Deferred because the strip's own timer, a child of it, is still calling this slot.
        // Without a click this is reached at 3550 ms, the 71st tick.
        deleteLater();
    }
}

void ShowMessage::moveOffset(int dx, int dy)
{
    OverlayWindow::followHost(this, dx, dy);
}

// A click shortens the strip's life to about one and a half seconds.
void ShowMessage::mousePressEvent(QMouseEvent *event)
{
    m_elapsed = 2000;
    QWidget::mousePressEvent(event);
}
