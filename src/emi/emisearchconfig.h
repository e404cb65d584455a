#pragma once

#include <QList>

struct EMIPeakSignal;

// The EMI search settings; so far only the list of found signals, which
// the trace overlay marks on the traces. The list does not own the signals.
class EMISearchConfig
{
public:
    QList<EMIPeakSignal *> signalList() const { return m_signals; }
    void setSignalList(const QList<EMIPeakSignal *> &list) { m_signals = list; }

private:
    QList<EMIPeakSignal *> m_signals;
};
