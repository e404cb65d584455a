#include "applicationmodefactory.h"

#include "core/values/sysmodevariant.h"
#include "demod/demodmode.h"
#include "emi/emimode.h"
#include "hub/spectrum.h"
#include "model/realtime/realtimedatahandle.h"
#include "standinanalysemode.h"

ModeBase *ApplicationModeFactory::createMode(int systemMode, QObject *parent,
                                             RealTimeDataHandle *realtime)
{
    switch (systemMode) {
    case SysModeVariant::Spectrum:
        return new StandInAnalyseMode(parent);
    case SysModeVariant::Modulation:
        return new DemodMode(parent);
    case SysModeVariant::EMI: {
        auto *emi = new EMIMode(parent);
        if (realtime) {
            QObject::connect(realtime, &RealTimeDataHandle::EMINextBand, emi,
                             &EMIMode::nextFreqSweep);
            QObject::connect(realtime, &RealTimeDataHandle::readPeakEnd, emi,
                             &EMIMode::readPeakValue);
        }
        return emi;
    }
    default:
        return nullptr;
    }
}

void ApplicationModeFactory::connectMarkerStates(ModeBase *, Spectrum *) {}
