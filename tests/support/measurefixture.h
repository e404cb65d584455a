#pragma once

#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "core/platform/settingsstore.h"
#include "measure/measure.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "support/answeringdialogs.h"
#include "support/recordingmessagesink.h"

#include <QTemporaryDir>

#include <QVector>

#include <memory>

// What a measurement test keeps to itself: a temporary folder that holds
// the settings file, the folder dialog answered from `dialog.folder`, and
// the message boxes recorded.
struct MeasureSandbox
{
    MeasureSandbox() { SettingsStore::setFilePath(dir.filePath(QStringLiteral("Setting.ini"))); }
    ~MeasureSandbox() { SettingsStore::setFilePath(QString()); }
    QTemporaryDir dir;
    AnsweringDialogs dialog;
    RecordingMessageSink boxes;
};

// The analysis mode with its measurement hub, as the application builds it,
// tuned to 1 GHz with a 10 MHz span, 801 points and a 10 kHz RBW; the
// current trace shows what a test feeds it. Header only: just the measure
// tests include it.
class MeasureFixture
{
public:
    MeasureFixture()
    {
        AnalyseCompanions::install(
            [](BaseSpectrumData *data, AnalyseTraceData *traces,
               QObject *parent) -> MeasureSuite * { return new Measure(data, traces, parent); },
            nullptr, nullptr);
        mode = std::make_unique<AnalyseMode>();
        mode->preset();
        mode->sweep()->setPoints(801);
        mode->frequency()->setCenter(1e9);
        mode->frequency()->setSpan(10e6);
        mode->bandwidth()->setRbw(10e3);
        mode->currentTrace()->setState(StateTraceVariant::Refresh);
        mode->currentTrace()->restart();
    }

    Measure *measure() const { return qobject_cast<Measure *>(mode->measure()); }
    Trace *trace() const { return mode->currentTrace(); }
    double span() const { return mode->frequency()->span().toDouble(); }
    void feed(const QVector<double> &levels) { trace()->dataRefresh(levels, 0, true); }
    void feedFlat(double level) { feed(QVector<double>(mode->sweep()->points(), level)); }

    std::unique_ptr<AnalyseMode> mode;
};
