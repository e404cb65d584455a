#include "emi/emifreq.h"

#include "core/plot/frequencyparams.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

EMIFreq::EMIFreq(QObject *parent) : QObject(parent) {}

void EMIFreq::paintMeterLine(QPainter *painter, const QRect &plotRect,
                             const FrequencyParams &freq, const AmptParams &,
                             const SweepParams &)
{
    m_lastStart = std::max(freq.startFreq, 1.0);
    m_lastStop = std::max(freq.stopFreq, 1.0);
    m_lastWidth = plotRect.width();
    const double extent = std::log10(m_lastStop) - std::log10(m_lastStart);
    if (!(extent > 0.0) || m_meterFreq < m_lastStart || m_meterFreq > m_lastStop)
        return;
    const double x = plotRect.left()
        + (std::log10(m_meterFreq) - std::log10(m_lastStart)) / extent * plotRect.width();
    m_lineX = x;
    painter->save();
    painter->setPen(QPen(QColor(102, 135, 139), 1));
    painter->drawLine(QLineF(x, plotRect.top(), x, plotRect.bottom()));
    painter->restore();
}

void EMIFreq::setMeterFromPixel(double x)
{
    if (m_lastWidth <= 0)
        return;
    const double ls = std::log10(m_lastStart);
    m_meterFreq = std::pow(10.0, ls + (std::log10(m_lastStop) - ls) * x / m_lastWidth);
    emit meterChanged();
}
