#pragma once

#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

class Trace;

// What the analysis mode drives of its measurement suite. The suite lives in
// a layer above this one; the application installs the factory that builds
// it (AnalyseCompanions). On its own this base measures nothing: each
// operation does nothing and every measurement reads as off.
class MeasureSuite : public SpectrumBase
{
    Q_OBJECT
public:
    explicit MeasureSuite(QObject *parent = nullptr);

    virtual void preset() {}
    // Phase noise, harmonics and the emission mask off.
    virtual void disableDynamicMeasurements() {}
    // The measurements on the static trace off; ends with staticMeasurementDisabled().
    virtual void disableStaticMeasurements();
    virtual SwitchVariant phaseNoiseState() const { return SwitchVariant(0); }
    virtual bool traceMathState() const { return false; }
    virtual void calculateTraceMath() {}
    virtual void setChannelPowerTrace(Trace *trace) { Q_UNUSED(trace) }
    virtual void setObwTrace(Trace *trace) { Q_UNUSED(trace) }
    virtual void setToiTrace(Trace *trace) { Q_UNUSED(trace) }
    // The suite's part of the user preset block (7488 bytes).
    virtual void saveState(char *part) { Q_UNUSED(part) }
    virtual void loadState(const char *part) { Q_UNUSED(part) }

signals:
    void staticMeasurementDisabled();
};
