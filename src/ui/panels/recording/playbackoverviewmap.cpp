#include "ui/panels/recording/playbackoverviewmap.h"

#include "recording/sweepplayback.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

qint16 &sharedHandleKind()
{
    static qint16 kind = PlaybackOverviewMap::NoHandle;
    return kind;
}

QPointF overviewPressPosition(const QEvent *event)
{
    const QPointF p = static_cast<const QMouseEvent *>(event)->localPos();
    return QPointF(qRound(p.x()), qRound(p.y()));
}

} // namespace

PlaybackOverviewMap::PlaybackOverviewMap(SweepPlayback *player, QWidget *parent)
    : OverviewMap(player, parent)
{
    setObjectName(QStringLiteral("playbackOverviewMapFrame"));
    setMouseTracking(true);
    m_repaintTimer.setInterval(RepaintMs);
    connect(&m_repaintTimer, &QTimer::timeout, this, &PlaybackOverviewMap::onRepaintTick);
    // What moves the picture of a paused or stopped playback is announced
    // by the player: a resting clock starts again at its word.
    if (player) {
        const auto wake = &PlaybackOverviewMap::wakeRepaintClock;
        connect(player, &SweepPlayback::showSignal, this, wake);
        connect(player, &SweepPlayback::showVariableSignal, this, wake);
        connect(player, &SweepPlayback::showStateSignal, this, wake);
        connect(player, &SweepPlayback::stopPlaybackSignal, this, wake);
        connect(player, &SweepPlayback::progressValueSignal, this, wake);
    }
}

qint16 PlaybackOverviewMap::handleKind()
{
    return sharedHandleKind();
}

void PlaybackOverviewMap::setHandleKind(qint16 kind)
{
    sharedHandleKind() = kind;
}

// A tick asks for a repaint only when the picture would change, a move is
// to be acted on, or last frame's drawing is to be cleared: an idle strip and
// a paused playback's strip cost no paint. Once a paused or stopped
// playback's strip shows what there is, the clock rests until the player or
// the pointer brings something new.
void PlaybackOverviewMap::onRepaintTick()
{
    SweepPlayback *playback = player();
    const bool playing = playback && playback->isPlaying();
    if (!m_dragQueue.isEmpty() || (playing && playback->overviewState() != m_drawnState) ||
        (!playing && m_drewLast)) {
        update();
        return;
    }
    const bool moving = playing && !playback->isPaused();
    // Without a playback nothing is drawn, and the picture stays out of date
    // until one starts: that is no reason to keep ticking.
    const bool pictureDue = playing && playback->isOverviewOutOfDate();
    if (!moving && !m_pressed && !pictureDue)
        m_repaintTimer.stop();
}

void PlaybackOverviewMap::wakeRepaintClock()
{
    if (isVisible() && !m_repaintTimer.isActive())
        m_repaintTimer.start();
}

bool PlaybackOverviewMap::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF point = overviewPressPosition(event);
        if (!m_pressed) {
            hover(point);
            return true;
        }
        m_dragQueue.append(
            {handleKind(), m_pressPoint.x(), m_pressPoint.y(), point.x(), point.y()});
        update();
        wakeRepaintClock();
        return true;
    }
    case QEvent::MouseButtonPress:
        m_pressed = true;
        m_pressPoint = overviewPressPosition(event);
        if (SweepPlayback *playback = player())
            playback->pause();
        return true;
    case QEvent::MouseButtonRelease:
        if (m_pressed)
            processDrag();
        if (m_dragged) {
            m_dragged = false;
            SweepPlayback *playback = player();
            if (playback && playback->isPlaying())
                playback->restartAtMarker();
        }
        m_pressed = false;
        return true;
    case QEvent::Wheel:
        // Left unaccepted, the turn goes on to the panel, which steps the playback.
        event->ignore();
        return true;
    case QEvent::Show:
        m_repaintTimer.start();
        break;
    case QEvent::Hide:
        // A strip out of sight has nothing to repaint; hidden without being
        // closed (a dock's other tab, another mode) it would tick on.
        m_repaintTimer.stop();
        break;
    default:
        break;
    }
    return OverviewMap::event(event);
}

void PlaybackOverviewMap::hover(const QPointF &point)
{
    SweepPlayback *playback = player();
    if (!playback)
        return;
    if (playback->hitPlayhead(point, geometry())) {
        setHandleKind(Playhead);
        setCursor(Qt::SizeHorCursor);
    } else if (playback->isPartialPlayback() && playback->hitPartEdge(point, geometry())) {
        setHandleKind(PartEdge);
        setCursor(Qt::SizeHorCursor);
    } else if (playback->isPartialPlayback() && playback->hitPartBody(point, rect())) {
        setHandleKind(PartBody);
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void PlaybackOverviewMap::processDrag()
{
    if (!m_pressed) {
        m_dragQueue.clear();
        return;
    }
    if (m_dragQueue.isEmpty())
        return;
    const OverviewDragRecord record = m_dragQueue.last();
    m_dragQueue.clear();
    SweepPlayback *playback = player();
    if (!playback)
        return;
    switch (record.kind) {
    case PartEdge:
        playback->dragPartEdge(record, geometry());
        break;
    case PartBody:
        playback->dragPart(record, geometry());
        break;
    case Playhead:
        playback->pause();
        playback->seekToX(record, geometry());
        break;
    default:
        return;
    }
    m_dragged = true;
}

void PlaybackOverviewMap::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    processDrag();
    SweepPlayback *playback = player();
    m_drewLast = playback && playback->isPlaying();
    if (!m_drewLast)
        return;
    QPainter painter(this);
    const QRect strip(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    playback->drawOverview(&painter, strip);
    playback->drawPart(&painter, strip);
    playback->drawPlayhead(&painter, strip);
    m_drawnState = playback->overviewState();
}
