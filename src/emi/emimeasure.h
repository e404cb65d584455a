#pragma once

#include "core/values/emienumvariants.h"
#include "emi/emisearchconfig.h"

#include <QObject>

class BaseSpectrumData;
class BaseTraceData;
class EMILimit;
class EMIMeterConfig;

// The EMI measurement: its sequence, whether it runs, the limit lines of
// the test standard and the search configuration with the found signals.
// Only what the display reads so far; running a measurement comes with the
// EMI receiver.
class EMIMeasure : public QObject
{
    Q_OBJECT
public:
    // The sequence that measures the final readings only.
    static constexpr int FinalOnlySequence = 5;

    // bundle, traces: the EMI mode's settings groups and trace container,
    // handed to the limit lines; not owned.
    EMIMeasure(BaseSpectrumData *bundle, BaseTraceData *traces, QObject *parent = nullptr);

    EMILimit *emiLimit() const { return m_limit; }
    EMIMeterConfig *meterConfig() const { return m_meterConfig; }
    EMIMeasSequenceVariant measSequence() const { return m_sequence; }
    void setMeasSequence(int type) { m_sequence = EMIMeasSequenceVariant(unsigned(type)); }
    bool isResume() const { return m_resume; }
    void setResume(bool running) { m_resume = running; }
    EMISearchConfig *searchConfig() { return &m_search; }

private:
    EMILimit *m_limit;
    EMIMeterConfig *m_meterConfig;
    EMIMeasSequenceVariant m_sequence;
    bool m_resume = false;
    EMISearchConfig m_search;
};
