#pragma once

#include "recording/overviewdragrecord.h"
#include "ui/panels/recording/overviewmap.h"

#include <QList>
#include <QPointF>
#include <QTimer>
#include <QVector>

// The overview strip: the maximum levels of the playback range as a filled
// curve, the part of partial playback and the playhead, all drawn by the
// player. Hovering finds the handle a drag will move (playhead, an edge of
// the part, the part itself); a press pauses; a drag acts at each repaint on
// its newest move only; releasing after a drag has the loader start again
// at the new position. A wheel turn goes on to the panel.
class PlaybackOverviewMap : public OverviewMap
{
    Q_OBJECT
public:
    enum HandleKind : qint16
    {
        NoHandle = 0,
        PartEdge = 1,
        PartBody = 2,
        Playhead = 3
    };

    static constexpr int RepaintMs = 20;

    explicit PlaybackOverviewMap(SweepPlayback *player, QWidget *parent = nullptr);

    // The handle last found under the pointer, shared by every overview strip.
    static qint16 handleKind();
    static void setHandleKind(qint16 kind);

    // Acts on the newest queued move and drops the others.
    void processDrag();

    bool isPressed() const { return m_pressed; }
    int queuedMoves() const { return m_dragQueue.size(); }
    const QTimer &repaintTimer() const { return m_repaintTimer; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void hover(const QPointF &point);
    void onRepaintTick();
    // The clock runs again, when the strip is shown.
    void wakeRepaintClock();

    bool m_pressed = false;
    bool m_dragged = false;
    QPointF m_pressPoint;
    QTimer m_repaintTimer;
    QList<OverviewDragRecord> m_dragQueue;
    // Whether the last repaint drew anything: one more repaint then clears it.
    bool m_drewLast = false;
    // The player's overview state the last repaint drew.
    QVector<qint64> m_drawnState;
};
