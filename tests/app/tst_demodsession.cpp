#include "application.h"
#include "demod/demodbw.h"
#include "demod/demodmeasure.h"
#include "demod/demodmode.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/realtime/realtimedatahandle.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/demod/modulationform.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The demodulation mode against the simulated instrument, through the real
// link and realtime pipeline: the instrument's mode taken over, the IF
// bandwidth set through the mode, and the AM, FM and PM tones the
// instrument demodulates measured within their tolerances.
namespace {
QString instrumentType(SimulatorThread &sim)
{
    QString type;
    onInstrument(sim, [&type](InstrumentState &state) { type = state.demod().type(); });
    return type;
}

double instrumentBandwidth(SimulatorThread &sim)
{
    double hz = 0;
    onInstrument(sim, [&hz](InstrumentState &state) { hz = state.demod().ifBandwidth(); });
    return hz;
}

// Waits for `count` results of the current measurement after the statistics
// restart, so none of them comes from a waveform of the type before: the
// waveforms received under that type are all measured first. The link has
// at most one answer in flight, so of `count` results only the first may
// still come from a waveform the instrument took before the switch.
bool measureFresh(DemodMode *mode, const RealTimeDataHandle *stream, quint32 count)
{
    if (!QTest::qWaitFor([stream] { return stream->waveformQueueDepth() == 0; }, WaitMs)) {
        qWarning("%d waveform(s) of the previous type still waited after %d ms",
                 stream->waveformQueueDepth(), WaitMs);
        return false;
    }
    mode->paramReset();
    if (QTest::qWaitFor(
            [mode, count] { return mode->currentMeasure()->valueStatistics().count() >= count; },
            WaitMs))
        return true;
    qWarning("%u result(s) of %u came within %d ms",
             mode->currentMeasure()->valueStatistics().count(), count, WaitMs);
    return false;
}

} // namespace

class TestDemodSession : public QObject
{
    Q_OBJECT

private slots:
    void measuresTheInstrumentsTones();
};

void TestDemodSession::measuresTheInstrumentsTones()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("Modulation"));
        DemodTone &tone = state.demod();
        tone.rate = 1000.0;
        tone.depth = 0.5;
        tone.deviation = 5000.0;
        tone.phase = 1.0;
        tone.noise = 0.001;
    });
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim.port())));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 2, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    auto *mode = qobject_cast<DemodMode *>(hub->currentMode());
    QVERIFY(mode);
    // The synchronisation took the instrument's bandwidth and carrier.
    QTRY_COMPARE_WITH_TIMEOUT(mode->demodBw()->rbw().toDouble(), 3e6, WaitMs);
    QCOMPARE(mode->carrier(), 100e6);
    // At 3 MHz a record lasts 2048 / 3 MHz = 0.683 ms, 0.68 of the 1 kHz
    // tone's period: the table reads "--" and says why.
    auto *table = app.appWindow()->findChild<ModulationForm *>();
    QVERIFY(table);
    QTRY_VERIFY_WITH_TIMEOUT(mode->currentMeasure()->isRecordTooShort(), WaitMs);
    QVERIFY(std::isnan(mode->currentMeasure()->rateStatistics().current()));
    QTRY_VERIFY_WITH_TIMEOUT(!table->rateNote()->text().isEmpty(), WaitMs);

    mode->demodBw()->rbwInputSlot(QStringLiteral("100 kHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentBandwidth(sim), 100e3, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(mode->demodBw()->rbw().toDouble(), 100e3, WaitMs);

    struct Case
    {
        int type;
        QString name;
        double value;
        double tolerance;
        double carrierOffset; // Hz, FM: the carrier off the tuned frequency
    };
    // The last FM carrier stands 20 kHz off tune, twice its 10 kHz
    // deviation: an ordinary tuning error, read as on tune.
    const QVector<Case> cases = {{0, QStringLiteral("AM"), 50.0, 0.5, 0.0},
                                 {1, QStringLiteral("FM"), 5000.0, 50.0, 0.0},
                                 {2, QStringLiteral("PM"), 1.0, 0.01, 0.0},
                                 {1, QStringLiteral("FM"), 10000.0, 100.0, 20e3}};
    for (const Case &c : cases) {
        onInstrument(sim, [&c](InstrumentState &state) {
            state.demod().carrierOffset = c.carrierOffset;
            if (c.type == 1)
                state.demod().deviation = c.value;
        });
        mode->modeSwitchSlot(c.type);
        QTRY_COMPARE_WITH_TIMEOUT(instrumentType(sim), c.name, WaitMs);
        QVERIFY2(measureFresh(mode, hub->realTimeDataHandle(), 5), qPrintable(c.name));
        const DemodMeasure *measure = mode->currentMeasure();
        QCOMPARE(measure->typeName(), c.name);
        const double rate = measure->rateStatistics().current();
        const double value = measure->valueStatistics().current();
        QVERIFY2(std::fabs(rate - 1000.0) <= 1.0,
                 qPrintable(QStringLiteral("%1 rate %2").arg(c.name).arg(rate)));
        QVERIFY2(std::fabs(value - c.value) <= c.tolerance,
                 qPrintable(QStringLiteral("%1 value %2").arg(c.name).arg(value)));
    }
    QVERIFY(hub->realTimeDataHandle()->waveformQueueDepth() <= RealTimeDataHandle::keptWaveforms);
    QCOMPARE(instrumentBandwidth(sim), 100e3);

    // A preset saved and loaded again restores type, carrier and bandwidth
    // and tells the instrument the type and bandwidth again.
    mode->fmPressSlot();
    mode->carrierInputSlot(QStringLiteral("1.5"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentType(sim), QStringLiteral("FM"), WaitMs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demod.user"));
    QVERIFY2(hub->saveUserParamSlot(path), qPrintable(hub->userParamError()));
    mode->amPressSlot();
    mode->carrierInputSlot(QStringLiteral("2"), 3);
    mode->demodBw()->rbwInputSlot(QStringLiteral("1 MHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentBandwidth(sim), 1e6, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentType(sim), QStringLiteral("AM"), WaitMs);
    QVERIFY2(hub->loadUserParamSlot(path), qPrintable(hub->userParamError()));
    QCOMPARE(mode->demodType(), 1);
    QCOMPARE(mode->carrier(), 1.5e9);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentType(sim), QStringLiteral("FM"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentBandwidth(sim), 100e3, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(mode->demodBw()->rbw().toDouble(), 100e3, WaitMs);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestDemodSession)

#include "tst_demodsession.moc"
