#pragma once

#include "emi/emitestsegparam.h"

#include <QVector>

// An emission's own frequency and level from the points of a scan around
// it. The receiver reads each point through its RBW filter at the point's
// frequency, so an emission between two points reads low by the filter's
// skirt at either: at a step of one RBW up to 3 dB halfway. The filter's
// response in dB is a parabola over frequency (a Gaussian filter's is one
// exactly), so the highest point and its two neighbours give the vertex,
// the emission, whatever the filter's width.
class EMIScanPeak
{
public:
    // bands: the scan bands; data: one trace over all bands, band after
    // band, dBm (-180 and below: not measured). near: a frequency on the
    // peak (the point the receiver lists the signal at, or a peak of the
    // plot, whose pixel spans many points); the highest point is sought
    // uphill from the point nearest to it, at most maxClimb points away.
    // A top at the boundary two segments share, highest in both, is the
    // emission at that boundary. False when no point of the bands lies
    // there, the top has no measured neighbour on either side within the
    // same RBW (and is no such boundary), or the points bend no peak;
    // nothing is written then.
    bool fit(const QVector<EMITestSEGParam> &bands, const QVector<double> &data, double near,
             int maxClimb = 2);

    double frequency() const { return m_frequency; }
    // dBm.
    double level() const { return m_level; }
    // How far the point at `near` reads below the emission (dB, 0 or more):
    // what any detector measuring there loses to the filter's skirt.
    double lossAtNear() const { return m_lossAtNear; }
    // The same for the highest point of the peak, where the receiver's own
    // search lists it.
    double lossAtTop() const { return m_lossAtTop; }

private:
    struct ScanTop
    {
        double frequency;
        double dbm;
    };
    // The top at the first (atStart) or last point of the run of bands
    // first..last, where an adjoining segment begins or ends at the same
    // frequency: the emission at that boundary.
    bool atSharedEdge(const QVector<EMITestSEGParam> &bands, const QVector<double> &data, int first,
                      int last, const ScanTop &top, bool atStart, double nearDbm);

    double m_frequency = 0.0;
    double m_level = 0.0;
    double m_lossAtNear = 0.0;
    double m_lossAtTop = 0.0;
};
