#pragma once

#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"

#include <QObject>
#include <QVariant>

class EMITestSEG;
struct EMITestSEGParam;
class EMITestStandard;

// The EMI mode's one way to the current test standard and its segment list:
// every read and every edit of a segment goes through here. Edits are
// clamped to the instrument's limits and bandwidths snapped to its tables;
// nothing is sent to the instrument. Without a list, for an index outside
// it or a value that is no number, a getter gives its out-of-range value
// (-1 Hz, 0.0, 0 ns, -180 dBm, 0 dB or 0) and a setter does nothing.
class EMITestStandardProvider : public QObject
{
    Q_OBJECT
public:
    explicit EMITestStandardProvider(QObject *parent = nullptr);

    // Neither is owned.
    EMITestStandard *standard() const { return m_standard; }
    void setStandard(EMITestStandard *standard) { m_standard = standard; }
    EMITestSEG *segments() const { return m_segments; }
    void setSegments(EMITestSEG *segments) { m_segments = segments; }
    // Forgets the current standard and deletes every loaded one.
    void clearStandards();

    int currentSection() const { return m_currentSection; }
    // Stored as given; the caller keeps it in range.
    void setCurrentSection(int index);

    const FreqVariant &sectionStart(int index) const;
    const FreqVariant &sectionStop(int index) const;
    const FreqVariant &sectionRbw(int index) const;
    double sectionRbwStep(int index) const;
    const TimeVariant &sectionDwellTime(int index) const;
    const AmptVariant &peakThreshold(int index) const;
    DecibelVariant peakOffset(int index) const;
    int peakNumber(int index) const;

    // Hz; MINFREQ .. MAXFREQ - MINFFTSPAN.
    void setSectionStart(int index, const QVariant &value);
    // Hz; MINFREQ + MINFFTSPAN .. MAXFREQ.
    void setSectionStop(int index, const QVariant &value);
    // Hz; snapped to the EMI bandwidths, nothing without any.
    void setSectionRbw(int index, const QVariant &value);
    // A factor of the device's list, else the first not below it; a value
    // above them all stays, a step of 0 or below never does.
    void setSectionRbwStep(int index, double value);
    // ns; 1 ms .. 1 s.
    void setSectionDwellTime(int index, const QVariant &value);
    // -180 .. 100 dBm.
    void setPeakThreshold(int index, const AmptVariant &value);
    // 0 .. MAX_REFOFFSET dB.
    void setPeakOffset(int index, const DecibelVariant &value);
    // 1 .. 20.
    void setPeakNumber(int index, int value);

signals:
    void segValueChanged(int index);
    void updateRow(int index);
    void showSignal();

private:
    EMITestSEGParam *segmentAt(int index) const;
    void announce(int index);

    EMITestStandard *m_standard = nullptr;
    EMITestSEG *m_segments = nullptr;
    int m_currentSection = 0;
    const FreqVariant m_defaultFreq{-1.0, FreqVariant::Hz};
    const TimeVariant m_defaultTime{0.0, TimeVariant::Ns};
    const AmptVariant m_defaultAmpt{-180.0, AmptVariant::Dbm};
};
