#pragma once

#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "emi/emitestsegparam.h"
#include "model/settings/spectrumbase.h"

#include <QString>

class EMIData;
class EMITestSEG;
class EMITestStandardProvider;
class EMITraceData;
struct EMIScanState;

// The scan table of the EMI receiver: the segments of the loaded test
// standard, edited one at a time. Every edit of the current segment goes to
// the provider, which clamps it, and the value read back from the provider
// is sent as the segment's command; an entry that does not parse changes
// nothing and sends the present value again. Without a current segment the
// step and wheel slots do nothing, and the frequency, RBW, RBW step and
// dwell entries still send the provider's default value. It also counts the
// completed scans of a single scan. GUI thread only.
class EMIScanConfig : public SpectrumBase
{
    Q_OBJECT
public:
    // None is owned.
    EMIScanConfig(EMIData *data, EMITraceData *traces, EMITestStandardProvider *provider,
                  QObject *parent = nullptr);

    // Scans completed since the last start; the measurement sequence
    // counts them.
    int completedScans() const { return m_completedScans; }
    void setCompletedScans(int count) { m_completedScans = count; }

    int sectionCount() const;
    int currentSection() const;
    // Limited to the segments; nothing without a segment list.
    void setCurrentSection(int i);
    EMITestSEGParam section(int i) const;
    FreqVariant sectionStart(int i) const;
    FreqVariant sectionStop(int i) const;
    FreqVariant sectionRbw(int i) const;
    double sectionRbwStep(int i) const;
    TimeVariant sectionDwellTime(int i) const;
    AmptVariant peakThreshold(int i) const;
    DecibelVariant peakOffsetNdb(int i) const;
    int peakNumber(int i) const;

    // Empties the table reference; nothing is sent.
    void preset();
    void saveState(EMIScanState &out) const;
    // Replaces the segments by the stored ones (at most the image's
    // capacity) and sends all eight values of every segment.
    void restoreState(const EMIScanState &state);

signals:
    void showWidget(bool isShow);
    void updateTable(EMITestSEG *seg);
    // A segment's value changed, or the segment became current.
    void updateRow(int index);
    void deleteRow(int index);
    void clearTable();

public slots:
    void selectSectionSlot(int index);

    void selectSectionStartStep(bool up);
    void selectSectionStartWheel(int count);
    void selectSectionStartInput(QString value, signed char unit);
    void selectSectionStartInput(QString value);
    void selectSectionStopStep(bool up);
    void selectSectionStopWheel(int count);
    void selectSectionStopInput(QString value, signed char unit);
    void selectSectionStopInput(QString value);
    void selectSectionRbwStep(bool up);
    void selectSectionRbwWheel(int count);
    void selectSectionRbwInput(QString value, signed char unit);
    void selectSectionRbwInput(QString value);
    void selectSectionRbwStepStep(bool up);
    void selectSectionRbwStepWheel(int count);
    void selectSectionRbwStepInput(QString value, signed char unit);
    void selectSectionRbwStepInput(QString value);
    void selectSectionDwellTimeStep(bool up);
    void selectSectionDwellTimeWheel(int count);
    void selectSectionDwellTimeInput(QString value, signed char unit);
    void selectSectionDwellTimeInput(QString value);

    void peakThresholdStep(bool up);
    void peakThresholdWheel(int count);
    void peakThresholdInput(QString value, signed char unit);
    void peakThresholdInput(QString value);
    void peakOffsetNdbStep(bool up);
    void peakOffsetNdbWheel(int count);
    void peakOffsetNdbInput(QString value, signed char unit);
    void peakOffsetNdbInput(QString value);
    void peakNumberStep(bool up);
    void peakNumberWheel(int count);
    void peakNumberInput(QString value, signed char unit);
    void peakNumberInput(QString value);

    void selectSectionRbwSlot(QString value);
    void selectSectionRbwStepSlot(QString value);
    void selectSectionRbwSlot(int value);
    void selectSectionRbwStepSlot(int value);

private:
    int current() const;
    bool hasCurrent() const;
    bool isSection(int i) const;
    double span() const;
    void sendStart();
    void sendStop();
    void sendRbw();
    void sendRbwStep();
    void sendDwellTime();
    void sendPeakThreshold();
    void sendPeakOffset();
    void sendPeakNumber();
    void setStart(double hz);
    void setStop(double hz);
    void setDwellTime(double ns);
    // Position of the factor among the device's factors: its own, else the
    // number of factors below it; notBelow gets the first factor not below
    // it, or the factor itself when there is none.
    int rbwStepPosition(double factor, double *notBelow) const;

    int m_completedScans = 0;
    TimeVariant m_dwellStepBase;
    EMIData *m_modeData;
    EMITraceData *m_traceData;
    EMITestStandardProvider *m_provider;
    const FreqVariant m_defaultFreq{-1.0, FreqVariant::Hz};
    const TimeVariant m_defaultDwell{0.0, TimeVariant::Ns};
    const AmptVariant m_defaultThreshold{-180.0, AmptVariant::Dbm};
};
