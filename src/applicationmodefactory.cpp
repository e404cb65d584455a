#include "applicationmodefactory.h"

#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "analysis/mode/measuresuite.h"
#include "analysis/mode/sweeprecorder.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "demod/demodmode.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "hub/spectrum.h"
#include "measure/measurepresetjudge.h"
#include "model/realtime/realtimedatahandle.h"
#include "recording/playbackparams.h"
#include "recording/recordparams.h"

ModeBase *ApplicationModeFactory::createMode(int systemMode, QObject *parent,
                                             RealTimeDataHandle *realtime)
{
    switch (systemMode) {
    case SysModeVariant::Spectrum: {
        auto *analyse = new AnalyseMode(parent);
        // Every change of the trace data is offered to the recorder, once for
        // each kind of recording.
        if (realtime && analyse->sweepRecord()) {
            SweepRecorder *recorder = analyse->sweepRecord();
            QObject::connect(realtime, &RealTimeDataHandle::tracDataChanged, recorder,
                             &SweepRecorder::recordTraceData);
            QObject::connect(realtime, &RealTimeDataHandle::tracDataChanged, recorder,
                             &SweepRecorder::recordTraceDataSweep);
        }
        // The measurements follow the sweeps themselves, not the plot that
        // shows them: a hidden plot measures all the same. In another mode
        // the points went into that mode's traces.
        if (realtime && analyse->measure()) {
            MeasureSuite *measure = analyse->measure();
            QObject::connect(realtime, &RealTimeDataHandle::tracDataChanged, measure, [measure] {
                if (Setting::currentMode().mode() == SysModeVariant::Spectrum)
                    measure->measureSweep();
            });
        }
        return analyse;
    }
    case SysModeVariant::Modulation:
        return new DemodMode(parent);
    case SysModeVariant::EMI: {
        auto *emi = new EMIMode(parent);
        if (m_statusSink) {
            const StatusSink sink = m_statusSink;
            QObject::connect(emi->emiMeasure(), &EMIMeasure::statusMessage, emi,
                             [sink](const QString &text, int ms) { sink(text, ms); });
        }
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

QString ApplicationModeFactory::presetFault(int systemMode, const char *block) const
{
    switch (systemMode) {
    case SysModeVariant::Spectrum:
        return AnalyseMode::regionFault(block, MeasurePresetJudge::faultyField,
                                        RecordParams::faultyField, PlaybackParams::faultyField);
    case SysModeVariant::Modulation:
        return DemodMode::regionFault(block);
    case SysModeVariant::EMI:
        return EMIMode::regionFault(block);
    default:
        return QString();
    }
}

void ApplicationModeFactory::connectMarkerStates(ModeBase *mode, Spectrum *hub)
{
    // The hub polls a marker's amplitude while the marker is on; the model's
    // marker interface carries no signals, so the concrete markers are wired.
    for (ModeMarker *placed : mode->markers()) {
        auto *marker = dynamic_cast<Marker *>(placed);
        if (!marker)
            continue;
        QObject::connect(marker, &Marker::stateChanged, hub,
                         [hub](ushort index, Marker::StateType state) {
                             hub->onMarkerStateChanged(index, int(state));
                         });
        QObject::connect(marker, &Marker::positionSent, hub, &Spectrum::onMarkerPositionSent);
    }
}
