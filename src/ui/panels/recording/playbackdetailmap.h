#pragma once

#include "recording/overviewdragrecord.h"
#include "ui/panels/recording/overviewmap.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QTimer>
#include <QVector>

// The detail strip: the highest point of each of the 401 recorded sweeps
// around the current one, oldest on the left, under a ruler of elapsed
// recording time with a marker at the current sweep. It refills whenever the
// player shows a sweep. A drag steps the playback one sweep per tick of its
// step timer, forward when the pointer went right since the last step and
// backward otherwise; a wheel turn goes on to the panel.
class PlaybackDetailMap : public OverviewMap
{
    Q_OBJECT
    // The strip's colours, set by each style sheet to stand out from its
    // ground: the time labels and the ruler's ticks, the ruler's axis, the
    // area of the sweeps' highest points and the current sweep's marker.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor axisColor READ axisColor WRITE setAxisColor)
    Q_PROPERTY(QColor areaColor READ areaColor WRITE setAreaColor)
    Q_PROPERTY(QColor markColor READ markColor WRITE setMarkColor)
public:
    static constexpr int Window = 401;
    // The current sweep's place in the window, counted from 1.
    static constexpr int Centre = 201;
    static constexpr int StepMs = 10;
    // The ruler's axis, in pixels from the top.
    static constexpr int AxisY = 35;

    explicit PlaybackDetailMap(SweepPlayback *player, QWidget *parent = nullptr);

    // The kind the move records carry: 0 until the pointer first hovered a
    // detail strip, then 1. Shared by every detail strip.
    static qint16 recordKind();
    static void setRecordKind(qint16 kind);

    const QVector<float> &values() const { return m_values; }
    // The time since the recording's start of the sweep at the window's
    // place, empty for a filler place.
    QString labelAt(int index) const;
    float highest() const { return m_highest; }
    float lowest() const { return m_lowest; }
    const QTimer &stepTimer() const { return m_stepTimer; }
    // The x of the current sweep on a strip of the given width.
    static int centreX(int width);

    QColor textColor() const { return m_textColour; }
    void setTextColor(const QColor &colour);
    QColor axisColor() const { return m_axisColour; }
    void setAxisColor(const QColor &colour);
    QColor areaColor() const { return m_areaColour; }
    void setAreaColor(const QColor &colour);
    QColor markColor() const { return m_markColour; }
    void setMarkColor(const QColor &colour);

public slots:
    void dataHandleSlot();
    void handleMoveEvent();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintArea(QPainter &painter, float step, int h) const;
    void paintRuler(QPainter &painter, int cx, int w) const;
    void paintTimeLabels(QPainter &painter, int cx, int w) const;
    void paintMarker(QPainter &painter, int cx, int h) const;

    QColor m_textColour{150, 150, 150};
    QColor m_axisColour{40, 44, 46};
    QColor m_areaColour{209, 150, 24};
    QColor m_markColour{200, 200, 200};
    QVector<float> m_values;
    // Time offsets in ms of the window's sweeps, -1 at filler places; their
    // texts are made only for the few labels drawn.
    QVector<qint64> m_offsets;
    float m_highest = 0;
    float m_lowest = 0;
    bool m_pressed = false;
    QPoint m_pressPoint;
    QPointF m_lastPoint;
    QPoint m_hoverPoint;
    QTimer m_stepTimer;
    QList<OverviewDragRecord> m_moveQueue;
};
