#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The signals the simulated analyzer sees besides its fixed carriers. They
// belong to the instrument: every client sees the same scene. A scene is
// set with ":SIMulator:SIGNal <kind>,<args>" or "--signal" on the command
// line, read with ":SIMulator:SIGNal?" and emptied with "CLEar".
//
// Kinds:
//   CHANnel,<centre>,<width>,<power>  a flat channel of that total power
//                                     (dBm) spread evenly over the width (Hz)
class SignalScene
{
public:
    struct Channel
    {
        double centre; // Hz
        double width;  // Hz
        double power;  // dBm, total over the width
    };

    // One "<kind>[,<args>]" text; false for an unknown kind or bad arguments,
    // which leave the scene as it was.
    bool apply(const QStringList &parameters);
    bool apply(const QString &text);
    void clear() { channels.clear(); }
    bool isEmpty() const { return channels.isEmpty(); }
    QVector<Channel> channelList() const { return channels; }
    // "CHANNEL,<centre>,<width>,<power>" entries joined by ";", or "NONE".
    QString describe() const;

    // The power in mW the scene puts through a Gaussian RBW filter (3 dB
    // down at RBW/2) centred on f. The filter's noise bandwidth is the RBW,
    // so the mean level over a flat channel, times width / RBW, is the
    // channel's power.
    double powerAt(double frequency, double rbw) const;

private:
    QVector<Channel> channels;
};
