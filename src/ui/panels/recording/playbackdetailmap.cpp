/*
 * Keeps the highest levels and time offsets of a window of sweeps and paints them as a filled area
 * under a time ruler. The player's progress signal refills the window and schedules a repaint;
 * painting reads only these stored values. During a drag, mouse moves are merely queued, and a
 * timer running from press to release turns the newest one into a single step of the player. The
 * player is looked up at each use, since it may be gone.
 */
#include "ui/panels/recording/playbackdetailmap.h"

#include "core/util/timetext.h"
#include "recording/file/recordedtrace.h"
#include "recording/sweepplayback.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// Ticks are a fixed number of pixels apart, whatever the strip's width; with every tenth one
// labelled, labels stand 250 pixels apart.
constexpr int TickSpacing = 25;
constexpr int MajorEvery = 10;
constexpr int LabelBaseline = 21;
constexpr float MarkerBase = 23.333332f;
constexpr int HoverMargin = 10;

qint16 &sharedRecordKind()
{
    static qint16 kind = 0;
    return kind;
}

// The cast holds for mouse events only, so call this from the mouse cases alone.
QPoint detailPressPosition(const QEvent *event)
{
    const QPointF p = static_cast<const QMouseEvent *>(event)->localPos();
    return QPoint(qRound(p.x()), qRound(p.y()));
}

QPen linePen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

PlaybackDetailMap::PlaybackDetailMap(SweepPlayback *player, QWidget *parent)
    : OverviewMap(player, parent)
{
    setObjectName(QStringLiteral("playbackDetailMapFrame"));
    // Without tracking, moves arrive only while a button is held and the hover branch of event()
    // would not run.
    setMouseTracking(true);
    m_stepTimer.setInterval(StepMs);
    connect(&m_stepTimer, &QTimer::timeout, this, &PlaybackDetailMap::handleMoveEvent);
    // With no player the strip stays empty and paints nothing.
    if (player)
        connect(player, &SweepPlayback::progressValueSignal, this,
                &PlaybackDetailMap::dataHandleSlot);
}

qint16 PlaybackDetailMap::recordKind()
{
    return sharedRecordKind();
}

void PlaybackDetailMap::setRecordKind(qint16 kind)
{
    sharedRecordKind() = kind;
}

int PlaybackDetailMap::centreX(int width)
{
    // The same scale as the area's points: at width 802 a sweep takes 2 pixels and the centre is
    // 402, where paintArea puts index 200.
    return int(float(width) / Window * Centre);
}

QString PlaybackDetailMap::labelAt(int index) const
{
    // An index outside the window also reads as -1 and so gives an empty text, like a filler
    // place.
    const qint64 offset = m_offsets.value(index, -1);
    return offset < 0 ? QString() : msecToAlignedTimeText(quint64(offset));
}

// Filler places take the lowest value, so that the current sweep always sits
// at the window's centre.
void PlaybackDetailMap::dataHandleSlot()
{
    m_values.clear();
    m_offsets.clear();
    SweepPlayback *playback = player();
    QList<PlaybackBlockCache::TracePtr> traces;
    const int position = playback ? playback->tracesAround(traces, Window) : -1;
    // The cleared window makes paintEvent draw nothing, while highest() and lowest() keep their
    // last values.
    if (traces.isEmpty()) {
        update();
        return;
    }
    m_values.reserve(Window);
    m_offsets.reserve(Window);
    for (const PlaybackBlockCache::TracePtr &trace : qAsConst(traces)) {
        m_values.append(trace->maxLevel);
        m_offsets.append(trace->timeOffset);
    }
    // These are iterators into m_values, so the levels are copied out before the inserts below can
    // move its storage.
    const auto extremes = std::minmax_element(m_values.cbegin(), m_values.cend());
    m_lowest = *extremes.first;
    m_highest = *extremes.second;
    if (m_values.size() != Window) {
        // Near the recording's start, 250 sweeps with the current one at position 50 get 200 - 50
        // = 150 fillers in front, which moves it to index 200; one more at the end makes 401.
        const int before = (Window - 1) / 2 - position;
        if (before > 0) {
            m_values.insert(0, before, m_lowest);
            m_offsets.insert(0, before, -1);
        }
        while (m_values.size() < Window) {
            m_values.append(m_lowest);
            m_offsets.append(-1);
        }
    }
    update();
}

bool PlaybackDetailMap::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        m_stepTimer.start();
        m_pressPoint = detailPressPosition(event);
        // The first step of a drag is measured from the press point.
        m_lastPoint = m_pressPoint;
        return true;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            m_stepTimer.stop();
        }
        return true;
    case QEvent::MouseMove: {
        const QPoint point = detailPressPosition(event);
        if (m_pressed) {
            m_moveQueue.append({recordKind(), double(m_pressPoint.x()), double(m_pressPoint.y()),
                                double(point.x()), double(point.y())});
            return true;
        }
        // handleMoveEvent acts only on records of kind 1, so a drag steps the playback only after
        // a pointer has hovered a strip.
        setRecordKind(1);
        m_hoverPoint = point;
        const QRect inner = rect().adjusted(HoverMargin, HoverMargin, -HoverMargin, -HoverMargin);
        setCursor(inner.contains(point) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return true;
    }
    default:
        return OverviewMap::event(event);
    }
}

