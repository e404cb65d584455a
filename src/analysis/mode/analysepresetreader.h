#pragma once

#include "analysis/marker/markerstate.h"
#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/plot/sweepparams.h"
#include "model/settings/bandwidthparams.h"
#include "model/trace/traceparams.h"

#include <QCoreApplication>
#include <QString>

// The spectrum-analysis region of a user preset block, read field by field.
// A "*.user" file with a valid CRC may still be hand-made or written by
// another program, so no record is copied into a struct whole (a switch
// byte of 2 is no bool) and every value is judged against its range and the
// device limits before anything is restored.
class AnalysePresetReader
{
    Q_DECLARE_TR_FUNCTIONS(AnalysePresetReader)
public:
    // region: the start of the analysis region; not owned.
    explicit AnalysePresetReader(const char *region) : m_region(region) {}

    FrequencyParams frequency() const;
    AmptParams ampt() const;
    BandwidthParams bandwidth() const;
    SweepParams sweep() const;
    TraceParams trace(int position) const;
    MarkerState marker(int position) const;
    bool flag(int offset) const;
    double number(int offset) const;
    qint32 position(int offset) const;

    // The name of the first field whose value lies outside its range;
    // empty when the region may be restored.
    QString faultyField() const;
    // The user's message for a refused preset, naming the field.
    static QString refusal(const QString &field);

private:
    const char *m_region;
};
