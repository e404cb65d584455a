#include "analysis/marker/marker.h"
#include "application.h"
#include "emi/emibw.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emitrace.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"

#include <QTemporaryDir>
#include <QtTest>

// The EMI receiver against the simulated instrument, through the real link,
// synchronisation and realtime pipeline: the instrument's EMI settings read
// back, the meters reading the carrier at the meter frequency, and a user
// preset bringing the EMI settings back and sending them.
namespace {
QString instrumentValue(SimulatorThread &sim, const QString &key)
{
    QString value;
    onInstrument(sim, [&](InstrumentState &state) { value = state.values().value(key); });
    return value;
}

} // namespace

class TestEmiSession : public QObject
{
    Q_OBJECT

private slots:
    void receiverAgainstTheInstrument();
};

void TestEmiSession::receiverAgainstTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    // The test's program folder ships no device tables: those of the
    // instrument's own files.
    EmiDeviceLimits limits;
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("EMI"));
        state.values().insert(QStringLiteral(":UNIT:POWer"), QStringLiteral("DBUV"));
        state.values().insert(QStringLiteral("EMI/meter/frequency"), QStringLiteral("100000000"));
        state.values().insert(QStringLiteral("EMI/meter/bandwidth"), QStringLiteral("120000"));
        state.trace(2).detector = QStringLiteral("QPEak");
        state.trace(3).mode = QStringLiteral("MAXHold");
        state.marker(2).mode = QStringLiteral("NORMal");
        state.marker(2).trace = 3;
        state.marker(2).x = 250e6;
    });
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim.port())));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);

    // The initial synchronisation read the receiver back.
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 100e6);
    QCOMPARE(mode->emiBw()->meterRbw().toDouble(), 120e3);
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
    QCOMPARE(mode->trace(1)->detector().toInt(), int(DetectVariant::QuasiPeak));
    QCOMPARE(mode->trace(2)->state().toInt(), int(StateTraceVariant::MaxHold));
    auto *marker2 = dynamic_cast<Marker *>(mode->markers().at(1));
    QCOMPARE(marker2->state(), int(Marker::NORMal));
    QCOMPARE(mode->traceIndexOfMarker(1, nullptr), 2);
    QCOMPARE(marker2->deltaFreq(), 250e6);
    QVERIFY(!mode->isRadiationMeasEnabled());

    // The meters read the 100 MHz carrier (-20 dBm) through the pipeline.
    const QVector<EMIMeterMeasure *> meters = mode->emiMeasure()->meterConfig()->meters();
    QTRY_VERIFY_WITH_TIMEOUT(meters.at(0)->value().toDouble() > -25.0, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(meters.at(1)->value().toDouble() > -25.0, WaitMs);
    QVERIFY2(meters.at(0)->value().toDouble() < -15.0,
             qPrintable(QString::number(meters.at(0)->value().toDouble())));
    QVERIFY(meters.at(0)->maxHold().toDouble() >= meters.at(1)->maxHold().toDouble());

    // Off the carrier a meter reads the noise.
    EMIMeterConfig *config = mode->emiMeasure()->meterConfig();
    mode->emiFreq()->meterInputSlot(QStringLiteral("300 MHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/frequency")),
                              QStringLiteral("300000000"), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(meters.at(0)->value().toDouble() < -60.0 &&
                                 meters.at(0)->value().toDouble() > -179.0,
                             WaitMs);

    // A user preset keeps the EMI settings and sends them back.
    config->meterSelSlot(2);
    config->meterDetectorSelSlot(0);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/3/detector")),
                              QStringLiteral("POSitive"), WaitMs);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("emi.user"));
    QVERIFY(hub->saveUserParamSlot(file));

    mode->emiFreq()->meterInputSlot(QStringLiteral("50 MHz"));
    config->meterDetectorSelSlot(2);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/3/detector")),
                              QStringLiteral("RMS"), WaitMs);
    QVERIFY(hub->loadUserParamSlot(file));
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 300e6);
    QCOMPARE(config->meterDetector(2).type(), 0);
    QCOMPARE(config->currentIndex(), 2);
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/frequency")),
                              QStringLiteral("300000000"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/3/detector")),
                              QStringLiteral("POSitive"), WaitMs);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiSession)
#include "tst_emisession.moc"
