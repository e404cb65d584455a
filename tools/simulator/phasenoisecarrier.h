#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A continuous-wave carrier with phase noise: the tone itself, seen through
// the RBW filter like any tone of the scene, and a noise skirt on both sides
// that follows a single-sideband noise density given at chosen offsets,
// straight in log-log between them and flat beyond the first and the last.
// The skirt is noise: its level in a point grows with the RBW like the noise
// floor's. It is shown as a log-averaging display shows noise, 2.5 dB below
// its power, without the scatter of single sweeps.
//
// Text form: PNOise,<frequency Hz>,<level dBm>,<offset Hz>,<dBc/Hz>[,<offset Hz>,<dBc/Hz>...]
// with offsets rising.
class PhaseNoiseCarrier
{
public:
    struct NoisePoint
    {
        double offset;  // Hz
        double density; // dBc/Hz
    };

    static bool isKind(const QString &kind);
    // The whole parameter list, kind first; false (and nothing kept) for
    // anything that is not a carrier with at least one rising offset.
    bool parse(const QStringList &parameters);
    QString describe() const;

    double frequency() const { return m_frequency; }
    double level() const { return m_level; }
    QVector<NoisePoint> noise() const { return m_noise; }
    // dBc/Hz at a distance from the carrier.
    double densityAt(double offset) const;
    // mW through a Gaussian RBW filter centred on f: the tone at the point
    // of its bin nearest to it, and the skirt.
    double powerAt(double frequency, double rbw, double binWidth) const;

private:
    double m_frequency = 0.0;
    double m_level = 0.0;
    QVector<NoisePoint> m_noise;
};
