#pragma once

#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "model/settings/spectrumbase.h"

class EMITestStandarProvider;

// The scan table of the loaded test standard as the measurement panel edits
// it: the current segment and its peak search (threshold, offset, number of
// peaks). Every edit goes through the test standard provider, which clamps
// it and announces it, and is then sent as the segment's command. Without a
// standard the getters give the provider's defaults and the slots change
// nothing. GUI thread only.
class EMIScanConfig : public SpectrumBase
{
    Q_OBJECT
public:
    // The provider is not owned.
    explicit EMIScanConfig(EMITestStandarProvider *provider, QObject *parent = nullptr);

    int sectionCount() const;
    int currentSection() const;
    AmptVariant peakThreshold(int i) const;
    DecibelVariant peakOffsetNdb(int i) const;
    int peakNumber(int i) const;

public slots:
    void selectSectionSlot(int index);
    // A bare number counts in the level unit of that key.
    void peakThresholdInput(QString value, signed char unit);
    void peakThresholdStep(bool up);
    void peakThresholdWheel(int count);
    void peakOffsetNdbInput(QString value, signed char unit);
    void peakOffsetNdbStep(bool up);
    void peakOffsetNdbWheel(int count);
    void peakNumberInput(QString value, signed char unit);
    void peakNumberStep(bool up);
    void peakNumberWheel(int count);

private:
    bool hasSegments() const { return sectionCount() > 0; }
    void setThreshold(double dbm);
    void setOffset(double db);
    void setNumber(int number);

    EMITestStandarProvider *m_provider;
};
