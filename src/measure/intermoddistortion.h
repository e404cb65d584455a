#pragma once

#include "core/values/switchvariant.h"

#include <QObject>
#include <QRect>

class QPainter;
class Trace;

// The third-order intermodulation measurement, as far as the display drives
// it: while it is on, each repaint of the analysis plot asks it to place its
// markers again. The intercept itself comes with the measurement suite.
class IntermodDistortion : public QObject
{
    Q_OBJECT
public:
    explicit IntermodDistortion(QObject *parent = nullptr);

    bool isToiOn() const { return m_on; }
    void setToiState(const SwitchVariant &state) { toiSwitchSlot(state.isOn()); }
    // Off.
    void preset();
    // Its record in the suite's part of the user preset block; the layout
    // comes with the measurement itself, until then the record is left as it is.
    void saveState(char *record) const { Q_UNUSED(record) }
    void loadState(const char *record) { Q_UNUSED(record) }
    // The trace its markers sit on; not owned.
    Trace *targetTrace() const { return m_target; }
    void setTargetTrace(Trace *trace) { m_target = trace; }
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
    Trace *m_target = nullptr;
};
