#pragma once

#include "core/plot/frequencyparams.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "model/settings/spectrumbase.h"

#include <QList>

// The frequency settings of one mode: centre, span, start and stop as one
// coupled quadruple kept inside the device's frequency range, the centre step
// with its auto switch, the frequency offset, the frequency reference, the
// axis scale and a history of recent spans. Slots are driven by the input
// controls and tell the instrument; the plain setters change the model only
// (values read back from the instrument, presets).
class Frequency : public SpectrumBase
{
    Q_OBJECT
public:
    explicit Frequency(QObject *parent = nullptr);

    FreqVariant center() const { return m_center; }
    FreqVariant start() const { return m_start; }
    FreqVariant stop() const { return m_stop; }
    FreqVariant span() const { return m_span; }
    FreqVariant step() const { return m_step; }
    FreqVariant offset() const { return m_offset; }
    FreqVariant centerWithOffset() const;
    FreqVariant startWithOffset() const;
    FreqVariant stopWithOffset() const;
    AutoVariant stepAuto() const { return m_stepAuto; }
    IntExtVariant reference() const { return m_reference; }
    ScaleTypeVariant scaleType() const { return m_scaleType; }
    bool isZeroSpan() const;
    void getParams(FrequencyParams &params) const;

    double minFreqLimit() const { return m_minFreqLimit; }
    double maxFreqLimit() const { return m_maxFreqLimit; }
    QList<double> spanHistory() const { return m_spanHistory; }

    // Model-only setters; none of them sends a command.
    bool setCenter(const QVariant &value);
    bool setStart(const QVariant &value);
    bool setStop(const QVariant &value);
    // The value as displayed, that is with the offset added.
    bool setCenterWithOffset(const QVariant &value);
    bool setStartWithOffset(const QVariant &value);
    bool setStopWithOffset(const QVariant &value);
    // Recomputes start, centre and stop around the span; every change of the
    // quadruple ends here.
    virtual bool setSpan(const QVariant &span);
    virtual void preset();
    bool setStep(const QVariant &value);
    void setStepAuto(const SwitchVariant &on);
    void setStepManual(const QVariant &value);
    bool setOffset(const QVariant &value);
    void setReference(const IntExtVariant &reference);
    void setScaleType(const SwitchVariant &linear);
    void resetFreqLimits();

    // The range as the model holds it, the span first: the instrument then
    // fits the centre's range whatever range it held before.
    void sendRange();
    // The axis scale, read back to confirm.
    void sendScaleType();

    // Applies a stored snapshot exactly and tells the instrument every value.
    void applyParams(const FrequencyParams &params);

signals:
    void showSignal();
    // After every completed change of centre, span, start or stop.
    void freqChanged();
    void refChanged();

public slots:
    void centerStepSlot(bool up);
    void centerWheelSlot(int count);
    void centerInputSlot(QString value, signed char unit);
    void centerInputSlot(QString value);
    void startStepSlot(bool up);
    void startWheelSlot(int count);
    void startInputSlot(QString value, signed char unit);
    void startInputSlot(QString value);
    void stopStepSlot(bool up);
    void stopWheelSlot(int count);
    void stopInputSlot(QString value, signed char unit);
    void stopInputSlot(QString value);
    void stepStepSlot(bool up);
    void stepWheelSlot(int count);
    void stepSwitchSlot(bool b);
    void stepInputSlot(QString value, signed char unit);
    void stepInputSlot(QString value);
    void offsetStepSlot(bool up);
    void offsetWheelSlot(int count);
    void offsetInputSlot(QString value, signed char unit);
    void offsetInputSlot(QString value);
    void spanStepSlot(bool up);
    void spanWheelSlot(int count);
    void spanInputSlot(QString value, signed char unit);
    void spanInputSlot(QString value);
    void fullSpanPressSlot();
    void zeroSpanPressSlot();
    void previousSpanPressSlot();
    void nextSpanPressSlot();
    void refSwitchSlot(bool b);
    void scaleSwitchSlot(bool b);
    void refSwitchSlot(int b);
    void scaleSwitchSlot(int b);
    void onReceived(Content data) override;

protected:
    void recordSpan(double span);

    int historyCapacity = 40;
    bool historyFresh = true;
    double m_minFreqLimit = 0.0;
    double m_maxFreqLimit = 0.0;
    int historyIndex = -1;
    QList<double> m_spanHistory;
    AutoVariant m_stepAuto{1};
    FreqVariant m_center;
    FreqVariant m_offset;
    FreqVariant m_span;
    FreqVariant m_start;
    FreqVariant m_step;
    FreqVariant m_stop;
    IntExtVariant m_reference{1};
    ScaleTypeVariant m_scaleType{1};

private:
    // Clamps into the device's frequency range and stores; false for no number.
    bool storeClamped(FreqVariant &target, const QVariant &value);
    bool storeStep(const QVariant &value);
    void sendCenter();
    void sendStart();
    void sendStop();
    void sendSpan();
    void sendStep();
    void sendStepAuto();
    void sendOffset();
    void sendReference();
    void sendScale();
    void emitSync(const QString &command);
};
