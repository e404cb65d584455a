#pragma once

#include <QObject>

class QTimer;

// Slows an overlay's clock while its picture stays the same, and brings it
// back to its own rate at the first change, the first touch of mouse or
// keyboard anywhere in the application, or new trace data, so an idle
// display costs almost nothing and a changing one is followed at once. A
// picture still for some seconds more (a single sweep that has ended, a
// paused playback, no instrument) is not looked at at all: the clock stops,
// since what changes the picture then comes from the user's input or from
// new trace data, both of which wake it.
class OverlayTickPace : public QObject
{
    Q_OBJECT
public:
    // Unchanged ticks before the clock slows down, and its slow interval.
    static constexpr int quietTicksBeforeSlowing = 25;
    static constexpr int slowIntervalMs = 100;
    // Unchanged slow ticks before the clock stops.
    static constexpr int slowTicksBeforeResting = 30;

    explicit OverlayTickPace(QTimer *clock, QObject *parent = nullptr);

    // After each look at the picture: whether it had changed.
    void noteTick(bool changed);
    bool isSlowed() const { return m_slowed; }
    bool isResting() const { return m_resting; }

public slots:
    // Something the overlay shows may have changed (new trace data): a slowed
    // clock runs at its own rate again and the picture is looked at now.
    void wake();

signals:
    // Input arrived while slowed: the clock runs at its own rate again and
    // the picture should be looked at now.
    void wokenUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runAtOwnRate();

    QTimer *m_clock;
    int m_ownIntervalMs = 0;
    int m_quietTicks = 0;
    bool m_slowed = false;
    bool m_resting = false;
};