// However far the pointer went since the last tick, one sweep per tick.
void PlaybackDetailMap::handleMoveEvent()
{
    if (!m_pressed) {
        m_moveQueue.clear();
        return;
    }
    if (m_moveQueue.isEmpty())
        return;
    // The newest position stands for all moves queued since the last tick.
    const OverviewDragRecord record = m_moveQueue.last();
    m_moveQueue.clear();
    if (record.kind != 1)
        return;
    // Measured from the last step, not from the press, so turning round reverses the playback at
    // once: from 100 to 120 steps forward, then back to 110 gives -10 and steps backward.
    const int dx = int(record.pointerX - m_lastPoint.x());
    if (SweepPlayback *playback = player()) {
        if (dx <= 0)
            playback->stepBackward();
        else
            playback->stepForward();
    }
    m_lastPoint = QPointF(record.pointerX, record.pointerY);
}

void PlaybackDetailMap::resizeEvent(QResizeEvent *event)
{
    OverviewMap::resizeEvent(event);
}

void PlaybackDetailMap::setTextColor(const QColor &colour)
{
    m_textColour = colour;
    // This only schedules a paint, so a style sheet setting all the colours in a row need not
    // cause a paint for each.
    update();
}

void PlaybackDetailMap::setAxisColor(const QColor &colour)
{
    m_axisColour = colour;
    update();
}

void PlaybackDetailMap::setAreaColor(const QColor &colour)
{
    m_areaColour = colour;
    update();
}

void PlaybackDetailMap::setMarkColor(const QColor &colour)
{
    m_markColour = colour;
    update();
}

void PlaybackDetailMap::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_values.isEmpty())
        return;
    const int w = rect().width();
    const int h = rect().height();
    const int cx = centreX(w);
    QPainter painter(this);
    // The area goes first so that ruler, labels and marker lie on top of it.
    paintArea(painter, float(w) / Window, h);
    paintRuler(painter, cx, w);
    paintTimeLabels(painter, cx, w);
    paintMarker(painter, cx, h);
}

// A flat window (highest = lowest) is a level line at mid-height below the axis.
void PlaybackDetailMap::paintArea(QPainter &painter, float step, int h) const
{
    const float span = m_highest - m_lowest;
    // Pixels per unit of level. With a height of 135 and a span of 50 it is 100 / 50 = 2, which
    // puts the highest level on the axis at 35 and the lowest at the bottom edge, 135.
    const float scale = span > 0 ? float(h - AxisY) / span : 0.0f;
    const float flatY = AxisY + float(h - AxisY) / 2.0f;
    QPolygonF area;
    area.reserve(m_values.size() + 2);
    // Both end points lie below the widget, which keeps the outline's closing edge out of sight.
    area << QPointF(step, h + AxisY);
    for (int i = 0; i < m_values.size(); ++i) {
        const float y = span > 0 ? AxisY + (m_highest - m_values[i]) * scale : flatY;
        // Places count from 1, so the last of 401 points reaches the right edge.
        area << QPointF(step * float(i + 1), y);
    }
    area << QPointF(rect().width(), h + AxisY);

    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor top = m_areaColour;
    top.setAlpha(200);
    QColor bottom = m_areaColour;
    bottom.setAlpha(20);
    painter.setPen(QPen(top, 1));
    QLinearGradient fill(0, AxisY, 0, h);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setBrush(fill);
    painter.drawPolygon(area, Qt::OddEvenFill);
}

void PlaybackDetailMap::paintRuler(QPainter &painter, int cx, int w) const
{
    // The painter still has antialiasing on from paintArea, which would blur these thin upright
    // lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen(m_textColour, 0.3));
    // Starting at the remainder makes a tick fall exactly on cx: for 402 the first is at 2, with k
    // = -400 / 25 = -16. The division therefore leaves no remainder.
    for (int x = cx % TickSpacing; x <= w + 1; x += TickSpacing) {
        const int k = (x - cx) / TickSpacing;
        // The marker takes this place.
        if (k == 0)
            continue;
        const int top = k % MajorEvery == 0 ? 23 : 29;
        painter.drawLine(x, AxisY - 1, x, top);
    }
    painter.setPen(linePen(m_axisColour, 2));
    painter.drawLine(0, AxisY, w, AxisY);
}

void PlaybackDetailMap::paintTimeLabels(QPainter &painter, int cx, int w) const
{
    static const QFont textFont(QStringLiteral("Arial"), 8);
    static const QFont measureFont(QStringLiteral("Arial"), 9);
    const QFontMetrics metrics(measureFont);
    painter.setPen(QPen(m_textColour, 1));
    painter.setFont(textFont);
    for (int x = cx % TickSpacing; x <= w + 1; x += TickSpacing) {
        const int k = (x - cx) / TickSpacing;
        if (k % MajorEvery != 0)
            continue;
        // x may reach or pass the right edge: at width 800, x = 800 gives 401, which is held to
        // the last index, 400. A zero width must not divide.
        const int index = w > 0 ? std::clamp(Window * x / w, 0, Window - 1) : 0;
        const QString text = labelAt(index);
        // Filler places have no time to show.
        if (text.isEmpty())
            continue;
        const int t = metrics.horizontalAdvance(text);
        const int half = t / 2;
        // Centred on the tick unless that would cut the text off. A text 50 wide starts at the
        // tick when x is 10, and on a strip 800 wide it ends at the tick when x is 790, starting
        // at 740.
        int left = x - half;
        if (x < half)
            left = x;
        else if (w - x < half)
            left = x - t;
        painter.drawText(left, LabelBaseline, text);
    }
}

void PlaybackDetailMap::paintMarker(QPainter &painter, int cx, int h) const
{
    const QColor &mark = m_markColour;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(linePen(mark, 1));
    painter.setBrush(mark);
    // The triangle's tip touches the axis at the current sweep, and the line carries on from there
    // to the bottom.
    painter.drawPolygon(
        QPolygonF({QPointF(cx - 5, MarkerBase), QPointF(cx + 5, MarkerBase), QPointF(cx, AxisY)}));
    painter.drawLine(QPointF(cx, AxisY), QPointF(cx, h));
}
