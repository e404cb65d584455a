/*
 * Maps levels to pixel rows and back. The constructor fixes the scale factor, and on a linear axis
 * the top voltage, so toY and toDbm are inverses above the voltage floor.
 */
#include "core/plot/amplitudeaxis.h"

#include <algorithm>
#include <cmath>

namespace {
// -200 dBm on 50 ohms; a lower or non-positive voltage converts as this level.
constexpr double floorVolt = 2.2360679774997898e-11;
} // namespace

AmplitudeAxis::AmplitudeAxis(double refLevel, double scaleDiv, bool linear, double height)
    : m_refLevel(refLevel), m_linear(linear), m_top(0.0), m_ky(0.0)
{
    if (linear) {
        m_top = dbmToVolt(refLevel);
        const double bottom = dbmToVolt(refLevel - 10.0 * scaleDiv);
        m_ky = height / (m_top - bottom);
    } else {
        m_ky = height / (10.0 * scaleDiv);
    }
}

double AmplitudeAxis::toY(double dbm) const
{
    if (m_linear)
        return (m_top - dbmToVolt(dbm)) * m_ky;
    return (m_refLevel - dbm) * m_ky;
}

double AmplitudeAxis::toDbm(double y) const
{
    if (m_linear)
        return voltToDbm(m_top - y / m_ky);
    return m_refLevel - y / m_ky;
}

double AmplitudeAxis::dbmToVolt(double dbm)
{
    // Volts across 50 ohms: 0 dBm is 1 mW, so sqrt(50000) / 1000 = 0.2236 V.
    return std::sqrt(std::pow(10.0, 0.1 * dbm) * 50000.0) / 1000.0;
}

double AmplitudeAxis::voltToDbm(double volt)
{
    // Without the floor, zero would give minus infinity and a negative voltage, once squared, a
    // plausible but false level.
    const double v = std::max(volt, floorVolt) * 1000.0;
    return 10.0 * std::log10(v * v * 0.001 / 50.0);
}
