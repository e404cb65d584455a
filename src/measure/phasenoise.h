#pragma once

#include "core/values/switchvariant.h"
#include "link/records/content.h"

#include <QObject>

class BaseSpectrumData;
class PhaseNoiseTrace;

// The phase noise measurement, as far as the display reads it: its switch
// and its two curves. The measuring comes with the measurement suite.
class PhaseNoise : public QObject
{
    Q_OBJECT
public:
    // bundle: the analysis mode's settings groups; not owned.
    PhaseNoise(BaseSpectrumData *bundle, QObject *parent = nullptr);

    SwitchVariant state() const { return m_state; }
    void setState(bool on);
    // Off.
    void preset();
    // Its record in the suite's part of the user preset block; the layout
    // comes with the measurement itself, until then the record is left as it is.
    void saveState(char *record) const { Q_UNUSED(record) }
    void loadState(const char *record) { Q_UNUSED(record) }
    PhaseNoiseTrace *trace1() const { return m_trace1; }
    PhaseNoiseTrace *trace2() const { return m_trace2; }

signals:
    void showWidget(bool isShow);
    void send(Content data);

private:
    SwitchVariant m_state{0};
    PhaseNoiseTrace *m_trace1;
    PhaseNoiseTrace *m_trace2;
};
