#include "measure/intermoddistortion.h"

IntermodDistortion::IntermodDistortion(QObject *parent) : QObject(parent) {}

void IntermodDistortion::refreshMarkers(QPainter *, const QRect &)
{
    ++m_refreshes;
}

void IntermodDistortion::preset()
{
    toiSwitchSlot(false);
}

void IntermodDistortion::toiSwitchSlot(bool on)
{
    m_on = on;
    emit showToiWidget(on);
    emit showToiMeasOptSignal();
}
