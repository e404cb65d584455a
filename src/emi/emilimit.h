#pragma once

#include <QObject>
#include <QRect>

class QPainter;

// The limit lines of the loaded test standard, one per detector, drawn
// over the EMI plot with their verdicts. The lines come with the test
// standards; until then there is nothing to draw.
class EMILimit : public QObject
{
    Q_OBJECT
public:
    explicit EMILimit(QObject *parent = nullptr);

    virtual void paint(QPainter *painter, const QRect &plotRect);
    int paintCount() const { return m_paints; }

private:
    int m_paints = 0;
};
