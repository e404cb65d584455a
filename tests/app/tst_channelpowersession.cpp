#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/detectvariant.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/loopbackprofile.h"
#include "support/measurefixture.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"

#include <QStatusBar>
#include <QtTest>

#include <cmath>

// Channel power in a connected run against the simulated instrument, with a
// flat channel in its scene: switching on widens the instrument's span, the
// result follows the live sweeps at the plot's repaint rate, a log records
// the changed results, and a user preset brings the channel back.
namespace {
constexpr double ChannelCentre = 1.5e9;
constexpr double PowerChannelWidth = 2e6;
constexpr double ChannelPower = -30.0;

double instrumentSpan(SimulatorThread &sim)
{
    double span = 0;
    sim.runOnThread([&sim, &span] { span = sim.server()->instrument().span(); });
    return span;
}

// The scene's channel set anew at `power`, as a test bench would retune its
// source.
void setChannelPower(SimulatorThread &sim, double power)
{
    sim.runOnThread([&sim, power] {
        SignalScene &scene = sim.server()->spectrum().scene();
        scene.clear();
        scene.apply(
            QStringLiteral("CHANnel,%1,%2,%3").arg(ChannelCentre).arg(PowerChannelWidth).arg(power));
    });
}

} // namespace

class TestChannelPowerSession : public QObject
{
    Q_OBJECT
private slots:
    void channelOfTheSceneIsMeasuredLoggedAndPreset();
};

void TestChannelPowerSession::channelOfTheSceneIsMeasuredLoggedAndPreset()
{
    RecordingMessageSink boxes;
    QTemporaryDir dir;
    AnsweringDialogs folderDialog;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << QStringLiteral("CHANnel,%1,%2,%3")
                                .arg(ChannelCentre)
                                .arg(PowerChannelWidth)
                                .arg(ChannelPower);
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);

    folderDialog.folder = dir.path();
    measure->channelPowerDirectorySlot();
    QCOMPARE(app.appWindow()->modeStatusBar()->currentMessage(), dir.path());

    // The band is set while the span holds it, then the span narrows.
    mode->frequency()->centerInputSlot(QStringLiteral("1.5 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));
    static_cast<Bandwidth *>(mode->bandwidth())->rbwInputSlot(QStringLiteral("10 kHz"));
    mode->traceDetectorSlot(0, DetectVariant(DetectVariant::PositivePeak));
    measure->channelBwInputSlot(QStringLiteral("2"), 2);
    mode->frequency()->spanInputSlot(QStringLiteral("1 MHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSpan(*sim), 1e6, WaitMs);

    measure->channelPowerSwitchSlot(true);
    QVERIFY(measure->channelPowerState().isOn());
    QCOMPARE(mode->frequency()->span().toDouble(), 3 * PowerChannelWidth);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSpan(*sim), 3 * PowerChannelWidth, WaitMs);

    LiveAnalysePlot plot;

    // Sweeps of the new span: the result is the channel's power.
    Trace *trace = mode->currentTrace();
    trace->restart();
    QTRY_VERIFY_WITH_TIMEOUT(trace->isSweepEnd(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT((plot.grab(), std::abs(measure->channelPower() - ChannelPower) < 1.0),
                             WaitMs);

    // Recorded for a few seconds while the plot repaints.
    QVector<double> results;
    connect(measure, &Measure::showChannelMeasValueSignal, this,
            [&] { results << measure->channelPower(); });
    double previous = measure->channelPower();
    measure->channelPowerRecordSlot();
    QVERIFY(measure->isChannelPowerRecording());
    // The channel sits far above the noise, so its reading changes only
    // when the source does: twice during the recording, each change waited
    // for while the plot repaints.
    const double steps[] = {ChannelPower + 0.5, ChannelPower - 0.5};
    for (double level : steps) {
        const double before = measure->channelPower();
        setChannelPower(*sim, level);
        QTRY_VERIFY2_WITH_TIMEOUT(
            (plot.grab(), measure->channelPower() != before),
            qPrintable(
                QStringLiteral("the reading stayed at %1 dBm after the source went to %2 dBm")
                    .arg(before)
                    .arg(level)),
            WaitMs);
    }
    measure->channelPowerRecordSlot();
    QVERIFY(!measure->isChannelPowerRecording());
    int changed = 0;
    for (double result : qAsConst(results)) {
        QVERIFY2(std::abs(result - ChannelPower) < 1.0, qPrintable(QString::number(result)));
        if (result != previous)
            ++changed;
        previous = result;
    }
    QVERIFY2(
        changed >= 2,
        qPrintable(QStringLiteral("the recorded reading changed %1 time(s), at least 2 expected")
                       .arg(changed)));

    QFile log(measure->channelPowerLogFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3 + changed);
    QCOMPARE(lines.at(0), QStringLiteral("Main Channel,Center Freq,1.5e+09"));
    QCOMPARE(lines.at(1), QStringLiteral("Main Channel,Bandwidth,2e+06"));
    QCOMPARE(lines.at(2), QStringLiteral("Time,Main Channel (dBm)"));
    QCOMPARE(boxes.requests.size(), 1); // the saved path
    QVERIFY(boxes.requests.first().text.endsWith(dir.path()));

    // A user preset brings the channel back.
    const QString preset = dir.filePath(QStringLiteral("channel.user"));
    QVERIFY(hub->saveUserParamSlot(preset));
    measure->channelBwInputSlot(QStringLiteral("300"), 1);
    measure->channelPowerSwitchSlot(false);
    QVERIFY(hub->loadUserParamSlot(preset));
    QVERIFY(measure->channelPowerState().isOn());
    QCOMPARE(measure->channelBw(), PowerChannelWidth);
    QCOMPARE(measure->channelPowerFolder(), dir.path());
    QTRY_COMPARE_WITH_TIMEOUT(instrumentSpan(*sim), 3 * PowerChannelWidth, WaitMs);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestChannelPowerSession)

#include "tst_channelpowersession.moc"
