#pragma once

#include "core/values/decibelvariant.h"
#include "core/values/detectvariant.h"
#include "core/values/switchvariants.h"
#include "model/settings/spectrumbase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

struct AmptParams;
class Ampt;
class AntennaLine;
class BaseBW;
class BaseSpectrumData;
class BaseTrace;
class BaseTraceData;
class Frequency;
class ModeMarker;
class Sweep;
class Trace;

// The common base of the mode controllers: the bundle of settings groups,
// the trace container, the markers with the selected one, the antenna
// factor line and the objects that receive the instrument's replies. The
// hub presets, restarts, saves and restores a mode through its virtuals and
// applies values read back from the instrument with applyDeviceValue.
// A subclass constructor fills the bundle, the container, the markers and
// the receivers. GUI thread only.
class ModeBase : public SpectrumBase
{
    Q_OBJECT
public:
    explicit ModeBase(QObject *parent = nullptr);
    ~ModeBase() override;

    virtual void preset();
    // The link to the instrument is gone; a sequence waiting for it ends.
    virtual void linkLost() {}
    // The hub has read the instrument's state into the mode and its
    // commands reach the instrument from now on: a mode whose page needs
    // settings the instrument may have lost (a reset since the last visit)
    // sends them here.
    virtual void synchronized() {}
    // Every trace that is not BLANk restarts, inside a realtime pause.
    virtual void restartTraces();
    virtual void restartTracesNoPause();
    virtual void presetMarkers();
    // The mode's part of the user preset block. A mode with a judge of its
    // own (presetFault) restores only a block that passes it.
    virtual void restoreState(const char *block) = 0;
    virtual void saveState(char *block) = 0;
    // Reads the settings back and keeps the amplitude record in
    // stateBlock(); the hub applies it last.
    virtual void restoreParams(const char *block) = 0;
    // Why the mode's part of a preset block must not be restored (a value
    // out of its range, named for the user); empty when it may be.
    virtual QString presetFault(const char *block) const;
    virtual QStringList unitNames() const;
    // Brings one setting in line with a value read back from the instrument;
    // nothing is sent. Codes the mode does not know are ignored.
    virtual void applyDeviceValue(quint64 code, QString reply, quint16 channel);

    BaseSpectrumData *spectrumData() const { return m_spectrumData; }
    Ampt *ampt() const;
    Frequency *frequency() const;
    BaseBW *bandwidth() const;
    Sweep *sweep() const;
    // The group the title bar's single and continuous buttons switch: the
    // sweep group, or one of the mode's own where it has no general sweep.
    virtual Sweep *sweepModeGroup() const { return sweep(); }
    BaseTraceData *traceData() const { return m_traceData; }
    BaseTrace *currentTrace() const;
    // 0-based; null when out of range.
    BaseTrace *trace(int i) const;
    QVector<BaseTrace *> traces() const;
    QVector<ModeMarker *> markers() const { return m_markers; }
    ModeMarker *marker(int i) const;
    ModeMarker *currentMarker() const { return m_currentMarker; }
    Trace *markerTrace() const { return m_markerTrace; }
    AmptParams *stateBlock() const { return m_pendingAmptParams; }
    QList<SpectrumBase *> receivers() const { return m_receivers; }
    RadiationMeasVariant radiationMeas() const { return m_radiationMeas; }
    AntennaLine *antennaLine() const { return m_antennaLine; }
    SwitchVariant spareSwitch() const { return m_spareSwitch; }
    // Far field with an antenna line.
    bool isRadiationMeasEnabled() const;
    // The first trace carrying marker i (which must exist); -1 and
    // found = false when none does.
    int traceIndexOfMarker(int i, bool *found) const;

    // Each setting sends its command.
    void applyAmptParams(const AmptParams &params);
    void presetTraces();
    // These three do nothing for a trace index out of range.
    void traceStateSlot(int i, int state);
    void traceDetectorSlot(int i, const DetectVariant &detector);
    void traceAvgSizeSlot(int i, int n);
    void setTracePeakExcursion(const DecibelVariant &excursion);
    // Near field without an antenna line. In the EMI mode the level unit
    // follows (dBµV/m far, dBµV near) and the traces restart.
    void setRadiationMeas(const SwitchVariant &value);
    void refreshAntennaLine();

signals:
    void realTimeStateChanged();
    // The mode reset settings on its side only, which the instrument kept:
    // they are to be read back, so that both show the same.
    void readBackRequested();
    void markerPeakSearchChanged();
    void traceColorChanged(int traceIndex);

public slots:
    void onReceived(Content data) override;
    void traceStateSwitchSlot(int type);
    void traceDetectSwitchSlot(int type);
    void traceAvgSizeInputSlot(QString value);
    void traceAvgSizeStepSlot(bool up);
    void traceAvgSizeWheelSlot(int count);
    void traceColorSlot();
    void markerSelectSlot(int index);
    void markerStateSlot(int index);
    void markerContinuePeakSlot(bool value);
    void markerUpdateSwitchSlot(bool value);
    void markerInputSlot(QString value, signed char unit);
    void markerInputSlot(QString value);
    void markerStepSlot(bool up);
    void markerWheelSlot(int count);
    void markerTracePeakNdbSlot(QString value);
    void peakNdbInputSlot(QString value, signed char unit);
    void peakNdbInputSlot(QString value);
    void peakNdbStepSlot(bool up);
    void peakNdbWheelSlot(int count);
    void markerToCenterSlot();
    void markerPeakLeft();
    void markerPeakRight();
    void markerPeakNext();
    void markerPeakPeak();
    void markerAllOffSlot();
    void onMarkerPeakSearchChanged(ModeMarker *marker);
    void radiationAntMenuSlot(int index);

protected:
    // Creates the frequency, amplitude, bandwidth and sweep groups as the
    // mode's children, makes them its settings and its first receivers, and
    // relays their commands through the mode, which the hub wires.
    void installStandardGroups();
    // As installStandardGroups, with groups of the mode's own kinds; the
    // mode must be their parent.
    void installGroups(Frequency *frequency, Ampt *ampt, BaseBW *bandwidth, Sweep *sweep);
    // Takes ownership; the line of the radiation measurement.
    void setAntennaLine(AntennaLine *line);
    // The marker may be moved (zero span excluded, NORMal or DELTa only).
    bool markerMovable() const;
    // f in Hz: places the current marker and sends its X.
    void moveCurrentMarker(double frequency);
    void sendCommand(const QString &text);

    AmptParams *m_pendingAmptParams;
    BaseSpectrumData *m_spectrumData = nullptr;
    BaseTraceData *m_traceData = nullptr;
    Trace *m_markerTrace = nullptr;
    QVector<ModeMarker *> m_markers;
    ModeMarker *m_currentMarker = nullptr;
    RadiationMeasVariant m_radiationMeas{0};
    AntennaLine *m_antennaLine = nullptr;
    SwitchVariant m_spareSwitch{0};
    QList<SpectrumBase *> m_receivers;
};
