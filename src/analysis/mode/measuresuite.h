#pragma once

#include "core/values/switchvariant.h"
#include "hub/preset/userparamlayout.h"
#include "model/settings/spectrumbase.h"

class AnalyseTraceData;
class BaseSpectrumData;
class LimitMeas;
class Trace;
class WindowMeas;

// What the analysis mode drives of its measurement suite. The suite lives in
// a layer above this one; the application installs the factory that builds
// it (AnalyseCompanions). This base owns the two measurements of the
// analysis layer, the limit lines and the window measurement, and presets,
// saves and restores them; every other measurement reads as off here.
class MeasureSuite : public SpectrumBase
{
    Q_OBJECT
public:
    // Offsets of the two measurements' records in the suite's part of the
    // user preset block.
    static constexpr int windowMeasOffset = UserParamLayout::MeasureWindow;
    static constexpr int limitMeasOffset = UserParamLayout::MeasureLimitLines;

    // data and traces: the mode's settings bundle and trace container; not owned.
    MeasureSuite(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    // Without settings or traces the two measurements stay inert: they draw
    // and store their values but judge nothing.
    explicit MeasureSuite(QObject *parent = nullptr);

    LimitMeas *limitMeas() const { return m_limitMeas; }
    WindowMeas *windowMeas() const { return m_windowMeas; }

    // The window and the limit measurement back to their start.
    virtual void preset();
    // Phase noise, harmonics and the emission mask off.
    virtual void disableDynamicMeasurements() {}
    // The measurements on the static trace off; ends with staticMeasurementDisabled().
    virtual void disableStaticMeasurements();
    virtual SwitchVariant phaseNoiseState() const { return SwitchVariant(0); }
    virtual bool traceMathState() const { return false; }
    virtual void calculateTraceMath() {}
    // New points went into the traces: every measurement that reads them
    // takes its results now, whether or not a plot shows them.
    // This base judges the limit lines and the window.
    virtual void measureSweep();
    // The mode's current trace, given once its traces exist: each measurement
    // that measures the current trace takes it. A new measurement hooks in
    // above this layer, by overriding nothing here.
    virtual void followCurrentTrace(Trace *trace) { Q_UNUSED(trace) }
    // The suite's part of the user preset block
    // (UserParamLayout::MeasureStateSize bytes); this base
    // writes and reads the window and the limit records in it.
    virtual void saveState(char *part);
    virtual void loadState(const char *part);
    // The name of the first field of the suite's part that lies outside its
    // range, judged before anything of a preset is restored; empty when the
    // part may be restored. This base has nothing of its own to judge.
    virtual QString presetFault(const char *part) const
    {
        Q_UNUSED(part)
        return QString();
    }

signals:
    void staticMeasurementDisabled();

public slots:
    // On also turns both limit lines on.
    void limitMeasSwitchSlot(bool value);

private:
    LimitMeas *m_limitMeas = nullptr;
    WindowMeas *m_windowMeas = nullptr;
};
