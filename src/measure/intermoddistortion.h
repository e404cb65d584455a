#pragma once

#include <QObject>
#include <QRect>

class QPainter;

// The third-order intermodulation measurement, as far as the display drives
// it: while it is on, each repaint of the analysis plot asks it to place its
// markers again. The intercept itself comes with the measurement suite.
class IntermodDistortion : public QObject
{
    Q_OBJECT
public:
    explicit IntermodDistortion(QObject *parent = nullptr);

    bool isToiOn() const { return m_on; }
    // The painter and rectangle are not used; the markers are drawn by their trace.
    void refreshMarkers(QPainter *painter, const QRect &rect);
    int refreshCount() const { return m_refreshes; }

signals:
    void showToiWidget(bool isShow);
    void showToiMeasOptSignal();

public slots:
    void toiSwitchSlot(bool on);

private:
    bool m_on = false;
    int m_refreshes = 0;
};
