#pragma once

#include "model/settings/sweep.h"

// The sweep group of the demodulation mode. It adds nothing to Sweep; the
// mode refreshes it whenever the capture time changes.
class DemodSweep : public Sweep
{
    Q_OBJECT
public:
    explicit DemodSweep(QObject *parent = nullptr);
};
