#pragma once

#include "link/records/content.h"
#include "model/settings/syncscope.h"

#include <QObject>
#include <QVariant>

class SwitchVariant;

// Common base of every model object that talks to the instrument. Commands
// and queries leave through the three signals, which the hub turns into
// device tasks; replies come back through onReceived, handed on by the mode
// controller. The object never waits for an answer.
class SpectrumBase : public QObject
{
    Q_OBJECT
public:
    explicit SpectrumBase(QObject *parent = nullptr);

signals:
    // Values changed; panels re-read everything they show of this object.
    void showSignal();
    // A finished command (code 0); no answer is expected.
    void send(Content data);
    // A command the instrument couples other settings to; the hub sends it
    // and then reads back the settings of `scope`.
    void sendSync(Content data, SyncScope scope);
    // A catalogue query; the answer comes back through onReceived with the
    // same code and channel.
    void query(Content data);

public slots:
    // Every reply of the mode reaches every object; each keeps to its own codes.
    virtual void onReceived(Content data);
};

// The value-step rules shared by all numeric settings. Each reads the stored
// value as a double and writes the result back as a double; a value that is
// not a number counts as 0.

// Next member of ..., -2, -1, 0, 1, 2, 5, 10, 20, ... above (up) or below it.
void stepVariant125(QVariant &value, bool up);
// value + step (up) or value - step.
void stepVariantBy(QVariant &value, bool up, double step);
// value + count * step; count is the signed number of wheel notches.
void wheelVariantBy(QVariant &value, int count, double step);
void toggleSwitch(SwitchVariant &value);
void toggleFlag(bool &flag);
