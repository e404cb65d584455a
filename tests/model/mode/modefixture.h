#pragma once

#include "model/mode/analysetracedata.h"
#include "model/mode/antennaline.h"
#include "model/mode/modebase.h"
#include "model/mode/modemarker.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QStringList>

// A marker that records what the mode asks of it.
class FakeMarker : public ModeMarker
{
public:
    explicit FakeMarker(int number) : number(number) {}

    int markerNumber() const override { return number; }
    bool isOff() const override { return markerState == 0; }
    void updatePosition() override {}
    void setPeakNdb(double db) override { peakNdb = db; }
    void setTraceIndex(int traceNumber) override { traceIndex = traceNumber; }
    void setTraceData(const QVector<QPointF> *) override {}
    void clearPeakLists() override {}

    int state() const override { return markerState; }
    // Stores the state without logging it, unlike switchState, so a test sees this path through
    // markerState.
    void setState(int type) override { markerState = type; }
    void switchState(int type) override
    {
        markerState = type;
        calls << QStringLiteral("switchState %1").arg(type);
    }
    void switchPeakSearch(bool on) override { calls << QStringLiteral("peakSearch %1").arg(on); }
    void setUpdate(bool on) override { calls << QStringLiteral("update %1").arg(on); }
    void setFreqInput(const QVariant &frequency) override
    {
        // Kept for pointFrequency, so a later step starts from the frequency set last. Fixed
        // notation with no decimals logs 1.5 GHz as "freq 1500000000", without an exponent.
        freq = frequency.toDouble();
        calls << QStringLiteral("freq %1").arg(freq, 0, 'f', 0);
    }
    void refreshDisplay() override { calls << QStringLiteral("refresh"); }
    double peakExcursionDb() const override { return peakNdb; }
    double pointFrequency() const override { return freq; }
    void preset() override { calls << QStringLiteral("preset"); }
    void toCenter() override { calls << QStringLiteral("toCenter"); }
    void peakLeft() override { calls << QStringLiteral("peakLeft"); }
    void peakRight() override { calls << QStringLiteral("peakRight"); }
    void peakNext() override { calls << QStringLiteral("peakNext"); }
    void peakPeak() override { calls << QStringLiteral("peakPeak"); }

    int number;
    int markerState = 0;
    int traceIndex = 0;
    double peakNdb = 10.0;
    double freq = 0.0;
    QStringList calls;
};

class FakeAntennaLine : public AntennaLine
{
public:
    explicit FakeAntennaLine(int *invalidations) : invalidations(invalidations) {}
    void invalidateCache() override { ++*invalidations; }
    // Points to a counter that the test owns, so the count can be read whatever becomes of the
    // line.
    int *invalidations;
};

// A mode as the analysis mode builds one: the four groups, five traces and
// two markers, all children of the mode; the groups and traces receive the
// replies. The preset-block operations are not exercised here.
class TestMode : public ModeBase
{
public:
    explicit TestMode(int traceCount = 5)
    {
        auto *bundle = new BaseSpectrumData;
        bundle->frequency = new Frequency(this);
        bundle->ampt = new Ampt(this);
        bundle->bandwidth = new Bandwidth(this);
        bundle->sweep = new Sweep(this);
        m_spectrumData = bundle;
        auto *container = new AnalyseTraceData;
        QVector<Trace *> list;
        for (int i = 0; i < traceCount; ++i) {
            auto *t = new Trace(bundle, this);
            // A trace's own index counts from 1, the container from 0: traceAt(1) is the trace
            // that commands name TRAC2.
            t->setIndex(quint16(i + 1));
            list << t;
        }
        container->setTraces(list);
        container->selectTrace(0);
        m_traceData = container;
        fakeMarkers << new FakeMarker(1) << new FakeMarker(2);
        for (FakeMarker *m : fakeMarkers)
            m_markers << m;
        m_currentMarker = m_markers.first();
        m_receivers << bundle->frequency << bundle->ampt << bundle->bandwidth << bundle->sweep;
        // Keeps the text alone; the other fields of the Content are dropped.
        connect(this, &SpectrumBase::send, this, [this](const Content &c) { sent << c.text; });
    }
    // The fake markers are created without a parent, so they are freed here.
    ~TestMode() override { qDeleteAll(fakeMarkers); }

    void restoreState(const char *) override {}
    void saveState(char *) override {}
    void restoreParams(const char *) override {}

    // The cast holds because the constructor puts an AnalyseTraceData into m_traceData.
    AnalyseTraceData *container() const { return static_cast<AnalyseTraceData *>(m_traceData); }
    Trace *traceAt(int i) const { return container()->trace(i); }
    void installAntennaLine(AntennaLine *line) { setAntennaLine(line); }
    // Replaces the list made by the constructor, so the settings groups no longer receive replies
    // unless they are passed in again.
    void setReceivers(const QList<SpectrumBase *> &list) { m_receivers = list; }

    QList<FakeMarker *> fakeMarkers;
    QStringList sent;
};
