#pragma once

#include "core/values/freqvariant.h"
#include "model/settings/basebw.h"

// The IF bandwidth of the analog demodulation, which is also the sample rate
// of every demodulated waveform. The instrument derives it from a fixed
// clock divided by an even decimation, so not every request is possible:
// the group keeps the requested bandwidth apart from the one in force, sends
// the request and adopts what the instrument reports back.
//
// Of BaseBW's virtuals, setRbw chooses the decimation for a request,
// setRbwShown takes a bandwidth the instrument reported (its reply here, or
// the synchronisation's read-back) and preset puts the start-up values.
// A bandwidth that is not a finite number above 0 is refused everywhere: 0
// would make the capture time infinite, and a negative or NaN one would
// reach the integer conversions of the decimation and the measurements. A
// reported bandwidth no decimation within the device limits gives is
// refused too.
class DemodBw : public BaseBW
{
    Q_OBJECT
public:
    static constexpr double demodClock = 30000000.0; // Hz

    explicit DemodBw(QObject *parent = nullptr);

    // The requested bandwidth becomes value; the decimation and the bandwidth
    // in force follow, under a realtime pause. Emits rbwChanged, no refresh.
    // False, with nothing changed, for a refused bandwidth.
    bool setRbw(const QVariant &value) override;
    // Requested and in force both become value; rbwChanged, and showSignal
    // when show is set. A refused bandwidth changes nothing.
    void setRbwShown(const QVariant &value, bool show) override;
    // The largest bandwidth in force (clock / smallest decimation) while
    // 1 MHz is requested, which the mode's first request then sends.
    void preset() override;

    FreqVariant requestedRbw() const { return m_requestedRbw; }
    void setRequestedRbw(const FreqVariant &value) { m_requestedRbw = value; }
    quint32 decimation() const { return m_filterEntry.cic; }

signals:
    void rbwChanged();

public slots:
    void onReceived(Content data) override;
    // The bandwidth in force moves at once by half of itself (up: x 1.5,
    // down: x 0.5) without a refresh, becomes the request and is sent.
    void rbwStepSlot(bool up);
    // As the step, by count tenths of the bandwidth in force.
    void rbwWheelSlot(int count);
    // u: power of 1000 of a bare number (0 Hz). Text that does not parse
    // sends the previous request again.
    void rbwInputSlot(QString value, signed char u);
    void rbwInputSlot(QString value);

private:
    // A stepped bandwidth in force becomes the request, unless it is refused;
    // then everything stays and the previous request goes out again.
    void requestStepped(const QVariant &stepped);
    // The setter with the requested bandwidth, then its query.
    void sendRequest();

    FreqVariant m_requestedRbw;
};
