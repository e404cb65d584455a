#pragma once

// The vertical axis of a plot: 10 divisions from the reference level at the
// top edge down to the reference level minus 10 divisions. On a linear
// amplitude scale both edges and every level are taken in volts on 50 ohms,
// and the axis is linear in volts.
class AmplitudeAxis
{
public:
    AmplitudeAxis(double refLevel, double scaleDiv, bool linear, double height);

    double toY(double dbm) const;
    double toDbm(double y) const;

    // Pixels per dB (logarithmic) or per volt (linear).
    double ky() const { return m_ky; }

    static double dbmToVolt(double dbm);
    static double voltToDbm(double volt);

private:
    double m_refLevel;
    bool m_linear;
    double m_top; // volts on a linear axis
    double m_ky;
};
