#pragma once

#include <QColor>
#include <QWidget>

// The arrow of a step key: direction 0 points up, 1 and 3 down; any other
// direction draws nothing. One colour for all keys, set by the dark theme.
class PainterSwitchStep : public QWidget
{
    Q_OBJECT
public:
    PainterSwitchStep(QWidget *parent, int direction);

    int direction() const { return dir; }

    static void setColor(const QColor &colour);
    static QColor color();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int dir;
};
