#pragma once

class AnalyseMode;
class DemodMode;
class EMIMode;
class Measure;
class ModeBase;
class Spectrum;

// The instrument hub the trace display reads its modes from. The display
// sits below the application object, so the application hands the hub
// over once at start-up instead of the display asking for it; tests hand
// over their own. Every getter is null while no hub (or no such mode) exists.
class DisplayHub
{
public:
    static Spectrum *spectrum();
    static void setSpectrum(Spectrum *hub);

    static ModeBase *currentMode();
    static AnalyseMode *analyseMode();
    static EMIMode *emiMode();
    static DemodMode *demodMode();
    // The analysis mode's measurement suite.
    static Measure *measure();
};
