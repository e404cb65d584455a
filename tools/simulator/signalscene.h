#pragma once

#include "phasenoisecarrier.h"
#include "pulsedemission.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The signals the simulated analyzer sees besides its fixed carriers. They
// belong to the instrument: every client sees the same scene. A scene is
// set with ":SIMulator:SIGNal <kind>,<args>" or "--signal" on the command
// line, read with ":SIMulator:SIGNal?" and emptied with "CLEar".
//
// Kinds:
//   CHANnel,<centre>,<width>,<power>[,<dB/MHz>]
//                                     a flat channel of that total power
//                                     (dBm) spread evenly over the width (Hz);
//                                     with a rate, its emission falls off
//                                     outside the width by that many dB per
//                                     MHz down to the noise floor
//   CW,<frequency>,<level>            a continuous-wave tone (Hz, dBm)
//   HARMonics,<f0>,<level>,<dBc 2>... a fundamental and its harmonics, kept
//                                     as their tones (harmonicseries.h)
//   PNOise,<frequency>,<level>,<offset>,<dBc/Hz>[,...]
//                                     a carrier with phase noise (PhaseNoiseCarrier)
//   PULSe,<frequency>,<level>,<PRF>,<on-time>
//                                     a carrier keyed on and off (PulsedEmission)
class SignalScene
{
public:
    struct Channel
    {
        double centre; // Hz
        double width;  // Hz
        double power;  // dBm, total over the width
        // dB per MHz beyond the channel's edges; 0: nothing outside.
        double falloff = 0.0;
    };

    struct Tone
    {
        double frequency; // Hz
        double level;     // dBm
    };

    // One "<kind>[,<args>]" text; false for an unknown kind or bad arguments,
    // which leave the scene as it was.
    bool apply(const QStringList &parameters);
    bool apply(const QString &text);
    void clear()
    {
        channels.clear();
        tones.clear();
        noisyCarriers.clear();
        pulses.clear();
    }
    bool isEmpty() const
    {
        return channels.isEmpty() && tones.isEmpty() && noisyCarriers.isEmpty() && pulses.isEmpty();
    }
    QVector<Channel> channelList() const { return channels; }
    QVector<Tone> toneList() const { return tones; }
    QVector<PhaseNoiseCarrier> phaseNoiseCarriers() const { return noisyCarriers; }
    QVector<PulsedEmission> pulsedEmissions() const { return pulses; }
    // "CHANNEL,<centre>,<width>,<power>" and "CW,<frequency>,<level>" entries
    // joined by ";", or "NONE".
    QString describe() const;

    // The power in mW the scene puts through a Gaussian RBW filter (3 dB
    // down at RBW/2, peak gain 1) centred on f. Channels pass through the
    // filter's noise bandwidth, 1.0645 RBW, so the mean level over a flat
    // channel, times width / (1.0645 RBW), is the channel's power. A tone is
    // seen at the point of its bin nearest to it (binWidth: the distance
    // between sweep points), as a peak detector sees it. A keyed carrier
    // counts with its peak, unless a receiver's detector reads it
    // (PulsedEmission::detectorDrop).
    double powerAt(double frequency, double rbw, double binWidth = 0.0,
                   PulsedEmission::Detector detector = PulsedEmission::Peak) const;

    // What one filter passes at a point's own frequency, as an analyzer that
    // measures like hardware sees it: the Gaussian RBW filter of peak gain 1,
    // 3 dB down at RBW/2, its noise bandwidth 1.0645 RBW, the same for tones,
    // channels and noise (no flat top over the point's bin).
    struct Parts
    {
        double tone = 0.0;  // mW of steady tones
        double noise = 0.0; // mW of noise-like power: channels, phase noise
        struct Keyed
        {
            double power; // mW while on
            double duty;  // share of the time it is on
        };
        QVector<Keyed> keyed;
    };
    Parts partsAt(double frequency, double rbw) const;
    // The Gaussian filter's noise bandwidth per RBW: sqrt(pi / (4 ln 2)).
    static double noiseBandwidthFactor();
    // The filter's power response at an offset from its centre.
    static double filterResponse(double offset, double rbw);

private:
    QVector<Channel> channels;
    QVector<Tone> tones;
    QVector<PhaseNoiseCarrier> noisyCarriers;
    QVector<PulsedEmission> pulses;
};
